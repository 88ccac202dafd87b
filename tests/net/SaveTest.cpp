// Saving writes the whole network or leaves the target as it was.
#include <gtest/gtest.h>

#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

std::vector<std::string> entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ZyxFannSave, SaveReplacesAnExistingFileWhole)
{
    TTempDir dir;
    TZyxFann net(std::vector<uint32_t>{3, 4, 2}, 1.0f);
    net.SaveToFile(dir / "fresh.net");
    writeFile(dir / "old.net", std::string(1 << 20, 'x'));  // longer than any save of this network

    net.SaveToFile(dir / "old.net");
    EXPECT_EQ(readFile(dir / "old.net"), readFile(dir / "fresh.net"));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"fresh.net", "old.net"}));  // no temporary left
    TZyxFann again(dir / "old.net");
    EXPECT_TRUE(again.HasNetwork()) << again.LoadError();
}

TEST(ZyxFannSave, FailedSaveRaisesAndLeavesNothingBehind)
{
    TTempDir dir;
    TZyxFann net(std::vector<uint32_t>{3, 4, 2}, 1.0f);
    std::filesystem::create_directory(dir / "folder.net");
    struct Case {
        std::filesystem::path target;
        const char* reason;
    };
    // The missing folder fails at once; the folder in the way only at the
    // final rename, after the temporary was written whole.
    for (const Case& c : {Case{dir / "missing" / "a.net", "保存先のフォルダーがありません"}, Case{dir / "folder.net", "フォルダー"}}) {
        SCOPED_TRACE(c.target.string());
        const std::string message = refusalOf([&] { net.SaveToFile(c.target); });
        EXPECT_TRUE(contains(message, "「" + c.target.string() + "」に保存できません: "));
        EXPECT_TRUE(contains(message, c.reason));
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"folder.net"});
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.net"));
    }
}

TEST(ZyxFannSave, Utf16NamesReachTheFileSystemAsUtf8)
{
    TTempDir dir;
    const std::u16string name = u"数字の網.net";
    TZyxFann net(std::vector<uint32_t>{3, 4, 2}, 1.0f);
    net.SaveToFile(dir.path() / name);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"数字の網.net"});
    TZyxFann again(dir.path() / name);
    EXPECT_TRUE(again.HasNetwork()) << again.LoadError();
}

// A save lands where writing into the name would: through symbolic links
// (relative, absolute, chained) to the file they name, the links kept.
TEST(ZyxFannSave, SaveWritesThroughSymbolicLinks)
{
    TTempDir dir;
    TZyxFann net({3, 4, 2}, 1.0f);
    net.SaveToFile(dir / "fresh.net");
    const std::string fresh = readFile(dir / "fresh.net");
    std::filesystem::create_directory(dir / "real");
    struct Case {
        const char* name;
        std::filesystem::path link;
        std::filesystem::path to;
    };
    const Case cases[] = {
        {"relative", dir / "relative.net", "real/target.net"},
        {"absolute", dir / "absolute.net", dir / "real" / "target.net"},
        {"chained", dir / "chained.net", "relative.net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "real" / "target.net", "old");
        if (!std::filesystem::is_symlink(c.link)) std::filesystem::create_symlink(c.to, c.link);
        net.SaveToFile(c.link);
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        EXPECT_EQ(std::filesystem::read_symlink(c.link), c.to);
        EXPECT_EQ(readFile(dir / "real" / "target.net"), fresh);
        EXPECT_EQ(entries(dir / "real"), std::vector<std::string>{"target.net"});
    }
}

#ifndef _WIN32  // Windows keeps no such permission bits
// A file the user made private stays private; a new file follows the umask.
TEST(ZyxFannSave, SaveKeepsTheFilesPermissions)
{
    using std::filesystem::perms;
    TTempDir dir;
    TZyxFann net({3, 4, 2}, 1.0f);
    for (const perms mode : {perms::owner_read | perms::owner_write,
                             perms::owner_read | perms::owner_write | perms::group_read,
                             perms::owner_read | perms::owner_write | perms::group_all | perms::others_read}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto file = dir / "private.net";
        writeFile(file, "old");
        std::filesystem::permissions(file, mode);
        net.SaveToFile(file);
        EXPECT_EQ(std::filesystem::status(file).permissions(), mode);
        EXPECT_NE(readFile(file), "old");
    }
    const mode_t umask = ::umask(022);
    net.SaveToFile(dir / "new.net");
    ::umask(umask);
    EXPECT_EQ(std::filesystem::status(dir / "new.net").permissions(),
              perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}
#endif

// fann_save writes any name the system takes; so does the wrapper, though
// the temporary file's name must fit beside it.
TEST(ZyxFannSave, NamesUpToTheSystemsLimitSave)
{
    TTempDir dir;
    TZyxFann net({3, 4, 2}, 1.0f);
    for (const std::size_t length : {241u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".net";
        net.SaveToFile(dir / name);
        EXPECT_TRUE(TZyxFann(dir / name).HasNetwork());
        std::filesystem::remove(dir / name);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

}  // namespace
