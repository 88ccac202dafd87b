// Saving writes the whole network or leaves the target as it was.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
