// An image file as zorvik-recognize reads it, then recognised. Qt refuses
// images that would take more than a few megabytes, so the fuzzer explores
// the decoders and our pipeline rather than the allocator's limit.
#include <QGuiApplication>
#include <QImageReader>

#include "FuzzBytes.h"
#include "InkImage.h"
#include "MemFile.h"
#include "RecognitionNetwork.h"

namespace {

std::unique_ptr<TZyxFann> network;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_image";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    QImageReader::setAllocationLimit(4);  // megabytes
    // The decoders warn about every broken file; the log is kept for sanitizer reports.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    network = recognitionNetwork();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const TMemFile file(bytesOf(data, size));
    QString error;
    const std::unique_ptr<TBitmap> ink = loadInkBitmap(QString::fromLocal8Bit(file.Path()), error);
    if (ink) recognise(*ink, *network, ".");
    return 0;
}
