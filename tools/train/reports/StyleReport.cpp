/*
 * Tallies each style sample once by digit, by stroke model and by size band, then prints those
 * tallies as text.
 */
#include "StyleReport.h"

#include "Report.h"
#include "StrokeModels.h"

TStyleScores scoreStyles(TZyxFann& net, std::span<const TStyleSample> samples)
{
    TStyleScores scores;
    // Sized up front because s.model indexes it directly; a model without samples keeps its line,
    // at 0 of 0.
    scores.models.resize(strokeModels().size());
    for (const TStyleSample& s : samples) {
        const bool right = countReading(net, s.drawing, scores.confusion);
        scores.models[static_cast<std::size_t>(s.model)].add(right);
        scores.sizes.add(s.height, right);
    }
    return scores;
}

std::string styleText(const TStyleScores& scores)
{
    std::string text = confusionText(scores.confusion, "Style test accuracy") + "\nPer style:\n";
    // Relies on models having the order of strokeModels(), as scoreStyles fills it.
    for (std::size_t m = 0; m < scores.models.size(); ++m) text += scoreLine(strokeModels()[m].name, scores.models[m]);
    return text + sizeText(scores.sizes);
}
