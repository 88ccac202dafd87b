// A network file the program may not read, or a folder where the file
// should be: the wrapper stays empty and says why in the user's words.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ChildProcess.h"
#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

TEST(LoadFault, UnreadableNetworkGivesTheReason)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"no read permission",
         [](const std::filesystem::path& file) {
             TZyxFann(std::vector<uint32_t>{3, 4, 2}, 1.0f).SaveToFile(file);
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         "アクセスする権限がありません"},
        {"a folder in its place", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "フォルダーです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        // Others may pass through the folder, so only the file's own rights count.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::all & ~std::filesystem::perms::others_write &
                                                     ~std::filesystem::perms::group_write);
        const std::filesystem::path file = dir / "number_train.net";
        c.prepare(file);
        const std::string outcome = inChild([&]() -> std::string {
            loseRootRights();
            const TZyxFann net(file);
            return net.HasNetwork() ? "loaded" : net.LoadError();
        });
        EXPECT_TRUE(contains(outcome, "「" + file.string() + "」を読み込めません: "));
        EXPECT_TRUE(contains(outcome, c.reason));
    }
}

}  // namespace
