/*
 * Zeroes the upper halves of the AVX registers where the processor has AVX; on other targets it
 * does nothing.
 */
#include "VectorState.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace {
__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }
}  // namespace

void ClearUpperVectorState()
{
    static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (hasAvx) zeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif
