#pragma once
// TZyxFann owns one FANN network and puts a small class over it: build or
// load, run, train, save, settings as properties, structure queries and a
// diagram of the network. It is the only code that calls FANN.
//
// Beyond FANN it guarantees: network and training files are checked in full
// before FANN reads them; they are written and read the same under every
// locale; a save never leaves a broken file behind; no call reaches FANN
// without a network or with arrays that do not fit it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "fann.h"

class TBitmap;

class TZyxFann {
public:
    // A new network with these layer sizes (input first); fully connected
    // when ConnectionRate is 1.0 or more, sparse below. Fewer than two sizes
    // raise Exception("２レイヤー以上が必要です").
    TZyxFann(std::span<const uint32_t> NeuronNumInLayer, float ConnectionRate);
    // Loads the file; on failure the wrapper holds no network (see LoadError).
    explicit TZyxFann(const std::filesystem::path& LoadFromFileName);
    ~TZyxFann();
    TZyxFann(const TZyxFann&) = delete;
    TZyxFann& operator=(const TZyxFann&) = delete;

    // Drops the network held, then loads the file. Reports no failure: the
    // wrapper is left without a network and LoadError() says why.
    void LoadFromFile(const std::filesystem::path& Filename);
    bool HasNetwork() const { return FFann != nullptr; }
    // Why the last load failed, for the user; empty after a good load.
    const std::string& LoadError() const { return FLoadError; }

    // Writes the network whole or not at all; raises Exception on failure.
    void SaveToFile(const std::filesystem::path& FileName);

    // Copies the first Outputs.size() outputs. Inputs must hold the
    // network's inputs; Outputs at most its outputs.
    void Run(std::span<const float> Inputs, std::span<float> Outputs);
    void Train(std::span<const float> Inputs, std::span<const float> Outputs);
    void TrainOnFile(const std::filesystem::path& FileName, uint32_t MaxEpochs, float DesiredError);

    float GetMSE();
    void ResetMse();

    uint32_t GetTotalConnections();
    std::vector<TFann_Connection> GetConnectionArray();
    // Sets the weight of each listed connection, named by its neurons as
    // GetConnectionArray names them; a connection the network lacks raises
    // Exception before any weight changes.
    void SetWeightArray(std::span<const TFann_Connection> Connections);
    uint32_t GetNumLayers();
    std::vector<uint32_t> GetLayerArray();
    std::vector<uint32_t> GetBiasArray();
    uint32_t GetTrainingAlgorithm();

    // Draws the neurons and weighted connections into bmp.
    void CreateNeuronBmp(TBitmap& bmp);

    // Properties: each reads its field; the setter stores it and forwards it
    // to the network at once.
    float LearningRate() const { return FLearningRate; }
    void SetLearningRate(float Value);
    float LearningMomentum() const { return FLearningMomentum; }
    void SetLearningMomentum(float Value);
    TFann_train_enum TrainingAlgorithm() const { return FTrainingAlgorithm; }
    void SetTrainingAlgorithm(TFann_train_enum Value);
    TFann_activationfunc_enum ActivationFunctionHidden() const { return FActivationFunctionHidden; }
    void SetActivationFunctionHidden(TFann_activationfunc_enum Value);
    TFann_activationfunc_enum ActivationFunctionOutput() const { return FActivationFunctionOutput; }
    void SetActivationFunctionOutput(TFann_activationfunc_enum Value);

private:
    struct TShape {
        uint32_t Inputs;
        uint32_t Outputs;
    };

    PFann network();  // the held network, or Exception when there is none
    TShape shape();   // how many inputs and outputs the held network has

    PFann FFann = nullptr;
    float FConnectionRate = 0.0f;
    float FLearningRate = 0.0f;
    float FLearningMomentum = 0.0f;
    TFann_activationfunc_enum FActivationFunctionHidden = FANN_LINEAR;
    TFann_activationfunc_enum FActivationFunctionOutput = FANN_LINEAR;
    TFann_train_enum FTrainingAlgorithm = FANN_TRAIN_INCREMENTAL;
    std::string FLoadError;
};
