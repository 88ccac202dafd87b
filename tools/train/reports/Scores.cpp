/*
 * Sorts drawings into size bands by ink height and formats the tallies as aligned report lines.
 */
#include "Scores.h"

#include <algorithm>
#include <cstdio>

void TSizeScores::add(int32_t height, bool right)
{
    // upper_bound finds the first limit above the height, and the band starts one before it: 160
    // gives band 1. A height of 59 gives -1 and 421 gives 3, which the clamp turns into 0 and 2.
    const auto band = std::upper_bound(kSizeBands.begin(), kSizeBands.end(), height) - kSizeBands.begin() - 1;
    bands[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(band, 0, std::ssize(bands) - 1))].add(right);
}

std::string scoreLine(const std::string& name, const TScore& s)
{
    char line[160];
    std::snprintf(line, sizeof line, "  %-24s %7.2f %% (%d of %d)\n", name.c_str(), 100 * s.accuracy(), s.correct, s.total);
    return line;
}

std::string sizeText(const TSizeScores& sizes)
{
    std::string text = "\nPer size (ink height):\n";
    for (std::size_t b = 0; b < sizes.bands.size(); ++b) {
        char name[40];
        std::snprintf(name, sizeof name, "%d to %d px", kSizeBands[b], kSizeBands[b + 1] - 1);
        text += scoreLine(name, sizes.bands[b]);
    }
    return text;
}
