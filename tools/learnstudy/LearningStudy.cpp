/*
 * Turns a table of real digits into one shuffled set of drawings per person, then measures reading
 * on such sets. The counts come from comparing each drawing's digit with what a reader answers, so
 * the plain network and a learner are scored alike. Correction is played through in drawing order,
 * while the first-k split gives separate drawings to teach and to read afterwards. Randomness
 * comes from the caller's seed.
 */
#include "LearningStudy.h"

#include <array>
#include <algorithm>
#include <map>
#include <optional>

#include "Learner.h"
#include "Random.h"
#include "DrawStyles.h"
#include "RealDrawing.h"
#include "WriterSplit.h"

std::vector<TWriterDrawings> drawWriters(std::span<const TRealDigit> digits, uint64_t seed)
{
    // A person who wrote under several ids (ibm's recording rounds) is one writer here.
    std::map<std::string, TWriterDrawings> writers;
    for (const TRealDigit& d : digits) writers[personOf(d.writer)].writer = personOf(d.writer);
    // A person draws at a size of their own: each writer a height from 100 to
    // 380 pixels, each drawing within 15 % of it, anywhere in the area.
    std::map<std::string, float> heights;
    uint64_t w = 0;
    // The stream number is the person's place in name order, so adding or removing a person in the
    // table changes the heights of those sorted after.
    for (const auto& [name, drawings] : writers) heights[name] = TRandom(seed, w++).uniform(100, 380);
    // One slot per digit lets the parallel loop write without sharing an element; a digit that
    // yields no inputs leaves its slot empty and is skipped below.
    std::vector<std::optional<TDrawing>> drawn(digits.size());
    drawInParallel(digits.size(), {}, 1, [&](TDrawingArea& area, std::size_t i) {
        TRandom r(seed ^ 0x5EED, i);
        TDrawStyle style = measuringStyle(r.next());
        // A writer at 360 with a factor of 1.15 would reach 414 and is held to 380.
        style.height = std::clamp(heights.at(personOf(digits[i].writer)) * r.uniform(0.85f, 1.15f), 100.0f, 380.0f);
        drawRealDigitInStyle(area, digits[i], style, r.next());
        if (const std::optional<TInputs> inputs = inkInputs(area.ink)) drawn[i] = TDrawing{digits[i].digit, *inputs};
    });
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (drawn[i]) writers[personOf(digits[i].writer)].drawings.push_back(*drawn[i]);
    std::vector<TWriterDrawings> list;
    TRandom random(seed, 1);
    for (auto& [name, writer] : writers) {
        shuffle(writer.drawings, random);
        list.push_back(std::move(writer));
    }
    return list;
}

int32_t rightOf(const TReader& reader, std::span<const TDrawing> drawings)
{
    int32_t right = 0;
    for (const TDrawing& d : drawings) right += readDigit(reader, d) == d.digit;
    return right;
}

TCorrecting correctMistakes(const TZyxFann& net, std::span<const TDrawing> rehearsal, const TWriterDrawings& writer,
                            const TAdaptation& how)
{
    TCorrecting result;
    TLearner learner(net, {std::vector<TDrawing>(rehearsal.begin(), rehearsal.end()), {}}, how);
    // With 7 drawings this is 3, so the later half is the larger one, indexes 3 to 6.
    const std::size_t laterFrom = writer.drawings.size() / 2;
    for (std::size_t i = 0; i < writer.drawings.size(); ++i) {
        const TDrawing& d = writer.drawings[i];
        const bool later = i >= laterFrom;
        // Both readings come before any teaching of this drawing, so the learner is scored on what
        // earlier corrections gave it.
        const bool plainError = readDigit(net, d) != d.digit, learnedError = readDigit(learner.reader(), d) != d.digit;
        ++result.drawings;
        result.plainErrors += plainError;
        result.learnedErrors += learnedError;
        result.later += later;
        result.laterPlainErrors += later && plainError;
        result.laterLearnedErrors += later && learnedError;
        if (!learnedError) continue;
        learner.teach(d);
        result.readRightOnceTaught += readDigit(learner.reader(), d) == d.digit;
    }
    result.taught = learner.taught();
    return result;
}

std::vector<TDrawing> firstOfEachDigit(const TWriterDrawings& writer, int32_t k)
{
    std::array<int32_t, kOutputCount> taken{};
    std::vector<TDrawing> first;
    // The count goes up even past k: with k = 3 the fourth drawing of a digit sees 3 and is left
    // out.
    for (const TDrawing& d : writer.drawings)
        if (taken[std::size_t(d.digit)]++ < k) first.push_back(d);
    return first;
}

std::vector<TDrawing> restAfterFirst(const TWriterDrawings& writer, int32_t k)
{
    std::array<int32_t, kOutputCount> taken{};
    std::vector<TDrawing> rest;
    // Counts exactly as firstOfEachDigit does, so for the same k each drawing lands in one of the
    // two lists.
    for (const TDrawing& d : writer.drawings)
        if (taken[std::size_t(d.digit)]++ >= k) rest.push_back(d);
    return rest;
}
