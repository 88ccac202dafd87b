/*
 * Divides digits into training and measuring sets by person, not by writer id. An id is reduced to
 * its person, the person hashed to a group, and the group decides the side. Digits are sorted by
 * group first and repeats dropped afterwards, by comparing exact stroke bytes.
 */
#include "WriterSplit.h"

#include <cstring>
#include <regex>
#include <unordered_set>

namespace {

// The strokes' exact coordinates as bytes, the same for a digit stored twice.
std::string strokeKey(const TStrokes& strokes)
{
    // The point count before each stroke keeps one stroke of four points distinct from two strokes
    // of two.
    std::string key;
    for (const TStroke& stroke : strokes) {
        const std::size_t at = key.size();
        key.resize(at + sizeof(std::size_t) + stroke.size() * sizeof(TPointF));
        const std::size_t points = stroke.size();
        std::memcpy(key.data() + at, &points, sizeof points);
        std::memcpy(key.data() + at + sizeof points, stroke.data(), stroke.size() * sizeof(TPointF));
    }
    return key;
}

}  // namespace

std::string personOf(std::string_view writer)
{
    // The whole id must match: "ibm/r03-12" and "ibm/r07-12" both give "ibm/12".
    static const std::regex kIbmRound("ibm/r[0-9]+-([0-9]+)");
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_match(writer.begin(), writer.end(), match, kIbmRound)) return "ibm/" + match[1].str();
    return std::string(writer);
}

int32_t writerGroup(std::string_view writer)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : personOf(writer)) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    return static_cast<int32_t>(hash % kWriterGroups);
}

bool isHeldOutWriter(std::string_view writer) { return writerGroup(writer) == kHeldOutGroup; }

TWriterSplit splitByWriter(std::vector<TRealDigit> digits, int32_t measuredGroup)
{
    TWriterSplit split;
    std::vector<TRealDigit> heldOut;
    for (TRealDigit& digit : digits) {
        const int32_t group = writerGroup(digit.writer);
        // Tested first, so the default group, which equals kHeldOutGroup, is measured rather than
        // discarded.
        if (group == measuredGroup)
            heldOut.push_back(std::move(digit));
        else if (group != kHeldOutGroup)
            split.train.push_back(std::move(digit));
    }
    // Filled from the complete training side first, since a held-out digit may come before its
    // training twin. Repeats within training stay.
    std::unordered_set<std::string> seen;
    for (const TRealDigit& digit : split.train) seen.insert(strokeKey(digit.strokes));
    for (TRealDigit& digit : heldOut) {
        if (seen.insert(strokeKey(digit.strokes)).second)
            split.heldOut.push_back(std::move(digit));
        else
            ++split.duplicatesDropped;
    }
    return split;
}

std::vector<TRealDigit> heldOutDigits(std::vector<TRealDigit> digits, int32_t measuredGroup)
{
    return splitByWriter(std::move(digits), measuredGroup).heldOut;
}
