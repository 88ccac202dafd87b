#pragma once
// Exact integer arithmetic for the rasterizers: coordinates are any int32, so
// doubled coordinates, their products and squared distances outgrow 64 bits.
#include <cstdint>

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Rounded divisions for a positive divisor, whatever the dividend's sign.
inline Int128 floorDiv(Int128 a, Int128 b)
{
    const Int128 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

inline Int128 ceilDiv(Int128 a, Int128 b)
{
    const Int128 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

inline UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v); }

// The sign of a * b - c * d, computed on the full 256-bit products.
inline int compareProducts(UInt128 a, UInt128 b, UInt128 c, UInt128 d)
{
    struct Wide {
        UInt128 high, low;
    };
    const auto multiply = [](UInt128 x, UInt128 y) {
        const UInt128 x0 = uint64_t(x), x1 = x >> 64, y0 = uint64_t(y), y1 = y >> 64;
        const UInt128 p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
        const UInt128 middle = (p00 >> 64) + uint64_t(p01) + uint64_t(p10);
        return Wide{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | uint64_t(p00)};
    };
    const Wide left = multiply(a, b);
    const Wide right = multiply(c, d);
    if (left.high != right.high) return left.high < right.high ? -1 : 1;
    if (left.low != right.low) return left.low < right.low ? -1 : 1;
    return 0;
}

inline bool productsLessEqual(UInt128 a, UInt128 b, UInt128 c, UInt128 d) { return compareProducts(a, b, c, d) <= 0; }

// Whether a pixel centre exactly on a shape's edge counts: only where it lies
// right of the edge, or straight below it, so that a pen of odd width on a
// straight line covers exactly that many pixels across.
inline bool onCountedSide(Int128 offsetX, Int128 offsetY) { return offsetX > 0 || (offsetX == 0 && offsetY > 0); }
