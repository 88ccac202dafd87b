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
    const TBuildTree build{dir / "build" / "bin", dir / "src"};
    fs::create_directories(build.bin);
    const std::vector<fs::path> installed = networkPlaces(dir / "opt" / "zorvik" / "bin", build);
    EXPECT_EQ(installed, (std::vector<fs::path>{dir / "work" / kNetworkFile, dir / "opt/zorvik/share/zorvik" / kNetworkFile}));

    // Run from the build tree, the sources come last; a path that only names the same folder counts.
    const std::vector<fs::path> inBuild = networkPlaces(dir / "build" / "bin" / ".", build);
    ASSERT_EQ(inBuild.size(), 3u);
    EXPECT_EQ(inBuild[1], dir / "build/share/zorvik" / kNetworkFile);
    EXPECT_EQ(inBuild[2], dir / "src" / kNetworkFile);

    // Started in the sources, as run.sh starts the window, each place comes once.
    fs::create_directories(dir / "src");
    fs::current_path(dir / "src");
    EXPECT_EQ(networkPlaces(build.bin, build),
              (std::vector<fs::path>{dir / "src" / kNetworkFile, dir / "build/share/zorvik" / kNetworkFile}));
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
    EXPECT_EQ(loadFirstNetwork(net, places, recognitionNetworkFault), "");
    EXPECT_EQ(net.GetLayerArray(), (std::vector<uint32_t>{32, 12}));

    // Without a check any network is taken.
    EXPECT_EQ(loadFirstNetwork(net, std::span(places).subspan(1)), "");
    EXPECT_EQ(net.GetLayerArray(), (std::vector<uint32_t>{16, 10}));
}

TEST_F(NetworkLookup, NoneFitNamesEachPlaceAndHoldsNoNetwork)
{
    const std::vector<fs::path> places{dir / "missing.net", dir / "small.net"};
    saveNetwork(places[1], {16, 10});
    const uint32_t layers[] = {32, 25, 20, 10};
    TZyxFann net(layers, 1.0f);
    const std::string message = loadFirstNetwork(net, places, recognitionNetworkFault);
    EXPECT_FALSE(net.HasNetwork());
    EXPECT_TRUE(message.starts_with("使えるネットワークが見つかりません。")) << message;
    const std::size_t first = message.find(places[0].string()), second = message.find(places[1].string());
    ASSERT_NE(first, std::string::npos) << message;
    ASSERT_NE(second, std::string::npos) << message;
    EXPECT_LT(first, second);
    EXPECT_NE(message.find("入力 16 個・出力 10 個"), std::string::npos) << message;
}

}  // namespace
