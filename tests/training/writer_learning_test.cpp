// Teaching the shipped network drawings of one person it never saw makes it
// read that person better, while the other held-out writers read about as
// before: what learn mode is for. The window reads the others far from the
// person's drawings with the file's network, so the adapted network is held
// to the others by itself as well: that is where a lesson pushed too far, or
// learned without rehearsal, shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "Learner.h"
#include "LearningStudy.h"
#include "RealDrawing.h"
#include "WriterSplit.h"

namespace {

constexpr uint64_t kSeed = 2024;  // not one that training draws from
// Each of the other writers' digits drawn at four sizes and places: 1,492
// drawings, so that a loss of a fraction of a point shows.
constexpr int32_t kOthersDrawn = 4;

// tests/data/unipen-writer.tsv: all 154 digits of one held-out person, and
// the other held-out writers of tests/data, read before and after.
class ShippedNetworkTest : public testing::Test {
protected:
    const std::filesystem::path root = std::getenv("ZORVIK_SOURCE_DIR");
    std::vector<TWriterDrawings> writers = drawWriters(readRealDigits(root / "tests/data/unipen-writer.tsv"), kSeed);
    TZyxFann net{root / "number_train.net"};
    TRehearsal rehearsal = readRehearsal(root / "number_train.rehearsal");
    std::vector<TDrawing> others;

    void SetUp() override
    {
        ASSERT_EQ(writers.size(), 1u);
        ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
        ASSERT_FALSE(rehearsal.drawings.empty()) << rehearsal.fault;
        std::vector<TRealDigit> digits = readRealDigits(root / "tests/data/unipen-heldout.tsv");
        std::erase_if(digits, [&](const TRealDigit& d) { return personOf(d.writer) == writers[0].writer; });
        for (const TRealSample& s : renderRealSamples(digits, kOthersDrawn, false, kSeed)) others.push_back(s.drawing);
    }

    // The share of the other writers' drawings read right, by the window's
    // reader or by a network alone.
    double othersRight(const TReader& reader) const { return double(rightOf(reader, others)) / double(others.size()); }
};

TEST_F(ShippedNetworkTest, TeachingAPersonsFirstDigitsReadsTheirOtherDigitsBetter)
{
    // Measured: 117 of the 124 drawings left read right before, 121 after
    // (117 with the adapted network read nowhere). The bound leaves two for
    // floating-point differences between machines.
    constexpr int32_t kTaughtEach = 3, kGain = 2;
    // Measured: the others 96.65 % before, 96.78 % as the window reads after
    // (two more of 1,492 read right); by the adapted network alone 96.11 %,
    // eight fewer (fifteen with the lesson kept whole, twelve with no
    // rehearsal). The bounds leave two or more for floating-point differences.
    constexpr double kOthersLoss = 0.0025, kAloneLoss = 0.007;
    TLearner learner(net, std::move(rehearsal));
    learner.setTaught(firstOfEachDigit(writers[0], kTaughtEach));

    const std::vector<TDrawing> rest = restAfterFirst(writers[0], kTaughtEach);
    const int32_t plain = rightOf(net, rest), taught = rightOf(learner.reader(), rest);
    EXPECT_GE(taught - plain, kGain) << plain << " of " << rest.size() << " before, " << taught << " after";

    const double before = othersRight(net), after = othersRight(learner.reader()), alone = othersRight(learner.network());
    EXPECT_GE(after, before - kOthersLoss) << before << " before, " << after << " after of " << others.size();
    EXPECT_GE(alone, before - kAloneLoss) << before << " before, " << alone << " by the adapted network alone";
}

// A user who corrects the window teaches it only what it reads wrong: the
// drawings furthest from what it knows, and so the likeliest to push other
// writers' digits about.
TEST_F(ShippedNetworkTest, CorrectingAPersonsMisreadDigitsKeepsReadingTheOthers)
{
    // Measured: 10 of the person's 154 drawings misread, all 10 read right
    // once taught; the others 96.65 % before, 96.58 % as the window reads
    // after (one fewer of 1,492; four with no rehearsal); by the adapted
    // network alone 96.25 %, six fewer (fourteen with the lesson kept whole,
    // nine with no rehearsal). The bounds leave two for floating-point
    // differences between machines.
    constexpr int32_t kUnfixed = 2;
    constexpr double kOthersLoss = 0.0025, kAloneLoss = 0.0055;
    std::vector<TDrawing> misread;
    for (const TDrawing& d : writers[0].drawings)
        if (readDigit(net, d) != d.digit) misread.push_back(d);
    ASSERT_GT(misread.size(), std::size_t(kUnfixed)) << "too few misread to teach";
    TLearner learner(net, std::move(rehearsal));
    learner.setTaught(misread);
    const int32_t fixed = rightOf(learner.reader(), misread);
    const double before = othersRight(net), after = othersRight(learner.reader()), alone = othersRight(learner.network());
    EXPECT_GE(fixed + kUnfixed, int32_t(misread.size())) << fixed << " of " << misread.size() << " read right once taught";
    EXPECT_GE(after, before - kOthersLoss) << before << " before, " << after << " after of " << others.size();
    EXPECT_GE(alone, before - kAloneLoss) << before << " before, " << alone << " by the adapted network alone";
}

}  // namespace
