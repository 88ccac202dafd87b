#include "NetworkFile.h"

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "ZyxFannErrors.h"
#include "TextScanner.h"

namespace {

constexpr std::string_view kHeader = "FANN_FLO_2.1\n";
constexpr std::string_view kOldHeader = "FANN_FLO_2.0\n";  // the same without the scaling
constexpr uint32_t kActivationCount = 18;  // FANN_LINEAR .. FANN_COS
constexpr uint32_t kAlgorithmCount = 5;    // FANN_TRAIN_INCREMENTAL .. FANN_TRAIN_SARPROP
constexpr uint64_t kMaxCount = std::numeric_limits<uint32_t>::max();  // FANN counts in unsigned int

std::string num(uint64_t v) { return std::to_string(v); }

// One "name=value" line; FANN's pattern is "name=%u\n". Values below Least
// are refused, and from Count on they name nothing FANN knows.
uint32_t unsignedField(TTextScanner& s, std::string_view name, uint32_t least = 0, uint64_t count = kMaxCount + 1)
{
    const std::string field(name);
    s.Expect(field + "=", name);
    const uint32_t v = s.Unsigned(name);
    if (v < least) s.Fail("「" + field + "」は " + num(least) + " 以上が必要です");
    if (v >= count) s.Fail("「" + field + "」の値 " + num(v) + " は不明です（0 から " + num(count - 1) + " まで）");
    s.Expect("\n", name);
    return v;
}

void floatField(TTextScanner& s, std::string_view name)
{
    s.Expect(std::string(name) + "=", name);
    s.Float(name);
    s.Expect("\n", name);
}

void floatFields(TTextScanner& s, std::initializer_list<std::string_view> names)
{
    for (auto n : names) floatField(s, n);
}

void unsignedFields(TTextScanner& s, std::initializer_list<std::string_view> names)
{
    for (auto n : names) unsignedField(s, n);
}

// "name=" then Count values, each followed by white space.
void floatList(TTextScanner& s, std::string_view name, uint64_t count)
{
    s.Expect(std::string(name) + "=", name);
    for (uint64_t i = 0; i < count; ++i) {
        s.Float(name);
        s.Expect(" ", name);
    }
}

// The cascade settings: unused here, but FANN allocates and stores them.
void cascadeLists(TTextScanner& s)
{
    // FANN cannot allocate an empty list.
    const uint32_t functions = unsignedField(s, "cascade_activation_functions_count", 1);
    s.Expect("cascade_activation_functions=", "cascade_activation_functions");
    for (uint32_t i = 0; i < functions; ++i) {
        const uint32_t f = s.Unsigned("cascade_activation_functions");
        if (f >= kActivationCount) s.Fail("カスケードの活性化関数 " + num(f) + " は不明です");
        s.Expect(" ", "cascade_activation_functions");
    }
    const uint32_t steepnesses = unsignedField(s, "cascade_activation_steepnesses_count", 1);
    floatList(s, "cascade_activation_steepnesses", steepnesses);
}

// The network's layers as FANN lays them out: every neuron in one array,
// each layer a run of it. A layered network ends every layer with a bias
// neuron (the output layer's unused); a shortcut network has only the input
// layer's.
struct TLayout {
    bool Shortcut = false;
    bool FullyConnected = false;
    std::vector<uint32_t> Sizes;
    std::vector<uint64_t> Starts;  // index of each layer's first neuron

