// The page's form behind its canvas, compiled to WebAssembly: the desktop
// window's own form (bitmaps, stroke, network, learning, reading), driven by
// the page's pointer events and buttons through a narrow C API.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "FileBytes.h"
#include "NetworkLookup.h"
#include "RecognitionForm.h"

namespace {

// The drawing area's side, as the desktop window sets it.
constexpr int32_t kImageSide = 420;

struct TWebForm {
    TRecognitionForm form;
    // The taught list as the browser's storage holds it.
    TTaughtText taught;
    std::string taughtText;
    // What the last command gave the page, or why it failed.
    std::string memo;
    std::string caption;
    // The picture of what the network saw as red, green, blue and opaque bytes for the page's canvas.
    std::vector<uint8_t> explanationRgba;

    TWebForm()
    {
        form.create(kImageSide, kImageSide);
        form.refuseNetwork({});  // none until the page has fetched one
        paintExplanation();
    }

    void paintExplanation()
    {
        const TBitmap& picture = form.explanation();
        explanationRgba.resize(std::size_t(picture.Width()) * std::size_t(picture.Height()) * 4);
        uint8_t* rgba = explanationRgba.data();
        for (int32_t y = 0; y < picture.Height(); ++y) {
            const uint8_t* bgr = picture.ScanLine(y);
            for (int32_t x = 0; x < picture.Width(); ++x, bgr += 3, rgba += 4) {
                rgba[0] = bgr[2];
                rgba[1] = bgr[1];
                rgba[2] = bgr[0];
                rgba[3] = 255;
            }
        }
    }

