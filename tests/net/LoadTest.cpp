// Loading: the file constructor, LoadFromFile over a held network, and the
// network files FANN writes or could write that must load.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

// Neuron counts without the bias: three inputs, four hidden, two outputs. A saved file counts the
// bias too and lists these layers as 4 5 3.
const std::vector<uint32_t> kSmall = {3, 4, 2};

// Returns the path of a fresh saved.net in dir; a second call with the same dir overwrites the
// first file. The rate of 0.3 differs from the 0.7 a wrapper built from sizes reports, so the two
// cannot be confused after a load.
std::filesystem::path saveNetwork(const TTempDir& dir, TFann_train_enum algorithm)
{
    TZyxFann net(kSmall, 1.0f);
    net.SetTrainingAlgorithm(algorithm);
    net.SetLearningRate(0.3f);
    const auto file = dir / "saved.net";
    net.SaveToFile(file);
    return file;
}

// The wrapper's own settings are separate from the loaded network's. FANN_LINEAR and
// FANN_TRAIN_INCREMENTAL are both 0, so these expectations all mean "zero". Quickprop, number 3,
// is saved so that the value read from the network cannot be mistaken for an unset one.
TEST(ZyxFannLoad, FileConstructorLeavesEverySettingAtZero)
{
    TTempDir dir;
    TZyxFann net(saveNetwork(dir, FANN_TRAIN_QUICKPROP));
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    EXPECT_EQ(net.LoadError(), "");
    EXPECT_EQ(net.LearningRate(), 0.0f);
    EXPECT_EQ(net.LearningMomentum(), 0.0f);
    EXPECT_EQ(net.ActivationFunctionHidden(), FANN_LINEAR);
    EXPECT_EQ(net.ActivationFunctionOutput(), FANN_LINEAR);
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_INCREMENTAL);
    EXPECT_EQ(net.GetTrainingAlgorithm(), 3u);  // the network's own, from the file
    EXPECT_EQ(net.GetLayerArray(), kSmall);
}

// The wrapper starts with other layers and another algorithm than the file, so each expectation
// can only hold for one source: RPROP and 0.7 from the wrapper, batch (1) and the 3-4-2 layers
// from the file.
TEST(ZyxFannLoad, LoadKeepsTheWrappersSettingsAndTakesTheFilesNetwork)
{
    TTempDir dir;
    const auto file = saveNetwork(dir, FANN_TRAIN_BATCH);
    TZyxFann net(std::vector<uint32_t>{32, 25, 20, 10}, 1.0f);
    net.LoadFromFile(file);
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_RPROP);
    EXPECT_EQ(net.LearningRate(), 0.7f);
    EXPECT_EQ(net.GetTrainingAlgorithm(), 1u);
    EXPECT_EQ(net.GetLayerArray(), kSmall);
}

TEST(ZyxFannLoad, MissingFileLeavesNoNetworkAndSaysWhy)
{
    TTempDir dir;
    // Starting with a network matters: the failed load has to drop it, not just fail to add one.
    TZyxFann net(kSmall, 1.0f);
    net.LoadFromFile(dir / "number_train.net");
    EXPECT_FALSE(net.HasNetwork());
    EXPECT_EQ(net.LoadError(), "「" + (dir / "number_train.net").string() + "」を読み込めません: ファイルがありません");
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_RPROP);  // settings stay as they were

    // A later good load on the same wrapper must also clear the error text of the failed one.
    net.LoadFromFile(saveNetwork(dir, FANN_TRAIN_RPROP));
    EXPECT_TRUE(net.HasNetwork());
    EXPECT_EQ(net.LoadError(), "");
}

TEST(ZyxFannLoad, FolderAndOversizedFileAreRefused)
{
    TTempDir dir;
    // The constructor reports a failed load through HasNetwork and LoadError instead of throwing.
    TZyxFann net(dir.path());
    EXPECT_FALSE(net.HasNetwork());
    EXPECT_TRUE(contains(net.LoadError(), "フォルダー"));

    const auto huge = dir / "huge.net";
    // resize_file needs an existing file, so an empty one is written first; it then grows to
    // 268435457 bytes, one more than 256 MiB.
    writeFile(huge, "");
    std::filesystem::resize_file(huge, (std::uintmax_t{256} << 20) + 1);  // sparse: costs no disk
    net.LoadFromFile(huge);
    EXPECT_FALSE(net.HasNetwork());
    EXPECT_TRUE(contains(net.LoadError(), "大きすぎ"));
}

// FANN's sigmoid: 1 / (1 + e^(-2 s x)).
float sigmoid(float steepness, float sum) { return 1.0f / (1.0f + std::exp(-2.0f * steepness * sum)); }

// A shortcut network as fann_save writes it: one bias in the input layer,
// every later neuron fed by all neurons before it.
std::string shortcutNetwork(const std::string& layeredText)
{
    // Keeps the saved header, including its three layers, and replaces everything from the layer
    // sizes on. The sizes 3 1 1 mean two inputs with a bias, one hidden and one output neuron. The
    // output neuron is number 4 and takes inputs from 0 to 3, where 2 is the bias and 3 the hidden
    // neuron; that gives 3 + 4 = 7 connections.
    std::string text = layeredText.substr(0, layeredText.find("layer_sizes="));
    text.replace(text.find("network_type=0"), 14, "network_type=1");
    return text +
           "layer_sizes=3 1 1 \nscale_included=0\n"
           "neurons (num_inputs, activation_function, activation_steepness)="
           "(0, 0, 0.0) (0, 0, 0.0) (0, 0, 0.0) (3, 0, 0.5) (4, 3, 0.5) \n"
           "connections (connected_to_neuron, weight)="
           "(0, 0.5) (1, -0.25) (2, 0.125) (0, 1.0) (1, 0.5) (2, -0.5) (3, 2.0) \n";
}