    bool isBias(std::size_t layer, uint64_t neuron) const
    {
        const bool hasBias = layer == 0 || !Shortcut;
        return hasBias && neuron == Starts[layer] + Sizes[layer] - 1;
    }
    // Neurons a neuron of this layer may take input from: [first, last).
    uint64_t sourceFirst(std::size_t layer) const { return Shortcut ? 0 : Starts[layer - 1]; }
    uint64_t sourceLast(std::size_t layer) const { return Starts[layer]; }
};

TLayout readLayers(TTextScanner& s, uint32_t numLayers, bool shortcut, bool fullyConnected)
{
    TLayout l{shortcut, fullyConnected, {}, {}};
    uint64_t total = 0;
    s.Expect("layer_sizes=", "layer_sizes");
    for (uint32_t i = 0; i < numLayers; ++i) {
        const uint32_t size = s.Unsigned("layer_sizes");
        // Sizes count the bias neuron wherever the layer has one.
        const uint32_t least = (i == 0 || !shortcut) ? 2 : 1;
        if (size < least) {
            s.Fail(num(i + 1) + " 番目のレイヤーの大きさ " + num(size) + " は小さすぎます（" + num(least) + " 以上が必要です）");
        }
        s.Expect(" ", "layer_sizes");
        l.Starts.push_back(total);
        l.Sizes.push_back(size);
        total += size;
        if (total > kMaxCount) s.Fail("ニューロンの数が多すぎます");
    }
    return l;
}

void scaleArrays(TTextScanner& s, const TLayout& l)
{
    const uint32_t included = unsignedField(s, "scale_included", 0, 2);
    if (included == 0) return;
    const uint64_t in = l.Sizes.front() - 1;
    const uint64_t out = l.Sizes.back() - (l.Shortcut ? 0 : 1);
    for (auto name : {"scale_mean_in", "scale_deviation_in", "scale_new_min_in", "scale_factor_in"}) floatList(s, name, in);
    for (auto name : {"scale_mean_out", "scale_deviation_out", "scale_new_min_out", "scale_factor_out"}) floatList(s, name, out);
}

// Each neuron's number of inputs, checked against what FANN's run reads.
std::vector<uint32_t> readNeurons(TTextScanner& s, const TLayout& l)
{
    constexpr std::string_view what = "neurons";
    std::vector<uint32_t> inputs;
    uint64_t connections = 0;
    s.Expect("neurons (num_inputs, activation_function, activation_steepness)=", what);
    for (std::size_t layer = 0; layer < l.Sizes.size(); ++layer) {
        for (uint64_t n = l.Starts[layer]; n < l.Starts[layer] + l.Sizes[layer]; ++n) {
            s.Expect("(", what);
            const uint32_t count = s.Unsigned(what);
            s.Expect(", ", what);
            const uint32_t function = s.Unsigned(what);
            s.Expect(", ", what);
            s.Float(what);
            s.Expect(") ", what);

            const std::string neuron = "ニューロン " + num(n);
            if (function >= kActivationCount) s.Fail(neuron + " の活性化関数 " + num(function) + " は不明です");
            if (layer == 0 || l.isBias(layer, n)) {
                if (count != 0) s.Fail(neuron + " は入力層かバイアスなので入力を持てません");
            } else {
                const uint64_t sources = l.sourceLast(layer) - l.sourceFirst(layer);
                // Fully connected, FANN reads exactly the neurons before, one by one.
                if (l.FullyConnected && count != sources) {
                    s.Fail(neuron + " の入力数 " + num(count) + " は全結合のネットワークに合いません（" + num(sources) + " が必要です）");
                }
                if (count == 0 || count > sources) {
                    s.Fail(neuron + " の入力数 " + num(count) + " は正しくありません（1 から " + num(sources) + " まで）");
                }
            }
            inputs.push_back(count);
            connections += count;
            if (connections > kMaxCount) s.Fail("結合の数が多すぎます");
        }
    }
    return inputs;
}

void readConnections(TTextScanner& s, const TLayout& l, const std::vector<uint32_t>& inputs)
{
    constexpr std::string_view what = "connections";
    s.Expect("connections (connected_to_neuron, weight)=", what);
    for (std::size_t layer = 1; layer < l.Sizes.size(); ++layer) {
        const uint64_t first = l.sourceFirst(layer), last = l.sourceLast(layer);
        for (uint64_t n = l.Starts[layer]; n < l.Starts[layer] + l.Sizes[layer]; ++n) {
            for (uint32_t k = 0; k < inputs[n]; ++k) {
                s.Expect("(", what);
                const uint32_t from = s.Unsigned(what);
                s.Expect(", ", what);
                s.FloatOrNonFinite(what);  // a diverged network is still the user's network
                s.Expect(") ", what);
                const std::string link = "ニューロン " + num(n) + " への結合の入力元 " + num(from);
                if (l.FullyConnected && from != first + k) {
                    s.Fail(link + " は全結合の順序に合いません（" + num(first + k) + " が必要です）");
                }
                if (from < first || from >= last) {
                    s.Fail(link + " は範囲外です（" + num(first) + " から " + num(last - 1) + " まで）");
                }
            }
        }
    }
}

}  // namespace

