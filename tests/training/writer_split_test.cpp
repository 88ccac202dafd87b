// Which real pen strokes training may see: people, not ids, are kept out,
// a fifth of them; a held-out digit that repeats one seen (or one measured
// already) is dropped; on the real table no person and no digit is on both
// sides of either table; and the people kept out are the ones named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "WriterSplit.h"

namespace {

TEST(WriterSplitTest, IbmRoundsOfOnePersonAreOnePerson)
{
    const struct {
        const char* writer;
        const char* person;
    } cases[] = {
        {"ibm/r00-07", "ibm/07"}, {"ibm/r02-07", "ibm/07"}, {"ibm/r04-14", "ibm/14"},
        {"ibm/r1-3", "ibm/3"},    {"ibm/r00-07b", "ibm/r00-07b"}, {"ibm/07", "ibm/07"},
        {"ibm/x", "ibm/x"},       {"syn/r00-07", "syn/r00-07"},   {"val/val01", "val/val01"},
    };
    for (const auto& c : cases) EXPECT_EQ(personOf(c.writer), c.person) << c.writer;
    for (int32_t person = 0; person < 40; ++person) {
        const std::string id = (person < 10 ? "0" : "") + std::to_string(person);
        for (const char* round : {"r01-", "r02-", "r03-", "r04-"})
            EXPECT_EQ(isHeldOutWriter(std::string("ibm/") + round + id), isHeldOutWriter("ibm/r00-" + id)) << id;
    }
}

TEST(WriterSplitTest, AboutAFifthOfThePeopleAreKeptOut)
{
    int32_t heldOut = 0;
    for (int32_t w = 0; w < 2000; ++w) heldOut += isHeldOutWriter("src/writer" + std::to_string(w));
    EXPECT_GT(heldOut, 2000 / 5 - 80);
    EXPECT_LT(heldOut, 2000 / 5 + 80);
}

// The first of the candidates on the wanted side.
std::string writerOn(bool heldOut, const std::string& prefix)
{
    for (int32_t n = 10;; ++n)
        if (isHeldOutWriter(prefix + std::to_string(n)) == heldOut) return prefix + std::to_string(n);
}

TRealDigit digit(uint8_t value, const std::string& writer, float x)
{
    return {value, writer.substr(0, writer.find('/')), writer, {{{x, 0}, {x, 10}}}};
}

TEST(WriterSplitTest, HeldOutRepeatsOfTrainedOrMeasuredDigitsAreDropped)
{
    const std::string trained = writerOn(false, "ibm/r00-"), kept = writerOn(true, "ibm/r00-");
    const std::string keptAgain = "ibm/r03-" + kept.substr(kept.size() - 2);  // the same person, another round
    const std::vector<TRealDigit> table{
        digit(1, trained, 1), digit(2, kept, 1),        // the same strokes as the trained 1: a repeat
        digit(3, kept, 3),    digit(3, keptAgain, 3),   // stored under two of the person's ids
        digit(4, keptAgain, 4), digit(5, trained, 5), digit(6, kept, 6),
    };
    const TWriterSplit split = splitByWriter(table);
    ASSERT_EQ(split.train.size(), 2u);
    EXPECT_EQ(split.train[0].digit, 1);
    EXPECT_EQ(split.train[1].digit, 5);
    std::vector<int32_t> measured;
    for (const TRealDigit& d : split.heldOut) measured.push_back(d.digit);
    EXPECT_EQ(measured, (std::vector<int32_t>{3, 4, 6}));
    EXPECT_EQ(split.heldOut[0].writer, kept) << "the first of the two is kept";
    EXPECT_EQ(split.duplicatesDropped, 2u);
    EXPECT_EQ(heldOutDigits(table).size(), 3u);
}

// A change judged on another group of training writers: the held-out people
// are on neither side, and only that group is measured.
TEST(WriterSplitTest, AnotherGroupIsMeasuredWithoutTheHeldOutPeople)
{
    std::vector<TRealDigit> table;
    for (int32_t w = 0; w < 60; ++w) table.push_back(digit(uint8_t(w % 10), "src/w" + std::to_string(w), float(w)));
    for (int32_t group = 0; group < kWriterGroups; ++group) {
        const TWriterSplit split = splitByWriter(table, group);
        std::set<int32_t> trained, measured;
        for (const TRealDigit& d : split.train) trained.insert(writerGroup(d.writer));
        for (const TRealDigit& d : split.heldOut) measured.insert(writerGroup(d.writer));
        EXPECT_EQ(measured, std::set<int32_t>{group});
        std::set<int32_t> others{0, 1, 2, 3, 4};
        others.erase(group);
        others.erase(kHeldOutGroup);
        EXPECT_EQ(trained, others) << "measuring group " << group;
    }
}

// No person of the split has digits on both sides, no held-out digit repeats
// a trained one, and a fifth or so is kept out.
void expectHeldOutWritersLeftOut(const TWriterSplit& split)
{
    std::set<std::string> trainedPeople;
    std::set<std::vector<float>> trainedStrokes;
    const auto flat = [](const TRealDigit& d) {
        std::vector<float> values;
        for (const TStroke& stroke : d.strokes) {
            values.push_back(float(stroke.size()));
            for (const TPointF p : stroke) values.insert(values.end(), {p.x, p.y});
        }
        return values;
    };
    for (const TRealDigit& d : split.train) {
        EXPECT_FALSE(isHeldOutWriter(d.writer)) << d.writer;
        trainedPeople.insert(personOf(d.writer));
        trainedStrokes.insert(flat(d));
    }
    std::set<std::vector<float>> measured;
    for (const TRealDigit& d : split.heldOut) {
        EXPECT_TRUE(isHeldOutWriter(d.writer)) << d.writer;
        EXPECT_FALSE(trainedPeople.contains(personOf(d.writer))) << d.writer << " is a trained person";
        EXPECT_FALSE(trainedStrokes.contains(flat(d))) << d.writer << ": a digit training has";
        EXPECT_TRUE(measured.insert(flat(d)).second) << d.writer << ": measured twice";
    }
    const double share = double(split.heldOut.size()) / double(split.heldOut.size() + split.train.size());
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.3);
}