TEST(ZyxFannLoad, ShortcutNetworkRunsAsItsWeightsSay)
{
    TTempDir dir;
    const std::string layered = readFile(saveNetwork(dir, FANN_TRAIN_RPROP));
    writeFile(dir / "shortcut.net", shortcutNetwork(layered));
    TZyxFann net(dir / "shortcut.net");
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    EXPECT_EQ(net.GetBiasArray(), (std::vector<uint32_t>{1, 0, 0}));

    const float in[2] = {0.75f, -1.0f};
    float out = 0.0f;
    net.Run(in, {&out, 1});
    // The hidden neuron is linear (0.5 * sum); the output sees the inputs, the bias and it.
    const float hidden = 0.5f * (0.5f * in[0] - 0.25f * in[1] + 0.125f);
    // With these inputs the hidden neuron gives 0.5 * (0.375 + 0.25 + 0.125) = 0.375, the output's
    // sum is 0.75 - 0.5 - 0.5 + 0.75 = 0.5, and the result is about 0.6225.
    EXPECT_FLOAT_EQ(out, sigmoid(0.5f, 1.0f * in[0] + 0.5f * in[1] - 0.5f + 2.0f * hidden));
}

// Replaces every occurrence. The search resumes behind the inserted text, because "\r\n" put in
// for "\n" contains the pattern again and would otherwise be replaced for ever. From must not be
// empty.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(ZyxFannLoad, WhatFannCanReadLoads)
{
    TTempDir dir;
    const std::string saved = readFile(saveNetwork(dir, FANN_TRAIN_RPROP));
    // One entry per input or output, bias left out. The means and factors are not neutral, yet the
    // outputs must equal those of the unscaled file: Run does not apply the scaling.
    const std::string scales =
        "scale_included=1\n"
        "scale_mean_in=0.5 0.5 0.5 \nscale_deviation_in=1.0 1.0 1.0 \n"
        "scale_new_min_in=-1.0 -1.0 -1.0 \nscale_factor_in=1.0 1.0 1.0 \n"
        "scale_mean_out=0.5 0.5 \nscale_deviation_out=1.0 1.0 \n"
        "scale_new_min_out=0.0 0.0 \nscale_factor_out=2.0 2.0 \n";
    struct Case {
        const char* name;
        std::string text;
    };
    // In the case with more white space the outer call restores the plain header line, since the
    // version must be followed directly by its line end; only the fields after it are spread out.
    const Case cases[] = {
        {"as saved", saved},
        {"scaling included", replaced(saved, "scale_included=0\n", scales)},
        {"no white space where fscanf needs none", replaced(replaced(saved, ", ", ","), ") ", ")")},
        {"more white space", replaced(replaced(saved, "\n", " \r\n\t"), "FANN_FLO_2.1 \r\n\t", "FANN_FLO_2.1\n")},
        {"other number spellings", replaced(replaced(saved, "0.700000", "+7E-1"), "=0.000000", "=-.0")},
        {"nothing after the last weight", saved.substr(0, saved.find_last_not_of(" \n") + 1)},
        {"CRLF line ends, as FANN writes on Windows", replaced(saved, "\n", "\r\n")},
        {"FANN_FLO_2.0, before the scaling", replaced(replaced(saved, "FANN_FLO_2.1", "FANN_FLO_2.0"), "scale_included=0\n", "")},
    };
    const float in[3] = {0.25f, 0.5f, 1.0f};
    std::vector<float> want(2), got(2);
    // New networks get random weights, so the reference run loads the same file the variants are
    // made from. No variant changes a weight's value, which is why the outputs are compared
    // exactly.
    TZyxFann(dir / "saved.net").Run(in, want);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "variant.net", c.text);
        TZyxFann net(dir / "variant.net");
        ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
        EXPECT_EQ(net.LoadError(), "");
        net.Run(in, got);
        EXPECT_EQ(got, want);
    }
}

// A network whose training diverged is still the user's: FANN saves and
// loads its nan and inf weights, and so does the wrapper; a run shows them.
TEST(ZyxFannLoad, NonFiniteWeightsSaveLoadAndRunAsTheyAre)
{
    TTempDir dir;
    TZyxFann net({2, 1}, 1.0f);
    net.SetActivationFunctionOutput(FANN_LINEAR);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<TFann_Connection> weights = net.GetConnectionArray();
    // Two inputs and the bias feed the single output; the indices below rely on these three.
    ASSERT_EQ(weights.size(), 3u);
    weights[0].weight = nan;
    weights[1].weight = inf;
    weights[2].weight = -inf;
    net.SetWeightArray(weights);
    net.SaveToFile(dir / "diverged.net");
    const std::string text = readFile(dir / "diverged.net");
    EXPECT_TRUE(contains(text, "(0, nan) (1, inf) (2, -inf) "));

    TZyxFann again(dir / "diverged.net");
    ASSERT_TRUE(again.HasNetwork()) << again.LoadError();
    EXPECT_EQ(again.LoadFailure(), TLoadFailure::None);
    const std::vector<TFann_Connection> loaded = again.GetConnectionArray();
    // NaN compares unequal even to itself, so only isnan can check it.
    EXPECT_TRUE(std::isnan(loaded[0].weight));
    EXPECT_EQ(loaded[1].weight, inf);
    EXPECT_EQ(loaded[2].weight, -inf);
    const float in[2] = {0.5f, 0.5f};
    float out = 0.0f;
    again.Run(in, {&out, 1});
    EXPECT_TRUE(std::isnan(out));
    again.SaveToFile(dir / "again.net");
    // Saving what was loaded must reproduce the file byte for byte.
    EXPECT_EQ(readFile(dir / "again.net"), text);
}

}  // namespace
