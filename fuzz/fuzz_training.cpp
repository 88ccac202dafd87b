// A training file as the user might hand it over, fed to a small network
// (2 inputs, 1 output) for a few epochs: refused with a reason or trained.
#include "Errors.h"
#include "FuzzBytes.h"
#include "MemFile.h"
#include "ZyxFann.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const TMemFile file(bytesOf(data, size));
    const uint32_t layers[] = {2, 3, 1};
    TZyxFann net(layers, 1.0f);
    try {
        // Silent progress: a report per run would flood the log.
        net.TrainOnFile(file.Path(), 3, 0.0f, [](const TTrainingProgress&) { return true; });
    } catch (const Exception&) {
        return 0;  // refused with a reason: the expected answer to a bad file
    }
    net.GetMSE();
    return 0;
}
