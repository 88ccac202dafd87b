/*
 * Trains networks epoch by epoch and returns the weights that scored best on the validation
 * samples. The samples are standardised first, and the dense trainer holds the changing weights;
 * after each epoch they are copied into the network so that it can be evaluated. The scaling is
 * folded into the chosen weights at the very end. Joined training runs this several times in
 * parallel with different seeds and merges the results.
 */
#include "Training.h"

#include <cmath>
#include <map>
#include <mutex>

#include "DenseTrainer.h"
#include "Ensemble.h"
#include "Evaluation.h"
#include "InputScaling.h"
#include "ParallelFor.h"
#include "Random.h"
#include "ZyxFann.h"

namespace {

// Uniform weights scaled to each neuron's number of inputs, from our own
// generator so that the same seed always starts the same network.
void initialiseWeights(TZyxFann& net, uint64_t seed)
{
    std::vector<TFann_Connection> connections = net.GetConnectionArray();
    std::map<unsigned, int32_t> fanIn;
    for (const TFann_Connection& c : connections) ++fanIn[c.to_neuron];
    TRandom random(seed);
    for (TFann_Connection& c : connections) {
        // The more inputs a neuron has, the smaller each weight starts, which keeps its sum in a
        // similar range: 33 inputs, bias included, give a limit of about 0.6.
        const float limit = 2.0f * std::sqrt(3.0f / static_cast<float>(fanIn[c.to_neuron]));
        c.weight = random.uniform(-limit, limit);
    }
    net.SetWeightArray(connections);
}

std::vector<TDrawing> standardisedSamples(std::span<const TDrawing> samples, const TInputScaling& scaling)
{
    std::vector<TDrawing> out(samples.begin(), samples.end());
    for (TDrawing& s : out) s.inputs = standardised(s.inputs, scaling);
    return out;
}

TInputScaling scalingOf(std::span<const TDrawing> samples)
{
    std::vector<TInputs> inputs;
    inputs.reserve(samples.size());
    for (const TDrawing& s : samples) inputs.push_back(s.inputs);
    return measureScaling(inputs);
}

}  // namespace

std::unique_ptr<TZyxFann> trainNetwork(std::span<const TDrawing> train, std::span<const TDrawing> validation,
                                       const TTrainOptions& options, const TTrainProgress& progress)
{
    std::vector<uint32_t> layers{kInputCount};
    layers.insert(layers.end(), options.hidden.begin(), options.hidden.end());
    layers.push_back(kOutputCount);
    auto net = std::make_unique<TZyxFann>(layers, 1.0f);
    net->SetActivationFunctionHidden(FANN_SIGMOID_SYMMETRIC);
    net->SetActivationFunctionOutput(FANN_SIGMOID);
    initialiseWeights(*net, options.seed);

    // Measured on the training samples alone and applied to both sets, so the validation score has
    // no influence on the inputs.
    const TInputScaling scaling = scalingOf(train);
    const std::vector<TDrawing> trainSet = standardisedSamples(train, scaling);
    const std::vector<TDrawing> validationSet = standardisedSamples(validation, scaling);
    std::array<TOutputs, kOutputCount> targets{};
    // Each digit's target is 1 at its own output and 0 at the others.
    for (std::size_t d = 0; d < kOutputCount; ++d) targets[d][d] = 1.0f;

    std::vector<std::size_t> order(trainSet.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Separate from the generator of the starting weights, so the order of samples does not depend
    // on how many weights were drawn.
    TRandom random(options.seed, 1);
    TTrainStatus status;
    // The starting weights stand in until an epoch scores above 0, so they are the result when
    // there are no epochs or no validation samples.
    std::vector<TFann_Connection> best = net->GetConnectionArray();
    // The rate is multiplied by this between epochs. From 0.1 to 0.005 over 14 epochs it is 0.05
    // to the power 1/13, about 0.79; a single epoch has no step to divide by.
    const float decay = options.epochs > 1
                            ? std::pow(options.finalLearningRate / options.learningRate, 1.0f / float(options.epochs - 1))
                            : 1.0f;
    TDenseTrainer trainer(*net);
    for (int32_t epoch = 1; epoch <= options.epochs; ++epoch) {
        const float rate = options.learningRate * std::pow(decay, float(epoch - 1));
        net->SetLearningRate(rate);  // the saved file keeps the last epoch's
        trainer.setLearningRate(rate);
        // Shuffles the previous epoch's order further, so each order depends on all the earlier
        // ones.
        shuffle(order, random);
        trainer.resetMse();
        status.epoch = epoch;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const TDrawing& s = trainSet[order[i]];
            trainer.train(s.inputs, targets[static_cast<std::size_t>(s.digit)]);
            if (progress && i % 4096 == 0) {
                status.epochDone = double(i) / order.size();
                status.mse = trainer.mse();
                progress(status);
            }
        }
        status.epochDone = 1;
        status.mse = trainer.mse();
        // The network must receive the trainer's weights before it is evaluated, or it would be
        // scored on older ones.
        const std::vector<TFann_Connection> weights = trainer.connections();
        net->SetWeightArray(weights);
        status.validationAccuracy = evaluate(*net, validationSet).accuracy();
        // A tie keeps the earlier epoch.
        if (status.validationAccuracy > status.bestAccuracy) {
            status.bestAccuracy = status.validationAccuracy;
            best = weights;
        }
        if (progress) progress(status);
    }
    // Must wait until the last evaluation, because the validation samples are standardised and
    // folded weights expect raw inputs.
    foldScaling(best, scaling);
    net->SetWeightArray(best);
    return net;
}

std::unique_ptr<TZyxFann> trainJoinedNetwork(std::span<const TDrawing> train, std::size_t count,
                                             std::span<const TDrawing> validation, const TTrainOptions& options,
                                             const TJoinedProgress& progress, unsigned jobs)
{
    // Sized in advance so that each task fills its own slot without a lock, and the members are
    // joined by number, not by which finished first.
    std::vector<std::unique_ptr<TZyxFann>> networks(count);
    std::mutex reporting;
    parallelFor(count, {jobs}, [&](std::size_t n) {
        TTrainOptions own = options;
        // With seed 1 and three networks the seeds are 1, 2 and 3.
        own.seed += n;
        TTrainProgress report;
        if (progress)
            report = [&, n](const TTrainStatus& s) {
                const std::lock_guard lock(reporting);
                progress(n, s);
            };
        networks[n] = trainNetwork(train, validation, own, report);
    });
    // The pointers are borrowed: the networks stay owned above until the joined one has been
    // built.
    std::vector<const TZyxFann*> members;
    for (const auto& net : networks) members.push_back(net.get());
    return joinNetworks(members);
}
