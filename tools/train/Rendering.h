#pragma once
// Draws MNIST digits as a user draws them and reads them as the window
// does (inkInputs), on all cores. Each drawing depends only on the seed, the
// digit and the copy number, so the result does not depend on the threads.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "DigitDrawing.h"
#include "DrawingList.h"
#include "Idx.h"
#include "Recognition.h"

struct TRenderJob {
    const TIdxImages* images = nullptr;
    std::span<const uint8_t> labels;
    std::span<const int32_t> indices;  // which digits
    int32_t copies = 1;                // drawings of each
    bool varied = false;               // the hand's variations, or size and place only
    uint64_t seed = 0;
};

// Called five times a second from the calling thread, which only waits
// while the drawing threads draw, with the drawings done so far.
using TRenderProgress = std::function<void(std::size_t done, std::size_t total)>;

// How a set is drawn: on `jobs` threads (0: one per core), with progress
// reports. The drawings do not depend on it.
struct TDrawingRun {
    unsigned jobs = 0;
    TRenderProgress progress{};
};

// Runs draw(area, i) for every i below count as the run asks, each thread
// with a drawing area of its own; each item makes `drawingsEach` drawings,
// as the progress reports count them.
void drawInParallel(std::size_t count, const TDrawingRun& run, std::size_t drawingsEach,
                    const std::function<void(TDrawingArea&, std::size_t)>& draw);

// The drawings alone, for training, of drawings that carry more (a style, a writer).
template <typename TDrawn>
std::vector<TDrawing> drawingsOf(const std::vector<TDrawn>& drawn)
{
    std::vector<TDrawing> drawings;
    drawings.reserve(drawn.size());
    for (const TDrawn& d : drawn) drawings.push_back(d.drawing);
    return drawings;
}

// In the order of the indices, each digit's copies together. A drawing that
// left no ink (an empty scan) is left out.
std::vector<TDrawing> renderSamples(const TRenderJob& job, const TDrawingRun& run = {});
