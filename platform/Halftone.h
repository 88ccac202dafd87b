#pragma once
// The half-tone reduction: the source rectangle (left, top, width, height)
// stretched onto the whole target, each target pixel the area-weighted average
// of the source pixels that fall on it, rounded to the nearest value, channel
// by channel. Source pixels outside the source bitmap count as white.
#include <cstdint>

class TBitmap;

void stretchHalftone(TBitmap& target, const TBitmap& source, int32_t left, int32_t top, int32_t width, int32_t height);
