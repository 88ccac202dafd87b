// zorvik-learn-study: how teaching the window helps writers the network never
// saw and what it costs the others, measured on the held-out writers' real
// pen strokes with the shipped network and its rehearsal drawings.
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "CommandLine.h"
#include "LearningStudy.h"
#include "Learner.h"
#include "NetworkOption.h"
#include "Percent.h"
#include "ParallelFor.h"
#include "Recognition.h"
#include "TaughtRecall.h"
#include "SparseStrokes.h"
#include "WriterSplit.h"

namespace {

// Not a seed that training draws its held-out measuring drawings from.
constexpr uint64_t kSeed = 77;

// What every measurement below shares. The worker threads read it at the same time, so nothing may
// change it once a run has begun.
struct TStudy {
    // Not owned: main's unique_ptr holds the network and has to outlive the study.
    const TZyxFann* net;
    std::vector<TDrawing> rehearsal;
    std::vector<TWriterDrawings> writers;
    TAdaptation how;
};

// Runs work(net, i) for every writer on one thread per core, each thread
// with a copy of the network (a run keeps its neuron values in the network).
void forEachWriter(const TStudy& study, const std::function<void(const TZyxFann&, std::size_t)>& work)
{
    // The copy is made by the third argument, once for each thread, so study.net itself is only
    // ever copied here and never run. Each i is one writer, which lets the callers write to
    // element i of a presized vector without a lock.
    parallelFor(study.writers.size(), {}, [&] { return study.net->Copy(); }, work);
}


// Every held-out drawing but the writer's own.
std::vector<TDrawing> othersOf(const TStudy& study, std::size_t writer)
{
    // A fresh copy on each call, so every running thread holds nearly the whole held-out set while
    // it measures one writer. Leaving out the writer's own drawings keeps the gain from being
    // taught out of the figure for what the others lose.
    std::vector<TDrawing> others;
    for (std::size_t i = 0; i < study.writers.size(); ++i)
        if (i != writer) others.insert(others.end(), study.writers[i].drawings.begin(), study.writers[i].drawings.end());
    return others;
}

// The cost of teaching for one kind of list, filled by forgetting(). Changes are signed: below
// zero the others read worse than before.
struct TForgetting {
    double mean = 0;   // points, over the writers adapted to
    double worst = 0;  // the largest loss
    // Also serves as the mark that no writer has been counted yet, while it is empty.
    std::string worstWriter;
};

// Everyone else's accuracy after adapting to each writer's list, against the plain network's.
TForgetting forgetting(const TStudy& study, const std::vector<std::vector<TDrawing>>& lists)
{
    // One slot per writer, sized before the threads start. A writer with an empty list keeps 0
    // here, and the loop below leaves that 0 out of the mean.
    std::vector<double> change(study.writers.size(), 0.0);
    forEachWriter(study, [&](const TZyxFann& net, std::size_t i) {
        // A writer none of whose drawings was misread has nothing taught, so there is no
        // adaptation to measure.
        if (lists[i].empty()) return;
        const std::vector<TDrawing> others = othersOf(study, i);
        // Each adaptation starts from the plain network and takes the writer's whole list at once,
        // so no writer's lesson carries over into the next one's.
        const TZyxFann adapted = adaptNetwork(net, lists[i], study.rehearsal, study.how);
        // Both counts are taken over the same drawings, so their difference is a change in points:
        // 380 right after adapting against 384 before, of 400, gives -1. The adapted side reads
        // with the plain network, the adapted one and the taught list together, not with the
        // adapted network alone.
        change[i] = percent(rightOf({net, adapted, lists[i]}, others) - rightOf(net, others), double(others.size()));
    });
    TForgetting f;
    int32_t counted = 0;
    for (std::size_t i = 0; i < change.size(); ++i) {
        // Counting these would pull the mean toward zero: changes of -1 and -0.5 beside one empty
        // list average to -0.75, not -0.5.
        if (lists[i].empty()) continue;
        ++counted;
        f.mean += change[i];
        // The first counted writer is taken whatever its change, so when everybody gains, the
        // worst is the smallest gain rather than the initial 0. On a tie the earlier writer stays.
        if (change[i] < f.worst || f.worstWriter.empty()) {
            f.worst = change[i];
            f.worstWriter = study.writers[i].writer;
        }
    }
    // With no writer counted, the mean stays 0 and the name empty.
    if (counted > 0) f.mean /= counted;
    return f;
}

// One row of the last table. The sign is printed for gains too, so a loss can't be mistaken for
// one.
void printForgetting(const char* what, const TForgetting& f)
{
    std::printf("| %s | %+.2f | %+.2f (%s) |\n", what, f.mean, f.worst, f.worstWriter.c_str());
}

// Plays out each writer's drawings through correctMistakes(), prints the first table, and returns
// what each writer was taught, in the order of study.writers, for forgetting() to adapt to again.
std::vector<std::vector<TDrawing>> correcting(const TStudy& study)
{
    std::vector<TCorrecting> results(study.writers.size());
    std::vector<std::vector<TDrawing>> lists(study.writers.size());
    forEachWriter(study, [&](const TZyxFann& net, std::size_t i) {
        results[i] = correctMistakes(net, study.rehearsal, study.writers[i], study.how);
        lists[i] = results[i].taught;
    });
    TCorrecting all;
    double plainMean = 0, learnedMean = 0, laterPlainMean = 0, laterLearnedMean = 0;
    // Summed after the threads are done and in writer order, so the rounding of the means doesn't
    // depend on which thread finished first.
    for (const TCorrecting& r : results) {
        all.drawings += r.drawings;
        all.plainErrors += r.plainErrors;
        all.learnedErrors += r.learnedErrors;
        all.later += r.later;
        all.laterPlainErrors += r.laterPlainErrors;
        all.laterLearnedErrors += r.laterLearnedErrors;
        all.readRightOnceTaught += r.readRightOnceTaught;
        // The means weigh every writer alike, the pooled sums every drawing. With 1 error in 10
        // drawings and 30 in 100, the mean is 20 % while the pooled rate is 31 of 110, about 28 %.
        plainMean += percent(r.plainErrors, r.drawings) / double(results.size());
        learnedMean += percent(r.learnedErrors, r.drawings) / double(results.size());
        laterPlainMean += percent(r.laterPlainErrors, r.later) / double(results.size());
        laterLearnedMean += percent(r.laterLearnedErrors, r.later) / double(results.size());
    }
    // The cut is the share of the plain network's errors that went away. With 20 errors falling to
    // 15 of 400, the row shows 5.00 %, 3.75 % and a cut of 25 %; a negative cut means learning
    // added errors.
    const auto row = [](const char* what, int32_t plain, int32_t learned, int32_t of) {
        std::printf("| %s | %.2f %% (%d of %d) | %.2f %% (%d) | %.0f %% |\n", what, percent(plain, of), plain, of,
                    percent(learned, of), learned, 100.0 - percent(learned, plain));
    };
    // Takes rates already in percent, so there are no counts to show beside them. The cut is that
    // of the two means, not the mean of each writer's cut.
    const auto meanRow = [](const char* what, double plain, double learned) {
        std::printf("| %s | %.2f %% | %.2f %% | %.0f %% |\n", what, plain, learned, 100.0 - percent(learned, plain));
    };
    std::printf("## Correcting only the mistakes\n\n");
    std::printf("Each writer's drawings in a fixed random order, each read and, when misread, taught.\n\n");
    std::printf("| errors | plain network | while learning | cut |\n|---|---|---|---|\n");
    row("later half of each writer's drawings, pooled", all.laterPlainErrors, all.laterLearnedErrors, all.later);
    meanRow("later half, mean over writers", laterPlainMean, laterLearnedMean);
    row("all drawings, pooled", all.plainErrors, all.learnedErrors, all.drawings);
    meanRow("all drawings, mean over writers", plainMean, learnedMean);
    // Every drawing misread while learning is taught, so learnedErrors is also the number of
    // corrections, and the base for the share that read right once taught.
    std::printf("\nCorrections per writer: %.1f on average; after %.0f %% of them (%d of %d) the drawing taught reads "
                "right itself.\n\n",
                double(all.learnedErrors) / double(results.size()), percent(all.readRightOnceTaught, all.learnedErrors),
                all.readRightOnceTaught, all.learnedErrors);
    return lists;
}

// Splits each writer's drawings into the first k of each digit, which are taught, and the rest,
// which are read before and after. Prints a single row: the caller has to print the heading first.
// Returns the taught lists by writer.
std::vector<std::vector<TDrawing>> teachingFirst(const TStudy& study, int32_t k)
{
    struct TResult {
        int32_t rest = 0, plain = 0, adapted = 0, taught = 0;
    };
    std::vector<TResult> results(study.writers.size());
    std::vector<std::vector<TDrawing>> lists(study.writers.size());
    forEachWriter(study, [&](const TZyxFann& net, std::size_t i) {
        lists[i] = firstOfEachDigit(study.writers[i], k);
        const std::vector<TDrawing> rest = restAfterFirst(study.writers[i], k);
        // Always adapted from the plain network, so the row for 3 doesn't build on the lesson for
        // 1.
        const TZyxFann adapted = adaptNetwork(net, lists[i], study.rehearsal, study.how);
        // Filled by position, in the order TResult declares its fields. Both counts are over the
        // rest alone, so the taught drawings can't raise the score.
        results[i] = {int32_t(rest.size()), rightOf(net, rest), rightOf({net, adapted, lists[i]}, rest), int32_t(lists[i].size())};
    });
    TResult all;
    double plainMean = 0, adaptedMean = 0;
    int32_t writers = 0;
    for (const TResult& r : results) {
        // A writer with nothing left after the taught drawings has no accuracy to give. It is left
        // out of the taught average as well, though its list is still returned.
        if (r.rest == 0) continue;
        ++writers;
        all.rest += r.rest;
        all.plain += r.plain;
        all.adapted += r.adapted;
        all.taught += r.taught;
        plainMean += percent(r.plain, r.rest);
        adaptedMean += percent(r.adapted, r.rest);
    }
    // The sums are 0 when no writer counted, so dividing by 1 leaves 0.
    plainMean /= std::max(writers, 1);
    adaptedMean /= std::max(writers, 1);
    // Takes accuracies and compares what is missing from 100: from 95 % to 97 % right, errors fall
    // from 5 to 3, a cut of 40 %, not 2.
    const auto cut = [](double plainRight, double adaptedRight) {
        return 100.0 - percent(100.0 - adaptedRight, 100.0 - plainRight);
    };
    const double plainPooled = percent(all.plain, all.rest), adaptedPooled = percent(all.adapted, all.rest);
    // The columns have to match the heading that main prints before the first call.
    std::printf("| %d | %.1f | %.2f %% → %.2f %% (%d drawings) | %.0f %% | %.2f %% → %.2f %% | %.0f %% |\n", k,
                double(all.taught) / std::max(writers, 1), plainPooled, adaptedPooled, all.rest,
                cut(plainPooled, adaptedPooled), plainMean, adaptedMean, cut(plainMean, adaptedMean));
    return lists;
}

// The rehearsal drawings, or an error that names their file.
std::vector<TDrawing> rehearsalDrawings(const std::filesystem::path& file)
{
    // The exception's own type is lost here; main only prints its text.
    try {
        return readDrawings(file, kRehearsalHeader);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TCommandLine cli("zorvik-learn-study",
                     "Measures teaching on the real pen strokes (both tables) of the writers zorvik-train keeps out of training: "
                     "correcting only the mistakes, teaching the first 1, 3 and 5 of each digit, and how the other "
                     "writers read afterwards. Prints Markdown tables.");
    addNetworkOption(cli);
    // Supplies both the help texts and the option defaults, so the two can't drift apart.
    const TAdaptation defaults;
    cli.parser.addOptions({
        {"real", QString("The real pen strokes' table (default %1).").arg(kRealDigitsTable), "FILE", kRealDigitsTable},
        {"pen", QString("The second table of real pen strokes, its points far apart (default %1).").arg(kPenDigitsTable),
         "FILE", kPenDigitsTable},
        {"rehearsal", "The rehearsal drawings (default: beside the network).", "FILE"},
        {"passes", QString("Passes over the taught drawings (default %1).").arg(defaults.passes), "N",
         QString::number(defaults.passes)},
        {"rate", QString("Learning rate (default %1).").arg(defaults.learningRate), "R",
         QString::number(defaults.learningRate)},
        {"copies", QString("Noisy copies of each taught drawing (default %1).").arg(defaults.noisyCopies), "N",
         QString::number(defaults.noisyCopies)},
        {"noise", QString("The noise's spread on each input of a copy (default %1).").arg(defaults.noise), "S",
         QString::number(defaults.noise)},
        {"nearest", QString("Rehearsal picked among the drawings nearest each taught one, 0 for all (default %1).")
                        .arg(defaults.nearestRehearsal),
         "N", QString::number(defaults.nearestRehearsal)},
        {"rehearse", QString("Rehearsal drawings per taught drawing (default %1).").arg(defaults.rehearsalPerTaught), "N",
         QString::number(defaults.rehearsalPerTaught)},
        {"steps", QString("Training steps at most for one adaptation (default %1).").arg(defaults.steps), "N",
         QString::number(defaults.steps)},
        {"extra", QString("Passes once all taught drawings read right, -1 for all passes (default %1).").arg(defaults.extraPasses), "N",
         QString::number(defaults.extraPasses)},
        {"least-kept",
         QString("Tenths of a lesson kept at least when it is taken back toward the file's network while the taught "
                 "drawings still read right; 10 keeps it all (default %1).")
             .arg(defaults.leastLessonTenths),
         "N", QString::number(defaults.leastLessonTenths)},
        {"seed", QString("Draws the writers' sizes, styles and order from another seed (default %1).").arg(kSeed), "N",
         QString::number(kSeed)},
        {"keep", QString("Taught drawings kept (default %1).").arg(defaults.maxTaught), "N",
         QString::number(defaults.maxTaught)},
        {"writer-group",
         QString("Study the writers' group N, 0 to %1, instead of group %2, the held-out writers; --net then names a "
                 "network made by zorvik-train --writer-group N, which never saw them (default %2).")
             .arg(kWriterGroups - 1)
             .arg(kHeldOutGroup),
         "N", QString::number(kHeldOutGroup)},
    });
    cli.process(application.arguments());
    if (!cli.parser.positionalArguments().isEmpty()) cli.fail("takes no arguments besides options");
    TAdaptation how;
    how.passes = int32_t(cli.integer("passes", 1, 1000));
    how.learningRate = float(cli.real("rate", 1e-6, 10));
    how.noisyCopies = int32_t(cli.integer("copies", 0, 100));
    how.noise = float(cli.real("noise", 0, 1));
    // Zero is let through as a setting of its own, all the rehearsal drawings; so is -1 for the
    // extra passes below.
    how.nearestRehearsal = int32_t(cli.integer("nearest", 0, 1'000'000));
    how.rehearsalPerTaught = int32_t(cli.integer("rehearse", 0, 100));
    how.steps = int32_t(cli.integer("steps", 1, 10'000'000));
    how.maxTaught = std::size_t(cli.integer("keep", 1, 100000));
    how.extraPasses = int32_t(cli.integer("extra", -1, 1000));
    how.leastLessonTenths = int32_t(cli.integer("least-kept", 0, 10));
    const uint64_t seed = uint64_t(cli.integer("seed", 0, std::numeric_limits<int32_t>::max()));
    const int32_t group = int32_t(cli.integer("writer-group", 0, kWriterGroups - 1));

    // Filled in while the network is loaded, and needed later to find the rehearsal drawings
    // beside that file.
    std::filesystem::path network;
    const std::unique_ptr<TZyxFann> net =
        loadNetworkOption(cli, application.applicationDirPath(), recognitionNetworkFault, &network);
    try {
        // Each table is cut down to the chosen group before the two are joined, so drawings by
        // writers of other groups never enter the study.
        std::vector<TRealDigit> heldOut = heldOutDigits(readRealDigits(cli.parser.value("real").toStdString()), group);
        const std::vector<TRealDigit> pen = heldOutDigits(readSparseDigits(cli.parser.value("pen").toStdString()), group);
        heldOut.insert(heldOut.end(), pen.begin(), pen.end());
        // This option has no fixed default, since the fallback depends on which network was
        // loaded.
        const std::filesystem::path rehearsalFile = cli.parser.isSet("rehearsal")
                                                        ? std::filesystem::path(cli.parser.value("rehearsal").toStdString())
                                                        : rehearsalBeside(network);
        TStudy study{net.get(), rehearsalDrawings(rehearsalFile), drawWriters(heldOut, seed), how};
        const std::string whose = group == kHeldOutGroup ? "held-out writers" : "writers of group " + std::to_string(group);
        std::printf("%zu %s, %zu drawings; %zu rehearsal drawings (%s); %d passes at most, rate %g, %d "
                    "noisy copies (noise %g) and %d rehearsal drawings of the %d nearest per taught one, %d steps at "
                    "most, at most %zu kept, each lesson taken back to no less than %d tenths; read with the adapted "
                    "network within %g of a taught drawing and the file's from %g, the taught drawings recalled within "
                    "%g.\n\n",
                    study.writers.size(), whose.c_str(), heldOut.size(), study.rehearsal.size(), rehearsalFile.string().c_str(),
                    how.passes, double(how.learningRate), how.noisyCopies, double(how.noise), how.rehearsalPerTaught,
                    how.nearestRehearsal, how.steps, how.maxTaught, how.leastLessonTenths, double(kAdaptedNear),
                    double(kAdaptedFar), double(kRecallRadius));
        // Prints its table now, but its lists are kept for the last table.
        const std::vector<std::vector<TDrawing>> corrected = correcting(study);
        std::printf("## Teaching the first k of each digit\n\n");
        std::printf("| k | taught per writer | the rest, pooled: plain → adapted | pooled error cut | mean over writers | "
                    "mean error cut |\n");
        std::printf("|---|---|---|---|---|---|\n");
        std::vector<std::vector<TDrawing>> firstFive;
        // Each pass replaces the lists of the one before, so 5 has to come last: the row labelled
        // "the first 5 of each digit" below is measured on whatever remains here.
        for (const int32_t k : {1, 3, 5}) firstFive = teachingFirst(study, k);
        std::printf("\n## The other writers afterwards\n\n");
        std::printf("Accuracy on every other held-out writer's drawings after adapting to one writer's list, against "
                    "the plain network, in points.\n\n");
        std::printf("| adapted to | mean change | worst change |\n|---|---|---|\n");
        printForgetting("the first 5 of each digit", forgetting(study, firstFive));
        printForgetting("the misread drawings", forgetting(study, corrected));
    } catch (const std::exception& e) {
        // Sent to standard error to keep the message out of the Markdown on standard output, where
        // tables finished before the failure may already stand.
        std::fprintf(stderr, "zorvik-learn-study: %s\n", e.what());
        return 1;
    }
    return 0;
}
