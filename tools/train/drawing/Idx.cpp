/*
 * Reads a whole IDX file into memory, checks its header against its length and returns the bytes
 * behind the header. Both readers call checkedDims before they cut the buffer, as their fixed
 * offsets rely on its length check.
 */
#include "Idx.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::vector<uint8_t> readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t bigEndian(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Checks the magic number (unsigned bytes, `dims` dimensions) and that the
// data after the header is exactly as long as the dimensions say; returns them.
std::vector<uint32_t> checkedDims(const std::vector<uint8_t>& bytes, uint32_t dims, const std::filesystem::path& file)
{
    const std::size_t header = 4 + 4 * std::size_t(dims);
    // The length is tested first, as bigEndian checks no bounds. Images need 0x0803 and a 16-byte
    // header, labels 0x0801 and 8 bytes.
    if (bytes.size() < header || bigEndian(bytes, 0) != (0x0800u | dims))
        throw std::runtime_error(file.string() + ": not an IDX file of " + std::to_string(dims) + " dimensions");
    std::vector<uint32_t> sizes;
    uint64_t total = 1;
    for (uint32_t d = 0; d < dims; ++d) {
        sizes.push_back(bigEndian(bytes, 4 + 4 * std::size_t(d)));
        // A product too large for 64 bits becomes the largest value, so it cannot wrap round to a
        // small one that matches the file's length.
        if (__builtin_mul_overflow(total, sizes.back(), &total)) total = UINT64_MAX;
    }
    if (sizes[0] > uint32_t(INT32_MAX) || bytes.size() - header != total)
        throw std::runtime_error(file.string() + ": length does not match its header");
    return sizes;
}

}  // namespace

TIdxImages readIdxImages(const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes = readAll(file);
    const std::vector<uint32_t> dims = checkedDims(bytes, 3, file);
    // The limits also keep both sides within int32_t for the conversion below.
    if (dims[1] == 0 || dims[2] == 0 || dims[1] > 4096 || dims[2] > 4096)
        throw std::runtime_error(file.string() + ": image size out of range");
    TIdxImages images{int32_t(dims[0]), int32_t(dims[1]), int32_t(dims[2]), {}};
    images.pixels.assign(bytes.begin() + 16, bytes.end());
    return images;
}

std::vector<uint8_t> readIdxLabels(const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes = readAll(file);
    checkedDims(bytes, 1, file);
    return {bytes.begin() + 8, bytes.end()};
}
