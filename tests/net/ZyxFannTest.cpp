// The wrapper built from layer sizes: defaults, structure, settings, and
// what Run and Train accept.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

// Checks TZyxFann networks built from layer sizes against three sources: the wrapper's own
// getters, the structure and weight queries, and the text of a saved file, which shows what FANN
// itself holds. Starting weights are random, so expected values are counts, ranges or earlier
// results of the same network, not fixed outputs. A refused call is usually followed by a second
// look at the weights, settings or output buffer, to show that nothing changed. The last test
// takes a wrapper whose load failed and holds no network. The tests share only constants and
// helpers, so they can run in any order.
const std::vector<uint32_t> kDigits = {32, 25, 20, 10};

// What FANN counts for a fully connected layered network: every neuron
// takes all of the previous layer, its bias included.
uint32_t fullConnections(const std::vector<uint32_t>& sizes)
{
    // For {3, 4, 2} this is (3+1)*4 + (4+1)*2 = 26, and for kDigits 33*25 + 26*20 + 21*10 = 1555.
    // The loop starts at 1 because the input layer has no incoming connections.
    uint32_t n = 0;
    for (std::size_t i = 1; i < sizes.size(); ++i) n += (sizes[i - 1] + 1) * sizes[i];
    return n;
}

// Drops the neuron numbers but keeps the order, so two lists compare equal only when the
// connections come in the same order too.
std::vector<float> weightsOf(const std::vector<TFann_Connection>& connections)
{
    std::vector<float> w;
    for (const TFann_Connection& c : connections) w.push_back(c.weight);
    return w;
}

std::string savedText(TZyxFann& net)
{
    // The text is read into the return value before the folder object goes out of scope, so the
    // caller needs no file.
    TTempDir dir;
    net.SaveToFile(dir / "n.net");
    return readFile(dir / "n.net");
}

TEST(ZyxFannLayers, NewNetworkHasTheFixedStartingSettings)
{
    TZyxFann net(kDigits, 1.0f);
    // The getters alone could be answering from values the wrapper keeps, so the saved text is
    // checked as well for the rate and momentum.
    EXPECT_EQ(net.LearningRate(), 0.7f);
    EXPECT_EQ(net.LearningMomentum(), 0.0f);
    EXPECT_EQ(net.ActivationFunctionHidden(), FANN_SIGMOID);
    EXPECT_EQ(net.ActivationFunctionOutput(), FANN_SIGMOID);
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_RPROP);
    EXPECT_EQ(net.GetTrainingAlgorithm(), 2u);
    EXPECT_EQ(net.GetMSE(), 0.0f);
    const std::string text = savedText(net);
    EXPECT_TRUE(contains(text, "learning_rate=0.700000\n"));
    EXPECT_TRUE(contains(text, "learning_momentum=0.000000\n"));
}

