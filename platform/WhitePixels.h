#pragma once
// Paper is white: skipping it eight 24-bit pixels (24 bytes) at a time keeps
// passes over a mostly blank drawing close to the cost of reading it.
#include <cstdint>
#include <cstring>

constexpr int32_t kWhiteRunPixels = 8;

inline bool eightWhitePixels(const uint8_t* pixels)
{
    uint64_t a, b, c;
    std::memcpy(&a, pixels, 8);
    std::memcpy(&b, pixels + 8, 8);
    std::memcpy(&c, pixels + 16, 8);
    return (a & b & c) == ~uint64_t{0};
}
