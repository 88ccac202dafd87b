#include "DrawStyles.h"

#include <cmath>
#include <numbers>

#include "Random.h"

namespace {

// The ranges the hand's variations are drawn from.
struct THandRanges {
    float minHeight, maxHeight;
    float slant, rotation;       // either way
    float minAspect, maxAspect;  // drawn evenly on a log scale
    float wobble;
    float smallShare = 0;  // of the drawings drawn smallest to kBoldUpTo tall instead
    float smallest = 0;
};

// Up to this height the 16-pixel pen makes a digit bold: small drawings read
// worst, so half of the stroke models' and real strokes' training drawings
// are made at most this tall.
constexpr float kBoldUpTo = 190;

TDrawStyle sizeAndPlace(TRandom& r, float minHeight, float maxHeight)
{
    TDrawStyle s;
    s.height = r.uniform(minHeight, maxHeight);
    s.left = r.uniform(0, 1);
    s.top = r.uniform(0, 1);
    return s;
}

TDrawStyle varied(uint64_t seed, const THandRanges& h)
{
    TRandom r(seed);
    const bool small = h.smallShare > 0 && r.uniform(0, 1) < h.smallShare;
    TDrawStyle s = small ? sizeAndPlace(r, h.smallest, kBoldUpTo) : sizeAndPlace(r, h.minHeight, h.maxHeight);
    s.slant = r.uniform(-h.slant, h.slant);
    s.rotation = r.uniform(-h.rotation, h.rotation);
    s.aspect = std::exp(r.uniform(std::log(h.minAspect), std::log(h.maxAspect)));
    s.wobble = r.uniform(0, h.wobble);
    // Per wave: cycles across the digit along x and y, then the phase.
    for (int32_t wave = 0; wave < 2; ++wave) {
        s.wobbleWave[3 * wave] = r.uniform(-1.5f, 1.5f);
        s.wobbleWave[3 * wave + 1] = r.uniform(-1.5f, 1.5f);
        s.wobbleWave[3 * wave + 2] = r.uniform(0, 2 * std::numbers::pi_v<float>);
    }
    return s;
}

}  // namespace

TDrawStyle plainStyle(uint64_t seed)
{
    TRandom r(seed);
    return sizeAndPlace(r, 120, 400);
}

TDrawStyle variedStyle(uint64_t seed) { return varied(seed, {120, 400, 0.3f, 0.15f, 0.8f, 1.2f, 0.04f}); }

TDrawStyle mouseStyle(uint64_t seed) { return varied(seed, {60, 420, 0.36f, 0.08f, 0.5f, 1.35f, 0.03f}); }

// The stroke models' small drawings go down to the smallest a user draws,
// which reads worst of all; the real strokes', measured from 100 pixels, from 90.
TDrawStyle trainingMouseStyle(uint64_t seed) { return varied(seed, {60, 420, 0.36f, 0.08f, 0.5f, 1.35f, 0.03f, 0.5f, 60}); }

TDrawStyle realStyle(uint64_t seed) { return varied(seed, {60, 420, 0.25f, 0.1f, 0.7f, 1.3f, 0.02f, 0.5f, 90}); }

TDrawStyle measuringStyle(uint64_t seed)
{
    TRandom r(seed);
    return sizeAndPlace(r, 100, 420);
}
