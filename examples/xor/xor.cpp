// Builds a 2-4-1 network, trains it on XOR from a training file, saves it,
// loads it again and checks that the loaded network has learnt XOR.
// Usage: xor [FOLDER]   (the files go to FOLDER, by default the current one)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <Bitmap.h>
#include <ZyxFann.h>

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    try {
        std::ofstream(folder / "xor.data") << "4 2 1\n0 0\n0\n0 1\n1\n1 0\n1\n1 1\n0\n";

        TZyxFann net({2, 4, 1}, 1.0f);
        // Fixed starting weights, so every run learns the same way.
        std::vector<TFann_Connection> weights = net.GetConnectionArray();
        for (std::size_t k = 0; k < weights.size(); ++k) weights[k].weight = 0.5f * std::sin(1.7f * k + 0.3f);
        net.SetWeightArray(weights);
        net.TrainOnFile(folder / "xor.data", 5000, 0.0001f, [](const TTrainingProgress& p) {
            std::printf("epoch %u: mean square error %.6f\n", p.Epochs, p.MSE);
            return true;
        });
        net.SaveToFile(folder / "xor.net");

        const TZyxFann loaded(folder / "xor.net");
        if (!loaded.HasNetwork()) {
            std::fprintf(stderr, "%s\n", loaded.LoadError().c_str());
            return 1;
        }
        int wrong = 0;
        for (const auto& [a, b] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}) {
            const float in[2] = {a, b};
            float out = 0.0f;
            loaded.Run(in, {&out, 1});
            const bool one = out > 0.5f;
            std::printf("%g xor %g = %d (%.4f)\n", a, b, one ? 1 : 0, out);
            wrong += one != (a != b);
        }
        TBitmap diagram;
        loaded.CreateNeuronBmp(diagram);
        std::printf("diagram %d x %d pixels\n", diagram.Width(), diagram.Height());
        return wrong == 0 ? 0 : 1;
    } catch (const EFileError& e) {
        std::fprintf(stderr, "file: %s\n", e.what());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
