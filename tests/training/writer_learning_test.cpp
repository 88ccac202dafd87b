// Teaching the shipped network drawings of one person it never saw makes it
// read that person better, while the other held-out writers read about as
// before: what learn mode is for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "Learner.h"
#include "LearningStudy.h"
#include "RealDrawing.h"
#include "WriterSplit.h"

namespace {

constexpr uint64_t kSeed = 2024;  // not one that training draws from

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
        for (const TRealSample& s : renderRealSamples(digits, 1, false, kSeed)) others.push_back(s.drawing);
    }

    // The share of the other writers' drawings read right, as the window reads with `taught` recalled.
    double othersRight(const TZyxFann& reader, std::span<const TDrawing> taught = {}) const
    {
        return double(rightOf(reader, others, taught)) / double(others.size());
    }
};

TEST_F(ShippedNetworkTest, TeachingAPersonsFirstDigitsReadsTheirOtherDigitsBetter)
{
    // Measured: 107 of the 124 drawings left read right before, 117 after.
    // The bound leaves three for floating-point differences between machines.
    constexpr int32_t kTaughtEach = 3, kGain = 7;
    // Measured: the others 96.25 % before and after, none of 373 lost. The
    // bound lets one go, for floating-point differences between machines.
    constexpr double kOthersLoss = 0.004;
    TLearner learner(net, std::move(rehearsal));
    learner.setTaught(firstOfEachDigit(writers[0], kTaughtEach));

    const std::vector<TDrawing> rest = restAfterFirst(writers[0], kTaughtEach);
    const int32_t plain = rightOf(net, rest), taught = rightOf(learner.network(), rest, learner.taught());
    EXPECT_GE(taught - plain, kGain) << plain << " of " << rest.size() << " before, " << taught << " after";

    const double before = othersRight(net), after = othersRight(learner.network(), learner.taught());
    EXPECT_GE(after, before - kOthersLoss) << before << " before, " << after << " after of " << others.size();
}

// A user who corrects the window teaches it only what it reads wrong: the
// drawings furthest from what it knows, and so the likeliest to push other
// writers' digits about.
TEST_F(ShippedNetworkTest, CorrectingAPersonsMisreadDigitsKeepsReadingTheOthers)
{
    // Measured: 19 of the person's 154 drawings misread, all 19 read right
    // once taught; the others 96.25 % before, 96.51 % after, one more of 373
    // read right. The bound lets one go, for floating-point differences
    // between machines; taught in their given order, unshuffled, three go,
    // with the lesson kept whole three, and with no rehearsal seven.
    constexpr int32_t kUnfixed = 2;
    constexpr double kOthersLoss = 0.004;
    std::vector<TDrawing> misread;
    for (const TDrawing& d : writers[0].drawings)
        if (readDigit(net, d) != d.digit) misread.push_back(d);
    ASSERT_GT(misread.size(), std::size_t(kUnfixed)) << "too few misread to teach";
    TLearner learner(net, std::move(rehearsal));
    learner.setTaught(misread);
    const int32_t fixed = rightOf(learner.network(), misread, learner.taught());
    const double before = othersRight(net), after = othersRight(learner.network(), learner.taught());
    EXPECT_GE(fixed + kUnfixed, int32_t(misread.size())) << fixed << " of " << misread.size() << " read right once taught";
    EXPECT_GE(after, before - kOthersLoss) << before << " before, " << after << " after of " << others.size();
}

}  // namespace
