/*
 * Draws the copies of the listed MNIST digits in parallel and returns those that left ink. One
 * work item is a whole digit, so its centre line is computed once and shared by its copies.
 */
#include "MnistDrawing.h"

#include <optional>

#include "DrawStyles.h"
#include "Random.h"

namespace {

// All copies of the i-th listed digit, into its slots of `drawn`.
void renderDigit(const TMnistJob& job, TDrawingArea& area, std::size_t i, std::span<std::optional<TDrawing>> drawn)
{
    const int32_t digit = job.indices[i];
    const TCentreLine line = centreLine(job.images->image(digit), job.images->cols, job.images->rows);
    for (std::size_t c = 0; c < drawn.size(); ++c) {
        // With 2 copies, list position 5 uses streams 10 and 11, so a digit's place in the list
        // and the copy count both affect its drawings.
        const uint64_t seed = TRandom(job.seed, i * drawn.size() + c).next();
        drawDigit(area, line, job.varied ? variedStyle(seed) : plainStyle(seed));
        if (const std::optional<TInputs> inputs = inkInputs(area.ink))
            drawn[c] = TDrawing{job.labels[static_cast<std::size_t>(digit)], *inputs};
    }
}

}  // namespace

std::vector<TDrawing> renderMnistSamples(const TMnistJob& job, const TDrawingRun& run)
{
    const std::size_t copies = static_cast<std::size_t>(job.copies);
    const std::size_t digits = job.indices.size();
    std::vector<std::optional<TDrawing>> drawn(digits * copies);
    drawInParallel(digits, run, copies, [&](TDrawingArea& area, std::size_t i) {
        // Item i gets slots i * copies up to the next item's first, so threads share no slot.
        renderDigit(job, area, i, std::span(drawn).subspan(i * copies, copies));
    });

    std::vector<TDrawing> samples;
    samples.reserve(drawn.size());
    for (const std::optional<TDrawing>& s : drawn)
        if (s) samples.push_back(*s);
    return samples;
}
