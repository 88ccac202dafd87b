// Training on one sample and on a file lowers the error on XOR; training
// files that FANN would misread are refused and leave the network alone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

const float kXorIn[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
const float kXorOut[4] = {0, 1, 1, 0};
const char* const kXorFile = "4 2 1\n0 0\n0\n0 1\n1\n1 0\n1\n1 1\n0\n";

float xorError(TZyxFann& net)
{
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float out = 0.0f;
        net.Run(kXorIn[i], {&out, 1});
        sum += (out - kXorOut[i]) * (out - kXorOut[i]);
    }
    return sum / 4.0f;
}

// A 2-4-1 network with fixed starting weights: FANN seeds rand() itself
// when it builds a network, so only a file gives every run the same start.
TZyxFann xorNetwork(const TTempDir& dir)
{
    const auto file = dir / "xor.net";
    TZyxFann(std::vector<uint32_t>{2, 4, 1}, 1.0f).SaveToFile(file);
    const std::string marker = "connections (connected_to_neuron, weight)=";
    std::string text = readFile(file);
    text.erase(text.find(marker) + marker.size());
    for (int k = 0; k < 17; ++k) {
        const int from = k < 12 ? k % 3 : 3 + (k - 12);  // hidden from inputs and bias, output from hidden and bias
        text += "(" + std::to_string(from) + ", " + std::to_string(0.5 * std::sin(1.7 * k + 0.3)) + ") ";
    }
    writeFile(file, text);
    return TZyxFann(file);
}

TEST(ZyxFannTrain, TrainingOnSamplesLowersTheError)
{
    TTempDir dir;
    TZyxFann net = xorNetwork(dir);
    const float before = xorError(net);
    for (int epoch = 0; epoch < 2000; ++epoch) {
        for (int i = 0; i < 4; ++i) net.Train(kXorIn[i], {&kXorOut[i], 1});
    }
    EXPECT_LT(xorError(net), before / 2);
    EXPECT_GT(net.GetMSE(), 0.0f);  // gathered over every sample trained
    net.ResetMse();
    EXPECT_EQ(net.GetMSE(), 0.0f);
}

// A copy is a network of its own: trained, it ends with the weights the file
// it came from ends with after the same steps, and the original keeps its own.
TEST(ZyxFannTrain, ACopyTrainsAsItsOwnNetwork)
{
    TTempDir dir;
    TZyxFann original = xorNetwork(dir);
    original.SetLearningRate(0.3f);
    original.SaveToFile(dir / "before.net");
    TZyxFann copy = original.Copy();
    TZyxFann fresh = xorNetwork(dir);
    fresh.SetLearningRate(0.3f);
    EXPECT_EQ(copy.LearningRate(), 0.3f);
    for (int epoch = 0; epoch < 50; ++epoch) {
        for (int i = 0; i < 4; ++i) {
            copy.Train(kXorIn[i], {&kXorOut[i], 1});
            fresh.Train(kXorIn[i], {&kXorOut[i], 1});
        }
    }
    copy.SaveToFile(dir / "copy.net");
    fresh.SaveToFile(dir / "fresh.net");
    original.SaveToFile(dir / "after.net");
    EXPECT_EQ(readFile(dir / "copy.net"), readFile(dir / "fresh.net"));
    EXPECT_NE(readFile(dir / "copy.net"), readFile(dir / "before.net"));
    EXPECT_EQ(readFile(dir / "after.net"), readFile(dir / "before.net"));
}

