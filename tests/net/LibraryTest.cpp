// The wrapper as other C++ code uses it: moved and held in containers, asked
// through a const reference, built from a braced list, its failures caught
// by kind, its training progress kept off standard output.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Bitmap.h"
#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

const char* const kXorFile = "4 2 1\n0 0\n0\n0 1\n1\n1 0\n1\n1 1\n0\n";

TZyxFann made(std::initializer_list<uint32_t> sizes) { return TZyxFann(sizes, 1.0f); }

TEST(ZyxFannLibrary, BuiltFromABracedList)
{
    const TZyxFann net({32, 25, 20, 10}, 1.0f);
    EXPECT_EQ(net.GetLayerArray(), (std::vector<uint32_t>{32, 25, 20, 10}));
    EXPECT_EQ(refusalOf([] { TZyxFann({5}, 1.0f); }), "２レイヤー以上が必要です");
}

TEST(ZyxFannLibrary, MovesTakeTheNetworkAlong)
{
    TZyxFann first = made({3, 4, 2});
    first.SetLearningRate(0.25f);
    const std::vector<TFann_Connection> weights = first.GetConnectionArray();

    std::vector<TZyxFann> held;
    held.push_back(std::move(first));
    held.push_back(made({2, 1}));
    held.emplace_back(std::filesystem::path("/nonexistent/none.net"));
    EXPECT_FALSE(first.HasNetwork());  // NOLINT(bugprone-use-after-move): moved from, empty
    EXPECT_THROW(first.GetNumLayers(), ENoNetwork);
    EXPECT_EQ(held[0].LearningRate(), 0.25f);
    ASSERT_EQ(held[0].GetConnectionArray().size(), weights.size());
    EXPECT_EQ(held[0].GetConnectionArray()[5].weight, weights[5].weight);
    EXPECT_EQ(held[2].LoadFailure(), TLoadFailure::Missing);

    std::optional<TZyxFann> maybe;
    maybe = std::move(held[1]);
    EXPECT_EQ(maybe->GetNumLayers(), 2u);
    *maybe = std::move(held[2]);  // the 2-1 network is freed, the failed load's outcome taken
    EXPECT_FALSE(maybe->HasNetwork());
    EXPECT_EQ(maybe->LoadFailure(), TLoadFailure::Missing);
    EXPECT_TRUE(contains(maybe->LoadError(), "none.net"));
    EXPECT_EQ(held[2].LoadError(), "");
    held[0] = std::move(held[0]);
    EXPECT_EQ(held[0].GetNumLayers(), 3u);
}

TEST(ZyxFannLibrary, AConstWrapperAnswersRunsDrawsAndSaves)
{
    TTempDir dir;
    const TZyxFann net = made({2, 3, 1});
    EXPECT_EQ(net.GetNumLayers(), 3u);
    EXPECT_EQ(net.GetTotalConnections(), 13u);
    EXPECT_EQ(net.GetBiasArray(), (std::vector<uint32_t>{1, 1, 0}));
    EXPECT_EQ(net.GetTrainingAlgorithm(), 2u);
    EXPECT_EQ(net.GetMSE(), 0.0f);
    const float in[2] = {0.5f, 1.0f};
    float first = 0.0f, again = 0.0f;
    net.Run(in, {&first, 1});
    net.Run(in, {&again, 1});
    EXPECT_EQ(first, again);
    TBitmap bmp;
    net.CreateNeuronBmp(bmp);
    EXPECT_EQ(bmp.Width(), 400);
    net.SaveToFile(dir / "const.net");
    EXPECT_TRUE(TZyxFann(dir / "const.net").HasNetwork());
}

