#pragma once
// How a network reads a set of drawn digits: the counts of each true digit
// against the digit the window would name.
#include <array>
#include <cstdint>
#include <span>

#include "DrawingList.h"

class TZyxFann;

struct TConfusion {
    std::array<std::array<int32_t, kOutputCount>, kOutputCount> counts{};  // [true digit][named digit]

    int32_t total() const;
    int32_t correct() const;
    double accuracy() const;  // 0 to 1; 0 when empty
    double digitAccuracy(int32_t digit) const;
};

// Names the sample's digit from the network's outputs as the window does and
// counts it; returns whether it was named right.
bool countReading(TZyxFann& net, const TDrawing& sample, TConfusion& confusion);

// Names each sample's digit from the network's outputs as the window does.
TConfusion evaluate(TZyxFann& net, std::span<const TDrawing> samples);
