// Teaching the shipped network: the same list adapts to the same network
// every time, forgetting gives the file's network back, only the network's
// own connections change, the adapted network reads near the taught drawings
// and the file's far from them, a digit is lifted by its nearest taught
// drawing, and a damaged taught file is kept, not lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

#include "Learner.h"
#include "NetTestSupport.h"
#include "Reader.h"
#include "TaughtFile.h"
#include "TaughtRecall.h"

namespace {

std::filesystem::path shippedNetwork() { return std::filesystem::path(std::getenv("ZORVIK_SOURCE_DIR")) / "number_train.net"; }

// Glyph-like inputs: whole numbers of 4080ths, different for each seed.
TDrawing drawing(int32_t digit, uint32_t seed)
{
    TDrawing d{digit, {}};
    for (std::size_t i = 0; i < kInputCount; ++i) {
        seed = seed * 1664525u + 1013904223u;
        d.inputs[i] = static_cast<float>(static_cast<double>(seed % (kInputScale + 1)) / kInputScale);
    }
    return d;
}

std::vector<TDrawing> drawings(int32_t count, uint32_t seed)
{
    std::vector<TDrawing> list;
    for (int32_t i = 0; i < count; ++i) list.push_back(drawing(i % 10, seed + uint32_t(i)));
    return list;
}

// The outputs for many inputs, as bits: equal only when the networks read alike.
std::vector<uint32_t> outputBits(const TZyxFann& net)
{
    std::vector<uint32_t> bits;
    for (const TDrawing& d : drawings(50, 777)) {
        TOutputs out{};
        net.Run(d.inputs, out);
        for (const float v : out) {
            uint32_t b;
            std::memcpy(&b, &v, sizeof b);
            bits.push_back(b);
        }
    }
    return bits;
}

// The drawings, each labelled a digit that `net` does not read it as.
std::vector<TDrawing> misread(const TZyxFann& net, std::vector<TDrawing> list)
{
    for (TDrawing& d : list) d.digit = (readDigit(net, d) + 5) % 10;
    return list;
}

class LearnerTest : public testing::Test {
protected:
    TZyxFann loaded{shippedNetwork()};
    void SetUp() override { ASSERT_TRUE(loaded.HasNetwork()) << loaded.LoadError(); }
};

TEST_F(LearnerTest, TheSameListAdaptsToTheSameNetworkAndForgettingRestoresTheFile)
{
    const std::vector<uint32_t> plain = outputBits(loaded);
    TLearner first(loaded, {drawings(30, 1), {}}), second(loaded, {drawings(30, 1), {}});
    EXPECT_EQ(outputBits(first.network()), plain);  // nothing taught yet
    first.setTaught(drawings(12, 100));
    for (const TDrawing& d : drawings(12, 100)) second.teach(d);
    EXPECT_NE(outputBits(first.network()), plain);
    EXPECT_EQ(outputBits(first.network()), outputBits(second.network()));
    first.forget();
    EXPECT_TRUE(first.taught().empty());
    EXPECT_EQ(outputBits(first.network()), plain);
    EXPECT_EQ(outputBits(loaded), plain);  // the file's network itself never trains
}

TEST_F(LearnerTest, RehearsalAndOrderOfTheListChangeTheResult)
{
    const std::vector<TDrawing> taught = drawings(8, 5);
    TLearner with(loaded, {drawings(30, 1), {}}), without(loaded, {}), reversed(loaded, {drawings(30, 1), {}});
    with.setTaught(taught);
    without.setTaught(taught);
    reversed.setTaught({taught.rbegin(), taught.rend()});
    EXPECT_NE(outputBits(with.network()), outputBits(without.network()));
    EXPECT_NE(outputBits(with.network()), outputBits(reversed.network()));
}

// What already reads right is not pressed further into the network: one
// more pass, and no other.
TEST_F(LearnerTest, AdaptingStopsAPassAfterTheTaughtDrawingsReadRight)
{
    std::vector<TDrawing> taught = drawings(6, 50);
    for (TDrawing& d : taught) d.digit = readDigit(loaded, d);  // as read, so that they soon read right again
    const std::vector<TDrawing> rehearsal = drawings(30, 1);
    const auto after = [&](int32_t passes) {
        return adaptNetwork(loaded, taught, rehearsal, {.passes = passes, .extraPasses = -1});
    };
    const auto readsAll = [&](const TZyxFann& net) {
        return std::ranges::all_of(taught, [&](const TDrawing& d) { return readDigit(net, d) == d.digit; });
    };
    int32_t right = 1;  // the first pass after which every taught drawing reads right
    while (right < 18 && !readsAll(after(right))) ++right;
    ASSERT_LT(right, 18) << "the taught drawings never read right";
    const std::vector<uint32_t> stopped = outputBits(adaptNetwork(loaded, taught, rehearsal));
    EXPECT_EQ(stopped, outputBits(after(right + 1)));
    EXPECT_NE(stopped, outputBits(after(right + 2)));
}

// The step cap keeps a long list's correction quick: it only ever takes
// whole passes, as many as fit, and at least one.
TEST_F(LearnerTest, TheStepCapEndsAdaptingAfterThePassesThatFit)
{
    const std::vector<TDrawing> rehearsal = drawings(30, 1);
    // Each taught drawing is trained, then its noisy copies, then its rehearsal drawings.
    const int32_t each = 1 + TAdaptation{}.noisyCopies + TAdaptation{}.rehearsalPerTaught, full = int32_t(kMaxTaught);
    struct Case {
        const char* name;
        int32_t taught;
        int32_t steps;
        int32_t passes;  // whole passes of taught × each steps within `steps`, at most 20
    };
    const Case cases[] = {
        {"a full list, a step short of three passes", full, 3 * full * each - 1, 2},
        {"a cap below one pass", full, 100, 1},
        {"a short list, room for more than 20 passes", 4, 30 * 4 * each, 20},
        {"a cap of exactly 20 passes", 4, 20 * 4 * each, 20},
        {"a cap a step short of 20 passes", 4, 20 * 4 * each - 1, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TDrawing> taught = drawings(c.taught, 100);
        // To the last pass, so that the number of passes alone ends it.
        const TAdaptation capped{.steps = c.steps, .extraPasses = -1};
        const TAdaptation byPasses{.passes = c.passes, .steps = std::numeric_limits<int32_t>::max(), .extraPasses = -1};
        ASSERT_LE(c.passes, capped.passes);
        EXPECT_EQ(outputBits(adaptNetwork(loaded, taught, rehearsal, capped)),
                  outputBits(adaptNetwork(loaded, taught, rehearsal, byPasses)));
    }
}

// Rehearsal holds the network to its own scores where the lesson moves it:
// a rehearsal drawing's digit is not taught, and only the drawings nearest
// the taught ones are rehearsed.
TEST_F(LearnerTest, RehearsalKeepsTheFilesOwnReadingNearTheTaughtDrawings)
{
    // Inputs within `spread` of `centre`, different for each seed.
    const auto around = [](float centre, float spread, int32_t count, uint32_t seed) {
        std::vector<TDrawing> list = drawings(count, seed);
        for (TDrawing& d : list)
            for (float& x : d.inputs) x = centre + spread * (2.0f * x - 1.0f);
        return list;
    };
    const std::vector<TDrawing> taught = around(0.5f, 0.1f, 4, 60);
    // Rehearsed many times over.
    const std::vector<TDrawing> near = misread(loaded, around(0.5f, 0.1f, 20, 200));
    std::vector<TDrawing> farAndNear = around(0.0f, 0.0f, 10, 1);
    const std::vector<TDrawing> far = around(1.0f, 0.0f, 10, 2);
    farAndNear.insert(farAndNear.end(), far.begin(), far.end());
    farAndNear.insert(farAndNear.end(), near.begin(), near.end());
    const TAdaptation how{.nearestRehearsal = int32_t(near.size()), .extraPasses = -1};

    const TZyxFann adapted = adaptNetwork(loaded, taught, near, how);
    for (const TDrawing& d : near) EXPECT_EQ(readDigit(adapted, d), readDigit(loaded, d));
    EXPECT_EQ(outputBits(adaptNetwork(loaded, taught, farAndNear, how)), outputBits(adapted));
}

// Noisy copies carry a lesson past the drawing taught to drawings near it,
// such as the person's next one of that digit.
TEST_F(LearnerTest, NoisyCopiesCarryALessonToDrawingsNearTheTaughtOnes)
{
    const std::vector<TDrawing> taught = misread(loaded, drawings(6, 323));
    // 100 drawings around each, every input moved by up to an eighth.
    std::vector<TDrawing> near;
    const std::vector<TDrawing> moves = drawings(int32_t(taught.size()) * 100, 9000);
    for (std::size_t n = 0; n < moves.size(); ++n) {
        TDrawing d = taught[n % taught.size()];
        for (std::size_t i = 0; i < kInputCount; ++i)
            d.inputs[i] = std::clamp(d.inputs[i] + 0.25f * (moves[n].inputs[i] - 0.5f), 0.0f, 1.0f);
        near.push_back(d);
    }
    const auto readRight = [&](const TAdaptation& how) {
        const TZyxFann adapted = adaptNetwork(loaded, taught, drawings(200, 1), how);
        return std::ranges::count_if(near, [&](const TDrawing& d) { return readDigit(adapted, d) == d.digit; });
    };
    // The lesson kept whole, so that only the copies differ.
    const auto without = readRight({.noisyCopies = 0, .leastLessonTenths = 10}), with = readRight({.leastLessonTenths = 10});
    EXPECT_GE(with, without + std::ptrdiff_t(near.size()) / 4) << without << " without copies, " << with << " with, of " << near.size();
}

// A lesson is taken back toward the file's network as far as the taught
// drawings still read right: the others' digits then move less.
TEST_F(LearnerTest, ALessonIsTakenBackAsFarAsTheTaughtDrawingsStillReadRight)
{
    const std::vector<TDrawing> taught = misread(loaded, drawings(6, 323));
    const std::vector<TDrawing> others = drawings(2000, 40000);
    const auto adapted = [&](int32_t leastTenths) {
        return adaptNetwork(loaded, taught, drawings(200, 1), {.leastLessonTenths = leastTenths});
    };
    const auto moved = [&](const TZyxFann& net) {
        return std::ranges::count_if(others, [&](const TDrawing& d) { return readDigit(net, d) != readDigit(loaded, d); });
    };
    const TZyxFann whole = adapted(10), takenBack = adapted(7);
    for (const TDrawing& d : taught) {
        ASSERT_EQ(readDigit(whole, d), d.digit);
        EXPECT_EQ(readDigit(takenBack, d), d.digit);
    }
    const auto movedBack = moved(takenBack), movedWhole = moved(whole);
    EXPECT_LT(movedBack, movedWhole * 9 / 10) << movedBack << " of " << others.size() << " read otherwise, " << movedWhole
                                               << " with the lesson whole";
}

TEST_F(LearnerTest, OnlyTheNewestDrawingsAreKept)
{
    TLearner learner(loaded, {});
    std::vector<TDrawing> many = drawings(int32_t(kMaxTaught) + 5, 9);
    learner.setTaught(many);
    ASSERT_EQ(learner.taught().size(), kMaxTaught);
    EXPECT_EQ(learner.taught().front(), many[5]);
    learner.teach(drawing(4, 1234));
    EXPECT_EQ(learner.taught().size(), kMaxTaught);
    EXPECT_EQ(learner.taught().front(), many[6]);
    EXPECT_EQ(learner.taught().back(), drawing(4, 1234));
}

// Each digit is lifted by its own nearest taught drawing, by how near it lies,
// and a drawing at the radius or beyond changes nothing, bit for bit.
TEST(TaughtRecallTest, EachDigitIsLiftedByItsNearestTaughtDrawing)
{
    const TInputs read{};
    const auto at = [&](int32_t digit, float distance) {
        TDrawing d{digit, read};
        d.inputs[std::size_t(digit)] = distance;  // one input moved: the distance is exact
        return d;
    };
    const std::vector<TDrawing> taught = {at(7, 0.0f), at(3, 0.75f * kRecallRadius), at(3, kRecallRadius / 2),
                                          at(5, kRecallRadius), at(8, 2 * kRecallRadius)};
    TOutputs scores;
    scores.fill(0.2f);
    recallTaught(nearestTaught(taught, read), scores);
    EXPECT_FLOAT_EQ(scores[7], 0.2f + kRecallLift * 0.8f);      // the very drawing
    EXPECT_FLOAT_EQ(scores[3], 0.2f + kRecallLift / 2 * 0.8f);  // the nearer of the two 3s
    for (const std::size_t unlifted : {0, 1, 2, 4, 5, 6, 8, 9}) EXPECT_EQ(scores[unlifted], 0.2f) << unlifted;

    TOutputs untouched = {0.9f, 0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN()};
    recallTaught(nearestTaught({}, read), untouched);
    EXPECT_EQ(untouched[0], 0.9f);
    EXPECT_EQ(untouched[2], 1.0f);
    EXPECT_TRUE(std::isnan(untouched[3]));
}

// A drawing near a taught one reads with the adapted network alone, one far
// from all of them with the file's alone, bit for bit, and one between with
// scores between the two networks'.
TEST(ReaderTest, TheAdaptedNetworkReadsNearTheTaughtDrawingsAndTheFilesFarFromThem)
{
    const TZyxFann loaded{shippedNetwork()}, adapted(std::vector<uint32_t>{32, 6, 10}, 1.0f);
    ASSERT_TRUE(loaded.HasNetwork()) << loaded.LoadError();
    const TDrawing read = drawing(3, 99);
    const auto scores = [&](const TReader& reader) {
        TOutputs out{};
        reader.read(read.inputs, out);
        return out;
    };
    const TOutputs own = scores(loaded), other = scores(adapted);
    ASSERT_NE(own, other);
    // One taught drawing, one input moved from the one read: the distance is exact.
    const auto taughtAt = [&](float distance) {
        TDrawing t = read;
        t.inputs[0] += distance;
        return std::vector<TDrawing>{t};
    };
    EXPECT_EQ(scores({loaded, adapted, {}}), own) << "nothing taught";
    EXPECT_EQ(scores({loaded, adapted, taughtAt(kAdaptedNear)}), other);
    EXPECT_EQ(scores({loaded, adapted, taughtAt(kAdaptedFar)}), own);
    const TOutputs between = scores({loaded, adapted, taughtAt((kAdaptedNear + kAdaptedFar) / 2)});
    for (std::size_t i = 0; i < kOutputCount; ++i) {
        EXPECT_GE(between[i], std::min(own[i], other[i])) << i;
        EXPECT_LE(between[i], std::max(own[i], other[i])) << i;
        if (own[i] != other[i]) {
            EXPECT_NE(between[i], own[i]) << i;
            EXPECT_NE(between[i], other[i]) << i;
        }
    }
    EXPECT_EQ(adaptedShare(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(adaptedShare((kAdaptedNear + kAdaptedFar) / 2), 0.5f);
    EXPECT_EQ(adaptedShare(2 * kAdaptedFar), 0.0f);
}

// One drawing, one lesson: the same inputs again as the same digit change
// nothing; as another digit, the old lesson goes and the new one is the newest.
TEST(Lessons, OneDrawingIsOneLesson)
{
    const std::vector<TDrawing> list = drawings(3, 40);
    TDrawing relabelled = list[0];
    relabelled.digit = 9;
    struct Case {
        const char* name;
        TDrawing drawing;
        std::size_t maxTaught;
        TLesson lesson;
        std::vector<TDrawing> after;
    };
    const Case cases[] = {
        {"new", drawing(5, 77), kMaxTaught, TLesson::Added, {list[0], list[1], list[2], drawing(5, 77)}},
        {"new, list full", drawing(5, 77), 3, TLesson::Added, {list[1], list[2], drawing(5, 77)}},
        {"known", list[1], kMaxTaught, TLesson::Known, list},
        {"another digit", relabelled, kMaxTaught, TLesson::Relabelled, {list[1], list[2], relabelled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TDrawing> taught = list;
        EXPECT_EQ(addLesson(taught, c.drawing, c.maxTaught), c.lesson);
        EXPECT_EQ(taught, c.after);
    }
}

TEST_F(LearnerTest, TheMemoLineCountsTheDrawingsAndNamesAMissingRehearsal)
{
    TLearner learner(loaded, {{}, "復習用の絵がないため、"});
    learner.teach(drawing(7, 3));
    EXPECT_EQ(learner.taughtLine("7"), "「7」と覚えました（教えた絵 1 枚）。復習用の絵がないため、ほかの人の字を読み違えやすくなることがあります。");
    TLearner rehearsed(loaded, {drawings(3, 1), {}});
    rehearsed.setTaught(drawings(int32_t(kMaxTaught), 2));
    EXPECT_EQ(rehearsed.taughtLine("3"), "「3」と覚えました（教えた絵 " + std::to_string(kMaxTaught) + " 枚、上限のため古いものから忘れます）。");
}

// The shipped network is saved without the zero weights between its halves:
// training must not grow connections it does not have.
TEST_F(LearnerTest, AdaptingTrainsOnlyTheConnectionsTheNetworkHas)
{
    const TZyxFann adapted = adaptNetwork(loaded, drawings(10, 4), drawings(20, 8));
    const std::vector<TFann_Connection> before = loaded.GetConnectionArray(), after = adapted.GetConnectionArray();
    ASSERT_EQ(after.size(), before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].from_neuron, before[i].from_neuron);
        ASSERT_EQ(after[i].to_neuron, before[i].to_neuron);
        changed += after[i].weight != before[i].weight;
    }
    EXPECT_GT(changed, before.size() / 10);
}

TEST(TaughtFileTest, AMissingFileIsNothingTaughtAndASavedOneReadsBack)
{
    TTempDir dir;
    const std::filesystem::path file = dir / "new" / "zorvik" / "taught.tsv";
    TTaughtFile store(file);
    const TTaughtLoad none = store.load();
    EXPECT_TRUE(none.drawings.empty());
    EXPECT_TRUE(none.notice.empty());
    store.update([](std::vector<TDrawing>& list) { list = drawings(3, 1); });
    EXPECT_EQ(store.load().drawings, drawings(3, 1));
    // Forgetting keeps an empty list, which another program's next change starts from.
    store.update([](std::vector<TDrawing>& list) { list.clear(); });
    EXPECT_TRUE(store.load().drawings.empty());
    EXPECT_EQ(readFile(file), std::string(kTaughtHeader) + "\n");
}

TEST(TaughtFileTest, ADamagedFileIsSetAsideUnderANewNameAndNamed)
{
    TTempDir dir;
    const std::filesystem::path file = dir / "taught.tsv";
    writeFile(dir / "taught-damaged.tsv", "an earlier damaged file\n");
    const std::string damaged = std::string(kTaughtHeader) + "\n7\t1\t2\n";
    writeFile(file, damaged);
    const TTaughtLoad load = TTaughtFile(file).load();
    EXPECT_TRUE(load.drawings.empty());
    EXPECT_TRUE(load.writable);
    EXPECT_TRUE(contains(load.notice, "「" + file.string() + "」は壊れています: 2 行目: 入力が足りません"));
    EXPECT_TRUE(contains(load.notice, "「" + (dir / "taught-damaged-2.tsv").string() + "」として残し"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(readFile(dir / "taught-damaged-2.tsv"), damaged);
    EXPECT_EQ(readFile(dir / "taught-damaged.tsv"), "an earlier damaged file\n");
}

}  // namespace
