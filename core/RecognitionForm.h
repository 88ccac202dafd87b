#pragma once
// The form without its widgets: the ink and display bitmaps with the stroke
// in progress, the network and what was said about finding it, the user's
// taught drawings with the network adapted to them, and what the last
// "認証" read and pictured. The desktop window and the page drive it with
// their own events and show what it holds, so they behave alike because
// they run the same code.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Bitmap.h"
#include "Learner.h"
#include "NumberReading.h"
#include "Recognition.h"
#include "TaughtStore.h"
#include "ZyxFann.h"

// What the memo and the label are to show after a command.
struct TFormAnswer {
    // The memo's new lines; none: the memo stays as it is.
    std::vector<std::string> memo;
    // The label's new caption; empty: the label stays as it is.
    std::string caption;
    // A note follows the ten lines (what was learned or forgotten): keep it in view.
    bool noted = false;
};

class TRecognitionForm {
public:
    // The working state, named as the window names it: the mouse is down,
    // the pen's place, the ink bitmap, the display bitmap and the network
    // file's network.
    bool md = false;
    TPoint pt;
    std::unique_ptr<TBitmap> bmp;
    std::unique_ptr<TBitmap> bmp2;
    std::unique_ptr<TZyxFann> ZyxFann;

    // Both bitmaps wiped at the drawing area's size, and the network that
    // findNetwork replaces; nothing taught, nothing read.
    void create(int32_t width, int32_t height);
    // Frees the ink bitmap, then the display bitmap, then the learner and the network.
    void destroy();
    // Wipes both bitmaps; a stroke in progress goes on.
    void resetBmp();

    // A press starts a stroke; nothing is drawn until it moves or ends.
    void mouseDown(int32_t X, int32_t Y);
    // Each returns the display pixels that may have changed; nothing when no stroke is in progress.
    std::optional<TRect> mouseMove(int32_t X, int32_t Y);
    std::optional<TRect> mouseUp(int32_t X, int32_t Y);

    // Loads the first of `places` that holds a network fit to read digits;
    // returns what the memo says about it (empty when nothing needs saying).
    std::string findNetwork(std::span<const std::filesystem::path> places);
    // No network is to be read with: `message` is what the memo and "認証" say
    // (none while the network is still on its way).
    void refuseNetwork(std::string message);
    // The file whose network was taken; empty when none was.
    const std::filesystem::path& networkFile() const { return FNetworkFile; }
    // Why "認証" cannot answer; empty while the network is in or still loading.
    const std::string& networkFault() const { return FNetworkFault; }

    // Once the network is in: the drawings rehearsed while adapting, and
    // where the taught list is kept (the store must outlive the form's
    // learning). Adapts to the list before answering; returns what the memo
    // says about the list (empty when nothing needs saying).
    std::string startLearning(TRehearsal rehearsal, TTaughtStore& store);
    bool learning() const { return FLearner != nullptr; }
    // Whether lessons still reach the store; false once it could not keep one, or could never.
    bool keepsTaught() const { return FKeeping; }
    // The list as it was last read, changed or adapted to.
    std::vector<TDrawing> taught() const;
    // Adapts anew when another program changed the kept list; returns what the memo says (a list set aside).
    std::string followTaught();

    // What "認証" reads with: the file's network, and once the user taught
    // it, the network adapted to what was taught and the drawings (TReader).
    TReader readerInUse();

    // "画像ｸﾘｱ": both bitmaps wiped and the picture of what the network saw blanked.
    TFormAnswer clear(std::string_view decimalSeparator);
    // "認証". Raises the network's fault when something is drawn and no network can read it.
    TFormAnswer recognise(std::string_view decimalSeparator);
    // Teaches the drawing as `digit` and reads it again; a blank area teaches
    // nothing. In number mode it teaches a drawing of one digit alone.
    TFormAnswer teach(int32_t digit, std::string_view decimalSeparator);
    // A digit key after "認証": teaches the drawing as the digit, or, once a
    // number of several digits was read, types one digit of the number; with
    // as many typed as it has, each digit's drawing is taught as its own.
    TFormAnswer typeDigit(int32_t digit, std::string_view decimalSeparator);
    // Teaches the digits split from the drawing, left to right, as `digits`
    // ("2026") and reads again; a count other than the drawing's teaches
    // nothing and the memo says why.
    TFormAnswer teachNumber(std::string_view digits, std::string_view decimalSeparator);
    // Takes back the newest lesson in the list and reads again; undone one by
    // one, the lessons end with the network file's network, bit for bit.
    TFormAnswer undo(std::string_view decimalSeparator);
    // Forgets every lesson: the network file's network reads again, bit for bit.
    TFormAnswer forget(std::string_view decimalSeparator);

    // Number mode, off at first: "認証" reads the digits drawn side by side.
    // A drawing of one digit reads as it does without it, score for score.
    void setNumberMode(bool on) { FNumberMode = on; }
    bool numberMode() const { return FNumberMode; }

    // What the last "認証" read of a single digit; nothing before the first,
    // after "画像ｸﾘｱ", on a blank area or when a number of several digits was read.
    const std::optional<TRecognition>& reading() const { return FReading; }
    // What the last "認証" in number mode read, a digit or several.
    const std::optional<TNumberReading>& number() const { return FNumber; }
    // The picture of what the network saw in it, and the picture in words.
    const TBitmap& explanation() const { return FExplanation; }
    const std::string& explanationWords() const { return FExplanationWords; }

private:
    TFormAnswer read(std::string_view decimalSeparator, const std::string& note);
    // The memo and caption of the last reading, and a note under them.
    TFormAnswer answered(std::string_view decimalSeparator, const std::string& note) const;
    bool severalDigits() const { return FNumber && FNumber->digits.size() > 1; }
    void explain(std::string_view decimalSeparator);
    TRect segmentTo(int32_t X, int32_t Y);
    // Applies `change` to the kept list, or to this session's when it cannot
    // be kept, and adapts; returns what the memo adds (the first failure to keep).
    std::string changeTaught(const TTaughtChange& change);
    void adaptTo(std::vector<TDrawing> drawings);

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::filesystem::path FNetworkFile;
    std::string FNetworkFault;
    std::unique_ptr<TLearner> FLearner;
    TTaughtStore* FStore = nullptr;
    // Whether lessons still reach the store; once it fails they last the session.
    bool FKeeping = false;
    bool FNumberMode = false;
    std::optional<TRecognition> FReading;
    std::optional<TNumberReading> FNumber;
    // The number's digits typed so far, to teach once all are.
    std::string FTyped;
    TBitmap FExplanation;
    std::string FExplanationWords;
};