// On each real table, when it is there.
TEST(WriterSplitTest, TrainingLeavesTheHeldOutWritersOutOfTheRealTables)
{
    std::string missing;
    for (const char* name : {kRealDigitsTable, kPenDigitsTable}) {
        const std::filesystem::path table = std::filesystem::path(std::getenv("ZORVIK_SOURCE_DIR")) / name;
        if (!std::filesystem::exists(table)) {
            missing += " " + table.string();
            continue;
        }
        SCOPED_TRACE(name);
        expectHeldOutWritersLeftOut(splitByWriter(readRealDigits(table)));
    }
    if (!missing.empty()) GTEST_SKIP() << "not here:" << missing;
}

// The people each source of real strokes keeps out of training today, by
// name: a change to the split, even one person more or fewer, shows here.
const struct {
    const char* table;  // under ../shared/data
    std::set<std::string> people;
} kHeldOutPeople[] = {
    {"unipen-digits/digits.tsv",
     {"aga/dawnmrsh",     "apa/JeffJohnson",   "apb/Charles_Phillips", "apb/Chris_Hess",     "apb/David_Navi",
      "apb/John_Skirtich", "apb/Patricia_Peek", "apb/Shannon_Daugherty", "app/ChrisWilliams", "ced/BYKG6164",
      "ced/JBAN4624",     "ced/JEKN827",       "ced/MABA4240",         "ced/NNWE7032",       "ced/RISN4711",
      "ced/WMAS2465",     "gmd/alek",          "ibm/07",               "ibm/13",             "ibm/14",
      "imp/albaharna",    "imp/lloyd",         "imp/ng",               "imp/payne",          "imp/stathaki",
      "lou/jl_vo",        "syn/dg",            "syn/rkt-dig19",        "tos/1036",           "tos/1053",
      "tos/1078",         "tos/2016",          "tos/2067",             "tos/3007",           "tos/3050",
      "uqb/pe_3828",      "val/val01"}},
    {"pendigits-tra/digits.tsv",
     {"pen/tra-03", "pen/tra-06", "pen/tra-08", "pen/tra-11", "pen/tra-16", "pen/tra-20", "pen/tra-27", "pen/tra-30"}},
};

TEST(WriterSplitTest, EachPersonNamedIsKeptOut)
{
    for (const auto& source : kHeldOutPeople)
        for (const std::string& person : source.people) EXPECT_TRUE(isHeldOutWriter(person)) << person;
}

// On the real tables, when they are there: the held-out people are those named, no more.
TEST(WriterSplitTest, TheRealTablesKeepOutThePeopleNamed)
{
    const std::filesystem::path data = std::filesystem::path(std::getenv("ZORVIK_SOURCE_DIR")) / "../shared/data";
    std::string missing;
    for (const auto& source : kHeldOutPeople) {
        const std::filesystem::path table = data / source.table;
        if (!std::filesystem::exists(table)) {
            missing += " " + table.string();
            continue;
        }
        std::set<std::string> people;
        for (const TRealDigit& d : splitByWriter(readRealDigits(table)).heldOut) people.insert(personOf(d.writer));
        for (const std::string& person : source.people) EXPECT_TRUE(people.contains(person)) << person << " is not kept out";
        for (const std::string& person : people) EXPECT_TRUE(source.people.contains(person)) << person << " is kept out, not named";
    }
    if (!missing.empty()) GTEST_SKIP() << "not here:" << missing;
}

// The held-out digits kept in tests/data are all of held-out writers.
TEST(WriterSplitTest, TheTestDataHoldsHeldOutWritersOnly)
{
    const std::filesystem::path data = std::filesystem::path(std::getenv("ZORVIK_SOURCE_DIR")) / "tests/data";
    std::set<std::string> people;
    for (const TRealDigit& d : readRealDigits(data / "unipen-heldout.tsv")) {
        EXPECT_TRUE(isHeldOutWriter(d.writer)) << d.writer << " is trained on";
        people.insert(personOf(d.writer));
    }
    EXPECT_GT(people.size(), 20u) << "many writers, not a few";
    for (const TRealDigit& d : readRealDigits(data / "unipen-writer.tsv"))
        EXPECT_TRUE(isHeldOutWriter(d.writer)) << d.writer << " is trained on";
}

}  // namespace
