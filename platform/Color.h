#pragma once
// Colours are 32-bit values laid out 0x00BBGGRR: red in the low byte.
#include <cstdint>

using TColor = uint32_t;

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clGuide = 0x777777;  // the drawing area's grey guide cross
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clOrange = 0x0099FF;

constexpr uint8_t redOf(TColor c) { return c & 0xFF; }
constexpr uint8_t greenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t blueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor rgbColor(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (TColor(b) << 16); }
