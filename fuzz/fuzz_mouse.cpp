// Any sequence of presses, moves, releases and clears, with coordinates
// anywhere in the 32-bit range, through the window's own handlers, then
// "認証", in number mode for inputs of odd length. Each event takes nine
// bytes: the kind, then X and Y.
#include <QApplication>
#include <cstring>

#include "RecognitionNetwork.h"
#include "ZorvikU.h"

namespace {

TZorvikF* window = nullptr;

int32_t int32At(const uint8_t* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing the user taught, nor their settings, shapes what is read here.
    qputenv("XDG_DATA_HOME", "/nonexistent/zorvik-fuzz");
    qputenv("XDG_CONFIG_HOME", "/nonexistent/zorvik-fuzz");
    static int argc = 1;
    static char name[] = "fuzz_mouse";
    static char* argv[] = {name, nullptr};
    // Both live until the process ends: destroyed by exit(), after Qt's own
    // globals have gone, the window would crash on its way out.
    new QApplication(argc, argv);
    window = new TZorvikF;
    // Whatever network the working directory holds, a fresh one of the right
    // shape stands in: the form reads with whichever network it holds.
    window->ZyxFann = recognitionNetwork();
    window->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Every input starts from a fresh drawing with no button held.
    window->md = false;
    window->Button1Click();
    constexpr std::size_t kEventBytes = 9;
    for (std::size_t at = 0; at + kEventBytes <= size; at += kEventBytes) {
        const int32_t x = int32At(data + at + 1);
        const int32_t y = int32At(data + at + 5);
        switch (data[at] % 4) {
        case 0: window->Image1MouseDown(x, y); break;
        case 1: window->Image1MouseMove(x, y); break;
        case 2: window->Image1MouseUp(x, y); break;
        case 3: window->Button1Click(); break;
        }
    }
    window->setNumberMode(size % 2 == 1);
    window->Button2Click();
    QCoreApplication::processEvents();  // paints what changed
    return 0;
}
