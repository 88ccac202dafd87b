#pragma once
// The IDX files MNIST comes in: big-endian header, then unsigned bytes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Greyscale images, 0 white to 255 black, row by row.
struct TIdxImages {
    int32_t count = 0;
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<uint8_t> pixels;

    std::span<const uint8_t> image(int32_t i) const
    {
        const std::size_t size = static_cast<std::size_t>(rows) * cols;
        return std::span<const uint8_t>(pixels).subspan(static_cast<std::size_t>(i) * size, size);
    }
};

// Both raise std::runtime_error naming the file when it is missing, not of
// that kind, or not exactly as long as its header says.
TIdxImages readIdxImages(const std::filesystem::path& file);
std::vector<uint8_t> readIdxLabels(const std::filesystem::path& file);
