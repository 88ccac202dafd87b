// The page's form behind its canvas, compiled to WebAssembly: the desktop
// window's two bitmaps, stroke state and network wrapper, driven by the
// page's pointer events and buttons through a narrow C API.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Explanation.h"
#include "FileBytes.h"
#include "InkCanvas.h"
#include "Learner.h"
#include "NetworkLookup.h"
#include "Recognition.h"
#include "ZyxFann.h"

namespace {

// The drawing area's side, as the desktop window sets it.
constexpr int32_t kImageSide = 420;

struct TWebForm {
    bool md = false;
    TPoint pt;
    TBitmap bmp;
    TBitmap bmp2;
    std::unique_ptr<TZyxFann> ZyxFann;
    bool networkTaken = false;
    // Why no network was taken; empty when one was, or while it loads.
    std::string networkFault;
    // The network read with, once the network and its rehearsal drawings are in.
    std::unique_ptr<TLearner> learner;
    std::string taughtText;
    // What the last recognition gave the page, or why it failed.
    std::string memo;
    std::string caption;
    TOutputs outputs{};
    // The digit read; none when the scores are not numbers.
    std::optional<int32_t> digit;

    // What the network saw, as the desktop's "ネットワークが見たもの" shows
    // it: red, green, blue and opaque bytes for the page's canvas, and in words.
    TBitmap explanation;
    std::vector<uint8_t> explanationRgba;
    std::string explanationWords;

    TWebForm()
    {
        resetInkBitmaps(bmp, bmp2, kImageSide, kImageSide);
        const uint32_t NeuronNumInLayer[] = {32, 25, 20, 10};
        ZyxFann = std::make_unique<TZyxFann>(NeuronNumInLayer, 1.0f);
        explain(std::nullopt, ".");
    }

    // Pictures the ink bitmap and what "認証" read from it (nothing when nothing is drawn).
    void explain(const std::optional<TRecognition>& result, std::string_view decimalSeparator)
    {
        drawExplanation(explanation, bmp, result, decimalSeparator);
        explanationWords = explanationText(bmp, result, decimalSeparator);
        explanationRgba.resize(std::size_t(explanation.Width()) * std::size_t(explanation.Height()) * 4);
        uint8_t* rgba = explanationRgba.data();
        for (int32_t y = 0; y < explanation.Height(); ++y) {
            const uint8_t* bgr = explanation.ScanLine(y);
            for (int32_t x = 0; x < explanation.Width(); ++x, bgr += 3, rgba += 4) {
                rgba[0] = bgr[2];
                rgba[1] = bgr[1];
                rgba[2] = bgr[0];
                rgba[3] = 255;
            }
        }
    }

    void segmentTo(int32_t X, int32_t Y)
    {
        drawSegment(bmp, bmp2, pt, {X, Y});
        pt = {X, Y};
    }

