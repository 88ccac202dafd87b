#include "Thinning.h"

#include <array>
#include <utility>

namespace {

// The eight neighbours P2..P9, clockwise from north.
std::array<uint8_t, 8> neighbours(const TBinaryImage& im, int32_t x, int32_t y)
{
    return {im.at(x, y - 1), im.at(x + 1, y - 1), im.at(x + 1, y), im.at(x + 1, y + 1),
            im.at(x, y + 1), im.at(x - 1, y + 1), im.at(x - 1, y), im.at(x - 1, y - 1)};
}

// One sub-iteration; `second` picks the south-east or the north-west pass.
// Returns whether it removed anything.
bool thinPass(TBinaryImage& im, bool second)
{
    std::vector<std::pair<int32_t, int32_t>> removed;
    for (int32_t y = 0; y < im.height; ++y) {
        for (int32_t x = 0; x < im.width; ++x) {
            if (!im.at(x, y)) continue;
            const std::array<uint8_t, 8> p = neighbours(im, x, y);
            int32_t count = 0;
            int32_t rises = 0;  // 0 to 1 steps around the ring
            for (int32_t i = 0; i < 8; ++i) {
                count += p[i];
                rises += !p[i] && p[(i + 1) % 8];
            }
            if (count < 2 || count > 6 || rises != 1) continue;
            // P2, P4, P6, P8 are p[0], p[2], p[4], p[6].
            const bool keep = second ? (p[0] && p[2] && p[6]) || (p[0] && p[4] && p[6])
                                     : (p[0] && p[2] && p[4]) || (p[2] && p[4] && p[6]);
            if (!keep) removed.emplace_back(x, y);
        }
    }
    for (const auto& [x, y] : removed) im.set(x, y, 0);
    return !removed.empty();
}

}  // namespace

void thin(TBinaryImage& image)
{
    bool changed = true;
    while (changed) {
        changed = thinPass(image, false);
        changed = thinPass(image, true) || changed;
    }
}
