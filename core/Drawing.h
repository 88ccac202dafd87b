#pragma once
// A drawing as the network takes it: the 32 inputs of its glyph, the 16
// column whitenesses then the 16 row whitenesses, and the ten scores read
// from them, one a digit.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t kInputCount = 32;
constexpr std::size_t kOutputCount = 10;
using TInputs = std::array<float, kInputCount>;
using TOutputs = std::array<float, kOutputCount>;

// A drawing's inputs with the digit it shows.
struct TDrawing {
    int32_t digit = 0;
    TInputs inputs{};
    friend bool operator==(const TDrawing&, const TDrawing&) = default;
};
