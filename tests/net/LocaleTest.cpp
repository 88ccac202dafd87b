// Network and training files are the same bytes under every locale, and
// FANN's work leaves the process's locale as the user has it.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

const std::vector<uint32_t> kDigits = {32, 25, 20, 10};
const char* const kTraining = "2 32 10\n" "0.25 0.5 0.75 1.0 0.0 0.125 0.375 0.625 0.875 0.5 0.25 0.5 0.75 1.0 0.0 0.125\n"
                              "0.375 0.625 0.875 0.5 0.25 0.5 0.75 1.0 0.0 0.125 0.375 0.625 0.875 0.5 0.25 0.5\n"
                              "1 0 0 0 0 0 0 0 0 0\n"
                              "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n"
                              "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n"
                              "0 0 0 0 0 0 0 0 0 1\n";

// Everything the locale could change: the bytes of a saved network, its
// outputs once loaded, and its outputs after training from a file.
struct TResult {
    std::string saved;
    std::vector<float> loaded = std::vector<float>(10);
    std::vector<float> trained = std::vector<float>(10);
};

// FANN seeds rand() when it builds a network, so every locale starts from
// the same file instead.
TResult workOn(const TTempDir& dir, const std::filesystem::path& network, const std::string& tag)
{
    const std::vector<float> in(32, 0.5f);
    TResult r;
    TZyxFann net(network);
    net.SaveToFile(dir / (tag + ".net"));
    r.saved = readFile(dir / (tag + ".net"));
    net.Run(in, r.loaded);
    net.TrainOnFile(dir / "digits.data", 5, 0.0f);
    net.Run(in, r.trained);
    return r;
}

// Windows names its locales its own way.
#ifdef _WIN32
const char* const kGerman = "German_Germany.1252";
const char* const kFrench = "French_France.1252";
#else
const char* const kGerman = "de_DE.UTF-8";
const char* const kFrench = "fr_FR.UTF-8";
#endif

class ZyxFannLocale : public testing::TestWithParam<const char*> {};

TEST_P(ZyxFannLocale, FilesAndResultsAreTheSameAsUnderC)
{
    TTempDir dir;
    writeFile(dir / "digits.data", kTraining);
    TZyxFann(kDigits, 1.0f).SaveToFile(dir / "start.net");
    const TResult reference = workOn(dir, dir / "start.net", "C");
    ASSERT_EQ(reference.saved, readFile(dir / "start.net"));

    TProcessLocale user(GetParam());
    if (!user.ok()) GTEST_SKIP() << GetParam() << " is not installed";
    const std::string before = std::setlocale(LC_ALL, nullptr);
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);

    const TResult here = workOn(dir, dir / "start.net", "user");
    EXPECT_EQ(here.saved, reference.saved);
    EXPECT_EQ(here.loaded, reference.loaded);
    EXPECT_EQ(here.trained, reference.trained);
    // A new network, saved here, is written the C way too.
    TZyxFann(kDigits, 1.0f).SaveToFile(dir / "new.net");
    EXPECT_TRUE(contains(readFile(dir / "new.net"), "learning_rate=0.700000\nconnection_rate=1.000000\n"));

    // The user's own formatting is untouched.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    char after[16];
    std::snprintf(after, sizeof after, "%.1f", 0.5);
    EXPECT_STREQ(after, decimal);
}

INSTANTIATE_TEST_SUITE_P(Locales, ZyxFannLocale, testing::Values("C", kGerman, kFrench),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ZyxFannLocaleCheck, DecimalCommaLocaleReallyUsesAComma)
{
    TProcessLocale user(kGerman);
    if (!user.ok()) GTEST_SKIP() << kGerman << " is not installed";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0,5");  // else the locale tests above prove nothing
}

}  // namespace
