/*
 * Turns listed scans into network inputs: each digit's centre line is taken once, redrawn in every
 * copy's style and read back from the ink. Worker threads claim digits in chunks from a shared
 * counter and write only the slots of those digits, so the slots need no lock. The filled slots
 * are then gathered in index order.
 */
#include "Rendering.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "DrawStyles.h"
#include "Random.h"

namespace {

constexpr std::size_t kChunk = 16;  // items a thread claims at a time

// All copies of the i-th listed digit, into its slots of `drawn`.
void renderDigit(const TRenderJob& job, TDrawingArea& area, std::size_t i, std::span<std::optional<TDrawing>> drawn)
{
    const int32_t digit = job.indices[i];
    const TCentreLine line = centreLine(job.images->image(digit), job.images->cols, job.images->rows);
    for (std::size_t c = 0; c < drawn.size(); ++c) {
        // The random stream is numbered by slot, not by thread: position 3 of the list with 4
        // copies, copy 2, uses 3 * 4 + 2 = 14.
        const uint64_t seed = TRandom(job.seed, i * drawn.size() + c).next();
        drawDigit(area, line, job.varied ? variedStyle(seed) : plainStyle(seed));
        if (const std::optional<TInputs> inputs = inkInputs(area.ink))
            drawn[c] = TDrawing{job.labels[static_cast<std::size_t>(digit)], *inputs};
    }
}

}  // namespace

// hardware_concurrency may return 0 when the number of cores is unknown; the maximum still gives
// one thread.
unsigned threadsFor(unsigned jobs) { return jobs ? jobs : std::max(1u, std::thread::hardware_concurrency()); }

void drawInParallel(std::size_t count, const std::function<void(TDrawingArea&, std::size_t)>& draw, unsigned jobs,
                    const std::function<void(std::size_t done)>& progress)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&] {
        TDrawingArea area;
        // Each start is handed out once: for a count of 40 they are 0, 16 and 32, and the last
        // chunk is cut at 40.
        for (std::size_t start; (start = next.fetch_add(kChunk)) < count;) {
            const std::size_t end = std::min(count, start + kChunk);
            for (std::size_t i = start; i < end; ++i) draw(area, i);
            done += end - start;
        }
    };
    {
        // The threads join at the end of this block, so the final report follows all drawing, and
        // the locals that `work` holds by reference outlive them.
        std::vector<std::jthread> threads;
        for (unsigned t = 0; t < threadsFor(jobs); ++t) threads.emplace_back(work);
        while (progress && done < count) {
            progress(done);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    if (progress) progress(count);
}

std::vector<TDrawing> renderSamples(const TRenderJob& job, const TDrawingRun& run)
{
    const std::size_t copies = static_cast<std::size_t>(job.copies);
    const std::size_t digits = job.indices.size();
    std::vector<std::optional<TDrawing>> drawn(digits * copies);
    std::function<void(std::size_t)> digitsDone;
    if (run.progress) digitsDone = [&](std::size_t done) { run.progress(done * copies, drawn.size()); };
    drawInParallel(
        digits, [&](TDrawingArea& area, std::size_t i) { renderDigit(job, area, i, std::span(drawn).subspan(i * copies, copies)); },
        run.jobs, digitsDone);

    std::vector<TDrawing> samples;
    samples.reserve(drawn.size());
    for (const std::optional<TDrawing>& s : drawn)
        if (s) samples.push_back(*s);
    return samples;
}
