// zorvik-train: makes number_train.net from the MNIST digits, our own
// handwriting-style drawings and real pen strokes, each drawn as a user draws
// in the window, and reports how well it reads test digits of all three kinds.
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "CommandLine.h"
#include "Evaluation.h"
#include "Idx.h"
#include "MnistDrawing.h"
#include "ParallelFor.h"
#include "ProgressBar.h"
#include "RealReport.h"
#include "Random.h"
#include "RealDrawing.h"
#include "SparseStrokes.h"
#include "Rehearsal.h"
#include "Report.h"
#include "SparseNetwork.h"
#include "StyleDrawing.h"
#include "StyleReport.h"
#include "StyleSheet.h"
#include "Training.h"
#include "WriterSplit.h"
#include "ZyxFann.h"

namespace {

// Run from the repo's root: shared/ lies beside the clone.
constexpr const char* kRealCopies = "40";
// The rehearsal drawings take the first of each digit's style drawings.
constexpr int32_t kMinStyles = int32_t(kOutputCount) * kRehearsalEach;
// Each held-out writer's digit is measured at this many sizes and places, so
// the figures by size and by digit rest on more than one drawing of each.
constexpr int32_t kRealTestDrawings = 4;

struct TOptions {
    std::filesystem::path data;
    std::filesystem::path real;  // the real pen strokes' table (UNIPEN)
    std::filesystem::path pen;   // the pendigits writers' table, their points far apart
    int32_t measuredGroup = kHeldOutGroup;  // the writers' group measured on (WriterSplit.h)
    std::filesystem::path network;
    std::filesystem::path picture;
    std::filesystem::path stylePicture;
    std::filesystem::path realPicture;
    std::filesystem::path styleSheet;  // when given, only this is drawn
    std::filesystem::path measure;     // when given, only this network is measured
    int32_t trainCount = 0;  // 0: all that the validation digits leave
    int32_t validationCount = 0;
    int32_t networks = 0;  // trained side by side and joined
    int32_t copies = 0;    // drawings of each MNIST training digit
    int32_t styles = 0;    // style drawings
    int32_t realCopies = 0;  // drawings of each real training digit
    int32_t styleValidation = 0;
    int32_t styleTest = 0;
    unsigned jobs = 0;  // threads that draw and train
    TTrainOptions training;
};

// The random streams drawn from --seed, besides the two training takes from
// it and those of the training drawings (trainingKinds).
enum TStream : uint64_t {
    kValidationCut = 2,
    kMnistTest = 5,
    kStyleTest = 8,  // never drawn for training
    kRealTest = 10,
};

std::vector<uint32_t> sizeList(const TCommandLine& cli, const QString& option)
{
    std::vector<uint32_t> sizes;
    for (const QString& part : cli.parser.value(option).split(',')) {
        bool ok = false;
        const uint32_t n = part.toUInt(&ok);
        if (!ok || n < 1 || n > 4096)
            cli.fail(QString("--%1 takes sizes from 1 to 4096 separated by commas, not '%2'").arg(option, cli.parser.value(option)));
        sizes.push_back(n);
    }
    return sizes;
}

TOptions parse(const QStringList& arguments)
{
    TCommandLine cli("zorvik-train",
                     "Trains number_train.net on the MNIST digits (from tools/fetch-mnist.sh), on handwriting-style\n"
                     "drawings of our own and on real pen strokes (UNIPEN and pendigits), all drawn as a user draws\n"
                     "in the window, then reports how well the saved network reads the MNIST test digits, a held-out\n"
                     "set of style drawings and the real strokes of a fifth of the writers, kept out of training.");
    const TTrainOptions defaults;
    QStringList hiddenSizes;
    for (const uint32_t size : defaults.hidden) hiddenSizes << QString::number(size);
    const QString hidden = hiddenSizes.join(','), epochs = QString::number(defaults.epochs);
    const QString rate = QString::number(defaults.learningRate), finalRate = QString::number(defaults.finalLearningRate);
    const QString cores = QString::number(threadsFor(0));
    cli.parser.addOptions({
        {"data", "The MNIST files (default .cache/mnist).", "DIR", ".cache/mnist"},
        {"real", "The real pen strokes' table (default " + QString(kRealDigitsTable) + ").", "FILE", kRealDigitsTable},
        {"pen", "A second table of real pen strokes, its points far apart, drawn through with a smooth curve (default " +
                    QString(kPenDigitsTable) + ").",
         "FILE", kPenDigitsTable},
        {"out", "The network to write (default number_train.net).", "FILE", "number_train.net"},
        {"picture", "Confusion picture of the MNIST test digits (default confusion.png).", "FILE", "confusion.png"},
        {"style-picture", "Confusion picture of the style test drawings (default confusion-styles.png).", "FILE",
         "confusion-styles.png"},
        {"real-picture", "Confusion picture of the held-out writers' real strokes (default confusion-real.png).", "FILE",
         "confusion-real.png"},
        {"writer-group",
         QString("Measure on the real strokes of the writers' group N, 0 to %1, and train on neither them nor group %2, "
                 "the held-out writers reported (default %2): to judge a change without those writers.")
             .arg(kWriterGroups - 1)
             .arg(kHeldOutGroup),
         "N", QString::number(kHeldOutGroup)},
        {"measure", "Only measure FILE, a saved network, on the three test sets, writing the pictures; train nothing.",
         "FILE"},
        {"style-sheet", "Only draw a sheet of style drawings, eight per style, into FILE.", "FILE"},
        {"hidden", "Hidden layer sizes of each network (default " + hidden + ").", "N,N...", hidden},
        {"epochs", "Training epochs (default " + epochs + ").", "N", epochs},
        {"rate", "Learning rate of the first epoch (default " + rate + ").", "R", rate},
        {"final-rate", "Learning rate of the last epoch (default " + finalRate + ").", "R", finalRate},
        {"networks", "Networks trained side by side on the same drawings, each from its own starting weights and order, "
                     "then joined into one that averages them (default 4).",
         "N", "4"},
        {"copies", "Drawings of each MNIST training digit (default 18).", "N", "18"},
        {"styles", "Style drawings to train on, at least " + QString::number(kMinStyles) +
                       " for the rehearsal drawings (default 400000).",
         "N", "400000"},
        {"real-copies", "Drawings of each real training digit, of both tables (default " + QString(kRealCopies) + ").", "N",
         kRealCopies},
        {"train", "MNIST training digits to use, 0 for all (default 0).", "N", "0"},
        {"validation", "MNIST training digits set aside for validation (default 5000).", "N", "5000"},
        {"style-validation", "Style drawings for validation (default 2000).", "N", "2000"},
        {"style-test", "Held-out style drawings to measure (default 20000).", "N", "20000"},
        {"seed", "Seed of every random choice (default 1).", "N", "1"},
        {"jobs", "Threads that draw and train, the same result for any number (default " + cores + ", the cores here).",
         "N", cores},
    });
    cli.process(arguments);
    if (!cli.parser.positionalArguments().isEmpty()) cli.fail("takes no arguments besides options");

    TOptions o;
    const auto path = [&](const char* option) { return std::filesystem::path(cli.parser.value(option).toStdString()); };
    const auto count = [&](const char* option, long long min, long long max) {
        return static_cast<int32_t>(cli.integer(option, min, max));
    };
    o.data = path("data");
    o.network = path("out");
    o.picture = path("picture");
    o.stylePicture = path("style-picture");
    o.real = path("real");
    o.pen = path("pen");
    o.realPicture = path("real-picture");
    o.measuredGroup = count("writer-group", 0, kWriterGroups - 1);
    o.styleSheet = path("style-sheet");
    o.measure = path("measure");
    o.training.hidden = sizeList(cli, "hidden");
    o.training.epochs = count("epochs", 1, 1000);
    o.training.learningRate = static_cast<float>(cli.real("rate", 1e-6, 10));
    o.training.finalLearningRate = static_cast<float>(cli.real("final-rate", 1e-6, 10));
    o.networks = count("networks", 1, 16);
    o.copies = count("copies", 1, 100);
    o.styles = count("styles", kMinStyles, 10'000'000);
    o.realCopies = count("real-copies", 1, 1000);
    o.trainCount = count("train", 0, 10'000'000);
    o.validationCount = count("validation", 1, 59'000);
    o.styleValidation = count("style-validation", 10, 1'000'000);
    o.styleTest = count("style-test", 10, 1'000'000);
    o.jobs = static_cast<unsigned>(count("jobs", 1, 256));
    o.training.seed = static_cast<uint64_t>(cli.integer("seed", 0, std::numeric_limits<long long>::max()));
    return o;
}

// Draws sets on the chosen threads, each under a progress line of its own.
class TDrawer {
public:
    TDrawer(TProgressBar& bar, unsigned jobs) : FBar(bar), FJobs(jobs) {}

    // The drawings draw(run) makes.
    template <typename TDraw>
    auto operator()(const char* stage, TDraw draw)
    {
        FBar.start(stage);
        const TDrawingRun run{FJobs, [&](std::size_t done, std::size_t total) {
                                  FBar.show(double(done) / total, std::to_string(done) + " of " + std::to_string(total) + " drawn");
                              }};
        auto drawn = draw(run);
        FBar.finish(std::to_string(drawn.size()) + " drawings");
        return drawn;
    }

private:
    TProgressBar& FBar;
    unsigned FJobs;
};

std::vector<int32_t> allIndices(int32_t count)
{
    std::vector<int32_t> indices(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) indices[static_cast<std::size_t>(i)] = i;
    return indices;
}

void append(std::vector<TDrawing>& to, const std::vector<TDrawing>& more) { to.insert(to.end(), more.begin(), more.end()); }

std::size_t writerCount(std::span<const TRealDigit> digits)
{
    std::set<std::string> people;
    for (const TRealDigit& d : digits) people.insert(personOf(d.writer));
    return people.size();
}

// The real strokes of both tables: trained on together, measured together
// and table by table.
struct TRealTables {
    std::vector<TRealDigit> train;
    std::vector<TRealDigit> heldOut;  // each table's in turn
    std::vector<std::pair<std::string, std::size_t>> ends;  // each table's name and where its held-out digits end
};

// Reads the tables, each split by writer (WriterSplit.h), and says what each gave.
TRealTables readRealTables(const TOptions& o)
{
    TRealTables tables;
    const auto add = [&](const char* name, TWriterSplit split) {
        std::printf("Real strokes, %s: %zu digits of %zu writers trained on, %zu of %zu kept out (%zu repeats not measured)\n",
                    name, split.train.size(), writerCount(split.train), split.heldOut.size(), writerCount(split.heldOut),
                    split.duplicatesDropped);
        tables.train.insert(tables.train.end(), split.train.begin(), split.train.end());
        tables.heldOut.insert(tables.heldOut.end(), split.heldOut.begin(), split.heldOut.end());
        tables.ends.emplace_back(name, tables.heldOut.size());
    };
    add("UNIPEN", splitByWriter(readRealDigits(o.real), o.measuredGroup));
    add("pendigits", splitByWriter(readSparseDigits(o.pen), o.measuredGroup));
    std::printf("\n");
    return tables;
}

// Each table's held-out figures: per digit, the confusion and the mean over its writers.
std::string realTableText(TZyxFann& net, std::span<const TRealSample> drawn, const TRealTables& real)
{
    std::string text;
    std::size_t begin = 0;
    for (const auto& [name, end] : real.ends) {
        std::vector<TRealSample> ofTable;
        for (const TRealSample& s : drawn)
            if (std::size_t(s.digit) >= begin && std::size_t(s.digit) < end) ofTable.push_back(s);
        const TRealScores scores = scoreReal(net, ofTable, real.heldOut);
        char mean[96];
        std::snprintf(mean, sizeof mean, "\nMean over its %zu writers: %.2f %%\n", scores.writers.size(),
                      100 * scores.writerMean());
        text += "\n" + confusionText(scores.confusion, "Held-out writers' accuracy, " + name) + mean;
        begin = end;
    }
    return text;
}

// The MNIST training digits, as indices into the training images.
struct TMnistSplit {
    std::vector<int32_t> train;
    std::vector<int32_t> validation;
};

// The validation digits are cut from the training set at random, once per seed.
TMnistSplit splitMnist(const TOptions& o, int32_t count)
{
    std::vector<int32_t> order = allIndices(count);
    TRandom random(o.training.seed, kValidationCut);
    shuffle(order, random);
    const auto cut = order.begin() + std::min<std::ptrdiff_t>(o.validationCount, std::ssize(order));
    TMnistSplit split{std::vector<int32_t>(cut, order.end()), std::vector<int32_t>(order.begin(), cut)};
    if (o.trainCount > 0 && o.trainCount < std::ssize(split.train)) split.train.resize(std::size_t(o.trainCount));
    return split;
}

// One set of drawings: its progress line's name, the random stream (of its
// own) that its seed comes from, and how it is drawn from that seed.
struct TDrawingSet {
    const char* stage = nullptr;
    uint64_t stream = 0;
    std::function<std::vector<TDrawing>(uint64_t seed, const TDrawingRun& run)> draw{};
};

// A kind of training drawing: every network trains on its training set; its
// validation set, if it has one, picks each network's best epoch; learn
// mode's rehearsal takes drawings spread evenly through each digit's first
// `rehearsalFrom` training drawings.
struct TTrainingKind {
    TDrawingSet train;
    TDrawingSet validation{};  // none without draw
    std::size_t rehearsalFrom = std::numeric_limits<std::size_t>::max();
};

// The kinds of training drawing in the order the training set lists them;
// their drawing refers to the arguments, which must outlive them.
std::vector<TTrainingKind> trainingKinds(const TOptions& o, const TIdxImages& images, const std::vector<uint8_t>& labels,
                                         const TMnistSplit& mnist, const std::vector<TRealDigit>& realTrain)
{
    return {
        // MNIST's centre lines, each training digit drawn `copies` times.
        {{"drawing train", 3,
          [&](uint64_t seed, const TDrawingRun& run) {
              return renderMnistSamples({&images, labels, mnist.train, o.copies, true, seed}, run);
          }},
         {"drawing valid", 4,
          [&](uint64_t seed, const TDrawingRun& run) {
              return renderMnistSamples({&images, labels, mnist.validation, 1, false, seed}, run);
          }}},
        // The stroke models' styles; the first of each digit take the digit's styles in turn.
        {{"drawing styles", 6,
          [&](uint64_t seed, const TDrawingRun& run) {
              return drawingsOf(renderStyleSamples(std::size_t(o.styles), seed, true, run));
          }},
         {"styles valid", 7,
          [&](uint64_t seed, const TDrawingRun& run) {
              return drawingsOf(renderStyleSamples(std::size_t(o.styleValidation), seed, false, run));
          }},
         std::size_t(kMinStyles)},
        // Real pen strokes of the writers not kept out.
        {{"drawing real", 9,
          [&](uint64_t seed, const TDrawingRun& run) {
              return drawingsOf(renderRealSamples(realTrain, o.realCopies, true, seed, run));
          }}},
    };
}

struct TTrainingDrawings {
    std::vector<TDrawing> train;       // every kind's, in the kinds' order
    std::vector<TDrawing> validation;  // of the kinds that have some
    std::vector<TDrawing> rehearsal;   // interleaved, as learn mode rehearses them
};

// Draws every kind's sets, each with the seed of its own stream.
TTrainingDrawings drawTraining(std::span<const TTrainingKind> kinds, uint64_t seed, TDrawer& draw)
{
    const auto drawSet = [&](const TDrawingSet& set) {
        return draw(set.stage, [&](const TDrawingRun& run) { return set.draw(TRandom(seed, set.stream).next(), run); });
    };
    TTrainingDrawings drawn;
    std::vector<std::vector<TDrawing>> rehearsalPicks;
    for (const TTrainingKind& kind : kinds) {
        const std::vector<TDrawing> set = drawSet(kind.train);
        const std::size_t from = std::min(set.size(), kind.rehearsalFrom);
        rehearsalPicks.push_back(spreadPicks(std::span(set).first(from), kRehearsalEach));
        append(drawn.train, set);
    }
    drawn.rehearsal = interleavedRehearsal(rehearsalPicks, kRehearsalEach);
    for (const TTrainingKind& kind : kinds)
        if (kind.validation.draw) append(drawn.validation, drawSet(kind.validation));
    return drawn;
}

// Reads the three test sets with the network as saved in the file.
void measure(const TOptions& o, const std::filesystem::path& network, const TIdxImages& testImages,
             const std::vector<uint8_t>& testLabels, const TRealTables& real, TDrawer& draw)
{
    TZyxFann saved(network);
    if (!saved.HasNetwork()) throw std::runtime_error(saved.LoadError());
    const std::vector<TDrawing> test = draw("drawing test", [&](const TDrawingRun& run) {
        return renderMnistSamples(
            {&testImages, testLabels, allIndices(testImages.count), 1, false, TRandom(o.training.seed, kMnistTest).next()}, run);
    });
    const TConfusion confusion = evaluate(saved, test);
    std::printf("%s", confusionText(confusion, "Test accuracy").c_str());
    saveConfusionPicture(confusion, "Test accuracy", o.picture);
    std::printf("\nPicture: %s\n\n", o.picture.string().c_str());

    const std::vector<TStyleSample> styleTest = draw("styles test", [&](const TDrawingRun& run) {
        return renderStyleSamples(std::size_t(o.styleTest), TRandom(o.training.seed, kStyleTest).next(), false, run);
    });
    const TStyleScores scores = scoreStyles(saved, styleTest);
    std::printf("%s", styleText(scores).c_str());
    saveConfusionPicture(scores.confusion, "Style test accuracy", o.stylePicture);
    std::printf("\nPicture: %s\n\n", o.stylePicture.string().c_str());

    const std::vector<TRealSample> realTestDrawn = draw("real test", [&](const TDrawingRun& run) {
        return renderRealSamples(real.heldOut, kRealTestDrawings, false, TRandom(o.training.seed, kRealTest).next(), run);
    });
    const TRealScores pooled = scoreReal(saved, realTestDrawn, real.heldOut);
    std::printf("%s", realText(pooled).c_str());
    saveConfusionPicture(pooled.confusion, "Held-out writers' accuracy", o.realPicture);
    std::printf("\nPicture: %s\n%s", o.realPicture.string().c_str(), realTableText(saved, realTestDrawn, real).c_str());
}

int run(const TOptions& o)
{
    const uint64_t seed = o.training.seed;
    if (!o.styleSheet.empty()) {
        saveStyleSheet(o.styleSheet, 8, TRandom(seed, kStyleTest).next());
        std::printf("Style sheet: %s\n", o.styleSheet.string().c_str());
        return 0;
    }
    const TRealTables real = readRealTables(o);
    const TIdxImages trainImages = readIdxImages(o.data / "train-images-idx3-ubyte");
    const std::vector<uint8_t> trainLabels = readIdxLabels(o.data / "train-labels-idx1-ubyte");
    const TIdxImages testImages = readIdxImages(o.data / "t10k-images-idx3-ubyte");
    const std::vector<uint8_t> testLabels = readIdxLabels(o.data / "t10k-labels-idx1-ubyte");

    TProgressBar bar(stderr);
    TDrawer draw(bar, o.jobs);
    if (!o.measure.empty()) {
        measure(o, o.measure, testImages, testLabels, real, draw);
        return 0;
    }

    // Every network trains on the same drawings, each from its own starting
    // weights and order: drawing takes as long as training a network, and
    // drawings of their own read no better (docs/training.md).
    const TMnistSplit mnist = splitMnist(o, trainImages.count);
    const TTrainingDrawings drawn = drawTraining(trainingKinds(o, trainImages, trainLabels, mnist, real.train), seed, draw);

    bar.start("training");
    std::vector<TTrainStatus> statuses(static_cast<std::size_t>(o.networks));
    const auto progress = [&](std::size_t network, const TTrainStatus& s) {
        statuses[network] = s;
        double done = 0;
        std::string detail;
        for (const TTrainStatus& each : statuses) {
            char part[96];
            std::snprintf(part, sizeof part, "%sepoch %d/%d best %.2f %%", detail.empty() ? "" : " | ", each.epoch,
                          o.training.epochs, 100 * each.bestAccuracy);
            detail += part;
            done += (std::max(each.epoch, 1) - 1 + each.epochDone) / o.training.epochs / double(statuses.size());
        }
        bar.show(done, detail);
    };
    const std::unique_ptr<TZyxFann> net =
        trainJoinedNetwork(drawn.train, statuses.size(), drawn.validation, o.training, progress, o.jobs);
    saveWithoutZeroWeights(*net, o.network, drawn.validation);
    writeDrawings(rehearsalBeside(o.network), kRehearsalHeader, drawn.rehearsal);
    char joined[96];
    std::snprintf(joined, sizeof joined, "validation %.2f %%, saved ", 100 * evaluate(*net, drawn.validation).accuracy());
    bar.finish(joined + o.network.string());
    std::printf("Rehearsal drawings: %s\n\n", rehearsalBeside(o.network).string().c_str());

    measure(o, o.network, testImages, testLabels, real, draw);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const TOptions options = parse(arguments);
    // Qt's application only after the options are read; the report pictures need fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvik-train: %s\n", e.what());
        return 1;
    }
}
