// Teaching the shipped network the first drawings of one person it never saw
// makes it read that person's other drawings better, while the other held-out
// writers read about as before: what learn mode is for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "Learner.h"
#include "LearningStudy.h"
#include "RealReport.h"
#include "WriterSplit.h"

namespace {

constexpr uint64_t kSeed = 2024;  // not one that training draws from
// tests/data/unipen-writer.tsv: all 154 digits of one held-out person.
constexpr int32_t kTaughtEach = 3;
// Measured when number_train.net was made: 109 of the 124 drawings left read
// right before, 116 after; the other writers 96.51 % before, 96.25 % after.
constexpr int32_t kGain = 5;
constexpr double kOthersLoss = 0.02;

TEST(ShippedNetworkTest, TeachingAPersonsFirstDigitsReadsTheirOtherDigitsBetter)
{
    const std::filesystem::path root = std::getenv("ZORVIK_SOURCE_DIR");
    const std::vector<TWriterDrawings> writers = drawWriters(readRealDigits(root / "tests/data/unipen-writer.tsv"), kSeed);
    ASSERT_EQ(writers.size(), 1u);
    TZyxFann net(root / "number_train.net");
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    TRehearsal rehearsal = readRehearsal(root / "number_train.rehearsal");
    ASSERT_FALSE(rehearsal.drawings.empty()) << rehearsal.fault;
    TLearner learner(net, std::move(rehearsal));
    learner.setTaught(firstOfEachDigit(writers[0], kTaughtEach));

    const std::vector<TDrawing> rest = restAfterFirst(writers[0], kTaughtEach);
    const int32_t plain = rightOf(net, rest), taught = rightOf(learner.network(), rest);
    EXPECT_GE(taught - plain, kGain) << plain << " of " << rest.size() << " before, " << taught << " after";

    // The other held-out writers, read with this person's list.
    std::vector<TRealDigit> others = readRealDigits(root / "tests/data/unipen-heldout.tsv");
    std::erase_if(others, [&](const TRealDigit& d) { return personOf(d.writer) == writers[0].writer; });
    const std::vector<TRealSample> samples = renderRealSamples(others, 1, false, kSeed);
    const double before = scoreReal(net, samples, others).confusion.accuracy();
    TZyxFann adapted = learner.network().Copy();
    const double after = scoreReal(adapted, samples, others).confusion.accuracy();
    EXPECT_GE(after, before - kOthersLoss) << before << " before, " << after << " after of " << others.size();
}

}  // namespace
