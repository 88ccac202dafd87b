#include "StyleReport.h"

#include <algorithm>
#include <cstdio>

#include "Report.h"
#include "StrokeModels.h"
#include "ZyxFann.h"

namespace {

std::string scoreLine(const char* name, const TScore& s)
{
    char line[160];
    std::snprintf(line, sizeof line, "  %-24s %7.2f %% (%d of %d)\n", name, 100 * s.accuracy(), s.correct, s.total);
    return line;
}

}  // namespace

TStyleScores scoreStyles(TZyxFann& net, std::span<const TStyleSample> samples)
{
    TStyleScores scores;
    scores.models.resize(strokeModels().size());
    TOutputs outputs;
    for (const TStyleSample& s : samples) {
        net.Run(s.sample.inputs, outputs);
        const int32_t named = winningDigit(outputs);
        ++scores.confusion.counts[s.sample.label][static_cast<std::size_t>(named)];
        const bool right = named == s.sample.label;
        const auto add = [&](TScore& score) { score.correct += right, ++score.total; };
        add(scores.models[static_cast<std::size_t>(s.model)]);
        const auto band = std::upper_bound(kSizeBands.begin(), kSizeBands.end(), s.height) - kSizeBands.begin() - 1;
        add(scores.bands[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(band, 0, std::ssize(scores.bands) - 1))]);
    }
    return scores;
}

std::string styleText(const TStyleScores& scores)
{
    std::string text = confusionText(scores.confusion, "Style test accuracy") + "\nPer style:\n";
    for (std::size_t m = 0; m < scores.models.size(); ++m) text += scoreLine(strokeModels()[m].name, scores.models[m]);
    text += "\nPer size (ink height):\n";
    for (std::size_t b = 0; b < scores.bands.size(); ++b) {
        char name[40];
        std::snprintf(name, sizeof name, "%d to %d px", kSizeBands[b], kSizeBands[b + 1] - 1);
        text += scoreLine(name, scores.bands[b]);
    }
    return text;
}
