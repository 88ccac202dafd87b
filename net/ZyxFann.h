#pragma once
// TZyxFann owns one FANN network and puts a small class over it: build or
// load, run, train, save, settings as properties, structure queries and a
// diagram of the network. It is the only code that calls FANN.
//
// Beyond FANN it guarantees: network and training files are checked in full
// before FANN reads them; they are written and read the same under every
// locale and with LF or CRLF line ends; a save never leaves a broken file
// behind and never writes what a load would refuse; no call reaches FANN
// without a network or with arrays that do not fit it. Failures raise the
// types of ZyxFannErrors.h.
//
// const: the network itself is FANN's, reached through a pointer. A const
// member leaves the network's structure, weights, settings and error sum as
// they were; it may still touch FANN's own bookkeeping (its last error, the
// neuron values of the last run), so one wrapper is used from one thread at
// a time, const or not.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "ZyxFannErrors.h"
#include "fann.h"

class TBitmap;

// Why the last load left the wrapper without a network.
enum class TLoadFailure {
    None,        // the last load succeeded, or none was tried
    Missing,     // no file by that name
    Unreadable,  // there, but it cannot be read whole (rights, a folder, too large)
    Malformed,   // read, but no network FANN could use safely
    System,      // the file was good; memory or the system failed
};

// One progress report of TrainOnFile.
struct TTrainingProgress {
    uint32_t Epochs;  // done so far
    uint32_t MaxEpochs;
    float DesiredError;
    float MSE;  // after the last epoch
    uint32_t BitFail;
};
// Return false to stop the training after this report.
using TTrainingReport = std::function<bool(const TTrainingProgress&)>;

class TZyxFann {
public:
    // A new network with these layer sizes (input first); fully connected
    // when ConnectionRate is 1.0 or more, sparse below. Fewer than two sizes
    // raise Exception("２レイヤー以上が必要です").
    TZyxFann(std::span<const uint32_t> NeuronNumInLayer, float ConnectionRate);
    // The same from a list: TZyxFann({32, 25, 20, 10}, 1.0f).
    TZyxFann(std::initializer_list<uint32_t> NeuronNumInLayer, float ConnectionRate);
    // Loads the file; on failure the wrapper holds no network (see LoadError).
    explicit TZyxFann(const std::filesystem::path& LoadFromFileName);
    ~TZyxFann();
    TZyxFann(const TZyxFann&) = delete;
    TZyxFann& operator=(const TZyxFann&) = delete;
    // Moving takes the network, the settings and the load's outcome along;
    // the wrapper moved from holds no network.
    TZyxFann(TZyxFann&& Other) noexcept;
    TZyxFann& operator=(TZyxFann&& Other) noexcept;
    // A wrapper with a network of its own: the same structure, weights,
    // settings and properties, to train without touching this one.
    TZyxFann Copy() const;

    // Drops the network held, then loads the file (FANN_FLO_2.1 or the older
    // FANN_FLO_2.0). Reports no failure: the wrapper is left without a
    // network, LoadError() says why to the user and LoadFailure() to code.
    void LoadFromFile(const std::filesystem::path& Filename);
    bool HasNetwork() const { return FFann != nullptr; }
    // Why the last load failed, for the user; empty after a good load.
    const std::string& LoadError() const { return FLoadError; }
    TLoadFailure LoadFailure() const { return FLoadFailure; }

    // Writes the network whole or not at all, through a symbolic link to its
    // target and keeping an existing file's permissions; raises
    // EFileUnwritable and leaves the file as it was on failure.
    void SaveToFile(const std::filesystem::path& FileName) const;

    // Copies the first Outputs.size() outputs. Inputs must hold the
    // network's inputs; Outputs at most its outputs.
    void Run(std::span<const float> Inputs, std::span<float> Outputs) const;
    void Train(std::span<const float> Inputs, std::span<const float> Outputs);
    // Reports progress every 1000 epochs (and at the first and last) to
    // standard error, or to Report instead when one is given.
    void TrainOnFile(const std::filesystem::path& FileName, uint32_t MaxEpochs, float DesiredError,
                     const TTrainingReport& Report = {});

    float GetMSE() const;
    void ResetMse();

    uint32_t GetTotalConnections() const;
    std::vector<TFann_Connection> GetConnectionArray() const;
    // Sets the weight of each listed connection, named by its neurons as
    // GetConnectionArray names them; a connection the network lacks raises
    // Exception before any weight changes.
    void SetWeightArray(std::span<const TFann_Connection> Connections);
    // Every weight, in GetConnectionArray's order: sums over whole networks
    // of one structure, without naming each connection. SetWeights takes
    // exactly as many back, or raises ERangeError and changes none.
    std::vector<float> GetWeights() const;
    void SetWeights(std::span<const float> Weights);
    uint32_t GetNumLayers() const;
    std::vector<uint32_t> GetLayerArray() const;
    std::vector<uint32_t> GetBiasArray() const;
    uint32_t GetTrainingAlgorithm() const;

    // Draws the neurons and weighted connections into bmp, which comes out
    // at the diagram's size whatever it held.
    void CreateNeuronBmp(TBitmap& bmp) const;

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

    TZyxFann() = default;

    PFann network() const;  // the held network, or ENoNetwork when there is none
    TShape shape() const;   // how many inputs and outputs the held network has

    PFann FFann = nullptr;
    float FConnectionRate = 0.0f;
    float FLearningRate = 0.0f;
    float FLearningMomentum = 0.0f;
    TFann_activationfunc_enum FActivationFunctionHidden = FANN_LINEAR;
    TFann_activationfunc_enum FActivationFunctionOutput = FANN_LINEAR;
    TFann_train_enum FTrainingAlgorithm = FANN_TRAIN_INCREMENTAL;
    std::string FLoadError;
    TLoadFailure FLoadFailure = TLoadFailure::None;
};
