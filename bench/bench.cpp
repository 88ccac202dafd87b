// zorvik-bench: the cost of drawing and recognising, against the floor of
// touching the ink bitmap once. Prints the ratios of medians at the end.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <floatfann.h>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "CapturedReport.h"
#include "CommandLine.h"
#include "DenseTrainer.h"
#include "Explanation.h"
#include "InkCanvas.h"
#include "Learner.h"
#include "TaughtFile.h"
#include "NetworkLookup.h"
#include "NumberReading.h"
#include "Recognition.h"
#include "ZyxFann.h"

namespace {

// The shipped network, found as the window finds it; set before the benchmarks run.
std::filesystem::path kNetwork;

// A "3" as a hand draws it with the mouse: a few hundred points, a pixel or
// two apart, scaled to an area of the given side.
std::vector<TPoint> drawnThree(int32_t side)
{
    const double knots[][2] = {{130, 110}, {170, 80},  {230, 75},  {275, 100}, {280, 145}, {250, 185}, {205, 205},
                               {255, 220}, {290, 265}, {285, 310}, {245, 345}, {185, 350}, {135, 325}};
    std::vector<TPoint> points;
    const double scale = side / 420.0;
    for (std::size_t k = 1; k < std::size(knots); ++k)
        for (int s = 0; s < 25; ++s) {
            const double t = s / 25.0;
            points.push_back({static_cast<int32_t>((knots[k - 1][0] * (1 - t) + knots[k][0] * t) * scale),
                              static_cast<int32_t>((knots[k - 1][1] * (1 - t) + knots[k][1] * t) * scale)});
        }
    return points;
}

struct Drawing {
    TBitmap bmp, bmp2, picture;
    explicit Drawing(int32_t side)
    {
        resetInkBitmaps(bmp, bmp2, side, side);
        picture.Assign(bmp2);
        const auto points = drawnThree(side);
        for (std::size_t i = 1; i < points.size(); ++i) drawSegment(bmp, bmp2, points[i - 1], points[i]);
    }
};

void BM_ReadInkBitmap(benchmark::State& state)
{
    const Drawing drawing(420);
    for (auto _ : state) {
        int64_t ink = 0;
        for (int32_t y = 0; y < drawing.bmp.Height(); ++y) {
            const uint8_t* row = drawing.bmp.ScanLine(y);
            for (int32_t x = 0; x < drawing.bmp.Width(); ++x) ink += row[3 * x] != 255;
        }
        benchmark::DoNotOptimize(ink);
    }
}
BENCHMARK(BM_ReadInkBitmap);

void BM_CopyInkBitmap(benchmark::State& state)
{
    Drawing drawing(420);
    for (auto _ : state) {
        copyRect(drawing.picture, drawing.bmp2, drawing.bmp2.Bounds());
        benchmark::DoNotOptimize(drawing.picture.ScanLine(0));
    }
}
BENCHMARK(BM_CopyInkBitmap);

void BM_Recognise(benchmark::State& state)
{
    const Drawing drawing(static_cast<int32_t>(state.range(0)));
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(recognise(drawing.bmp, net, "."));
}
BENCHMARK(BM_Recognise)->Arg(420)->Arg(210)->Arg(840)->Arg(1680);

// "3333" across the 420-pixel area: the drawn 3 four times, each under half
// as large, read as a number (against BM_Recognise/420, one digit).
void BM_RecogniseNumber(benchmark::State& state)
{
    TBitmap bmp, bmp2;
    resetInkBitmaps(bmp, bmp2, 420, 420);
    const auto points = drawnThree(189);
    for (int32_t k = 0; k < 4; ++k) {
        const auto shifted = [&](std::size_t i) { return TPoint{points[i].X + 100 * k - 48, points[i].Y + 100}; };
        for (std::size_t i = 1; i < points.size(); ++i) drawSegment(bmp, bmp2, shifted(i - 1), shifted(i));
    }
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    if (recogniseNumber(bmp, net, ".").digits.size() != 4) {
        state.SkipWithError("the four 3s were not read as four digits");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(recogniseNumber(bmp, net, "."));
}
BENCHMARK(BM_RecogniseNumber);

// The picture of what the network saw, drawn after every "認証" beside it.
void BM_Explain(benchmark::State& state)
{
    const Drawing drawing(420);
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    const std::optional<TRecognition> result = recognise(drawing.bmp, net, ".");
    TBitmap picture;
    for (auto _ : state) {
        drawExplanation(picture, drawing.bmp, result, ".");
        benchmark::DoNotOptimize(picture.ScanLine(0));
    }
}
BENCHMARK(BM_Explain);

void BM_Segment(benchmark::State& state)
{
    Drawing drawing(420);
    const auto points = drawnThree(420);
    std::size_t i = 1;
    for (auto _ : state) {
        const TRect changed = drawSegment(drawing.bmp, drawing.bmp2, points[i - 1], points[i]);
        copyRect(drawing.picture, drawing.bmp2, changed);
        i = i + 1 < points.size() ? i + 1 : 1;
    }
}
BENCHMARK(BM_Segment);

void BM_LoadNetwork(benchmark::State& state)
{
    for (auto _ : state) {
        TZyxFann net(kNetwork);
        if (!net.HasNetwork()) state.SkipWithError(net.LoadError().c_str());
    }
}
BENCHMARK(BM_LoadNetwork);

// FANN's own loader, unchecked, as the reference for the wrapper's load.
void BM_LoadNetworkFannOnly(benchmark::State& state)
{
    for (auto _ : state) {
        struct fann* net = fann_create_from_file(kNetwork.c_str());
        if (!net) state.SkipWithError("FANN could not read the network");
        fann_destroy(net);
    }
}
BENCHMARK(BM_LoadNetworkFannOnly);

// The shipped network's diagram: 88,000 lines crossing on a 38,500 × 400 picture.
void BM_DrawDiagram(benchmark::State& state)
{
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    TBitmap diagram;
    for (auto _ : state) {
        net.CreateNeuronBmp(diagram);
        benchmark::DoNotOptimize(diagram.ScanLine(0));
    }
}
BENCHMARK(BM_DrawDiagram)->Unit(benchmark::kMillisecond);

// Drawings as glyphs give them, different for each seed: a full taught list
// and rehearsal drawings when the network has none beside it.
std::vector<TDrawing> glyphDrawings(std::size_t count, uint32_t seed)
{
    std::vector<TDrawing> drawings(count);
    for (std::size_t n = 0; n < count; ++n) {
        drawings[n].digit = static_cast<int32_t>(n % 10);
        for (float& input : drawings[n].inputs) {
            seed = seed * 1664525u + 1013904223u;
            input = static_cast<float>(static_cast<double>((seed >> 8) % (kInputScale + 1)) / kInputScale);
        }
    }
    return drawings;
}

// The rehearsal drawings beside the shipped network, or as many made up.
TRehearsal shippedRehearsal()
{
    TRehearsal rehearsal = readRehearsal(rehearsalBeside(kNetwork));
    if (rehearsal.drawings.empty()) rehearsal.drawings = glyphDrawings(1500, 99);
    return rehearsal;
}

// One training step of the shipped network on one drawing.
void BM_TrainStep(benchmark::State& state)
{
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    const TDrawing d = glyphDrawings(1, 7).front();
    TOutputs target{};
    target[3] = 1.0f;
    for (auto _ : state) net.Train(d.inputs, target);
}
BENCHMARK(BM_TrainStep);

// One step of zorvik-train on the shape it trains: through FANN (0) or the
// vectorised step that leaves the same weights (1).
void BM_TrainingStep(benchmark::State& state)
{
    const std::vector<uint32_t> layers{kInputCount, 192, 96, kOutputCount};
    TZyxFann net(layers, 1.0f);
    net.SetActivationFunctionHidden(FANN_SIGMOID_SYMMETRIC);
    net.SetActivationFunctionOutput(FANN_SIGMOID);
    net.SetLearningRate(0.01f);
    TDenseTrainer dense(net);
    dense.setLearningRate(0.01f);
    // Many drawings in turn, as training takes them: one drawing over and over
    // drives the sums so far that exp's underflow path dominates.
    const std::vector<TDrawing> drawings = glyphDrawings(500, 7);
    std::array<TOutputs, kOutputCount> targets{};
    for (std::size_t d = 0; d < kOutputCount; ++d) targets[d][d] = 1.0f;
    std::size_t n = 0;
    for (auto _ : state) {
        const TDrawing& d = drawings[n++ % drawings.size()];
        if (state.range(0) == 0)
            net.Train(d.inputs, targets[std::size_t(d.digit)]);
        else
            dense.train(d.inputs, targets[std::size_t(d.digit)]);
    }
}
BENCHMARK(BM_TrainingStep)->Arg(0)->Arg(1);

// Teaching one drawing when the list is full: the network adapted afresh.
void BM_Correction(benchmark::State& state)
{
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    TLearner learner(net, shippedRehearsal());
    learner.setTaught(glyphDrawings(kMaxTaught, 1));
    // A drawing taught before teaches nothing again: each round teaches a new one.
    uint32_t seed = 2;
    for (auto _ : state) learner.teach(glyphDrawings(1, ++seed).front());
}
BENCHMARK(BM_Correction)->Unit(benchmark::kMillisecond);

// "認証" with a full taught list (against BM_Recognise/420, nothing taught):
// the drawing lies between near and far from one taught drawing, so both the
// adapted network and the file's run and their scores are mixed.
void BM_RecogniseTaught(benchmark::State& state)
{
    const Drawing drawing(420);
    TZyxFann net(kNetwork);
    if (!net.HasNetwork()) {
        state.SkipWithError(net.LoadError().c_str());
        return;
    }
    const TZyxFann adapted = net.Copy();
    std::vector<TDrawing> taught = glyphDrawings(kMaxTaught, 1);
    taught.front().inputs = *inkInputs(drawing.bmp);
    taught.front().inputs[0] += (kAdaptedNear + kAdaptedFar) / 2;
    for (auto _ : state) benchmark::DoNotOptimize(recognise(drawing.bmp, {net, adapted, taught}, "."));
}
BENCHMARK(BM_RecogniseTaught);

// What the window does at start-up before it answers: load the network, and
// with a full taught list also read the rehearsal and the list and adapt.
void BM_StartUp(benchmark::State& state)
{
    const bool taught = state.range(0) != 0;
    const std::filesystem::path list = std::filesystem::temp_directory_path() / "zorvik-bench-taught.tsv";
    if (taught) TTaughtFile(list).update([](std::vector<TDrawing>& drawings) { drawings = glyphDrawings(kMaxTaught, 1); });
    for (auto _ : state) {
        TZyxFann net(kNetwork);
        if (!net.HasNetwork()) state.SkipWithError(net.LoadError().c_str());
        if (!taught) continue;
        TLearner learner(net, shippedRehearsal());
        learner.setTaught(TTaughtFile(list).load().drawings);
        benchmark::DoNotOptimize(learner.network());
    }
    std::filesystem::remove(list);
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps every run's median while the console shows the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(OutputOptions options) : ConsoleReporter(options) {}
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const MedianReporter& r, const std::string& name, const std::string& floor, double target)
{
    const auto a = r.medians.find(name), b = r.medians.find(floor);
    if (a == r.medians.end() || b == r.medians.end()) return;
    const double ratio = a->second / b->second;
    std::printf("%-24s / %-24s %6.2f  (target <= %.1f) %s\n", name.c_str(), floor.c_str(), ratio, target,
                ratio <= target ? "met" : "MISSED");
}

// Google Benchmark's options pass through to it; everything else is ours.
bool isBenchmarkOption(std::string_view arg) { return arg.starts_with("--benchmark_") || arg.starts_with("--v="); }

// The value of --NAME=VALUE, or nothing for another argument.
std::optional<std::string> valueOf(std::string_view arg, std::string_view name)
{
    const std::string prefix = "--" + std::string(name) + "=";
    if (!arg.starts_with(prefix)) return std::nullopt;
    return std::string(arg.substr(prefix.size()));
}

}  // namespace

// Google Benchmark's choice of colour and tables from --benchmark_color,
// --benchmark_counters_tabular and whether standard output is a terminal.
// The library exports it without declaring it; its default console reporter uses it.
namespace benchmark::internal {
ConsoleReporter::OutputOptions GetOutputOptions(bool force_no_color);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Qt takes the user's locale; Google Benchmark reads --benchmark_min_time=0.5 with strtod.
    std::setlocale(LC_NUMERIC, "C");
    TCommandLine cli("zorvik-bench",
                     "Measures drawing and recognising against the floor of touching the ink bitmap once, then prints "
                     "the ratios of medians, and the time to draw the shipped network's diagram.\n"
                     "Google Benchmark's own options are passed to it, written --benchmark_NAME=VALUE, e.g. "
                     "--benchmark_filter=REGEX, --benchmark_repetitions=N (default 9 here), "
                     "--benchmark_min_time=SECONDS, --benchmark_format=console|json|csv, --benchmark_out=FILE (written "
                     "whole or not at all), --benchmark_out_format=json|console|csv, --benchmark_color=auto|true|false, "
                     "--benchmark_list_tests=true.\n"
                     "Exit status: 0 measured, 1 the output file could not be written, 2 a bad command line.");
    QStringList ours;
    std::string repetitions = "--benchmark_repetitions=9";  // medians need repetitions; a later flag overrides
    // The library opens the file it is given; the report itself is kept in memory.
    std::string discard = "--benchmark_out=/dev/null";
    std::vector<char*> passed{argv[0], repetitions.data()};
    std::optional<std::string> outFile;
    std::string outFormat = "json";
    const QStringList arguments = application.arguments();
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        optionsEnded = optionsEnded || arg == "--";
        if (i == 0 || optionsEnded || !isBenchmarkOption(arg)) {
            ours << arguments[i];
            continue;
        }
        if (auto file = valueOf(arg, "benchmark_out")) {
            outFile = file;
            continue;
        }
        if (auto format = valueOf(arg, "benchmark_out_format")) outFormat = *format;
        passed.push_back(argv[i]);
    }
    cli.process(ours);
    if (!cli.parser.positionalArguments().isEmpty())
        cli.fail(QString("takes no arguments, not '%1'").arg(cli.parser.positionalArguments().front()));
    std::ostringstream* outText = nullptr;
    const std::unique_ptr<benchmark::BenchmarkReporter> outReport = outFile ? capturedReport(outFormat, outText) : nullptr;
    if (outFile && !outReport) cli.fail(QString("--benchmark_out_format takes json, console or csv, not '%1'").arg(outFormat.c_str()));
    if (outFile) passed.push_back(discard.data());

