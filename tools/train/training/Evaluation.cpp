/*
 * Tallies a network's readings in a grid and derives every score from that grid alone. A whole set
 * is read by starting with an empty grid and adding one count per sample; row sums then give how
 * often a digit occurred, and the diagonal how often it was read right.
 */
#include "Evaluation.h"

#include <numeric>

#include "ZyxFann.h"

int32_t TConfusion::total() const
{
    int32_t n = 0;
    for (const auto& row : counts) n += std::accumulate(row.begin(), row.end(), 0);
    return n;
}

int32_t TConfusion::correct() const
{
    int32_t n = 0;
    for (std::size_t d = 0; d < kOutputCount; ++d) n += counts[d][d];
    return n;
}

double TConfusion::accuracy() const { return total() ? double(correct()) / total() : 0.0; }

double TConfusion::digitAccuracy(int32_t digit) const
{
    const auto& row = counts[static_cast<std::size_t>(digit)];
    const int32_t n = std::accumulate(row.begin(), row.end(), 0);
    // A digit drawn 50 times and named right 45 times gives 0.9; one that never occurred gives 0
    // instead of dividing by zero.
    return n ? double(row[static_cast<std::size_t>(digit)]) / n : 0.0;
}

bool countReading(TZyxFann& net, const TDrawing& sample, TConfusion& confusion)
{
    TOutputs outputs;
    net.Run(sample.inputs, outputs);
    const int32_t named = winningDigit(outputs);
    ++confusion.counts[static_cast<std::size_t>(sample.digit)][static_cast<std::size_t>(named)];
    return named == sample.digit;
}

TConfusion evaluate(TZyxFann& net, std::span<const TDrawing> samples)
{
    TConfusion confusion;
    for (const TDrawing& s : samples) countReading(net, s, confusion);
    return confusion;
}
