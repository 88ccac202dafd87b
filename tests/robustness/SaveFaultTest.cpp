// Saving over a good network when the process may not write files that
// large: the old network stays byte for byte, the failure is reported, and
// no temporary file is left beside it.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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

// Where fann_save could write in place but a whole-or-nothing save cannot,
// or where neither may write, the save is refused in words and the file
// stays as it was.
TEST(SaveFault, RefusedSavesLeaveTheFileAsItWas)
{
    using std::filesystem::perms;
    struct Case {
        const char* name;
        perms folder;
        perms file;
        const char* reason;
    };
    const perms readOnly = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec;
    const perms everyoneWrites = perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                 perms::others_read | perms::others_write;
    const Case cases[] = {
        {"writable file in a read-only folder", readOnly, everyoneWrites, "一時ファイルを作れない"},
        {"read-only file in a writable folder", perms::all, perms::owner_read | perms::group_read | perms::others_read,
         "アクセスする権限がありません"},
    };
    TZyxFann net({3, 4, 2}, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const std::filesystem::path file = dir / "number_train.net";
        writeFile(file, "old");
        std::filesystem::permissions(file, c.file);
        std::filesystem::permissions(dir.path(), c.folder);
        const std::string outcome = inChild([&]() -> std::string {
            loseRootRights();
            try {
                net.SaveToFile(file);
                return "saved";
            } catch (const EFileUnwritable& e) {
                return e.what();
            }
        });
        std::filesystem::permissions(dir.path(), perms::owner_all);
        EXPECT_TRUE(contains(outcome, "「" + file.string() + "」に保存できません: "));
        EXPECT_TRUE(contains(outcome, c.reason));
        EXPECT_EQ(readFile(file), "old");
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"number_train.net"});
    }
}

// A network whose file would pass what a load reads (256 MiB) is not saved:
// the user would keep a file no load accepts.
TEST(SaveFault, NetworkTooLargeToLoadAgainIsNotSaved)
{
    TTempDir dir;
    const std::filesystem::path file = dir / "large.net";
    writeFile(file, "old");
    const TZyxFann net({2800, 2800}, 1.0f);
    const std::string message = refusalOf([&] { net.SaveToFile(file); });
    EXPECT_TRUE(contains(message, "「" + file.string() + "」に保存できません: ネットワークが大きすぎます"));
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"large.net"});
}

}  // namespace
