/*
 * Reads each real sample once and tallies the answer by digit, by source and by height, then puts
 * the three tallies into one text.
 */
#include "RealReport.h"

#include "Report.h"

TRealScores scoreReal(TZyxFann& net, std::span<const TRealSample> samples, std::span<const TRealDigit> digits)
{
    TRealScores scores;
    for (const TRealSample& s : samples) {
        const bool right = countReading(net, s.sample, scores.confusion);
        // s.digit is an index into digits, so samples must come from that same list.
        scores.sources[digits[static_cast<std::size_t>(s.digit)].source].add(right);
        scores.sizes.add(s.height, right);
    }
    return scores;
}

std::string realText(const TRealScores& scores)
{
    std::string text = confusionText(scores.confusion, "Held-out writers' accuracy") + "\nPer source:\n";
    for (const auto& [source, score] : scores.sources) text += scoreLine(source, score);
    return text + sizeText(scores.sizes);
}