TEST(ZyxFannLayers, UnusableSizesAndRatesAreRefusedBeforeAnyNetwork)
{
    // Lists are checked for a distinct part of the message, so the row order here does not matter,
    // but a row that breaks two rules shows which rule is tested first.
    struct Case {
        std::vector<uint32_t> sizes;
        float rate;
        const char* message;
    };
    // A zero is tried at either end of the list. Two layers of 100000 would need 100001 * 100000
    // connections, about ten thousand million, which is more than a uint32_t can count.
    const Case cases[] = {
        {{}, 1.0f, "２レイヤー以上が必要です"},
        {{5}, 1.0f, "２レイヤー以上が必要です"},
        {{5}, -1.0f, "２レイヤー以上が必要です"},  // the count is checked first
        {{2, 0}, 1.0f, "1 個以上のニューロン"},
        {{0, 2}, 0.5f, "1 個以上のニューロン"},
        {{100000, 100000}, 1.0f, "大きすぎ"},
        {{3, 2}, -0.5f, "接続率"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_TRUE(contains(refusalOf([&] { TZyxFann net(c.sizes, c.rate); }), c.message));
    }
    // The table only looks for a fragment; here the whole message must match, with nothing before
    // or after it.
    EXPECT_EQ(refusalOf([] { TZyxFann net(std::vector<uint32_t>{7}, 1.0f); }), "２レイヤー以上が必要です");
}

TEST(ZyxFannLayers, StructureQueriesAreSizedFromTheNetwork)
{
    const std::vector<uint32_t> sizes = {3, 4, 2};
    TZyxFann net(sizes, 1.0f);
    EXPECT_EQ(net.GetNumLayers(), 3u);
    EXPECT_EQ(net.GetLayerArray(), sizes);
    // The output layer has no bias neuron, since no later layer would read it. Biases are reported
    // here and not in GetLayerArray, which gives back the sizes as they were passed in.
    EXPECT_EQ(net.GetBiasArray(), (std::vector<uint32_t>{1, 1, 0}));
    EXPECT_EQ(net.GetTotalConnections(), fullConnections(sizes));
    const auto connections = net.GetConnectionArray();
    // An assertion, so that the loop below cannot pass on an empty list.
    ASSERT_EQ(connections.size(), fullConnections(sizes));
    for (const auto& c : connections) {
        // Neurons are numbered layer by layer, so in a layered network a connection runs from a
        // lower number to a higher one.
        EXPECT_LT(c.from_neuron, c.to_neuron);
        EXPECT_GE(c.weight, -0.5f);
        EXPECT_LE(c.weight, 0.5f);
    }
}

// Weights are named by their neurons, so a list in any order, or a part of
// one, sets exactly its own; a connection the network lacks sets nothing.
TEST(ZyxFannLayers, WeightsAreSetByTheirNeurons)
{
    TZyxFann net(std::vector<uint32_t>{3, 4, 2}, 1.0f);
    std::vector<TFann_Connection> all = net.GetConnectionArray();
    // Using the index as the weight makes all 26 values different, so a weight that lands on the
    // wrong connection shows up.
    for (std::size_t n = 0; n < all.size(); ++n) all[n].weight = float(n);
    std::vector<TFann_Connection> reversed(all.rbegin(), all.rend());
    net.SetWeightArray(reversed);
    EXPECT_EQ(weightsOf(net.GetConnectionArray()), weightsOf(all));

    // Taken out of order, 7 before 2, and compared with the full list afterwards, so the other 24
    // weights must have stayed put.
    std::vector<TFann_Connection> part{all[7], all[2]};
    part[0].weight = -1.0f;
    part[1].weight = -2.0f;
    net.SetWeightArray(part);
    all[7].weight = -1.0f;
    all[2].weight = -2.0f;
    EXPECT_EQ(weightsOf(net.GetConnectionArray()), weightsOf(all));

    // Numbers count the bias neurons: 0-3 are the inputs and their bias, 4-8 the hidden layer and
    // its bias, 9-10 the outputs. So 0 → 5 exists and 1 → 9 does not. The valid entry comes first,
    // and its 9.0 must not be kept once the list is refused.
    const std::vector<TFann_Connection> unknown{{0, 5, 9.0f}, {1, 9, 9.0f}};  // the second skips a layer
    EXPECT_TRUE(contains(refusalOf([&] { net.SetWeightArray(unknown); }), "ネットワークにない結合です: 1 → 9"));
    EXPECT_EQ(weightsOf(net.GetConnectionArray()), weightsOf(all));
}

// Whole weight lists, in the connections' order, sparse networks too.
TEST(ZyxFannLayers, AllWeightsAreReadAndSetInTheConnectionsOrder)
{
    TZyxFann net(kDigits, 0.5f);
    EXPECT_EQ(net.GetWeights(), weightsOf(net.GetConnectionArray()));
    // Sized from the network, because a sparse one has fewer connections than fullConnections
    // would give.
    std::vector<float> weights(net.GetTotalConnections());
    for (std::size_t n = 0; n < weights.size(); ++n) weights[n] = float(n) / 1000.0f;
    net.SetWeights(weights);
    EXPECT_EQ(weightsOf(net.GetConnectionArray()), weights);

    const std::vector<float> oneShort(weights.begin(), weights.end() - 1);
    // One value short must be refused whole: the following check would catch a setter that wrote
    // values before it noticed the length.
    EXPECT_THROW(net.SetWeights(oneShort), ERangeError);
    EXPECT_EQ(net.GetWeights(), weights);
}

TEST(ZyxFannLayers, TwoSizesGiveTwoLayers)
{
    TZyxFann net(std::vector<uint32_t>{2, 1}, 1.0f);
    EXPECT_EQ(net.GetNumLayers(), 2u);
    EXPECT_EQ(net.GetLayerArray(), (std::vector<uint32_t>{2, 1}));
}

TEST(ZyxFannLayers, RateBelowOneIsSparseFromOneOnFull)
{
    struct Case {
        float rate;
        bool sparse;
        const char* savedRate;
    };
    // 0.999 is the tight case: a thousandth of 1555 is about 1.6 connections, yet at least one
    // must be missing. A rate of 2 is accepted, but is saved as 1.
    for (const Case c : {Case{0.999f, true, "connection_rate=0.999000\n"}, Case{1.0f, false, "connection_rate=1.000000\n"},
                         Case{2.0f, false, "connection_rate=1.000000\n"}}) {
        SCOPED_TRACE(c.rate);
        TZyxFann net(kDigits, c.rate);
        if (c.sparse) {
            EXPECT_LT(net.GetTotalConnections(), fullConnections(kDigits));
        } else {
            EXPECT_EQ(net.GetTotalConnections(), fullConnections(kDigits));
        }
        EXPECT_TRUE(contains(savedText(net), c.savedRate));
    }
}

TEST(ZyxFannSettings, SettersStoreAndForwardAtOnce)
{
    TZyxFann net(kDigits, 1.0f);
    net.SetTrainingAlgorithm(FANN_TRAIN_QUICKPROP);
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_QUICKPROP);
    // TrainingAlgorithm and GetTrainingAlgorithm are separate paths: without a network the first
    // still answers and the second is refused. Both must follow the setter.
    EXPECT_EQ(net.GetTrainingAlgorithm(), 3u);

    // 0.25 and 0.125 are exact in binary, so the float comparisons and the six printed decimals
    // hold without rounding.
    net.SetLearningRate(0.25f);
    net.SetLearningMomentum(0.125f);
    net.SetActivationFunctionHidden(FANN_ELLIOT);
    net.SetActivationFunctionOutput(FANN_LINEAR);
    EXPECT_EQ(net.LearningRate(), 0.25f);
    EXPECT_EQ(net.LearningMomentum(), 0.125f);
    EXPECT_EQ(net.ActivationFunctionHidden(), FANN_ELLIOT);
    EXPECT_EQ(net.ActivationFunctionOutput(), FANN_LINEAR);

    const std::string text = savedText(net);
    EXPECT_TRUE(contains(text, "learning_rate=0.250000\n"));
    EXPECT_TRUE(contains(text, "learning_momentum=0.125000\n"));
    EXPECT_TRUE(contains(text, "training_algorithm=3\n"));
    // The first number is the neuron's count of incoming connections, bias included: 32 + 1 for
    // the first hidden layer, 20 + 1 for the output layer. It tells the two kinds of neuron apart
    // in the text.
    EXPECT_TRUE(contains(text, "(33, 10, 5.00000000000000000000e-01)"));  // a hidden neuron, FANN_ELLIOT
    EXPECT_TRUE(contains(text, "(21, 0, 5.00000000000000000000e-01)"));   // an output neuron, FANN_LINEAR
}

