// In doubled coordinates a pixel centre is (2x+1, 2y+1) and the test for
// being inside is X^2 * B^2 + Y^2 * A^2 <= A^2 * B^2, relative to the centre.
// On one row the inside is |X| <= k for the largest k with
// k^2 * B^2 <= A^2 * (B^2 - Y^2); floating point guesses k, exact products settle it.
#include <cmath>

#include "Raster.h"
#include "RasterMath.h"

namespace {

UInt128 square(Int128 v) { return magnitude(v) * magnitude(v); }

}  // namespace

TSpan ellipseRows(const TEllipse2& e)
{
    if (e.SemiAxisX2 <= 0 || e.SemiAxisY2 <= 0) return {};
    return {int64_t(ceilDiv(e.CentreY2 - 1 - e.SemiAxisY2, 2)), int64_t(floorDiv(e.CentreY2 - 1 + e.SemiAxisY2, 2))};
}

TSpan ellipseSpan(const TEllipse2& e, int32_t y)
{
    const Int128 a = e.SemiAxisX2;
    const Int128 b = e.SemiAxisY2;
    const Int128 dy = Int128(2) * y + 1 - e.CentreY2;
    if (a <= 0 || b <= 0 || magnitude(dy) > magnitude(b)) return {};

    const UInt128 room = square(b) - square(dy);
    const auto fits = [&](Int128 k) { return productsLessEqual(square(k), square(b), square(a), room); };
    Int128 k = Int128(double(a) * std::sqrt(double(room)) / double(b));
    while (k > 0 && !fits(k)) --k;
    while (fits(k + 1)) ++k;
    return {int64_t(ceilDiv(e.CentreX2 - 1 - k, 2)), int64_t(floorDiv(e.CentreX2 - 1 + k, 2))};
}
