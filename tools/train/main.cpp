// zorvik-train: makes number_train.net from the MNIST digits drawn as a user
// draws them in the window, and reports how well it reads the test digits.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "Idx.h"
#include "ProgressBar.h"
#include "Random.h"
#include "Rendering.h"
#include "Report.h"
#include "Training.h"
#include "ZyxFann.h"

namespace {

struct TOptions {
    std::filesystem::path data = ".cache/mnist";
    std::filesystem::path network = "number_train.net";
    std::filesystem::path picture = "confusion.png";
    int32_t trainCount = 0;  // 0: all that the validation digits leave
    int32_t validationCount = 5000;
    int32_t copies = 4;
    TTrainOptions training;
};

const char* const kUsage =
    "usage: zorvik-train [--data DIR] [--out FILE] [--picture FILE] [--hidden N,N...] [--epochs N]\n"
    "                    [--rate R] [--final-rate R] [--copies N] [--train N] [--validation N] [--seed N]\n"
    "Reads the MNIST files from DIR (default .cache/mnist, filled by tools/fetch-mnist.sh), trains,\n"
    "saves the network (default number_train.net) and reports on the test digits.\n";

std::vector<uint32_t> sizeList(const std::string& text)
{
    std::vector<uint32_t> sizes;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        sizes.push_back(static_cast<uint32_t>(std::stoul(text.substr(at, comma - at))));
        at = comma + 1;
    }
    return sizes;
}

TOptions parse(int argc, char** argv)
{
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || i + 1 >= argc) throw std::invalid_argument(flag);
        const std::string value = argv[++i];
        if (flag == "--data") o.data = value;
        else if (flag == "--out") o.network = value;
        else if (flag == "--picture") o.picture = value;
        else if (flag == "--hidden") o.training.hidden = sizeList(value);
        else if (flag == "--epochs") o.training.epochs = std::stoi(value);
        else if (flag == "--rate") o.training.learningRate = std::stof(value);
        else if (flag == "--final-rate") o.training.finalLearningRate = std::stof(value);
        else if (flag == "--copies") o.copies = std::stoi(value);
        else if (flag == "--train") o.trainCount = std::stoi(value);
        else if (flag == "--validation") o.validationCount = std::stoi(value);
        else if (flag == "--seed") o.training.seed = std::stoull(value);
        else throw std::invalid_argument(flag);
    }
    return o;
}

std::vector<TSample> render(TProgressBar& bar, const char* stage, TRenderJob job)
{
    bar.start(stage);
    const auto progress = [&](std::size_t done, std::size_t total) {
        bar.show(double(done) / total, std::to_string(done) + " of " + std::to_string(total) + " drawn");
    };
    std::vector<TSample> samples = renderSamples(job, progress);
    bar.finish(std::to_string(samples.size()) + " drawings");
    return samples;
}

std::vector<int32_t> allIndices(int32_t count)
{
    std::vector<int32_t> indices(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) indices[static_cast<std::size_t>(i)] = i;
    return indices;
}

int run(const TOptions& o)
{
    const TIdxImages trainImages = readIdxImages(o.data / "train-images-idx3-ubyte");
    const std::vector<uint8_t> trainLabels = readIdxLabels(o.data / "train-labels-idx1-ubyte");
    const TIdxImages testImages = readIdxImages(o.data / "t10k-images-idx3-ubyte");
    const std::vector<uint8_t> testLabels = readIdxLabels(o.data / "t10k-labels-idx1-ubyte");

    // The validation digits are cut from the training set at random, once per seed.
    std::vector<int32_t> order = allIndices(trainImages.count);
    TRandom random(o.training.seed, 2);
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.below(i)]);
    const auto cut = order.begin() + std::min<std::ptrdiff_t>(o.validationCount, std::ssize(order));
    const std::vector<int32_t> validationIndices(order.begin(), cut);
    std::vector<int32_t> trainIndices(cut, order.end());
    if (o.trainCount > 0 && o.trainCount < std::ssize(trainIndices)) trainIndices.resize(std::size_t(o.trainCount));

    TProgressBar bar(stderr);
    const uint64_t seed = o.training.seed;
    const std::vector<TSample> train =
        render(bar, "drawing train", {&trainImages, trainLabels, trainIndices, o.copies, true, TRandom(seed, 3).next()});
    const std::vector<TSample> validation =
        render(bar, "drawing valid", {&trainImages, trainLabels, validationIndices, 1, false, TRandom(seed, 4).next()});

    bar.start("training");
    const auto progress = [&](const TTrainStatus& s) {
        char detail[128];
        std::snprintf(detail, sizeof detail, "epoch %d/%d  error %.4f  validation %.2f %% (best %.2f %%)", s.epoch,
                      o.training.epochs, s.mse, 100 * s.validationAccuracy, 100 * s.bestAccuracy);
        bar.show((s.epoch - 1 + s.epochDone) / o.training.epochs, detail);
    };
    const std::unique_ptr<TZyxFann> net = trainNetwork(train, validation, o.training, progress);
    net->SaveToFile(o.network);
    bar.finish("saved " + o.network.string());

    // Measured once, at the end, on the file as saved.
    TZyxFann saved(o.network);
    if (!saved.HasNetwork()) throw std::runtime_error(saved.LoadError());
    const std::vector<TSample> test =
        render(bar, "drawing test", {&testImages, testLabels, allIndices(testImages.count), 1, false, TRandom(seed, 5).next()});
    const TConfusion confusion = evaluate(saved, test);
    std::printf("%s", confusionText(confusion).c_str());
    saveConfusionPicture(confusion, o.picture);
    std::printf("\nPicture: %s\n", o.picture.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    TOptions options;
    try {
        options = parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fputs(kUsage, stderr);
        return std::string_view(e.what()) == "--help" ? 0 : 2;
    }
    // The report picture needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvik-train: %s\n", e.what());
        return 1;
    }
}
