#include "Rendering.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "DrawStyles.h"
#include "Random.h"

namespace {

constexpr std::size_t kChunk = 64;  // drawings a thread claims at a time

std::optional<TSample> renderOne(const TRenderJob& job, TBitmap& ink, std::size_t item)
{
    const std::size_t copies = static_cast<std::size_t>(job.copies);
    const int32_t digit = job.indices[item / copies];
    const TCentreLine line = centreLine(job.images->image(digit), job.images->cols, job.images->rows);
    const uint64_t seed = TRandom(job.seed, item).next();
    drawDigit(ink, line, job.varied ? variedStyle(seed) : plainStyle(seed));
    const std::optional<TInputs> inputs = inkInputs(ink);
    if (!inputs) return std::nullopt;
    return TSample{*inputs, job.labels[static_cast<std::size_t>(digit)]};
}

}  // namespace

std::vector<TSample> renderSamples(const TRenderJob& job, const TRenderProgress& progress)
{
    const std::size_t total = job.indices.size() * static_cast<std::size_t>(job.copies);
    std::vector<std::optional<TSample>> drawn(total);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&] {
        TBitmap ink;
        for (std::size_t start; (start = next.fetch_add(kChunk)) < total;) {
            const std::size_t end = std::min(total, start + kChunk);
            for (std::size_t item = start; item < end; ++item) drawn[item] = renderOne(job, ink, item);
            done += end - start;
        }
    };
    {
        std::vector<std::jthread> threads;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned t = 0; t < cores; ++t) threads.emplace_back(work);
        while (progress && done < total) {
            progress(done, total);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    if (progress) progress(total, total);

    std::vector<TSample> samples;
    samples.reserve(total);
    for (const std::optional<TSample>& s : drawn)
        if (s) samples.push_back(*s);
    return samples;
}