    // A command's answer for the page: 1 the memo (and the caption, when it
    // read a drawing) changed, 0 nothing to show, -1 failed and the memo says why.
    template <typename TCommand>
    int32_t answer(TCommand command)
    {
        try {
            const TFormAnswer answer = command();
            paintExplanation();
            if (answer.memo.empty()) return 0;
            memo.clear();
            for (const std::string& line : answer.memo) memo += (memo.empty() ? "" : "\n") + line;
            if (!answer.caption.empty()) caption = answer.caption;
            return 1;
        } catch (const std::exception& e) {
            memo = e.what();
            return -1;
        }
    }
};

TWebForm& web()
{
    static TWebForm theForm;
    return theForm;
}

TRecognitionForm& form() { return web().form; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t zorvik_display_width() { return form().bmp2->Width(); }
EMSCRIPTEN_KEEPALIVE int32_t zorvik_display_height() { return form().bmp2->Height(); }
EMSCRIPTEN_KEEPALIVE int32_t zorvik_display_stride() { return form().bmp2->Stride(); }
// The display bitmap's pixels: rows from the top, blue, green, red bytes.
EMSCRIPTEN_KEEPALIVE const uint8_t* zorvik_display_pixels() { return form().bmp2->ScanLine(0); }

EMSCRIPTEN_KEEPALIVE void zorvik_stroke_start(int32_t X, int32_t Y) { form().mouseDown(X, Y); }
EMSCRIPTEN_KEEPALIVE void zorvik_stroke_extend(int32_t X, int32_t Y) { form().mouseMove(X, Y); }
EMSCRIPTEN_KEEPALIVE void zorvik_stroke_end(int32_t X, int32_t Y) { form().mouseUp(X, Y); }

// "画像ｸﾘｱ": wipes both bitmaps and blanks the explanation; a stroke in progress goes on.
EMSCRIPTEN_KEEPALIVE void zorvik_clear() { web().answer([] { return form().clear("."); }); }

// Takes the network file's bytes through the wrapper's checks, as the window
// takes number_train.net; returns what the memo says when it is refused,
// empty when it is taken.
EMSCRIPTEN_KEEPALIVE const char* zorvik_load_network(const char* bytes, std::size_t length)
{
    TWebForm& w = web();
    const std::filesystem::path place(kNetworkFile);
    try {
        WriteWholeFile(place, std::string_view(bytes, length));
        form().findNetwork({&place, 1});
        std::filesystem::remove(place);
    } catch (const std::exception& e) {
        form().refuseNetwork(e.what() + std::string(kNoRecognitionNote));
    }
    w.memo = form().networkFault();
    return w.memo.c_str();
}

// The network file could not be fetched: the memo's whole message, kept for "認証".
EMSCRIPTEN_KEEPALIVE void zorvik_refuse_network(const char* message) { form().refuseNetwork(message); }

// The rehearsal drawings' bytes (none when they could not be fetched), after
// the network, and the taught list as the browser keeps it: from here on the
// page reads with what its user taught. Returns what the memo says when the
// list is damaged (it then counts as empty), else nothing.
EMSCRIPTEN_KEEPALIVE const char* zorvik_start_learning(const char* bytes, std::size_t length, const char* taught)
{
    TWebForm& w = web();
    w.memo.clear();
    if (!form().ZyxFann->HasNetwork()) return "";
    const std::filesystem::path place = rehearsalBeside(kNetworkFile);
    std::error_code gone;
    std::filesystem::remove(place, gone);
    if (bytes != nullptr) WriteWholeFile(place, std::string_view(bytes, length));
    w.taught.setText(taught ? taught : "");
    w.memo = form().startLearning(readRehearsal(place), w.taught);
    std::filesystem::remove(place, gone);
    return w.memo.c_str();
}

// The list as the browser's storage holds it now, which another tab may
// have changed: adapts to it, and to it each change is made.
EMSCRIPTEN_KEEPALIVE void zorvik_follow_taught(const char* taught)
{
    web().taught.setText(taught ? taught : "");
    form().followTaught();
}

// "認証" with the page's decimal separator.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_recognise(const char* decimalSeparator)
{
    return web().answer([=] { return form().recognise(decimalSeparator); });
}

// A digit key or button, as the desktop window's digit key: teaches the
// drawing as the digit, or types one digit of the number read, and reads
// again: 1 the memo changed, 0 nothing drawn (nothing taught), -1 failed, the memo says why.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_type_digit(int32_t digit, const char* decimalSeparator)
{
    if (digit < 0 || digit > 9) return 0;
    return web().answer([=] { return form().typeDigit(digit, decimalSeparator); });
}

// Number mode, as the switch under the form sets it: "認証" reads the digits drawn side by side.
EMSCRIPTEN_KEEPALIVE void zorvik_set_number_mode(int32_t on) { form().setNumberMode(on != 0); }

// Takes back the newest lesson; the memo says which under the drawing's reading.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_undo(const char* decimalSeparator)
{
    return web().answer([=] { return form().undo(decimalSeparator); });
}

// Back to the file's network; the memo says so under the drawing's reading.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_forget(const char* decimalSeparator)
{
    return web().answer([=] { return form().forget(decimalSeparator); });
}

// The taught list as the browser is to keep it, and how many drawings it holds.
EMSCRIPTEN_KEEPALIVE const char* zorvik_taught_text()
{
    TWebForm& w = web();
    w.taughtText = formatDrawings(kTaughtHeader, form().taught());
    return w.taughtText.c_str();
}
EMSCRIPTEN_KEEPALIVE int32_t zorvik_taught_count() { return int32_t(form().taught().size()); }

// The last command's memo lines (or why it failed), and the last reading's caption.
EMSCRIPTEN_KEEPALIVE const char* zorvik_memo() { return web().memo.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* zorvik_caption() { return web().caption.c_str(); }

// The picture of what the network saw in the last "認証", blank before the
// first and after "画像ｸﾘｱ": its size, its pixels as red, green, blue and
// opaque bytes, rows from the top without padding, and its words.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_explanation_width() { return form().explanation().Width(); }
EMSCRIPTEN_KEEPALIVE int32_t zorvik_explanation_height() { return form().explanation().Height(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* zorvik_explanation_pixels() { return web().explanationRgba.data(); }
EMSCRIPTEN_KEEPALIVE const char* zorvik_explanation_text() { return form().explanationWords().c_str(); }

}  // extern "C"
