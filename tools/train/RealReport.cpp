#include "RealReport.h"

#include "Report.h"
#include "ZyxFann.h"

TRealScores scoreReal(TZyxFann& net, std::span<const TRealSample> samples, std::span<const TRealDigit> digits)
{
    TRealScores scores;
    TOutputs outputs;
    for (const TRealSample& s : samples) {
        net.Run(s.sample.inputs, outputs);
        const int32_t named = winningDigit(outputs);
        ++scores.confusion.counts[s.sample.label][static_cast<std::size_t>(named)];
        const bool right = named == s.sample.label;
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