// The kind of each failure, told apart in code; the message is the one the
// user always read.
TEST(ZyxFannLibrary, FailuresAreCaughtByKind)
{
    TTempDir dir;
    TZyxFann net = made({2, 3, 1});
    writeFile(dir / "bad.data", "1 2 1\n0 x\n0\n");
    std::filesystem::create_directory(dir / "folder.data");

    const auto kind = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EFileUnreadable& e) {
            return "unreadable " + e.Code().message();
        } catch (const EFileMalformed&) {
            return "malformed";
        } catch (const EFileUnwritable& e) {
            return "unwritable " + e.Code().message();
        } catch (const ENoNetwork&) {
            return "no network";
        } catch (const EArrayMismatch&) {
            return "array";
        } catch (const ERangeError&) {
            return "range";
        } catch (const Exception& e) {
            return std::string("other: ") + e.what();
        }
        return "nothing";
    };
    const std::string missing = std::make_error_code(std::errc::no_such_file_or_directory).message();
    const float in[2] = {0.5f, 1.0f};
    float out[2] = {};
    EXPECT_EQ(kind([&] { net.TrainOnFile(dir / "absent.data", 1, 0.0f); }), "unreadable " + missing);
    EXPECT_EQ(kind([&] { net.TrainOnFile(dir / "folder.data", 1, 0.0f); }),
              "unreadable " + std::make_error_code(std::errc::is_a_directory).message());
    EXPECT_EQ(kind([&] { net.TrainOnFile(dir / "bad.data", 1, 0.0f); }), "malformed");
    EXPECT_EQ(kind([&] { net.SaveToFile(dir / "absent" / "a.net"); }), "unwritable " + missing);
    EXPECT_EQ(kind([&] { net.Run(in, out); }), "array");
    EXPECT_EQ(kind([&] { net.Run({}, {out, 1}); }), "range");
    EXPECT_EQ(kind([&] { TZyxFann(dir / "absent.net").GetNumLayers(); }), "no network");
    // Still one Exception to whoever catches only that, with the same words.
    EXPECT_TRUE(contains(refusalOf([&] { net.TrainOnFile(dir / "bad.data", 1, 0.0f); }),
                         "「" + (dir / "bad.data").string() + "」で学習できません: 2 行目: "));
}

TEST(ZyxFannLibrary, LoadFailureSaysWhyInCode)
{
    TTempDir dir;
    made({2, 1}).SaveToFile(dir / "good.net");
    writeFile(dir / "bad.net", "FANN_FLO_2.1\nnum_layers=x\n");
    std::filesystem::create_directory(dir / "folder.net");
    const struct {
        const char* name;
        TLoadFailure failure;
    } cases[] = {{"good.net", TLoadFailure::None},
                 {"absent.net", TLoadFailure::Missing},
                 {"folder.net", TLoadFailure::Unreadable},
                 {"bad.net", TLoadFailure::Malformed}};
    TZyxFann net = made({2, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.LoadFromFile(dir / c.name);
        EXPECT_EQ(net.LoadFailure(), c.failure);
        EXPECT_EQ(net.HasNetwork(), c.failure == TLoadFailure::None);
        EXPECT_EQ(net.LoadError().empty(), c.failure == TLoadFailure::None);
    }
}

// Standard output belongs to the caller's program: FANN's reports go to
// standard error, or to the caller's callback, which may stop the training.
TEST(ZyxFannLibrary, TrainingProgressNeverReachesStandardOutput)
{
    TTempDir dir;
    writeFile(dir / "xor.data", kXorFile);
    TZyxFann net = made({2, 4, 1});

    // An error below any the network can reach, so that training runs every
    // epoch: from some random weights XOR's error reaches 0 within a few hundred.
    constexpr float kUnreachable = -1.0f;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    net.TrainOnFile(dir / "xor.data", 2001, kUnreachable);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_TRUE(contains(err, "Max epochs     2001. Desired error: -1.0000000000.\nEpochs            1. Current error: "));
    EXPECT_TRUE(contains(err, "Epochs         2000. Current error: "));
    EXPECT_TRUE(contains(err, "Epochs         2001. Current error: "));

    std::vector<uint32_t> reported;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    net.TrainOnFile(dir / "xor.data", 5000, kUnreachable, [&](const TTrainingProgress& p) {
        reported.push_back(p.Epochs);
        EXPECT_EQ(p.MaxEpochs, 5000u);
        EXPECT_GE(p.MSE, 0.0f);
        return p.Epochs < 2000;  // stop at the report of epoch 2000
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reported, (std::vector<uint32_t>{1, 1000, 2000}));

    // An exception from the callback reaches the caller, not FANN.
    EXPECT_THROW(net.TrainOnFile(dir / "xor.data", 10, 0.0f, [](const TTrainingProgress&) -> bool {
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
}

}  // namespace
