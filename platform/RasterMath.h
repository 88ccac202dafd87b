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

// a * b <= c * d, computed on the full 256-bit products.
inline bool productsLessEqual(UInt128 a, UInt128 b, UInt128 c, UInt128 d)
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
    return left.high < right.high || (left.high == right.high && left.low <= right.low);
}
