#pragma once
// Guarded 32-bit signed arithmetic: overflow raises EIntOverflow, a float
// that does not fit raises ERangeError, an index outside its array too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Errors.h"

inline int32_t checkedAdd(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline int32_t checkedSub(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline int32_t checkedMul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

// Truncation toward zero, as a float becomes an integer everywhere here.
inline int32_t truncToInt32(double v)
{
    const double t = std::trunc(v);  // NaN stays NaN and fails both tests
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) throw ERangeError();
    return static_cast<int32_t>(t);
}

template <class T>
T& checkedAt(std::span<T> s, std::size_t i)
{
    if (i >= s.size()) throw ERangeError();
    return s[i];
}
