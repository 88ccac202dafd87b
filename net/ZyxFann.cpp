/*
 * Owns one FANN network through FFann and puts checks in front of the library calls that use it.
 * Each operation gets the network from network(), which throws when there is none, then compares
 * sizes or enum values before FANN is given them. Files pass through memory: a load or a training
 * run checks the text and hands FANN a memory file of those same bytes, and a save checks FANN's
 * output before the target is written. A failed load does not throw for an Exception but is kept
 * in FLoadError and FLoadFailure, and the next use of the network reports it.
 */
#include "ZyxFann.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <utility>

#include "CLocaleScope.h"
#include "FileBytes.h"
#include "MemFile.h"
#include "NetworkFile.h"
#include "VectorState.h"

// The first steps of fann_train, which FANN exports without declaring them
// in its public header.
extern "C" {
void fann_compute_MSE(struct fann* ann, fann_type* desired_output);
void fann_backpropagate_MSE(struct fann* ann);
}

namespace {

// FANN's messages belong on standard error, never mixed into standard output.
void sendFannErrorsToStderr()
{
    // The static initializer runs once per process. With a null network FANN changes its default
    // log, which later networks take over, so this has to come before a network is created.
    [[maybe_unused]] static const bool once = (fann_set_error_log(nullptr, stderr), true);
}

std::string quoted(const std::filesystem::path& name) { return "「" + name.string() + "」"; }

// FANN keeps its neuron and connection counts in unsigned int and divides by
// layer sizes; sizes that break either are refused before FANN sees them.
void checkLayerSizes(std::span<const uint32_t> sizes)
{
    // The sums are kept in 64 bits and tested after each layer, so they cannot wrap before the
    // test. Layers 2, 3, 1 give 3 + 4 + 2 = 9 neurons and 3 * 3 + 4 * 1 = 13 connections. The bias
    // of the last layer is counted too, which makes the neuron total an upper bound.
    constexpr uint64_t limit = std::numeric_limits<uint32_t>::max();
    uint64_t neurons = 0, connections = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] == 0) throw Exception("各レイヤーには 1 個以上のニューロンが必要です");
        neurons += uint64_t{sizes[i]} + 1;  // and its bias neuron
        if (i > 0) connections += (uint64_t{sizes[i - 1]} + 1) * sizes[i];
        if (neurons > limit || connections > limit) throw Exception("ネットワークが大きすぎます");
    }
}

template <class Enum>
void checkEnum(Enum value, unsigned count)
{
    // count is one past the last valid value. The cast turns a negative value into a huge one, so
    // this single comparison covers both ends.
    if (static_cast<unsigned>(value) >= count) throw ERangeError();
}

EArrayMismatch tooFew(const char* what, std::size_t given, uint32_t needed)
{
    return EArrayMismatch(std::string(what) + "が足りません: ネットワークには " + std::to_string(needed) +
                          " 個必要ですが、" + std::to_string(given) + " 個しか渡されていません");
}

// The exception being handled again, of the same kind, its message behind Prefix.
[[noreturn]] void rethrowAfter(const std::string& prefix)
{
    // Works only inside a catch block, where the bare throw has an exception to raise again. The
    // special kinds stand before Exception so that they keep their type, and EFileUnreadable its
    // code; an exception outside this family passes on without the prefix.
    try {
        throw;
    } catch (const EFileUnreadable& e) {
        throw EFileUnreadable(prefix + e.what(), e.Code());
    } catch (const EFileMalformed& e) {
        throw EFileMalformed(prefix + e.what());
    } catch (const Exception& e) {
        throw Exception(prefix + e.what());
    }
}

// Sorts a load error by its type, so a caller can tell a missing file from a damaged one without
// reading the message. Whatever is not a file error, such as FANN returning no network, counts as
// System.
TLoadFailure failureOf(const Exception& e)
{
    if (const auto* unreadable = dynamic_cast<const EFileUnreadable*>(&e)) {
        return unreadable->Code() == std::errc::no_such_file_or_directory ? TLoadFailure::Missing : TLoadFailure::Unreadable;
    }
    if (dynamic_cast<const EFileMalformed*>(&e) != nullptr) return TLoadFailure::Malformed;
    return TLoadFailure::System;
}

