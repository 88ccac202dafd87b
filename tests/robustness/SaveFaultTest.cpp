// Saving over a good network when the process may not write files that
// large: the old network stays byte for byte, the failure is reported, and
// no temporary file is left beside it.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/resource.h>

#include "ChildProcess.h"
#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

std::vector<std::string> entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

// Saves net to file in a child whose files may grow to `limit` bytes; "saved"
// or the message of the refusal.
std::string saveWithSizeLimit(TZyxFann& net, const std::filesystem::path& file, rlim_t limit)
{
    return inChild([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing us
        const rlimit fsize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) return "setrlimit failed";
        try {
            net.SaveToFile(file);
            return "saved";
        } catch (const Exception& e) {
            return e.what();
        }
    });
}

TEST(SaveFault, FileSizeLimitKeepsThePreviousNetwork)
{
    TTempDir dir;
    const std::filesystem::path file = dir / "number_train.net";
    TZyxFann(std::vector<uint32_t>{3, 4, 2}, 1.0f).SaveToFile(file);
    const std::string previous = readFile(file);

    TZyxFann net(std::vector<uint32_t>{32, 25, 20, 10}, 1.0f);
    net.SaveToFile(dir / "wanted.net");
    const std::string wanted = readFile(dir / "wanted.net");
    std::filesystem::remove(dir / "wanted.net");
    ASSERT_GT(wanted.size(), previous.size());

    struct Case {
        rlim_t limit;
        bool saves;
    };
    // The limit exactly at the new file's size lets the save through: the
    // refusals below it are the limit's doing, not the test's.
    // A cut of a byte or two loses only FANN's closing blank and newline: still refused.
    const Case cases[] = {{0, false},
                          {previous.size(), false},
                          {wanted.size() / 2, false},
                          {wanted.size() - 2, false},
                          {wanted.size() - 1, false},
                          {wanted.size(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        writeFile(file, previous);
        const std::string outcome = saveWithSizeLimit(net, file, c.limit);
        if (c.saves) {
            EXPECT_EQ(outcome, "saved");
            EXPECT_EQ(readFile(file), wanted);
        } else {
            EXPECT_TRUE(contains(outcome, "「" + file.string() + "」に保存できません: "));
            EXPECT_EQ(readFile(file), previous);
        }
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"number_train.net"});
    }
}

}  // namespace
