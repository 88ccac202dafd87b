#pragma once
// How a set of drawings is drawn: on how many threads, with what progress
// reports. Every drawing depends only on its seed and its number, so the set
// comes out the same however it is run.
#include <cstddef>
#include <functional>
#include <vector>

#include "DigitDrawing.h"
#include "DrawingList.h"

// Called five times a second from the calling thread, which only waits
// while the drawing threads draw, with the drawings done so far.
using TRenderProgress = std::function<void(std::size_t done, std::size_t total)>;

// On `jobs` threads (0: one per core), with progress reports.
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
