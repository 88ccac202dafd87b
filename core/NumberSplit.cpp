#include "NumberSplit.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "WhitePixels.h"

namespace {

// Pieces sharing at least this share of the narrower one's columns are one
// digit: a 4's two strokes, a 5's flag, a 7's bar, a 1's foot.
constexpr double kSharedColumns = 0.5;
// A piece shorter than this share of the tallest is a part of the nearest
// digit (a 1's flag beside it, a stray dot), not a digit of its own.
constexpr double kSmallHeight = 0.45;
// A digit wider than this times its height holds two that touch: a few real
// single digits (0, 2, 5) are 1.6 times as wide as tall, two touching digits
// mostly far wider.
constexpr double kTouchingWidth = 1.8;
// Narrower ones down to this are cut too where a single stroke joins two:
// the thinnest column holds hardly more ink than one stroke's width.
constexpr double kJoinedWidth = 1.5;
constexpr double kJoiningStrokes = 1.1;
// A cut leaves each side at least this share of the height in width, and
// each side as tall as this share of it: a digit, not a flag or a tail.
constexpr double kLeastSide = 0.2;
constexpr double kTallSide = 0.6;

int32_t widthOf(const TRect& r) { return r.Right - r.Left; }
int32_t heightOf(const TRect& r) { return r.Bottom - r.Top; }

// Every row's ink runs, top to bottom and left to right in a row.
std::vector<TInkRun> inkRuns(const TBitmap& ink)
{
    std::vector<TInkRun> runs;
    const int32_t w = ink.Width();
    for (int32_t y = 0; y < ink.Height(); ++y) {
        const uint8_t* row = ink.ScanLine(y);
        int32_t x = 0;
        while (x < w) {
            if (w - x >= kWhiteRunPixels && eightWhitePixels(row + 3 * x)) {
                x += kWhiteRunPixels;
                continue;
            }
            if (row[3 * x] == 255) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < w && row[3 * x] != 255) ++x;
            runs.push_back({y, start, x});
        }
    }
    return runs;
}

class TUnion {
public:
    explicit TUnion(std::size_t n) : FParent(n) { std::iota(FParent.begin(), FParent.end(), std::size_t{0}); }
    std::size_t root(std::size_t i)
    {
        while (FParent[i] != i) i = FParent[i] = FParent[FParent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) { FParent[root(a)] = root(b); }

private:
    std::vector<std::size_t> FParent;
};

TDigitInk boxed(std::vector<TInkRun> runs)
{
    TDigitInk piece{{runs[0].x0, runs[0].y, runs[0].x1, runs[0].y + 1}, std::move(runs)};
    for (const TInkRun& r : piece.runs) piece.box = unite(piece.box, {r.x0, r.y, r.x1, r.y + 1});
    return piece;
}

// Gathers the runs by `sets`' roots into pieces.
std::vector<TDigitInk> piecesOf(const std::vector<TInkRun>& runs, TUnion& sets)
{
    std::vector<std::vector<TInkRun>> byRoot(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) byRoot[sets.root(i)].push_back(runs[i]);
    std::vector<TDigitInk> pieces;
    for (std::vector<TInkRun>& r : byRoot)
        if (!r.empty()) pieces.push_back(boxed(std::move(r)));
    return pieces;
}

// The ink's connected pieces, a pixel touching its eight neighbours.
std::vector<TDigitInk> connectedPieces(const std::vector<TInkRun>& runs)
{
    TUnion sets(runs.size());
    std::size_t above = 0;  // the first run of the row above
    for (std::size_t i = 0; i < runs.size();) {
        std::size_t rowEnd = i;
        while (rowEnd < runs.size() && runs[rowEnd].y == runs[i].y) ++rowEnd;
        std::size_t p = above;
        for (std::size_t r = i; r < rowEnd; ++r) {
            if (runs[above].y + 1 != runs[i].y) break;
            while (p < i && runs[p].x1 < runs[r].x0) ++p;
            for (std::size_t q = p; q < i && runs[q].x0 <= runs[r].x1; ++q) sets.join(q, r);
        }
        above = i;
        i = rowEnd;
    }
    return piecesOf(runs, sets);
}

// Pieces that share most of the narrower one's columns, joined.
std::vector<TDigitInk> joinStacked(const std::vector<TDigitInk>& pieces)
{
    TUnion sets(pieces.size());
    // Only pieces that share columns at all are compared: left to right, a
    // piece with those starting before it ends.
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pieces[a].box.Left < pieces[b].box.Left; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TRect& ra = pieces[order[i]].box;
        for (std::size_t j = i + 1; j < order.size() && pieces[order[j]].box.Left < ra.Right; ++j) {
            const TRect& rb = pieces[order[j]].box;
            const int32_t shared = std::min(ra.Right, rb.Right) - rb.Left;
            if (shared >= kSharedColumns * std::min(widthOf(ra), widthOf(rb))) sets.join(order[i], order[j]);
        }
    }
    std::vector<TDigitInk> joined(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        TDigitInk& into = joined[sets.root(i)];
        into.box = unite(into.box, pieces[i].box);
        into.runs.insert(into.runs.end(), pieces[i].runs.begin(), pieces[i].runs.end());
    }
    std::erase_if(joined, [](const TDigitInk& d) { return d.runs.empty(); });
    return joined;
}

