#include "Adaptation.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "Random.h"
#include "TaughtRecall.h"

namespace {

// The shuffles and rehearsal picks: a fixed stream, the same on every platform.
constexpr uint64_t kSeed = 0x5A0B1CED;

// Whether the network reads every drawing as its digit.
bool readsAll(const TZyxFann& net, std::span<const TDrawing> drawings)
{
    return std::all_of(drawings.begin(), drawings.end(), [&](const TDrawing& d) { return readDigit(net, d) == d.digit; });
}

// For each taught drawing, the `count` rehearsal drawings nearest it in the
// inputs, nearest first; all of them when `count` is 0.
std::vector<std::vector<std::size_t>> nearestRehearsal(std::span<const TDrawing> taught, std::span<const TDrawing> rehearsal,
                                                       std::size_t count)
{
    if (count == 0 || count > rehearsal.size()) count = rehearsal.size();
    std::vector<std::vector<std::size_t>> nearest(taught.size());
    std::vector<std::pair<float, std::size_t>> distances(rehearsal.size());
    for (std::size_t t = 0; t < taught.size(); ++t) {
        for (std::size_t r = 0; r < rehearsal.size(); ++r)
            distances[r] = {squaredDistance(rehearsal[r].inputs, taught[t].inputs), r};
        // Ties go to the earlier drawing, so that the picks are the same everywhere.
        std::partial_sort(distances.begin(), distances.begin() + std::ptrdiff_t(count), distances.end());
        for (std::size_t k = 0; k < count; ++k) nearest[t].push_back(distances[k].second);
    }
    return nearest;
}

// The drawing with noise of spread (standard deviation) `noise` on each input,
// kept within 0 to 1: three draws from -1 to 1 summed have a spread of 1, and
// are bell-shaped enough.
TDrawing noisyCopy(TDrawing drawing, float noise, TRandom& random)
{
    for (float& x : drawing.inputs) {
        const float u = random.uniform(-1, 1) + random.uniform(-1, 1) + random.uniform(-1, 1);
        x = std::clamp(x + noise * u, 0.0f, 1.0f);
    }
    return drawing;
}

// Moves `net`'s weights from where training left them back toward
// `loaded`'s, down to `leastTenths` tenths of the change a tenth at a time,
// and stops at the least share with which the taught drawings still read right.
void takeBackLesson(TZyxFann& net, const TZyxFann& loaded, std::span<const TDrawing> taught, int32_t leastTenths)
{
    if (leastTenths >= 10 || !readsAll(net, taught)) return;
    const std::vector<float> from = loaded.GetWeights(), to = net.GetWeights();
    std::vector<float> weights(to.size());
    for (int32_t tenths = std::max(leastTenths, 0); tenths < 10; ++tenths) {
        const float share = float(tenths) / 10.0f;
        for (std::size_t w = 0; w < weights.size(); ++w) weights[w] = from[w] + share * (to[w] - from[w]);
        net.SetWeights(weights);
        if (readsAll(net, taught)) return;
    }
    net.SetWeights(to);
}

}  // namespace

int32_t readDigit(const TReader& reader, const TDrawing& drawing)
{
    TOutputs outputs{};
    reader.read(drawing.inputs, outputs);
    return scoresUsable(outputs) ? winningDigit(outputs) : -1;
}

TZyxFann adaptNetwork(const TZyxFann& loaded, std::span<const TDrawing> taught, std::span<const TDrawing> rehearsal,
                      const TAdaptation& how)
{
    TZyxFann net = loaded.Copy();
    if (taught.empty()) return net;
    net.SetLearningRate(how.learningRate);
    net.SetLearningMomentum(0.0f);
    const std::size_t outputs = net.GetLayerArray().back();
    std::vector<float> target(outputs, 0.0f);
    const auto train = [&](const TDrawing& d) {
        target.at(static_cast<std::size_t>(d.digit)) = 1.0f;
        net.Train(d.inputs, target);
        target[static_cast<std::size_t>(d.digit)] = 0.0f;
    };
    // The file network's scores for a rehearsal drawing, worked out when first
    // picked; the drawing's digit where they name none.
    std::vector<std::vector<float>> ownScores(rehearsal.size());
    const auto rehearse = [&](std::size_t r) {
        std::vector<float>& scores = ownScores[r];
        if (scores.empty()) {
            scores.assign(outputs, 0.0f);
            loaded.Run(rehearsal[r].inputs, scores);
        }
        if (scoresUsable(scores))
            net.Train(rehearsal[r].inputs, scores);
        else
            train(rehearsal[r]);
    };
    const std::vector<std::vector<std::size_t>> nearest =
        nearestRehearsal(taught, rehearsal, std::size_t(std::max(how.nearestRehearsal, 0)));
    TRandom random(kSeed);
    int32_t stopIn = how.extraPasses;
    std::vector<std::size_t> order(taught.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const int64_t stepsPerPass =
        int64_t(taught.size()) * (1 + how.noisyCopies + (rehearsal.empty() ? 0 : how.rehearsalPerTaught));
    const int64_t passes = std::clamp<int64_t>(how.steps / stepsPerPass, 1, how.passes);
    for (int64_t pass = 0; pass < passes; ++pass) {
        shuffle(order, random);
        for (const std::size_t i : order) {
            train(taught[i]);
            for (int32_t c = 0; c < how.noisyCopies; ++c) train(noisyCopy(taught[i], how.noise, random));
            if (rehearsal.empty()) continue;
            for (int32_t r = 0; r < how.rehearsalPerTaught; ++r) rehearse(nearest[i][random.below(nearest[i].size())]);
        }
        if (how.extraPasses >= 0 && readsAll(net, taught) && --stopIn < 0) break;
    }
    takeBackLesson(net, loaded, taught, how.leastLessonTenths);
    net.ResetMse();
    return net;
}
