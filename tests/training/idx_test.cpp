// The IDX reader: good files give their values, every kind of bad file is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "Idx.h"

namespace {

// Writes byte arrays to files in the test folder and reads them back with readIdxImages or
// readIdxLabels. The two good arrays are also the base of the bad cases, which hand them to the
// wrong reader, change one byte, or cut or lengthen them; an empty file is added. The stream is a
// temporary that closes at the end of its statement, so the bytes are written out before the path
// is returned.
std::filesystem::path writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// Two images of 2 rows by 3 columns, then the same as labels.
const std::vector<uint8_t> kImages = {0, 0, 8, 3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 3,
                                      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The fourth byte is the number of dimensions, here 1 against 3 for images; one big-endian count
// follows for each, so the labels start at byte 8.
const std::vector<uint8_t> kLabels = {0, 0, 8, 1, 0, 0, 0, 3, 7, 0, 9};

TEST(IdxTest, ReadsImagesAndLabels)
{
    const TIdxImages images = readIdxImages(writeFile("good-images", kImages));
    EXPECT_EQ(images.count, 2);
    EXPECT_EQ(images.rows, 2);
    EXPECT_EQ(images.cols, 3);
    // Image 1 starts 2 * 3 = 6 bytes into the pixels, so its first value is 7.
    const std::vector<uint8_t> second(images.image(1).begin(), images.image(1).end());
    EXPECT_EQ(second, (std::vector<uint8_t>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(readIdxLabels(writeFile("good-labels", kLabels)), (std::vector<uint8_t>{7, 0, 9}));
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool images;  // read as images, or as labels
};

// GoogleTest finds this by argument type, so it must stay in BadCase's namespace; without it a
// failure would show the case as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class IdxBadFileTest : public testing::TestWithParam<BadCase> {};

TEST_P(IdxBadFileTest, IsRefused)
{
    const auto path = writeFile(GetParam().name, GetParam().bytes);
    if (GetParam().images)
        EXPECT_THROW(readIdxImages(path), std::runtime_error);
    else
        EXPECT_THROW(readIdxLabels(path), std::runtime_error);
}

// The array is taken by value, so the shared constants stay as they are for the other cases.
std::vector<uint8_t> with(std::vector<uint8_t> bytes, std::size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

std::vector<uint8_t> resized(std::vector<uint8_t> bytes, std::size_t size)
{
    bytes.resize(size, 0);
    return bytes;
}

// Each name becomes both a test name and a file name, so it must be unique and hold only letters,
// digits and underscores. In huge_count, byte 4 is the count's highest, which turns 3 into
// 0x80000003, more than a signed 32-bit number holds.
INSTANTIATE_TEST_SUITE_P(Cases, IdxBadFileTest,
                         testing::Values(BadCase{"labels_as_images", kLabels, true},
                                         BadCase{"images_as_labels", kImages, false},
                                         BadCase{"not_bytes", with(kImages, 2, 9), true},
                                         BadCase{"short_data", resized(kImages, kImages.size() - 1), true},
                                         BadCase{"long_data", resized(kImages, kImages.size() + 1), true},
                                         BadCase{"short_header", resized(kImages, 10), true},
                                         BadCase{"huge_count", with(kLabels, 4, 0x80), false},
                                         BadCase{"empty", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdxTest, MissingFileIsRefused)
{
    EXPECT_THROW(readIdxLabels(std::filesystem::path(testing::TempDir()) / "no-such-file"), std::runtime_error);
}

}  // namespace