    // "認証"'s reading with the network in use, and a note as one more memo
    // line, as the desktop window shows them: 1 read, 0 nothing drawn.
    int32_t showReading(const char* decimalSeparator, const std::string& note)
    {
        const std::optional<TRecognition> result =
            recognise(bmp, learner ? learner->network() : *ZyxFann, decimalSeparator);
        explain(result, decimalSeparator);
        if (!result && note.empty()) return 0;
        memo.clear();
        if (result)
            for (const std::string& line : result->memoLines) memo += (memo.empty() ? "" : "\n") + line;
        if (!note.empty()) memo += (memo.empty() ? "" : "\n") + note;
        if (!result) return 1;
        caption = result->caption;
        outputs = result->outputs;
        digit = result->digit;
        return 1;
    }
};

TWebForm& form()
{
    static TWebForm theForm;
    return theForm;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t zorvik_display_width() { return form().bmp2.Width(); }
EMSCRIPTEN_KEEPALIVE int32_t zorvik_display_height() { return form().bmp2.Height(); }
EMSCRIPTEN_KEEPALIVE int32_t zorvik_display_stride() { return form().bmp2.Stride(); }
// The display bitmap's pixels: rows from the top, blue, green, red bytes.
EMSCRIPTEN_KEEPALIVE const uint8_t* zorvik_display_pixels() { return form().bmp2.ScanLine(0); }

// A press starts a stroke; nothing is drawn until it moves or ends.
EMSCRIPTEN_KEEPALIVE void zorvik_stroke_start(int32_t X, int32_t Y)
{
    TWebForm& f = form();
    if (f.md) return;
    f.pt = {X, Y};
    f.md = true;
}

EMSCRIPTEN_KEEPALIVE void zorvik_stroke_extend(int32_t X, int32_t Y)
{
    if (form().md) form().segmentTo(X, Y);
}

EMSCRIPTEN_KEEPALIVE void zorvik_stroke_end(int32_t X, int32_t Y)
{
    TWebForm& f = form();
    if (!f.md) return;
    f.segmentTo(X, Y);
    f.md = false;
}

// "画像ｸﾘｱ": wipes both bitmaps and blanks the explanation; a stroke in progress goes on.
EMSCRIPTEN_KEEPALIVE void zorvik_clear()
{
    resetInkBitmaps(form().bmp, form().bmp2, kImageSide, kImageSide);
    form().explain(std::nullopt, ".");
}

// Takes the network file's bytes through the wrapper's checks, as the window
// takes number_train.net; returns what the memo says when it is refused,
// empty when it is taken.
EMSCRIPTEN_KEEPALIVE const char* zorvik_load_network(const char* bytes, std::size_t length)
{
    TWebForm& f = form();
    const std::filesystem::path place(kNetworkFile);
    try {
        WriteWholeFile(place, std::string_view(bytes, length));
        const TNetworkChoice choice = loadFirstNetwork(*f.ZyxFann, {&place, 1}, recognitionNetworkFault);
        f.networkTaken = f.ZyxFann->HasNetwork();
        f.networkFault = f.networkTaken ? std::string() : choice.notice;
        std::filesystem::remove(place);
    } catch (const std::exception& e) {
        f.networkFault = e.what();
    }
    if (!f.networkFault.empty()) f.networkFault += kNoRecognitionNote;
    return f.networkFault.c_str();
}

// The network file could not be fetched: the memo's whole message, kept for "認証".
EMSCRIPTEN_KEEPALIVE void zorvik_refuse_network(const char* message) { form().networkFault = message; }

// The rehearsal drawings' bytes (none when they could not be fetched), after
// the network: from here on the page reads with what its user taught.
EMSCRIPTEN_KEEPALIVE void zorvik_load_rehearsal(const char* bytes, std::size_t length)
{
    TWebForm& f = form();
    if (!f.networkTaken) return;
    const std::filesystem::path place = rehearsalBeside(kNetworkFile);
    std::error_code gone;
    std::filesystem::remove(place, gone);
    if (bytes != nullptr) WriteWholeFile(place, std::string_view(bytes, length));
    f.learner = std::make_unique<TLearner>(*f.ZyxFann, readRehearsal(place));
    std::filesystem::remove(place, gone);
}

// The taught list kept in the browser's storage, adapted to; returns what the
// memo says when it is damaged (the list then starts empty), else nothing.
EMSCRIPTEN_KEEPALIVE const char* zorvik_set_taught(const char* text)
{
    TWebForm& f = form();
    f.memo.clear();
    if (!f.learner) return "";
    try {
        f.learner->setTaught(parseDrawings(kTaughtHeader, text));
    } catch (const std::exception& e) {
        f.memo = std::string("このブラウザーに保存された教えた絵は壊れています: ") + e.what();
    }
    return f.memo.c_str();
}

// "認証" with the page's decimal separator: 1 when the memo and caption hold
// a result, 0 when nothing is drawn, -1 when it failed and the memo says why.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_recognise(const char* decimalSeparator)
{
    TWebForm& f = form();
    try {
        // A drawing with no network to read it gets the reasons the memo gave when it failed to load.
        if (!f.networkTaken) {
            if (f.networkFault.empty() || !glyphSquare(f.bmp)) return 0;
            f.memo = f.networkFault;
            return -1;
        }
        return f.showReading(decimalSeparator, {});
    } catch (const std::exception& e) {
        f.memo = e.what();
        return -1;
    }
}

// Teaches the drawing as the digit and reads it again, as the desktop window
// does: 1 taught, 0 nothing drawn (nothing taught), -1 failed, the memo says why.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_teach(int32_t digit, const char* decimalSeparator)
{
    TWebForm& f = form();
    try {
        const std::optional<TInputs> inputs = inkInputs(f.bmp);
        if (!inputs || digit < 0 || digit > 9) return 0;
        if (!f.learner) return zorvik_recognise(decimalSeparator) == -1 ? -1 : 0;
        f.learner->teach({digit, *inputs});
        return f.showReading(decimalSeparator, f.learner->taughtLine(digit));
    } catch (const std::exception& e) {
        f.memo = e.what();
        return -1;
    }
}

// Back to the file's network; the memo says so under the drawing's reading.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_forget(const char* decimalSeparator)
{
    TWebForm& f = form();
    if (!f.learner) return 0;
    f.learner->forget();
    return f.showReading(decimalSeparator, kForgottenLine);
}

// The taught list as the browser keeps it, and how many drawings it holds.
EMSCRIPTEN_KEEPALIVE const char* zorvik_taught_text()
{
    TWebForm& f = form();
    f.taughtText = formatDrawings(kTaughtHeader, f.learner ? f.learner->taught() : std::vector<TDrawing>{});
    return f.taughtText.c_str();
}
EMSCRIPTEN_KEEPALIVE int32_t zorvik_taught_count() { return form().learner ? int32_t(form().learner->taught().size()) : 0; }

// The last recognition's ten memo lines (or why it failed), its caption, outputs and digit.
EMSCRIPTEN_KEEPALIVE const char* zorvik_memo() { return form().memo.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* zorvik_caption() { return form().caption.c_str(); }
EMSCRIPTEN_KEEPALIVE float zorvik_output(int32_t digit) { return form().outputs.at(static_cast<std::size_t>(digit)); }
// The digit read, or -1 when the scores name none.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_digit() { return form().digit.value_or(-1); }

// The picture of what the network saw in the last "認証", blank before the
// first and after "画像ｸﾘｱ": its size, its pixels as red, green, blue and
// opaque bytes, rows from the top without padding, and its words.
EMSCRIPTEN_KEEPALIVE int32_t zorvik_explanation_width() { return form().explanation.Width(); }
EMSCRIPTEN_KEEPALIVE int32_t zorvik_explanation_height() { return form().explanation.Height(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* zorvik_explanation_pixels() { return form().explanationRgba.data(); }
EMSCRIPTEN_KEEPALIVE const char* zorvik_explanation_text() { return form().explanationWords.c_str(); }

}  // extern "C"