    int count = static_cast<int>(passed.size());
    benchmark::Initialize(&count, passed.data());
    // Initialize keeps what it could not take: an unknown name or a malformed value.
    if (count > 1) cli.fail(QString("unknown option or bad value '%1'").arg(QString::fromLocal8Bit(passed[1])));

    const uint32_t smallest[] = {1, 1};
    TZyxFann probe(smallest, 1.0f);
    const TNetworkChoice choice = loadFirstNetwork(
        probe, networkPlaces(QFile::encodeName(application.applicationDirPath()).toStdString()), recognitionNetworkFault);
    kNetwork = choice.taken;
    if (!choice.notice.empty()) std::fprintf(stderr, "zorvik-bench: %s", choice.notice.c_str());

    MedianReporter reporter(benchmark::internal::GetOutputOptions(false));
    benchmark::RunSpecifiedBenchmarks(&reporter, outReport.get());
    if (outFile) {
        // QSaveFile keeps writes in a buffer; a failure to flush it must not pass for a whole file.
        const QString name = QFile::decodeName(outFile->c_str());
        QSaveFile out(name);
        const std::string text = outText->str();
        if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), static_cast<qint64>(text.size())) < 0 || !out.flush() ||
            !out.commit()) {
            std::fprintf(stderr, "zorvik-bench: cannot write '%s': %s\n", qPrintable(name), qPrintable(out.errorString()));
            return 1;
        }
    }
    std::printf("\nRatios of medians:\n");
    printRatio(reporter, "BM_Recognise/420", "BM_ReadInkBitmap", 3.0);
    printRatio(reporter, "BM_Segment", "BM_CopyInkBitmap", 1.5);
    printRatio(reporter, "BM_LoadNetwork", "BM_LoadNetworkFannOnly", 2.0);
    if (const auto diagram = reporter.medians.find("BM_DrawDiagram"); diagram != reporter.medians.end())
        std::printf("\nThe shipped network's diagram: %.0f ms  (target < 1000 ms) %s\n", diagram->second,
                    diagram->second < 1000 ? "met" : "MISSED");
    if (const auto explain = reporter.medians.find("BM_Explain"); explain != reporter.medians.end())
        std::printf("The picture of what the network saw: %.2f ms  (target < 5 ms, well within a frame) %s\n", explain->second / 1e6,
                    explain->second < 5e6 ? "met" : "MISSED");
    const auto median = [&](const char* name) {
        const auto m = reporter.medians.find(name);
        return m == reporter.medians.end() ? std::optional<double>() : std::optional<double>(m->second);
    };
    if (const auto c = median("BM_Correction"))
        std::printf("\nA correction with %zu drawings taught: %.0f ms  (target <= 300 ms) %s\n", kMaxTaught, *c,
                    *c <= 300 ? "met" : "MISSED");
    if (const auto plain = median("BM_StartUp/0"), full = median("BM_StartUp/1"); plain && full)
        std::printf("Start-up with %zu drawings taught: %.0f ms more than without  (target <= 500 ms) %s\n", kMaxTaught,
                    *full - *plain, *full - *plain <= 500 ? "met" : "MISSED");
    std::printf("\nRecognition by drawing-area side (cost per pixel of the area):\n");
    for (int side : {210, 420, 840, 1680}) {
        const auto m = reporter.medians.find("BM_Recognise/" + std::to_string(side));
        if (m != reporter.medians.end())
            std::printf("%5d  %10.1f us  %6.3f ns/pixel\n", side, m->second / 1e3, m->second / (side * side));
    }
    return 0;
}
