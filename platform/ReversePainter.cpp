/*
 * The line rasterizers deliver each line as runs inside the bitmap, and paintUncovered fills only
 * the pixels whose coverage bit is still clear. Bits are handled 64 to a word, and each row starts
 * on a fresh word.
 */
#include "ReversePainter.h"

#include <algorithm>
#include <bit>

TReversePainter::TReversePainter(TBitmap& bitmap)
    : FBitmap(bitmap), FWordsPerRow((int64_t{bitmap.Width()} + 63) / 64),
      FCovered(std::size_t(FWordsPerRow * bitmap.Height()), 0)
{
}

void TReversePainter::LineUnder(TPoint from, TPoint to, int32_t penWidth, TColor color)
{
    const auto paint = [&](int32_t y, TSpan span) { paintUncovered(y, span, color); };
    if (penWidth <= 1)
        thinLineRuns(FBitmap.Width(), FBitmap.Height(), from, to, paint);
    else
        wideLineRuns(FBitmap.Width(), FBitmap.Height(), from, to, penWidth, paint);
}

void TReversePainter::paintUncovered(int32_t y, TSpan span, TColor color)
{
    uint64_t* row = FCovered.data() + y * FWordsPerRow;
    for (int64_t word = span.First / 64; word <= span.Last / 64; ++word) {
        const int64_t base = word * 64;
        const int lo = int(std::max(span.First - base, int64_t{0}));
        const int hi = int(std::min(span.Last - base, int64_t{63}));
        // Sets bits lo to hi: columns 60 to 70 become bits 60 to 63 of word 0 and 0 to 6 of word
        // 1.
        const uint64_t mask = (~uint64_t{0} >> (63 - hi)) & (~uint64_t{0} << lo);
        uint64_t open = mask & ~row[word];
        row[word] |= mask;
        while (open != 0) {
            const int start = std::countr_zero(open);
            const int length = std::countr_one(open >> start);
            fillSpan(FBitmap, y, {base + start, base + start + length - 1}, color);
            // A shift by 64 would be undefined, so a run ending at bit 63 clears everything
            // instead.
            open &= length + start == 64 ? 0 : ~uint64_t{0} << (start + length);
        }
    }
}
