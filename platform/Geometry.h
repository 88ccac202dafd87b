/*
 * Integer points and rectangles, with the intersection used for clipping and the union of two
 * areas.
 */
#pragma once
#include <algorithm>
#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and top included, right and bottom excluded.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect intersect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // Rectangles that don't meet would give crossed edges; all of these become the one zero
    // rectangle.
    return r.isEmpty() ? TRect{} : r;
}

inline TRect unite(const TRect& a, const TRect& b)
{
    // An empty rectangle is ignored, as its zero corner would otherwise stretch the result to the
    // origin.
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}
