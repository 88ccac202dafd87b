/*
 * Runs each sample through the network once and counts the answer three ways: in the confusion
 * matrix, under its stroke model and by its ink height.
 */
#include "StyleReport.h"

#include "Report.h"
#include "StrokeModels.h"
#include "ZyxFann.h"

TStyleScores scoreStyles(TZyxFann& net, std::span<const TStyleSample> samples)
{
    TStyleScores scores;
    // One score per stroke model, in the same order, as s.model indexes this list and styleText
    // looks up the names by position.
    scores.models.resize(strokeModels().size());
    TOutputs outputs;
    for (const TStyleSample& s : samples) {
        net.Run(s.sample.inputs, outputs);
        const int32_t named = winningDigit(outputs);
        ++scores.confusion.counts[s.sample.label][static_cast<std::size_t>(named)];
        const bool right = named == s.sample.label;
        scores.models[static_cast<std::size_t>(s.model)].add(right);
        scores.sizes.add(s.height, right);
    }
    return scores;
}

std::string styleText(const TStyleScores& scores)
{
    std::string text = confusionText(scores.confusion, "Style test accuracy") + "\nPer style:\n";
    for (std::size_t m = 0; m < scores.models.size(); ++m) text += scoreLine(strokeModels()[m].name, scores.models[m]);
    return text + sizeText(scores.sizes);
}
