// A network file as the user might hand it over: whatever loads must also
// run on inputs of its size and draw its diagram.
#include <vector>

#include "Bitmap.h"
#include "Errors.h"
#include "FuzzBytes.h"
#include "MemFile.h"
#include "ZyxFann.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const TMemFile file(bytesOf(data, size));
    TZyxFann net{std::filesystem::path(file.Path())};
    if (!net.HasNetwork()) return 0;

    const std::vector<uint32_t> layers = net.GetLayerArray();
    const std::vector<float> inputs(layers.front(), 0.5f);
    std::vector<float> outputs(layers.back());
    net.Run(inputs, outputs);

    TBitmap diagram;
    try {
        net.CreateNeuronBmp(diagram);
    } catch (const Exception&) {
        // A weight too large for a pen width is refused with a range error, as designed.
    }
    return 0;
}
