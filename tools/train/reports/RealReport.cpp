/*
 * Scores a network on real pen digits and turns the tallies into text. In scoreReal one pass over
 * the samples feeds each reading to the confusion matrix and to the groups by source, writer, size
 * and digit, so these tallies cover the same drawings. Afterwards realText only formats them, with
 * one helper for the sorted writers and one for the table.
 */
#include "RealReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Report.h"
#include "WriterSplit.h"

namespace {

std::string writerLines(const std::map<std::string, TScore>& writers)
{
    std::vector<std::pair<std::string, TScore>> weakestFirst(writers.begin(), writers.end());
    // Stable, so writers of equal accuracy stay in the map's name order.
    std::stable_sort(weakestFirst.begin(), weakestFirst.end(),
                     [](const auto& a, const auto& b) { return a.second.accuracy() < b.second.accuracy(); });
    std::string text;
    for (const auto& [writer, score] : weakestFirst) text += scoreLine(writer, score);
    return text;
}

std::string digitSizeTable(const std::array<TSizeScores, kOutputCount>& digitSizes)
{
    std::string text = "\nPer digit and size (ink height, px):\n         ";
    char cell[48];
    // A band lies between two neighbouring limits, so the loop stops one short of the last: 60 and
    // 160 give the heading "60-159".
    for (std::size_t b = 0; b + 1 < kSizeBands.size(); ++b) {
        std::snprintf(cell, sizeof cell, "%9d-%-3d", kSizeBands[b], kSizeBands[b + 1] - 1);
        text += cell;
    }
    text += "\n";
    for (std::size_t d = 0; d < kOutputCount; ++d) {
        std::snprintf(cell, sizeof cell, "  %zu:    ", d);
        text += cell;
        for (const TScore& s : digitSizes[d].bands) {
            std::snprintf(cell, sizeof cell, "%9.2f %%  ", 100 * s.accuracy());
            text += cell;
        }
        text += "\n";
    }
    return text;
}

}  // namespace

double TRealScores::writerMean() const
{
    double sum = 0;
    for (const auto& [writer, score] : writers) sum += score.accuracy();
    // Nine of 10 and 50 of 100 average to 70 %, where pooling the drawings would give 53.6 %.
    return writers.empty() ? 0.0 : sum / double(writers.size());
}

TRealScores scoreReal(TZyxFann& net, std::span<const TRealSample> samples, std::span<const TRealDigit> digits)
{
    TRealScores scores;
    for (const TRealSample& s : samples) {
        const bool right = countReading(net, s.drawing, scores.confusion);
        // s.digit is a position in digits, so it must lie within that span; digit.digit below is
        // the digit's value and picks the row of the table.
        const TRealDigit& digit = digits[static_cast<std::size_t>(s.digit)];
        scores.sources[digit.source].add(right);
        scores.writers[personOf(digit.writer)].add(right);
        scores.sizes.add(s.height, right);
        scores.digitSizes[digit.digit].add(s.height, right);
    }
    return scores;
}

std::string realText(const TRealScores& scores)
{
    char mean[96];
    std::snprintf(mean, sizeof mean, "\nMean over %zu writers: %.2f %%\n", scores.writers.size(), 100 * scores.writerMean());
    std::string text = confusionText(scores.confusion, "Held-out writers' accuracy") + mean + "\nPer source:\n";
    for (const auto& [source, score] : scores.sources) text += scoreLine(source, score);
    text += "\nPer writer, weakest first:\n" + writerLines(scores.writers);
    return text + sizeText(scores.sizes) + digitSizeTable(scores.digitSizes);
}