TEST(ZyxFannSettings, ValuesOutsideTheEnumerationsAreRangeErrors)
{
    TZyxFann net(kDigits, 1.0f);
    EXPECT_THROW(net.SetTrainingAlgorithm(static_cast<TFann_train_enum>(5)), ERangeError);
    EXPECT_THROW(net.SetActivationFunctionHidden(static_cast<TFann_activationfunc_enum>(18)), ERangeError);
    EXPECT_THROW(net.SetActivationFunctionOutput(static_cast<TFann_activationfunc_enum>(99)), ERangeError);
    // The refusals must come before anything is stored, so every setting still has its starting
    // value.
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_RPROP);
    EXPECT_EQ(net.GetTrainingAlgorithm(), 2u);
    EXPECT_EQ(net.ActivationFunctionHidden(), FANN_SIGMOID);
    EXPECT_EQ(net.ActivationFunctionOutput(), FANN_SIGMOID);
}

std::vector<float> ramp(std::size_t n)
{
    std::vector<float> v(n);
    // Repeats 0, 1/7 ... 6/7, so neighbouring inputs differ and the values stay below 1.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<float>(i % 7) / 7.0f;
    return v;
}

TEST(ZyxFannRun, CopiesAsManyOutputsAsAsked)
{
    TZyxFann net(kDigits, 1.0f);
    const std::vector<float> in = ramp(32);
    // A sigmoid output lies between 0 and 1, so a leftover -1 marks an element that was not
    // written.
    std::vector<float> ten(10, -1.0f), three(3, -1.0f);
    net.Run(in, ten);
    net.Run(in, three);
    // Asking for no outputs is allowed, unlike passing no inputs.
    net.Run(in, std::span<float>());
    for (float v : ten) EXPECT_TRUE(v > 0.0f && v < 1.0f) << v;  // sigmoid outputs, all written
    EXPECT_EQ(three, std::vector<float>(ten.begin(), ten.begin() + 3));
}

TEST(ZyxFannRun, OutputIndexStopsAt65535)
{
    TZyxFann net(std::vector<uint32_t>{1, 70000}, 1.0f);
    std::vector<float> out(70000, -1.0f);
    const float in = 1.0f;
    EXPECT_THROW(net.Run({&in, 1}, out), ERangeError);
    // The buffer fits the network, so this is not a size mismatch: outputs are copied up to index
    // 65535 and the error comes only at 65536, leaving the earlier ones written.
    EXPECT_NE(out[65535], -1.0f);
    EXPECT_EQ(out[65536], -1.0f);
}

