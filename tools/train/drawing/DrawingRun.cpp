/*
 * Hands a drawing run to parallelFor, with a maker of drawing areas and progress counted in
 * drawings.
 */
#include "DrawingRun.h"

#include "ParallelFor.h"

namespace {

constexpr std::size_t kChunk = 16;  // items a thread claims at a time

}  // namespace

void drawInParallel(std::size_t count, const TDrawingRun& run, std::size_t drawingsEach,
                    const std::function<void(TDrawingArea&, std::size_t)>& draw)
{
    TParallelRun parallel{run.jobs, kChunk};
    // With 3 drawings each, 5 of 10 items done reports 15 of 30.
    if (run.progress) parallel.progress = [&](std::size_t done) { run.progress(done * drawingsEach, count * drawingsEach); };
    parallelFor(count, parallel, [] { return TDrawingArea(); }, draw);
}
