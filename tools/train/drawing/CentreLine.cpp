#include "CentreLine.h"

#include <cmath>

#include "Thinning.h"

namespace {

// Finer than the scan, so that thinning finds a smooth centre inside strokes
// only two or three scan pixels wide.
constexpr int32_t kUpscale = 4;
constexpr float kInkLevel = 128.0f;
constexpr int32_t kMargin = 2;  // background around the shape, for the thinning

float greyAt(std::span<const uint8_t> grey, int32_t cols, int32_t rows, int32_t x, int32_t y)
{
    return x < 0 || y < 0 || x >= cols || y >= rows ? 0.0f : grey[static_cast<std::size_t>(y) * cols + x];
}

// Bilinear sample at scan coordinates (pixel centres at whole numbers).
float sample(std::span<const uint8_t> grey, int32_t cols, int32_t rows, float x, float y)
{
    const int32_t x0 = static_cast<int32_t>(std::floor(x));
    const int32_t y0 = static_cast<int32_t>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    const auto g = [&](int32_t dx, int32_t dy) { return greyAt(grey, cols, rows, x0 + dx, y0 + dy); };
    return (g(0, 0) * (1 - fx) + g(1, 0) * fx) * (1 - fy) + (g(0, 1) * (1 - fx) + g(1, 1) * fx) * fy;
}

// Scan coordinates of the centre of fine pixel i.
float toScan(int32_t i) { return (i + 0.5f) / kUpscale - 0.5f - kMargin; }

}  // namespace

TCentreLine centreLine(std::span<const uint8_t> grey, int32_t cols, int32_t rows)
{
    TBinaryImage fine((cols + 2 * kMargin) * kUpscale, (rows + 2 * kMargin) * kUpscale);
    for (int32_t y = 0; y < fine.height; ++y)
        for (int32_t x = 0; x < fine.width; ++x)
            fine.set(x, y, sample(grey, cols, rows, toScan(x), toScan(y)) >= kInkLevel);
    thin(fine);

    TCentreLine line;
    std::vector<int32_t> index(fine.cells.size(), -1);
    for (int32_t y = 0; y < fine.height; ++y) {
        for (int32_t x = 0; x < fine.width; ++x) {
            if (!fine.at(x, y)) continue;
            index[static_cast<std::size_t>(y) * fine.width + x] = static_cast<int32_t>(line.points.size());
            line.points.push_back({toScan(x), toScan(y)});
        }
    }
    // Each pixel links to its neighbours west, north-west, north and
    // north-east: those already numbered, so every pair is linked once.
    constexpr std::pair<int32_t, int32_t> kEarlier[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::vector<bool> linked(line.points.size(), false);
    for (int32_t y = 0; y < fine.height; ++y) {
        for (int32_t x = 0; x < fine.width; ++x) {
            const int32_t self = index[static_cast<std::size_t>(y) * fine.width + x];
            if (self < 0) continue;
            for (const auto& [dx, dy] : kEarlier) {
                if (!fine.at(x + dx, y + dy)) continue;
                const int32_t other = index[static_cast<std::size_t>(y + dy) * fine.width + x + dx];
                line.segments.emplace_back(other, self);
                linked[other] = linked[self] = true;
            }
        }
    }
    // A lone pixel still leaves a dot, as a click does.
    for (std::size_t i = 0; i < linked.size(); ++i)
        if (!linked[i]) line.segments.emplace_back(int32_t(i), int32_t(i));
    return line;
}
