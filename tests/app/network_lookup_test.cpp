// Where the network is found: the places in their order, for an installed
// program and one in its build tree, and the first that loads and fits wins.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "NetworkLookup.h"
#include "Recognition.h"
#include "ZyxFann.h"

namespace {

namespace fs = std::filesystem;

class NetworkLookup : public testing::Test {
protected:
    TTempDir dir;
    fs::path startDir = fs::current_path();

    void SetUp() override
    {
        fs::create_directories(dir / "work");
        fs::current_path(dir / "work");
    }
    void TearDown() override { fs::current_path(startDir); }

    void saveNetwork(const fs::path& file, std::initializer_list<uint32_t> layers)
    {
        fs::create_directories(file.parent_path());
        const std::vector<uint32_t> sizes(layers);
        TZyxFann(sizes, 1.0f).SaveToFile(file);
    }
};

TEST_F(NetworkLookup, WorkingFolderThenTheDataFolderBesideTheProgram)
{
    const std::vector<fs::path> installed = networkPlaces(dir / "opt" / "zorvik" / "bin");
    EXPECT_EQ(installed, (std::vector<fs::path>{dir / "work" / kNetworkFile, dir / "opt/zorvik/share/zorvik" / kNetworkFile}));

    // Started in the data folder, as the desktop entry may start it, each place comes once.
    fs::create_directories(dir / "opt/zorvik/share/zorvik");
    fs::current_path(dir / "opt/zorvik/share/zorvik");
    EXPECT_EQ(networkPlaces(dir / "opt" / "zorvik" / "bin" / "."),
              (std::vector<fs::path>{dir / "opt/zorvik/share/zorvik" / kNetworkFile}));
}

TEST_F(NetworkLookup, TakesTheFirstThatLoadsAndFits)
{
    const std::vector<fs::path> places{dir / "a.net", dir / "b.net", dir / "c.net", dir / "d.net"};
    writeFile(places[0], "not a network\n");
    saveNetwork(places[1], {16, 10});
    saveNetwork(places[2], {32, 12});
    saveNetwork(places[3], {32, 10});
    const uint32_t layers[] = {32, 25, 20, 10};
    TZyxFann net(layers, 1.0f);
    EXPECT_EQ(loadFirstNetwork(net, places, recognitionNetworkFault).taken, places[2]);
    EXPECT_EQ(net.GetLayerArray(), (std::vector<uint32_t>{32, 12}));

    // Without a check any network is taken; the first place served, so nothing is said.
    const TNetworkChoice first = loadFirstNetwork(net, std::span(places).subspan(1));
    EXPECT_EQ(first.taken, places[1]);
    EXPECT_EQ(first.notice, "");
    EXPECT_EQ(net.GetLayerArray(), (std::vector<uint32_t>{16, 10}));
}

// A file that was there but could not serve is named with why, under the
// place taken; a place with no file is the usual case and goes unmentioned.
TEST_F(NetworkLookup, NamesTheFilesPassedOverAndTheOneInUse)
{
    const std::vector<fs::path> places{dir / "missing.net", dir / "broken.net", dir / "small.net", dir / "good.net"};
    writeFile(places[1], "not a network\n");
    saveNetwork(places[2], {16, 10});
    saveNetwork(places[3], {32, 10});
    const uint32_t layers[] = {32, 25, 20, 10};
    TZyxFann net(layers, 1.0f);
    const TNetworkChoice choice = loadFirstNetwork(net, places, recognitionNetworkFault);
    EXPECT_EQ(choice.taken, places[3]);
    EXPECT_TRUE(net.HasNetwork());
    const std::string& notice = choice.notice;
    EXPECT_TRUE(notice.starts_with("「" + places[3].string() + "」のネットワークを使います。")) << notice;
    EXPECT_EQ(notice.find(places[0].string()), std::string::npos) << notice;
    const std::size_t broken = notice.find("「" + places[1].string() + "」を読み込めません: ");
    const std::size_t small = notice.find("「" + places[2].string() + "」は使えません: 入力 16 個・出力 10 個");
    ASSERT_NE(broken, std::string::npos) << notice;
    ASSERT_NE(small, std::string::npos) << notice;
    EXPECT_LT(broken, small);
    EXPECT_TRUE(notice.ends_with("\n"));

    // Only missing files before the one taken: nothing to say.
    EXPECT_EQ(loadFirstNetwork(net, std::vector<fs::path>{places[0], places[3]}, recognitionNetworkFault).notice, "");
}

TEST_F(NetworkLookup, NoneFitNamesEachPlaceAndHoldsNoNetwork)
{
    const std::vector<fs::path> places{dir / "missing.net", dir / "small.net"};
    saveNetwork(places[1], {16, 10});
    const uint32_t layers[] = {32, 25, 20, 10};
    TZyxFann net(layers, 1.0f);
    const TNetworkChoice choice = loadFirstNetwork(net, places, recognitionNetworkFault);
    const std::string& message = choice.notice;
    EXPECT_FALSE(net.HasNetwork());
    EXPECT_TRUE(choice.taken.empty());
    EXPECT_TRUE(message.starts_with("使えるネットワークが見つかりません。")) << message;
    const std::size_t first = message.find(places[0].string()), second = message.find(places[1].string());
    ASSERT_NE(first, std::string::npos) << message;
    ASSERT_NE(second, std::string::npos) << message;
    EXPECT_LT(first, second);
    EXPECT_NE(message.find("入力 16 個・出力 10 個"), std::string::npos) << message;
}

}  // namespace