// Columns between the two boxes; negative when they share columns.
int32_t gapBetween(const TRect& a, const TRect& b) { return std::max(b.Left - a.Right, a.Left - b.Right); }

// Pieces much shorter than the tallest, each joined to the nearest of the others.
std::vector<TDigitInk> joinSmall(std::vector<TDigitInk> pieces)
{
    int32_t tallest = 0;
    for (const TDigitInk& p : pieces) tallest = std::max(tallest, heightOf(p.box));
    const auto small = [&](const TDigitInk& p) { return heightOf(p.box) < kSmallHeight * tallest; };
    std::vector<TDigitInk> digits;
    for (const TDigitInk& p : pieces)
        if (!small(p)) digits.push_back(p);
    for (const TDigitInk& p : pieces) {
        if (!small(p)) continue;
        const auto nearest = std::min_element(digits.begin(), digits.end(), [&](const TDigitInk& a, const TDigitInk& b) {
            return gapBetween(a.box, p.box) < gapBetween(b.box, p.box);
        });
        nearest->box = unite(nearest->box, p.box);
        nearest->runs.insert(nearest->runs.end(), p.runs.begin(), p.runs.end());
    }
    return digits;
}

// The column with the least ink, at least kLeastSide of the height from
// either side; nothing when the digit is too narrow for one.
struct TColumn {
    int32_t x;
    int32_t ink;
};

std::optional<TColumn> thinnestColumn(const TDigitInk& digit)
{
    const TRect& box = digit.box;
    const int32_t margin = static_cast<int32_t>(kLeastSide * heightOf(box));
    const int32_t from = box.Left + std::max(margin, 1), to = box.Right - margin;
    if (from >= to) return std::nullopt;
    std::vector<int32_t> ink(static_cast<std::size_t>(widthOf(box)), 0);
    for (const TInkRun& r : digit.runs)
        for (int32_t x = r.x0; x < r.x1; ++x) ++ink[static_cast<std::size_t>(x - box.Left)];
    // Of equally thin columns, the one nearest the middle.
    const int32_t middle = (box.Left + box.Right) / 2;
    int32_t best = from;
    for (int32_t x = from; x < to; ++x) {
        const int32_t a = ink[static_cast<std::size_t>(x - box.Left)], b = ink[static_cast<std::size_t>(best - box.Left)];
        if (a < b || (a == b && std::abs(x - middle) < std::abs(best - middle))) best = x;
    }
    return TColumn{best, ink[static_cast<std::size_t>(best - box.Left)]};
}

// The pen's width, as the middle length of the digit's ink runs.
int32_t strokeWidth(const TDigitInk& digit)
{
    std::vector<int32_t> lengths;
    for (const TInkRun& r : digit.runs) lengths.push_back(r.x1 - r.x0);
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

// Where to cut a digit that holds two; nothing when it holds one.
std::optional<int32_t> touchingCut(const TDigitInk& digit)
{
    const double width = widthOf(digit.box), height = heightOf(digit.box);
    if (width <= kJoinedWidth * height) return std::nullopt;
    const std::optional<TColumn> thinnest = thinnestColumn(digit);
    if (!thinnest) return std::nullopt;
    if (width > kTouchingWidth * height || thinnest->ink <= kJoiningStrokes * strokeWidth(digit)) return thinnest->x;
    return std::nullopt;
}

// A digit much wider than tall cut at its thinnest column, each side again
// while it is still that wide; the sides go to `digits`, left first.
void cutTouching(TDigitInk digit, std::vector<TDigitInk>& digits)
{
    const std::optional<int32_t> cut = touchingCut(digit);
    if (!cut) {
        digits.push_back(std::move(digit));
        return;
    }
    std::vector<TInkRun> left, right;
    for (const TInkRun& r : digit.runs) {
        if (r.x0 < *cut) left.push_back({r.y, r.x0, std::min(r.x1, *cut)});
        if (r.x1 > *cut) right.push_back({r.y, std::max(r.x0, *cut), r.x1});
    }
    TDigitInk l = boxed(std::move(left)), r = boxed(std::move(right));
    const double tall = kTallSide * heightOf(digit.box);
    if (heightOf(l.box) < tall || heightOf(r.box) < tall) {
        digits.push_back(std::move(digit));
        return;
    }
    cutTouching(std::move(l), digits);
    cutTouching(std::move(r), digits);
}

}  // namespace

std::vector<TDigitInk> splitDigits(const TBitmap& ink)
{
    const std::vector<TInkRun> runs = inkRuns(ink);
    if (runs.empty()) return {};
    std::vector<TDigitInk> digits;
    for (TDigitInk& d : joinSmall(joinStacked(connectedPieces(runs)))) cutTouching(std::move(d), digits);
    std::sort(digits.begin(), digits.end(), [](const TDigitInk& a, const TDigitInk& b) {
        return a.box.Left + a.box.Right < b.box.Left + b.box.Right;
    });
    return digits;
}

void digitAlone(const TBitmap& ink, std::span<const TDigitInk> digits, std::size_t which, TBitmap& out)
{
    out.Assign(ink);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == which) continue;
        for (const TInkRun& r : digits[i].runs) std::fill(out.ScanLine(r.y) + 3 * r.x0, out.ScanLine(r.y) + 3 * r.x1, 255);
    }
}
