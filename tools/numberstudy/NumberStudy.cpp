#include "NumberStudy.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "DrawStyles.h"
#include "InkCanvas.h"
#include "NumberReading.h"
#include "ParallelFor.h"
#include "Random.h"
#include "RealDrawing.h"
#include "Recognition.h"
#include "StyleDrawing.h"
#include "WriterSplit.h"
#include "ZyxFann.h"

namespace {

// A number's height, of the ink in pixels, as people write one in the area.
constexpr float kLowest = 80, kHighest = 160;

struct TWorker {
    TZyxFann net;
    TDrawingArea area;
};

// Runs work(worker, i) for every i below count, each thread with its own
// copy of the network (a run keeps its neuron values in it) and its own area.
template <typename TWork>
void forEachDrawing(const TZyxFann& net, std::size_t count, TWork work)
{
    parallelFor(count, {}, [&] { return TWorker{net.Copy(), {}}; }, work);
}

struct TBox {
    float xmin, xmax, ymin, ymax;
};

TBox boxOf(const TStrokes& strokes)
{
    TBox b{strokes[0][0].x, strokes[0][0].x, strokes[0][0].y, strokes[0][0].y};
    for (const TStroke& s : strokes)
        for (const TPointF p : s)
            b = {std::min(b.xmin, p.x), std::max(b.xmax, p.x), std::min(b.ymin, p.y), std::max(b.ymax, p.y)};
    return b;
}

// One number: its digits' strokes in pixels, each digit's alone and the whole.
struct TComposed {
    std::string text;
    std::vector<TStrokes> each;
    TStrokes whole;
};

// The digits side by side: each scaled to the number's height (within 10 %),
// standing on one line (within 4 % of the height), the ink gaps between
// their boxes drawn from the spacing. Coordinates are the pen's centre in pixels.
TComposed compose(std::span<const TRealDigit* const> digits, const TNumberSpacing& spacing, TRandom& r)
{
    const float height = r.uniform(kLowest, kHighest);
    TComposed number;
    float x = 0;
    for (const TRealDigit* digit : digits) {
        const TBox b = boxOf(digit->strokes);
        // The pen's width is on top of the centre line's height.
        const float lineHeight = height * r.uniform(0.9f, 1.1f) - kInkPenWidth;
        const float scale = lineHeight / std::max({b.ymax - b.ymin, 0.3f * (b.xmax - b.xmin), 1e-3f});
        const float bottom = height * r.uniform(-0.04f, 0.04f);
        TStrokes strokes = digit->strokes;
        for (TStroke& s : strokes)
            for (TPointF& p : s) p = {x + (p.x - b.xmin) * scale, bottom - (b.ymax - p.y) * scale};
        x += (b.xmax - b.xmin) * scale + kInkPenWidth + height * r.uniform(spacing.least, spacing.most);
        number.text += static_cast<char>('0' + digit->digit);
        number.whole.insert(number.whole.end(), strokes.begin(), strokes.end());
        number.each.push_back(std::move(strokes));
    }
    return number;
}

// Draws the strokes as they lie, anywhere in the area, shrunk only when wider than it.
void drawAsLaid(TDrawingArea& area, const TStrokes& strokes, TRandom& r)
{
    const TBox b = boxOf(strokes);
    TDrawStyle style = measuringStyle(r.next());
    style.height = b.ymax - b.ymin + kInkPenWidth;
    drawStrokes(area, strokes, style, r.next());
}

// Each person's digits, for numbers of one hand.
std::vector<std::vector<const TRealDigit*>> byPerson(std::span<const TRealDigit> digits)
{
    std::map<std::string, std::vector<const TRealDigit*>> people;
    for (const TRealDigit& d : digits) people[personOf(d.writer)].push_back(&d);
    std::vector<std::vector<const TRealDigit*>> list;
    for (auto& [name, own] : people) list.push_back(std::move(own));
    return list;
}

struct TNumberResult {
    int32_t length = 0;
    bool whole = false, rightCount = false;
    int32_t digitsRight = 0, aloneRight = 0;
};

TNumberResult readNumber(TWorker& w, const std::vector<const TRealDigit*>& person, int32_t length,
                         const TNumberSpacing& spacing, TRandom& r)
{
    std::vector<const TRealDigit*> chosen;
    for (int32_t i = 0; i < length; ++i) chosen.push_back(person[r.below(person.size())]);
    const TComposed number = compose(chosen, spacing, r);
    drawAsLaid(w.area, number.whole, r);
    const TNumberReading reading = recogniseNumber(w.area.ink, w.net, ".");
    TNumberResult result{length, reading.number == number.text, std::ssize(reading.digits) == length};
    for (std::size_t i = 0; i < number.each.size(); ++i) {
        if (result.rightCount) result.digitsRight += reading.number[i] == number.text[i];
        drawAsLaid(w.area, number.each[i], r);
        const std::optional<TRecognition> alone = recognise(w.area.ink, w.net, ".");
        result.aloneRight += alone && alone->digit && '0' + *alone->digit == number.text[i];
    }
    return result;
}

}  // namespace

std::array<TNumberTally, kLongestNumber + 1> studyNumbers(const TZyxFann& net, std::span<const TRealDigit> digits,
                                                          int32_t each, const TNumberSpacing& spacing, uint64_t seed)
{
    const std::vector<std::vector<const TRealDigit*>> people = byPerson(digits);
    const int32_t lengths = kLongestNumber - 1;
    std::vector<TNumberResult> results(static_cast<std::size_t>(each * lengths));
    forEachDrawing(net, results.size(), [&](TWorker& w, std::size_t i) {
        TRandom r(seed, i);
        const auto& person = people[r.below(people.size())];
        results[i] = readNumber(w, person, 2 + static_cast<int32_t>(i) % lengths, spacing, r);
    });
    std::array<TNumberTally, kLongestNumber + 1> tallies{};
    for (const TNumberResult& n : results) {
        TNumberTally& t = tallies[static_cast<std::size_t>(n.length)];
        ++t.numbers;
        t.readWhole += n.whole;
        t.rightCount += n.rightCount;
        t.digits += n.length;
        t.digitsRight += n.digitsRight;
        t.aloneRight += n.aloneRight;
    }
    return tallies;
}

TSingleTally studySingles(const TZyxFann& net, std::span<const TRealDigit> digits, uint64_t seed)
{
    std::vector<TSingleTally> results(digits.size());
    forEachDrawing(net, digits.size(), [&](TWorker& w, std::size_t i) {
        drawRealDigit(w.area, digits[i], false, TRandom(seed, i).next());
        const std::optional<TRecognition> plain = recognise(w.area.ink, w.net, ".");
        if (!plain) return;
        const TNumberReading reading = recogniseNumber(w.area.ink, w.net, ".");
        const bool one = reading.digits.size() == 1;
        const bool same = one && std::memcmp(&reading.digits[0].recognition.outputs, &plain->outputs, sizeof plain->outputs) == 0;
        results[i] = {1, one, same};
    });
    TSingleTally tally;
    for (const TSingleTally& s : results) {
        tally.drawings += s.drawings;
        tally.oneDigit += s.oneDigit;
        tally.sameScores += s.sameScores;
    }
    return tally;
}
