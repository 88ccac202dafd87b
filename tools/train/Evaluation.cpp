/*
 * Runs labelled samples through the network and counts the answers in a square table, the true
 * digit as row and the named digit as column. Right answers lie on the diagonal, which the
 * accuracies divide by the table's or the row's sum.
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

// An empty table gives 0 instead of a division by zero.
double TConfusion::accuracy() const { return total() ? double(correct()) / total() : 0.0; }

// With 50 samples of a digit, 45 of them named right, this is 0.9.
double TConfusion::digitAccuracy(int32_t digit) const
{
    const auto& row = counts[static_cast<std::size_t>(digit)];
    const int32_t n = std::accumulate(row.begin(), row.end(), 0);
    return n ? double(row[static_cast<std::size_t>(digit)]) / n : 0.0;
}

bool countReading(TZyxFann& net, const TSample& sample, TConfusion& confusion)
{
    TOutputs outputs;
    net.Run(sample.inputs, outputs);
    const int32_t named = winningDigit(outputs);
    ++confusion.counts[sample.label][static_cast<std::size_t>(named)];
    return named == sample.label;
}

TConfusion evaluate(TZyxFann& net, std::span<const TSample> samples)
{
    TConfusion confusion;
    for (const TSample& s : samples) countReading(net, s, confusion);
    return confusion;
}