std::string WithLfLineEnds(std::string Text)
{
    // In place: a file may be hundreds of megabytes.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') continue;
        Text[kept++] = Text[i];
    }
    Text.resize(kept);
    return Text;
}

void CheckNetworkText(std::string_view Text)
{
    const bool old = Text.starts_with(kOldHeader);
    if (!old && !Text.starts_with(kHeader)) {
        throw EFileMalformed("FANN のネットワークファイル（FANN_FLO_2.1 か FANN_FLO_2.0 形式）ではありません");
    }
    TTextScanner s(Text);
    // FANN reads the first line as raw bytes, not through a pattern: nothing, not even white space, may follow it before num_layers.
    s.ExpectBytes(old ? kOldHeader : kHeader, "FANN_FLO_2.1");

    const uint32_t numLayers = unsignedField(s, "num_layers", 2);
    floatField(s, "learning_rate");
    s.Expect("connection_rate=", "connection_rate");
    const float connectionRate = s.Float("connection_rate");
    s.Expect("\n", "connection_rate");
    const bool shortcut = unsignedField(s, "network_type", 0, 2) == 1;
    floatField(s, "learning_momentum");
    unsignedField(s, "training_algorithm", 0, kAlgorithmCount);
    unsignedField(s, "train_error_function", 0, 2);
    unsignedField(s, "train_stop_function", 0, 2);
    floatFields(s, {"cascade_output_change_fraction", "quickprop_decay", "quickprop_mu", "rprop_increase_factor",
                    "rprop_decrease_factor", "rprop_delta_min", "rprop_delta_max", "rprop_delta_zero"});
    unsignedField(s, "cascade_output_stagnation_epochs");
    floatField(s, "cascade_candidate_change_fraction");
    unsignedFields(s, {"cascade_candidate_stagnation_epochs", "cascade_max_out_epochs", "cascade_min_out_epochs",
                       "cascade_max_cand_epochs", "cascade_min_cand_epochs", "cascade_num_candidate_groups"});
    floatFields(s, {"bit_fail_limit", "cascade_candidate_limit", "cascade_weight_multiplier"});
    cascadeLists(s);

    // FANN's run and training take consecutive neurons when the rate is 1 or more.
    const TLayout layout = readLayers(s, numLayers, shortcut, connectionRate >= 1.0f);
    if (!old) scaleArrays(s, layout);
    const std::vector<uint32_t> inputs = readNeurons(s, layout);
    readConnections(s, layout, inputs);
    s.ExpectEnd();
}

void CheckTrainingText(std::string_view Text, uint32_t NumInput, uint32_t NumOutput)
{
    TTextScanner s(Text);
    const uint32_t samples = s.Unsigned("学習データの件数");
    const uint32_t inputs = s.Unsigned("入力の数");
    const uint32_t outputs = s.Unsigned("出力の数");
    if (samples == 0) s.Fail("学習データが 1 件もありません");
    if (inputs != NumInput) s.Fail("入力の数 " + num(inputs) + " がネットワークの入力数 " + num(NumInput) + " と合いません");
    if (outputs != NumOutput) s.Fail("出力の数 " + num(outputs) + " がネットワークの出力数 " + num(NumOutput) + " と合いません");
    for (uint32_t i = 0; i < samples; ++i) {
        const std::string sample = num(i + 1) + " 件目の学習データ";
        for (uint64_t v = 0; v < uint64_t{inputs} + outputs; ++v) s.Float(sample);
    }
    s.ExpectEnd();
}