// FANN's own report lines, on standard error.
bool reportToStderr(const TTrainingProgress& p)
{
    // The heading belongs to the first epoch's report only. The true returned below lets training
    // go on.
    if (p.Epochs == 1) std::fprintf(stderr, "Max epochs %8u. Desired error: %.10f.\n", p.MaxEpochs, p.DesiredError);
    std::fprintf(stderr, "Epochs     %8u. Current error: %.10f. Bit fail %u.\n", p.Epochs, p.MSE, p.BitFail);
    return true;
}

// FANN calls this in place of printing; the report and any exception it
// raises travel through FANN's user data, since no exception may cross FANN.
struct TTrainingCall {
    // Borrowed: the report function must outlive the FANN call that uses it.
    const TTrainingReport* Report;
    std::exception_ptr Failure;
};

int FANN_API forwardReport(PFann ann, fann_train_data*, unsigned maxEpochs, unsigned, float desiredError, unsigned epochs)
{
    auto* call = static_cast<TTrainingCall*>(fann_get_user_data(ann));
    try {
        // FANN stops training on -1, so a report that returns false ends the run early.
        return (*call->Report)({epochs, maxEpochs, desiredError, fann_get_MSE(ann), fann_get_bit_fail(ann)}) ? 0 : -1;
    } catch (...) {
        // Kept here for TrainOnFile, which raises it again once FANN has returned.
        call->Failure = std::current_exception();
        return -1;
    }
}

// One incremental step's weight update of a sparse network. FANN 2.2's own
// takes the i-th input of every neuron from the network's i-th neuron rather
// than from the neuron the connection comes from, so a sparse network learns
// the wrong thing; this is its update with that mended.
void updateSparseWeights(PFann ann)
{
    // Made on first use and zeroed, so the momentum term adds nothing in the first step. Later
    // steps find the previous deltas here.
    if (ann->prev_weights_deltas == nullptr) {
        // calloc, as FANN frees it with its network.
        ann->prev_weights_deltas = static_cast<fann_type*>(std::calloc(ann->total_connections_allocated, sizeof(fann_type)));
        if (ann->prev_weights_deltas == nullptr) throw Exception("学習用の領域を確保できません（メモリが足りません）");
    }
    const float learningRate = ann->learning_rate, momentum = ann->learning_momentum;
    fann_neuron* const first = ann->first_layer->first_neuron;
    // Starts at the second layer, since input neurons have no incoming connections to update.
    for (fann_layer* layer = ann->first_layer + 1; layer != ann->last_layer; ++layer) {
        for (fann_neuron* neuron = layer->first_neuron; neuron != layer->last_neuron; ++neuron) {
            // train_errors is indexed by the neuron's place in the whole network, hence the
            // distance from the first neuron. The values must come from the backpropagation of
            // this same step.
            const fann_type error = ann->train_errors[neuron - first] * learningRate;
            fann_type* weights = ann->weights + neuron->first_con;
            fann_type* deltas = ann->prev_weights_deltas + neuron->first_con;
            // Weights, deltas and sources share the offset first_con, so index i means the same
            // connection in all three arrays.
            fann_neuron** from = ann->connections + neuron->first_con;
            for (unsigned i = 0; i != neuron->last_con - neuron->first_con; ++i) {
                // With error 0.14 after the learning rate, source value 0.5, momentum 0.5 and a
                // previous delta of 0.1, the new delta is 0.07 + 0.05 = 0.12.
                const fann_type delta = error * from[i]->value + momentum * deltas[i];
                weights[i] += delta;
                deltas[i] = delta;
            }
        }
    }
}

}  // namespace