TEST(ZyxFannRun, ArraysThatDoNotFitAreRefusedBeforeFannReads)
{
    TZyxFann net(kDigits, 1.0f);
    // One more than the network's ten outputs; first(10) is the part that fits, so each call below
    // breaks one rule at a time.
    std::vector<float> out(11, -1.0f);
    EXPECT_THROW(net.Run({}, std::span(out).first(10)), ERangeError);
    EXPECT_TRUE(contains(refusalOf([&] { net.Run(ramp(31), std::span(out).first(10)); }), "入力が足りません"));
    EXPECT_TRUE(contains(refusalOf([&] { net.Run(ramp(32), out); }), "出力の求めすぎ"));
    // Empty arrays and short arrays are different errors: the first raises ERangeError, the second
    // EArrayMismatch.
    EXPECT_THROW(net.Run(ramp(31), std::span(out).first(10)), EArrayMismatch);
    EXPECT_THROW(net.Run(ramp(32), out), EArrayMismatch);
    EXPECT_EQ(out, std::vector<float>(11, -1.0f));
    std::vector<float> longer(40, 0.5f);
    EXPECT_NO_THROW(net.Run(longer, std::span(out).first(10)));  // extra inputs are simply not read
}

TEST(ZyxFannTrain, ArraysThatDoNotFitLeaveTheNetworkAlone)
{
    TZyxFann net(kDigits, 1.0f);
    const std::vector<float> in = ramp(32), want(10, 1.0f);
    std::vector<float> before(10), after(10);
    net.Run(in, before);
    EXPECT_THROW(net.Train({}, want), ERangeError);
    EXPECT_THROW(net.Train(in, {}), ERangeError);
    EXPECT_TRUE(contains(refusalOf([&] { net.Train(ramp(31), want); }), "入力が足りません"));
    EXPECT_TRUE(contains(refusalOf([&] { net.Train(in, std::span(want).first(9)); }), "目標出力が足りません"));
    EXPECT_THROW(net.Train(in, std::span(want).first(9)), EArrayMismatch);
    net.Run(in, after);
    EXPECT_EQ(before, after);
    // A valid step must change the outputs; otherwise the equality above would prove nothing.
    net.Train(in, want);
    net.Run(in, after);
    EXPECT_NE(before, after);
}

TEST(ZyxFannEmpty, EveryOperationWithoutANetworkIsRefused)
{
    TTempDir dir;
    // A failed load does not throw from the constructor; it leaves a wrapper without a network
    // that remembers the reason.
    TZyxFann net(dir / "absent.net");
    ASSERT_FALSE(net.HasNetwork());
    // Sized for a 32-input, 10-output network, though the refusal has to come whatever the sizes
    // are.
    const std::vector<float> in(32, 0.5f);
    std::vector<float> out(10);
    const std::vector<std::function<void()>> operations = {
        [&] { net.Run(in, out); },
        [&] { net.Train(in, out); },
        [&] { net.TrainOnFile(dir / "absent.data", 10, 0.1f); },
        [&] { net.SaveToFile(dir / "out.net"); },
        [&] { net.GetMSE(); },
        [&] { net.ResetMse(); },
        [&] { net.GetTotalConnections(); },
        [&] { net.GetConnectionArray(); },
        [&] { net.GetWeights(); },
        [&] { net.SetWeights({}); },
        [&] { net.GetNumLayers(); },
        [&] { net.GetLayerArray(); },
        [&] { net.GetBiasArray(); },
        [&] { net.GetTrainingAlgorithm(); },
        [&] { net.SetLearningRate(0.5f); },
        [&] { net.SetLearningMomentum(0.5f); },
        [&] { net.SetTrainingAlgorithm(FANN_TRAIN_BATCH); },
        [&] { net.SetActivationFunctionHidden(FANN_ELLIOT); },
        [&] { net.SetActivationFunctionOutput(FANN_ELLIOT); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        // The trace gives the position in the list, counted from 0, so 4 means GetMSE.
        SCOPED_TRACE(i);
        const std::string message = refusalOf(operations[i]);
        EXPECT_TRUE(contains(message, "ネットワークがありません"));
        EXPECT_TRUE(contains(message, "absent.net"));  // and why the load failed
        // Runs the operation a second time, since refusalOf gives only the message and the
        // exception type matters too.
        EXPECT_THROW(operations[i](), ENoNetwork);
    }
    // The stored settings can still be read without a network, and give zero values.
    EXPECT_EQ(net.LearningRate(), 0.0f);
    EXPECT_EQ(net.TrainingAlgorithm(), FANN_TRAIN_INCREMENTAL);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.net"));
}

}  // namespace
