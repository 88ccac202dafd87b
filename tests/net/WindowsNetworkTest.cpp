// A network that FANN on Windows saved (text mode, so CRLF line ends), made
// with the mingw-w64 FANN under wine by data/windows-network.c, loads here
// and gives the outputs FANN gave there, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>
#include <vector>

#include "NetTestSupport.h"
#include "ZyxFann.h"

#ifdef _WIN32
// Only the environment's calls: FANN's header declares GetTickCount its own way.
#include <windef.h>
#include <processenv.h>
#endif

namespace {

const std::filesystem::path kNetwork = "data/windows-crlf.net";

// One line of data/windows-crlf.outputs: two inputs and the output, as float bits.
struct TRecorded {
    std::vector<float> Inputs;
    uint32_t OutputBits;
};

std::vector<TRecorded> recordedOutputs()
{
    std::istringstream lines(readFile("data/windows-crlf.outputs"));
    std::vector<TRecorded> recorded;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        uint32_t in0, in1, out;
        words >> std::hex >> in0 >> in1 >> out;
        if (!words) throw std::runtime_error("unreadable line: " + line);
        recorded.push_back({{std::bit_cast<float>(in0), std::bit_cast<float>(in1)}, out});
    }
    return recorded;
}

void expectWindowsOutputs(TZyxFann& net)
{
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    for (const TRecorded& r : recordedOutputs()) {
        float output[1];
        net.Run(r.Inputs, output);
        EXPECT_EQ(std::bit_cast<uint32_t>(output[0]), r.OutputBits)
            << "inputs " << r.Inputs[0] << ", " << r.Inputs[1] << ": " << output[0] << " here";
    }
}

TEST(WindowsNetwork, CrlfFileLoadsWithTheOutputsFannGaveOnWindows)
{
    const std::string bytes = readFile(kNetwork);
    // The fixture is what it claims: every line ends in CRLF.
    std::size_t crlf = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++crlf;
    ASSERT_EQ(crlf, 36u);
    ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 36);
    ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 36);
    ASSERT_EQ(recordedOutputs().size(), 6u);

    TZyxFann net(kNetwork);
    expectWindowsOutputs(net);
}

TEST(WindowsNetwork, ReadsAsItsLfSelfAndSavesWithLf)
{
    TTempDir dir;
    std::string lf = readFile(kNetwork);
    std::erase(lf, '\r');
    writeFile(dir / "lf.net", lf);
    TZyxFann fromLf(dir / "lf.net");
    expectWindowsOutputs(fromLf);

    TZyxFann fromCrlf(kNetwork);
    fromCrlf.SaveToFile(dir / "crlf-saved.net");
    fromLf.SaveToFile(dir / "lf-saved.net");
    const std::string saved = readFile(dir / "crlf-saved.net");
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    EXPECT_EQ(saved, readFile(dir / "lf-saved.net"));
    TZyxFann reloaded(dir / "crlf-saved.net");
    expectWindowsOutputs(reloaded);
}

#ifdef _WIN32

// Windows has no memfd: FANN reads a temporary file by its short name, which
// must fit FANN's 128-byte messages. A temporary folder that cannot give such
// a name is refused with the reason, and FANN never sees the long one.
TEST(WindowsTemporaryFile, FolderTooDeepForFannIsRefusedWithTheReason)
{
    TTempDir dir;
    std::filesystem::path deep = dir.path();
    for (char c = 'a'; c < 'e'; ++c) deep /= std::string(40, c);
    std::filesystem::create_directories(deep);

    wchar_t previous[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TMP", previous, MAX_PATH);
    ASSERT_LT(length, DWORD{MAX_PATH});
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", deep.c_str()));
    TZyxFann net(kNetwork);
    SetEnvironmentVariableW(L"TMP", length > 0 ? previous : nullptr);

    EXPECT_FALSE(net.HasNetwork());
    EXPECT_TRUE(contains(net.LoadError(), "一時フォルダーの短い名前が長すぎる"));
    EXPECT_TRUE(std::filesystem::is_empty(deep));
    net.LoadFromFile(kNetwork);
    expectWindowsOutputs(net);
}

#endif

}  // namespace