// A sparse network takes the step the full network whose missing connections
// weigh nothing takes (after which those weigh something): FANN 2.2's own step
// takes a sparse neuron's inputs from the wrong neurons, which the wrapper mends.
TEST(ZyxFannTrain, ASparseNetworkTrainsAsTheFullOneWithZeroWeightsForItsMissingConnections)
{
    const std::vector<uint32_t> layers{4, 6, 5, 3};
    TZyxFann sparse(layers, 0.5f);
    TZyxFann full(layers, 1.0f);
    std::vector<TFann_Connection> zeros = full.GetConnectionArray();
    for (TFann_Connection& c : zeros) c.weight = 0.0f;
    full.SetWeightArray(zeros);
    full.SetWeightArray(sparse.GetConnectionArray());
    ASSERT_LT(sparse.GetTotalConnections(), full.GetTotalConnections());
    const float in[4] = {0.2f, 0.9f, 0.4f, 0.7f};
    const float out[3] = {1.0f, 0.0f, 0.0f};
    sparse.Train(in, out);
    full.Train(in, out);
    std::map<std::pair<unsigned, unsigned>, float> learned;
    for (const TFann_Connection& c : full.GetConnectionArray()) learned[{c.from_neuron, c.to_neuron}] = c.weight;
    for (const TFann_Connection& c : sparse.GetConnectionArray())
        EXPECT_NEAR(c.weight, (learned[{c.from_neuron, c.to_neuron}]), 1e-5) << c.from_neuron << " → " << c.to_neuron;
}

TEST(ZyxFannTrain, TrainingOnAFileLowersTheError)
{
    TTempDir dir;
    writeFile(dir / "xor.data", kXorFile);
    TZyxFann net = xorNetwork(dir);
    const float before = xorError(net);
    net.TrainOnFile(dir / "xor.data", 500, 0.001f);
    EXPECT_LT(xorError(net), before / 2);
}

// FANN on Windows writes training files with CRLF line ends: they train the
// same network to the same weights as the LF file.
TEST(ZyxFannTrain, CrlfTrainingFileTrainsAsTheLfOne)
{
    TTempDir dir;
    std::string crlf;
    for (const char* c = kXorFile; *c != '\0'; ++c) crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    writeFile(dir / "lf.data", kXorFile);
    writeFile(dir / "crlf.data", crlf);
    TZyxFann lf = xorNetwork(dir);
    TZyxFann viaCrlf = xorNetwork(dir);
    lf.TrainOnFile(dir / "lf.data", 50, 0.0f);
    viaCrlf.TrainOnFile(dir / "crlf.data", 50, 0.0f);
    lf.SaveToFile(dir / "lf.net");
    viaCrlf.SaveToFile(dir / "crlf.net");
    EXPECT_EQ(readFile(dir / "crlf.net"), readFile(dir / "lf.net"));
    EXPECT_EQ(readFile(dir / "crlf.net").find('\r'), std::string::npos);  // saves keep LF
}

TEST(ZyxFannTrain, TrainingFilesThatDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"one sample short", "5 2 1\n0 0\n0\n0 1\n1\n1 0\n1\n1 1\n0\n", "途中で終わって"},
        {"one value too many", std::string(kXorFile) + "1\n", "余分"},
        {"no samples", "0 2 1\n", "1 件もありません"},
        {"inputs unlike the network's", "1 3 1\n0 0 0\n0\n", "入力の数 3"},
        {"outputs unlike the network's", "1 2 2\n0 0\n0 0\n", "出力の数 2"},
        {"negative count", "-4 2 1\n", "学習データの件数"},
        {"not-a-number value", "1 2 1\n0 nan\n0\n", "1 件目"},
        {"decimal comma", "1 2 1\n0,5 0\n0\n", "1 件目"},
        {"CRLF inside a number", "1 2 1\r\n0 0.\r\n5\r\n0\r\n", "余分"},
        {"empty file", "", "途中で終わって"},
    };
    TTempDir dir;
    TZyxFann net = xorNetwork(dir);
    const float before = xorError(net);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "bad.data", c.text);
        const std::string message = refusalOf([&] { net.TrainOnFile(dir / "bad.data", 100, 0.0f); });
        EXPECT_TRUE(contains(message, "「" + (dir / "bad.data").string() + "」で学習できません: "));
        EXPECT_TRUE(contains(message, c.reason));
    }
    EXPECT_TRUE(contains(refusalOf([&] { net.TrainOnFile(dir / "absent.data", 100, 0.0f); }), "ファイルがありません"));
    EXPECT_EQ(xorError(net), before);
}

}  // namespace