TZyxFann::TZyxFann(std::span<const uint32_t> NeuronNumInLayer, float ConnectionRate)
{
    if (NeuronNumInLayer.size() < 2) throw Exception("２レイヤー以上が必要です");
    checkLayerSizes(NeuronNumInLayer);
    // FANN turns a negative rate into billions of connections.
    if (ConnectionRate < 0.0f) throw Exception("接続率は 0 以上が必要です");
    sendFannErrorsToStderr();

    // These fields hold the settings on this side; the setter calls further down bring the new
    // network in line with them.
    FConnectionRate = ConnectionRate;
    FLearningRate = 0.7f;
    FLearningMomentum = 0.0f;
    FActivationFunctionHidden = FANN_SIGMOID;
    FActivationFunctionOutput = FANN_SIGMOID;
    FTrainingAlgorithm = FANN_TRAIN_RPROP;

    const auto layers = static_cast<unsigned>(NeuronNumInLayer.size());
    auto* sizes = const_cast<unsigned*>(NeuronNumInLayer.data());  // FANN only reads them
    // A rate of 1 or more gives a fully connected network; only a smaller one goes to the sparse
    // constructor.
    FFann = FConnectionRate < 1.0f ? fann_create_sparse_array(FConnectionRate, layers, sizes)
                                   : fann_create_standard_array(layers, sizes);
    if (FFann == nullptr) throw Exception("ネットワークを作成できません（メモリが足りない可能性があります）");

    fann_randomize_weights(FFann, -0.5f, 0.5f);
    fann_set_learning_rate(FFann, FLearningRate);
    fann_set_learning_momentum(FFann, FLearningMomentum);
    fann_set_activation_steepness_hidden(FFann, 0.5f);
    fann_set_activation_steepness_output(FFann, 0.5f);
    fann_set_activation_function_hidden(FFann, FActivationFunctionHidden);
    fann_set_activation_function_output(FFann, FActivationFunctionOutput);
    fann_set_training_algorithm(FFann, FTrainingAlgorithm);
    ResetMse();
}

TZyxFann::TZyxFann(std::initializer_list<uint32_t> NeuronNumInLayer, float ConnectionRate)
    : TZyxFann(std::span<const uint32_t>(NeuronNumInLayer.begin(), NeuronNumInLayer.size()), ConnectionRate)
{
}

// For a file that cannot be read or is refused, the object still comes into being, without a
// network. Its first use then throws ENoNetwork with the reason.
TZyxFann::TZyxFann(const std::filesystem::path& LoadFromFileName)
{
    sendFannErrorsToStderr();
    LoadFromFile(LoadFromFileName);
}

TZyxFann::~TZyxFann()
{
    // FFann is null after a move or a failed load.
    if (FFann != nullptr) fann_destroy(FFann);
}

// Ownership moves with the pointer: Other is left without a network, so its destructor frees
// nothing.
TZyxFann::TZyxFann(TZyxFann&& Other) noexcept
    : FFann(std::exchange(Other.FFann, nullptr)),
      FConnectionRate(Other.FConnectionRate),
      FLearningRate(Other.FLearningRate),
      FLearningMomentum(Other.FLearningMomentum),
      FActivationFunctionHidden(Other.FActivationFunctionHidden),
      FActivationFunctionOutput(Other.FActivationFunctionOutput),
      FTrainingAlgorithm(Other.FTrainingAlgorithm),
      FLoadError(std::move(Other.FLoadError)),
      FLoadFailure(std::exchange(Other.FLoadFailure, TLoadFailure::None))
{
    // A moved-from string may still hold text, which network() would show as the reason for the
    // missing network.
    Other.FLoadError.clear();
}

TZyxFann& TZyxFann::operator=(TZyxFann&& Other) noexcept
{
    if (this != &Other) {
        // Other is emptied into a local first. After the swap that local holds the old network and
        // frees it at the end of this block.
        TZyxFann taken(std::move(Other));
        std::swap(FFann, taken.FFann);  // the old network goes with taken
        FConnectionRate = taken.FConnectionRate;
        FLearningRate = taken.FLearningRate;
        FLearningMomentum = taken.FLearningMomentum;
        FActivationFunctionHidden = taken.FActivationFunctionHidden;
        FActivationFunctionOutput = taken.FActivationFunctionOutput;
        FTrainingAlgorithm = taken.FTrainingAlgorithm;
        FLoadError = std::move(taken.FLoadError);
        FLoadFailure = taken.FLoadFailure;
    }
    return *this;
}

TZyxFann TZyxFann::Copy() const
{
    TZyxFann copy;
    // With no network to copy, network() throws here. If fann_copy fails, copy still holds null
    // and its destructor has nothing to free.
    copy.FFann = fann_copy(network());
    if (copy.FFann == nullptr) throw Exception("ネットワークを複製できません（メモリが足りない可能性があります）");
    copy.FConnectionRate = FConnectionRate;
    copy.FLearningRate = FLearningRate;
    copy.FLearningMomentum = FLearningMomentum;
    copy.FActivationFunctionHidden = FActivationFunctionHidden;
    copy.FActivationFunctionOutput = FActivationFunctionOutput;
    copy.FTrainingAlgorithm = FTrainingAlgorithm;
    return copy;
}

