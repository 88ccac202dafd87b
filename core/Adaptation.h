#pragma once
// Reading one person's hand better: a copy of the file's network trained on
// the drawings its user taught, with other writers' drawings rehearsed in
// between so that it goes on reading everyone else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "DrawingList.h"
#include "ZyxFann.h"

// The newest taught drawings kept, as many as five of each digit.
inline constexpr std::size_t kMaxTaught = 50;

// The digit the window names for the drawing; -1 when its scores name none.
int32_t readDigit(const TReader& reader, const TDrawing& drawing);

struct TAdaptation {
    int32_t passes = 20;  // at most
    float learningRate = 0.02f;
    // Copies of each taught drawing, a little noise on every input, trained
    // after it: the lesson then covers the person's drawings near that one
    // and not that drawing alone. The noise's spread, of inputs from 0 to 1.
    int32_t noisyCopies = 6;
    float noise = 0.02f;
    int32_t rehearsalPerTaught = 8;
    // Rehearsal is picked among the drawings nearest each taught one (0: all),
    // where the lesson moves the network most, and held to the file network's
    // own scores there rather than to the drawing's digit.
    int32_t nearestRehearsal = 200;
    // Training steps at most, taught, copied and rehearsed together: a long
    // list gets fewer passes, so that teaching stays under 0.3 s (a step takes
    // about 0.2 ms). Real writers' lists stop earlier, read right.
    int32_t steps = 1000;
    // Passes once every taught drawing reads right, before stopping (-1: go
    // on to the last pass): what is already learned is not pressed further
    // into the network, where it would push other writers' digits about.
    int32_t extraPasses = 1;
    // Then what training moved the weights is taken back toward the file's
    // network, a tenth at a time, while the taught drawings still read right,
    // keeping at least this many tenths of it (10: all): a lesson far from
    // what the network knows is not pushed past what it takes, where it would
    // cost other writers' digits most.
    int32_t leastLessonTenths = 7;
    std::size_t maxTaught = kMaxTaught;
};

// A copy of `loaded` trained one sample at a time: each pass takes every
// taught drawing in a shuffled order, each followed by its noisy copies and by
// rehearsal drawings picked at random near it, until the taught drawings read
// right (and a pass more), then taken back as far as they still read right.
// The shuffles and picks come from a fixed seed, so the result depends on
// the three lists alone, bit for bit, on every run. Only the connections
// the network has are trained.
TZyxFann adaptNetwork(const TZyxFann& loaded, std::span<const TDrawing> taught, std::span<const TDrawing> rehearsal,
                      const TAdaptation& how = {});
