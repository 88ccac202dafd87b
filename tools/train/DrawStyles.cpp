/*
 * Turns a seed into a drawing style, the same seed giving the same style. Both functions draw size
 * and place first, so one seed gives its plain and varied styles the same height and position.
 */
#include "DrawStyles.h"

#include <numbers>

#include "Random.h"

namespace {

// The order of the draws matters: swapping two lines changes the style every seed gives.
TDrawStyle sizeAndPlace(TRandom& r)
{
    TDrawStyle s;
    s.height = r.uniform(120, 400);
    s.left = r.uniform(0, 1);
    s.top = r.uniform(0, 1);
    return s;
}

}  // namespace

TDrawStyle plainStyle(uint64_t seed)
{
    TRandom r(seed);
    return sizeAndPlace(r);
}

TDrawStyle variedStyle(uint64_t seed)
{
    TRandom r(seed);
    TDrawStyle s = sizeAndPlace(r);
    s.slant = r.uniform(-0.3f, 0.3f);
    s.rotation = r.uniform(-0.15f, 0.15f);
    s.aspect = r.uniform(0.8f, 1.2f);
    s.wobble = r.uniform(0, 0.04f);
    // Per wave: cycles across the digit along x and y, then the phase.
    for (int32_t wave = 0; wave < 2; ++wave) {
        // The first wave fills slots 0 to 2, the second 3 to 5.
        s.wobbleWave[3 * wave] = r.uniform(-1.5f, 1.5f);
        s.wobbleWave[3 * wave + 1] = r.uniform(-1.5f, 1.5f);
        s.wobbleWave[3 * wave + 2] = r.uniform(0, 2 * std::numbers::pi_v<float>);
    }
    return s;
}