// The single gate to FFann: the pointer it returns is never null. It stays owned by this object,
// so callers must not destroy it or keep it across a load or a move.
PFann TZyxFann::network() const
{
    if (FFann == nullptr) {
        std::string message = "ネットワークがありません";
        if (!FLoadError.empty()) message += "（" + FLoadError + "）";
        throw ENoNetwork(message);
    }
    return FFann;
}

TZyxFann::TShape TZyxFann::shape() const
{
    // FANN's layer sizes leave out the bias neurons, so these are the counts of values a caller
    // has to supply or may ask for.
    const std::vector<uint32_t> layers = GetLayerArray();
    return {layers.front(), layers.back()};
}

void TZyxFann::LoadFromFile(const std::filesystem::path& Filename)
{
    // The old network goes before the file is opened, so a failed load leaves no network rather
    // than the previous one.
    if (FFann != nullptr) {
        PFann old = FFann;
        FFann = nullptr;
        fann_destroy(old);
    }
    FLoadError.clear();
    FLoadFailure = TLoadFailure::None;
    try {
        // Line ends are unified before the check, and FANN then reads the checked bytes from
        // memory. Opening the file a second time could give it different contents.
        const std::string bytes = WithLfLineEnds(ReadWholeFile(Filename));
        CheckNetworkText(bytes);
        const TMemFile checked(bytes);
        // FANN reads its numbers with C library calls whose decimal point follows the locale, so
        // the scope has to cover the load.
        const TCLocaleScope c;
        FFann = fann_create_from_file(checked.Path());
        if (FFann == nullptr) throw Exception("FANN が読み込めませんでした（メモリが足りない可能性があります）");
    } catch (const Exception& e) {
        FLoadError = quoted(Filename) + "を読み込めません: " + e.what();
        FLoadFailure = failureOf(e);
    }
}

void TZyxFann::SaveToFile(const std::filesystem::path& FileName) const
{
    PFann ann = network();
    const std::string failed = quoted(FileName) + "に保存できません: ";
    try {
        // FANN writes to memory first, so a failure in any step up to the final write leaves an
        // existing file as it was.
        const TMemFile saved;
        int result;
        {
            // The inner block ends the locale scope as soon as FANN has written.
            const TCLocaleScope c;
            result = fann_save(ann, saved.Path());
        }
        if (result != 0) throw Exception("FANN が書き出せませんでした");
        const std::string bytes = saved.ReadAll();
        // FANN ends every network with a newline and ignores its own write
        // errors: anything shorter was cut. Only what a load will accept
        // again may replace the file.
        if (!bytes.ends_with('\n')) throw Exception("FANN の書き出しが途中で切れました");
        // A load reads no more than this: a larger file would be lost to the user.
        if (bytes.size() > kMaxFileBytes) {
            // Shifting by 20 bits turns bytes into whole MiB and drops the rest: 5.5 MiB is shown
            // as 5.
            throw Exception("ネットワークが大きすぎます（" + std::to_string(bytes.size() >> 20) + " MiB、読み込めるのは " +
                            std::to_string(kMaxFileBytes >> 20) + " MiB まで）");
        }
        CheckNetworkText(bytes);
        WriteWholeFile(FileName, bytes);
    } catch (const EFileError& e) {
        // A file error is caught ahead of the general case to carry its system code along.
        throw EFileUnwritable(failed + e.what(), e.Code());
    } catch (const Exception& e) {
        throw EFileUnwritable(failed + e.what());
    }
}

void TZyxFann::Run(std::span<const float> Inputs, std::span<float> Outputs) const
{
    if (Inputs.empty()) throw ERangeError();
    PFann ann = network();
    const TShape s = shape();
    // Extra inputs are allowed, and FANN reads only the first s.Inputs of them. Fewer would make
    // it read past the end of the span.
    if (Inputs.size() < s.Inputs) throw tooFew("入力", Inputs.size(), s.Inputs);
    // Asking for fewer outputs than the network has is allowed; the span then receives the first
    // ones.
    if (Outputs.size() > s.Outputs) {
        throw EArrayMismatch("出力の求めすぎです: ネットワークの出力は " + std::to_string(s.Outputs) + " 個ですが、" +
                        std::to_string(Outputs.size()) + " 個が求められました");
    }

    ClearUpperVectorState();
    // The result lies in the network's own buffer, which the next run overwrites, so the values
    // are copied out at once.
    const auto outputs = reinterpret_cast<PFann_Type_Array>(fann_run(ann, const_cast<fann_type*>(Inputs.data())));
    for (std::size_t i = 0; i < Outputs.size(); ++i) {
        // Index 65535 is the last one copied; a larger span throws here with its first 65536
        // values already filled in.
        if (i > 65535) throw ERangeError();
        Outputs[i] = (*outputs)[i];
    }
}

void TZyxFann::Train(std::span<const float> Inputs, std::span<const float> Outputs)
{
    if (Outputs.empty() || Inputs.empty()) throw ERangeError();
    PFann ann = network();
    const TShape s = shape();
    if (Inputs.size() < s.Inputs) throw tooFew("入力", Inputs.size(), s.Inputs);
    if (Outputs.size() < s.Outputs) throw tooFew("目標出力", Outputs.size(), s.Outputs);
    fann_type* in = const_cast<fann_type*>(Inputs.data());
    fann_type* out = const_cast<fann_type*>(Outputs.data());
    ClearUpperVectorState();
    // Decides by the rate stored in the network itself, which also holds for one loaded from a
    // file.
    if (ann->connection_rate >= 1) {
        fann_train(ann, in, out);
        return;
    }
    // fann_train's own steps, but for the last, whose sparse case is wrong in FANN 2.2.
    fann_run(ann, in);
    // The order matters: the run leaves the outputs, this call turns them into errors at the
    // output layer, backpropagation carries those to the earlier layers, and the weight update
    // uses them all.
    fann_compute_MSE(ann, out);
    fann_backpropagate_MSE(ann);
    updateSparseWeights(ann);
}

void TZyxFann::TrainOnFile(const std::filesystem::path& FileName, uint32_t MaxEpochs, float DesiredError,
                           const TTrainingReport& Report)
{
    PFann ann = network();
    const TShape s = shape();
    // A named local, because call keeps only a pointer to the report and that must stay valid
    // until FANN returns.
    const TTrainingReport toStderr = reportToStderr;
    TTrainingCall call{Report ? &Report : &toStderr, nullptr};
    try {
        const std::string bytes = WithLfLineEnds(ReadWholeFile(FileName));
        // The sample sizes must match this network, whose input and output counts were taken
        // before the file was read.
        CheckTrainingText(bytes, s.Inputs, s.Outputs);
        const TMemFile checked(bytes);
        const TCLocaleScope c;
        // Without a callback FANN prints its progress to standard output.
        fann_set_user_data(ann, &call);
        fann_set_callback(ann, forwardReport);
        ClearUpperVectorState();
        // 1000 is the number of epochs between reports, so long runs do not report after each
        // epoch.
        fann_train_on_file(ann, checked.Path(), MaxEpochs, 1000, DesiredError);
        // call lives on this stack frame. Both settings are cleared before returning, so the
        // network keeps no pointer to it.
        fann_set_callback(ann, nullptr);
        fann_set_user_data(ann, nullptr);
    } catch (...) {
        rethrowAfter(quoted(FileName) + "で学習できません: ");
    }
    // Stands outside the try block, so an exception from the report reaches the caller unchanged,
    // without the file name in front.
    if (call.Failure) std::rethrow_exception(call.Failure);
}

float TZyxFann::GetMSE() const { return fann_get_MSE(network()); }

void TZyxFann::ResetMse() { fann_reset_MSE(network()); }

uint32_t TZyxFann::GetTotalConnections() const { return fann_get_total_connections(network()); }

std::vector<TFann_Connection> TZyxFann::GetConnectionArray() const
{
    PFann ann = network();
    // FANN fills storage the caller provides, so the vector is sized from the connection count
    // beforehand.
    std::vector<TFann_Connection> connections(fann_get_total_connections(ann));
    fann_get_connection_array(ann, connections.data());
    return connections;
}

