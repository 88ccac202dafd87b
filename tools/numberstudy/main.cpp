// zorvik-number-study: how well numbers of two to four digits read, measured
// on the real pen strokes (both tables) of the writers zorvik-train keeps out of training
// (or, to tune the split, on the training writers), with the shipped network.
#include <QCoreApplication>
#include <cstdio>

#include "CommandLine.h"
#include "NetworkOption.h"
#include "Percent.h"
#include "NumberStudy.h"
#include "Recognition.h"
#include "SparseStrokes.h"
#include "WriterSplit.h"
#include "ZyxFann.h"

namespace {

// Not a seed that training or zorvik-learn-study draws from.
constexpr uint64_t kSeed = 2026;

// Prints one Markdown table from a single studyNumbers run: a row for each length, then a row of
// sums. The same kSeed goes into every call, so running the tool again with the same tables,
// network and options draws the same numbers, and a difference between two runs comes from what
// was changed and not from chance.
void printNumbers(const char* title, const TZyxFann& net, std::span<const TRealDigit> digits, int32_t each,
                  const TNumberSpacing& spacing)
{
    // The gap is a share of the digit height, so it holds at any size: 0.10 on a 100 pixel digit
    // is 10 pixels. Below zero the digits overlap.
    std::printf("## %s (ink gap between digits %.2f to %.2f of the height)\n\n", title, double(spacing.least),
                double(spacing.most));
    std::printf("| digits | numbers | read whole | right number of digits | digits read right in numbers | the same "
                "digits drawn alone |\n|---|---|---|---|---|---|\n");
    TNumberTally all;
    // The first two percentages are shares of whole numbers, the last two shares of digits. 900 of
    // 1000 two-digit numbers read whole is 90 %, while the digit columns divide by the digits in
    // those numbers.
    const auto row = [](const char* what, const TNumberTally& t) {
        std::printf("| %s | %d | %.2f %% | %.2f %% | %.2f %% | %.2f %% |\n", what, t.numbers,
                    percent(t.readWhole, t.numbers), percent(t.rightCount, t.numbers), percent(t.digitsRight, t.digits),
                    percent(t.aloneRight, t.digits));
    };
    const auto tallies = studyNumbers(net, digits, each, spacing, kSeed);
    // The tallies are indexed by the length itself, so a number of three digits is counted in
    // tallies[3] and the entries 0 and 1 are passed over.
    for (int32_t length = 2; length <= kLongestNumber; ++length) {
        const TNumberTally& t = tallies[static_cast<std::size_t>(length)];
        // The temporary string lives until the call to row returns, which is as long as its
        // c_str() is needed.
        row(std::to_string(length).c_str(), t);
        all.numbers += t.numbers;
        all.readWhole += t.readWhole;
        all.rightCount += t.rightCount;
        all.digits += t.digits;
        all.digitsRight += t.digitsRight;
        all.aloneRight += t.aloneRight;
    }
    // The counts are summed before dividing, so this row is not the mean of the rows above. In the
    // digit columns the longer numbers weigh more, as they bring more digits each.
    row("all", all);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // Needed before the arguments and the program's directory are asked for below.
    QCoreApplication application(argc, argv);
    TCommandLine cli("zorvik-number-study",
                     "Measures reading numbers on real pen strokes: 2 to 4 digits of one person side by side, 80 to "
                     "160 pixels tall, spaced from nearly touching to wide and, apart, pushed together until they "
                     "touch; each read whole, its digits against the same digits drawn alone, and every single digit "
                     "read as a number against reading it as one digit. By default on the writers zorvik-train keeps "
                     "out of training. Prints Markdown tables.");
    addNetworkOption(cli);
    cli.parser.addOptions({
        {"real", QString("The real pen strokes' table (default %1).").arg(kRealDigitsTable), "FILE", kRealDigitsTable},
        {"pen", QString("The second table of real pen strokes, its points far apart (default %1).").arg(kPenDigitsTable),
         "FILE", kPenDigitsTable},
        {"training-writers", "Measure on the writers training sees, to tune on, instead of the held-out ones."},
        {"numbers", "Numbers of each length (default 1000).", "N", "1000"},
    });
    cli.process(application.arguments());
    if (!cli.parser.positionalArguments().isEmpty()) cli.fail("takes no arguments besides options");
    // Both bounds fit in int32_t, so the cast loses nothing. At least one number of each length
    // keeps the table from being empty.
    const int32_t each = static_cast<int32_t>(cli.integer("numbers", 1, 1'000'000));
    const std::unique_ptr<TZyxFann> net = loadNetworkOption(cli, application.applicationDirPath(), recognitionNetworkFault);
    try {
        const bool training = cli.parser.isSet("training-writers");
        // Takes the split by value, so the side wanted can be moved out and the other is freed
        // with the split.
        const auto side = [training](TWriterSplit split) { return training ? std::move(split.train) : std::move(split.heldOut); };
        // Each table is split by writer on its own before the two are joined, so its digits can
        // also be measured apart further down.
        const std::vector<TRealDigit> unipen = side(splitByWriter(readRealDigits(cli.parser.value("real").toStdString())));
        const std::vector<TRealDigit> pen = side(splitByWriter(readSparseDigits(cli.parser.value("pen").toStdString())));
        // A copy, because the tables for one source still need unipen and pen as they are.
        std::vector<TRealDigit> digits = unipen;
        digits.insert(digits.end(), pen.begin(), pen.end());
        // The cast matches %llu, since uint64_t is unsigned long on some platforms.
        std::printf("%zu digits of the %s writers of both tables (%zu UNIPEN, %zu pendigits), each number one "
                    "person's; seed %llu.\n\n",
                    digits.size(), training ? "training" : "held-out", unipen.size(), pen.size(),
                    static_cast<unsigned long long>(kSeed));
        // The empty braces take the spacing TNumberSpacing has by default.
        printNumbers("Spaced as people space digits", *net, digits, each, {});
        printNumbers("UNIPEN's people alone, spaced", *net, unipen, each, {});
        printNumbers("pendigits' people alone, spaced", *net, pen, each, {});
        // From an overlap of 12 % of the height up to just touching: for digits 100 pixels tall, a
        // gap of -12 to 0 pixels.
        printNumbers("Pushed together", *net, digits, each, {-0.12f, 0.0f});
        const TSingleTally single = studySingles(*net, digits, kSeed);
        std::printf("## Single digits read as numbers\n\n| drawings | read as one digit | with the same scores as one "
                    "digit |\n|---|---|---|\n| %d | %.2f %% | %.2f %% |\n",
                    single.drawings, percent(single.oneDigit, single.drawings),
                    percent(single.sameScores, single.drawings));
    } catch (const std::exception& e) {
        // Errors go to standard error, so Markdown sent to a file holds just the tables finished
        // before the failure.
        std::fprintf(stderr, "zorvik-number-study: %s\n", e.what());
        return 1;
    }
    return 0;
}