void TZyxFann::SetWeightArray(std::span<const TFann_Connection> Connections)
{
    PFann ann = network();
    if (Connections.size() > std::numeric_limits<unsigned>::max()) throw ERangeError();
    // Each connection's places among the weights, found once: FANN's own
    // fann_set_weight searches the whole network for every connection.
    std::multimap<std::pair<unsigned, unsigned>, unsigned> places;
    // Neurons are known by their distance from the first one, and this is the numbering callers
    // use in from_neuron and to_neuron. A connection from neuron 2 to neuron 5 whose weight is at
    // index 7 is entered as (2, 5) with 7; a multimap, since a pair may occur more than once.
    const fann_neuron* const first = ann->first_layer->first_neuron;
    for (const fann_layer* layer = ann->first_layer; layer != ann->last_layer; ++layer)
        for (const fann_neuron* neuron = layer->first_neuron; neuron != layer->last_neuron; ++neuron)
            for (unsigned i = neuron->first_con; i < neuron->last_con; ++i)
                places.emplace(std::pair(unsigned(ann->connections[i] - first), unsigned(neuron - first)), i);
    // FANN would only log a connection it lacks and go on: refuse the whole array first.
    std::vector<std::pair<decltype(places)::const_iterator, decltype(places)::const_iterator>> found;
    // The ranges found stay valid because places is not changed after this point.
    found.reserve(Connections.size());
    for (const TFann_Connection& c : Connections) {
        found.push_back(places.equal_range({c.from_neuron, c.to_neuron}));
        // An empty range means that the network has no such connection. The throw comes before the
        // first weight is written, so a refused array changes nothing.
        if (found.back().first == found.back().second)
            throw Exception("ネットワークにない結合です: " + std::to_string(c.from_neuron) + " → " + std::to_string(c.to_neuron));
    }
    // All weights of a pair get the same value. If Connections names a pair twice, the later entry
    // wins.
    for (std::size_t n = 0; n < Connections.size(); ++n)
        for (auto place = found[n].first; place != found[n].second; ++place) ann->weights[place->second] = Connections[n].weight;
}

std::vector<float> TZyxFann::GetWeights() const
{
    PFann ann = network();
    // A copy in FANN's own weight order, the order SetWeights expects back.
    return {ann->weights, ann->weights + ann->total_connections};
}

void TZyxFann::SetWeights(std::span<const float> Weights)
{
    PFann ann = network();
    // The weights carry no neuron numbers, so position alone assigns them and the count must match
    // exactly.
    if (Weights.size() != ann->total_connections) throw ERangeError();
    std::copy(Weights.begin(), Weights.end(), ann->weights);
}

uint32_t TZyxFann::GetNumLayers() const { return fann_get_num_layers(network()); }

std::vector<uint32_t> TZyxFann::GetLayerArray() const
{
    PFann ann = network();
    std::vector<uint32_t> layers(fann_get_num_layers(ann));
    fann_get_layer_array(ann, layers.data());
    return layers;
}

std::vector<uint32_t> TZyxFann::GetBiasArray() const
{
    PFann ann = network();
    // One entry per layer, so an index here means the same layer as in GetLayerArray.
    std::vector<uint32_t> bias(fann_get_num_layers(ann));
    fann_get_bias_array(ann, bias.data());
    return bias;
}

uint32_t TZyxFann::GetTrainingAlgorithm() const { return fann_get_training_algorithm(network()); }

void TZyxFann::SetLearningRate(float Value)
{
    // Fetched before the field is set, so the call changes nothing when there is no network. The
    // other setters keep this order too.
    PFann ann = network();
    FLearningRate = Value;
    fann_set_learning_rate(ann, FLearningRate);
}

void TZyxFann::SetLearningMomentum(float Value)
{
    PFann ann = network();
    FLearningMomentum = Value;
    fann_set_learning_momentum(ann, FLearningMomentum);
}

void TZyxFann::SetTrainingAlgorithm(TFann_train_enum Value)
{
    PFann ann = network();
    // The check comes before the field is changed, so a refused value leaves both the field and
    // the network as they were.
    checkEnum(Value, FANN_TRAIN_SARPROP + 1);
    FTrainingAlgorithm = Value;
    fann_set_training_algorithm(ann, FTrainingAlgorithm);
}

void TZyxFann::SetActivationFunctionHidden(TFann_activationfunc_enum Value)
{
    PFann ann = network();
    // FANN_COS is the last function accepted, and adding 1 makes it the count checkEnum expects.
    checkEnum(Value, FANN_COS + 1);
    FActivationFunctionHidden = Value;
    fann_set_activation_function_hidden(ann, FActivationFunctionHidden);
}

void TZyxFann::SetActivationFunctionOutput(TFann_activationfunc_enum Value)
{
    PFann ann = network();
    checkEnum(Value, FANN_COS + 1);
    FActivationFunctionOutput = Value;
    // Acts on the output layer alone; the hidden layers keep the function set by
    // SetActivationFunctionHidden.
    fann_set_activation_function_output(ann, FActivationFunctionOutput);
}
