/*
 * Holds the drawing, the network with its learner, and the latest reading, and answers user
 * commands with memo lines, a caption and an explanation. Reading commands go through read(),
 * which drops the old reading, picks a reader, recognises the ink and redraws the explanation.
 * Teaching commands first pass a change of the taught list through changeTaught(), which adapts
 * the learner, and then read again. create() must come first because it makes the bitmaps and the
 * network; teaching also needs startLearning(), and findNetwork() and refuseNetwork() drop the
 * learner it made.
 */
#include "RecognitionForm.h"

#include <algorithm>
#include <utility>

#include "Errors.h"
#include "Explanation.h"
#include "InkCanvas.h"
#include "NetworkLookup.h"
#include "NumberExplanation.h"
#include "NumberFormat.h"
#include "NumberSplit.h"

void TRecognitionForm::create(int32_t width, int32_t height)
{
    FWidth = width;
    FHeight = height;
    md = false;
    bmp = std::make_unique<TBitmap>();
    bmp2 = std::make_unique<TBitmap>();
    resetBmp();
    // The learner refers to the network it was made from, so it is dropped before that network is;
    // destroy() keeps the same order.
    FLearner.reset();
    ZyxFann.reset();
    const uint32_t NeuronNumInLayer[] = {32, 25, 20, 10};
    ZyxFann = std::make_unique<TZyxFann>(NeuronNumInLayer, 1.0f);
    FNetworkFault.clear();
    FReading.reset();
    FNumber.reset();
    // Comes last because it draws from the bitmaps and both readings, which must be fresh by now.
    explain(".");
}

void TRecognitionForm::destroy()
{
    bmp.reset();
    bmp2.reset();
    FLearner.reset();
    ZyxFann.reset();
}

void TRecognitionForm::resetBmp() { resetInkBitmaps(*bmp, *bmp2, FWidth, FHeight); }

void TRecognitionForm::mouseDown(int32_t X, int32_t Y)
{
    // A second press during a stroke is ignored, so the stroke goes on from its last point.
    if (md) return;
    pt = {X, Y};
    md = true;
}

std::optional<TRect> TRecognitionForm::mouseMove(int32_t X, int32_t Y)
{
    if (!md) return std::nullopt;
    return segmentTo(X, Y);
}

std::optional<TRect> TRecognitionForm::mouseUp(int32_t X, int32_t Y)
{
    if (!md) return std::nullopt;
    const TRect changed = segmentTo(X, Y);
    md = false;
    return changed;
}

TRect TRecognitionForm::segmentTo(int32_t X, int32_t Y)
{
    const TRect changed = drawSegment(*bmp, *bmp2, pt, {X, Y});
    // The end becomes the next start, which keeps the stroke joined: a press at (10,10) and moves
    // to (12,11) and (15,11) give (10,10)-(12,11), then (12,11)-(15,11).
    pt = {X, Y};
    return changed;
}

std::string TRecognitionForm::findNetwork(std::span<const std::filesystem::path> places)
{
    // Loading works on the same network object, so the address comparisons in adaptTo() and
    // readerInUse() would not notice new contents; a learner kept here would still be adapted from
    // the old ones.
    FLearner.reset();
    const TNetworkChoice choice = loadFirstNetwork(*ZyxFann, places, recognitionNetworkFault);
    FNetworkFile = choice.taken;
    // Without a network the form still draws; it says why "認証" cannot answer.
    FNetworkFault = ZyxFann->HasNetwork() ? std::string() : choice.notice + kNoRecognitionNote;
    return ZyxFann->HasNetwork() ? choice.notice : FNetworkFault;
}

void TRecognitionForm::refuseNetwork(std::string message)
{
    FLearner.reset();
    loadFirstNetwork(*ZyxFann, {});  // tries no place: the network held so far is dropped
    FNetworkFile.clear();
    FNetworkFault = std::move(message);
}

std::string TRecognitionForm::startLearning(TRehearsal rehearsal, TTaughtStore& store)
{
    FLearner = std::make_unique<TLearner>(*ZyxFann, std::move(rehearsal));
    // Just the address is kept: the store must outlive the form's use of it.
    FStore = &store;
    TTaughtLoad load;
    try {
        load = store.load();
    } catch (const ETaughtListBusy& e) {
        load.notice = e.what();  // the first "認証" follows the list once it is free
    }
    // While FKeeping is true the stored list leads and the learner follows it. Once false, changes
    // go to the learner's own list and followTaught() stops reading the store.
    FKeeping = load.writable;
    std::string notice = load.notice;
    try {
        // Adapted before the form answers, so the first "認証" already reads the user's hand.
        adaptTo(load.drawings);
    } catch (const std::exception& e) {
        // A failed adaptation becomes part of the notice instead of ending the start; the learner
        // stays in place.
        notice += (notice.empty() ? "" : "\n") + std::string("教えた絵に合わせられません: ") + e.what();
    }
    return notice;
}

std::vector<TDrawing> TRecognitionForm::taught() const { return FLearner ? FLearner->taught() : std::vector<TDrawing>{}; }

std::string TRecognitionForm::followTaught()
{
    if (!FLearner || !FKeeping) return {};
    TTaughtLoad load;
    try {
        load = FStore->load();
    } catch (const ETaughtListBusy&) {
        return {};  // another program is changing it: the next reading follows
    }
    FKeeping = load.writable;
    // The learner keeps the newest of a longer list: only a change among those is news.
    std::vector<TDrawing>& now = load.drawings;
    if (now.size() > kMaxTaught) now.erase(now.begin(), now.end() - std::ptrdiff_t(kMaxTaught));
    // An unchanged list is skipped, otherwise each "認証" would hand the learner the same drawings
    // again.
    if (now != FLearner->taught()) adaptTo(std::move(now));
    return load.notice;
}

// The list is taken by value since the learner it came from may be replaced here before the list
// is used. The new learner is built before the old one goes, so the old rehearsal can still be
// passed on.
void TRecognitionForm::adaptTo(std::vector<TDrawing> drawings)
{
    // A network put in the place of the one adapted from is adapted from anew.
    if (&FLearner->loaded() != ZyxFann.get()) FLearner = std::make_unique<TLearner>(*ZyxFann, FLearner->rehearsal());
    FLearner->setTaught(std::move(drawings));
}

// The reader holds references to the networks and drawings, so use it before the learner or the
// network changes again; read() asks for a new one each time.
TReader TRecognitionForm::readerInUse()
{
    if (!FLearner) return *ZyxFann;
    if (&FLearner->loaded() != ZyxFann.get()) adaptTo(FLearner->taught());
    return FLearner->reader();
}

// Needs a learner. A busy list throws with nothing changed; another failure to save turns FKeeping
// off, applies the change to the learner's list and returns the reason. The change may therefore
// run twice, and must reset whatever results it hands to its caller.
std::string TRecognitionForm::changeTaught(const TTaughtChange& change)
{
    std::string said;
    std::vector<TDrawing> drawings;
    if (FKeeping) {
        try {
            drawings = FStore->update(change);
        } catch (const ETaughtListBusy&) {
            throw;  // nothing changed, and the list can be kept: the user may try again
        } catch (const std::exception& e) {
            FKeeping = false;
            said = std::string("教えた絵を保存できないため、この間だけ覚えます（") + e.what() + "）。";
        }
    }
    // Not an else: the catch above clears FKeeping and then relies on this block to make the
    // change.
    if (!FKeeping) {
        drawings = FLearner->taught();
        change(drawings);
    }
    adaptTo(std::move(drawings));
    return said;
}

TFormAnswer TRecognitionForm::clear(std::string_view decimalSeparator)
{
    resetBmp();
    FReading.reset();
    FNumber.reset();
    FTyped.clear();
    explain(decimalSeparator);
    return {};
}

TFormAnswer TRecognitionForm::recognise(std::string_view decimalSeparator)
{
    // A drawing with no network to read it gets the reasons given when the network failed.
    if (!ZyxFann->HasNetwork() && glyphSquare(*bmp)) {
        if (FNetworkFault.empty()) return {};  // still loading
        throw Exception(FNetworkFault);
    }
    // followTaught() runs before read() starts, so the reader chosen there already reflects a list
    // changed elsewhere.
    return read(decimalSeparator, followTaught());
}

namespace {

void checkDigit(int32_t digit)
{
    if (digit < 0 || digit > 9) throw Exception("数字は 0 から 9 です: " + std::to_string(digit));
}

// Of the lessons a number gave, the one its note tells: any new drawing, else any relabelled one.
TLesson numberLesson(const std::vector<TLesson>& lessons)
{
    for (const TLesson kind : {TLesson::Added, TLesson::Relabelled})
        if (std::find(lessons.begin(), lessons.end(), kind) != lessons.end()) return kind;
    // Reached when no lesson was new or relabelled. Known, Relabelled, Added gives Added, whatever
    // the order.
    return TLesson::Known;
}

}  // namespace

TFormAnswer TRecognitionForm::teach(int32_t digit, std::string_view decimalSeparator)
{
    checkDigit(digit);
    // In number mode even one digit goes through the split, so a drawing of two pieces is refused
    // rather than taught as a single glyph.
    if (FNumberMode) return teachNumber(IntToStr(digit), decimalSeparator);
    const std::optional<TInputs> inputs = inkInputs(*bmp);
    if (!inputs) return {};  // a blank area teaches nothing
    if (!FLearner) throw Exception(FNetworkFault);
    TLesson lesson = TLesson::Added;
    const TDrawing drawing{digit, *inputs};
    const std::string failure = changeTaught([&](std::vector<TDrawing>& list) { lesson = addLesson(list, drawing); });
    std::string note = FLearner->taughtLine(IntToStr(digit), lesson);
    if (!failure.empty()) note += "\n" + failure;
    return read(decimalSeparator, note);
}

TFormAnswer TRecognitionForm::typeDigit(int32_t digit, std::string_view decimalSeparator)
{
    checkDigit(digit);
    if (!severalDigits() || !FLearner) return teach(digit, decimalSeparator);
    FTyped += IntToStr(digit);
    // For three digits read, typing 2 and then 0 leaves "20" with one to go, and 6 teaches "206".
    // The partial answers use answered() because read() would clear FTyped.
    const std::size_t count = FNumber->digits.size();
    if (FTyped.size() < count)
        return answered(decimalSeparator, "正しい数を打っています: " + FTyped + "（あと " + IntToStr(int32_t(count - FTyped.size())) +
                                              " 桁で覚えます）");
    // FTyped is emptied before teaching starts, so an exception leaves no old digits in front of
    // the next attempt.
    return teachNumber(std::exchange(FTyped, {}), decimalSeparator);
}

TFormAnswer TRecognitionForm::teachNumber(std::string_view digits, std::string_view decimalSeparator)
{
    for (const char c : digits)
        if (c < '0' || c > '9') throw Exception("数字は 0 から 9 です: " + std::string(digits));
    const std::vector<TDigitInk> pieces = splitDigits(*bmp);
    if (pieces.empty()) return {};  // a blank area teaches nothing
    if (!FLearner) throw Exception(FNetworkFault);
    // Counted anew from the present ink, which may have changed since the reading typeDigit()
    // counted by. Three pieces against "20" teach nothing, not even the first two.
    if (pieces.size() != digits.size())
        return read(decimalSeparator, "描いたものは " + IntToStr(int32_t(pieces.size())) + " 桁に分かれました。" +
                                          IntToStr(int32_t(digits.size())) + " 桁の数では教えられないため、何も教えていません。");
    std::vector<TDrawing> drawings;
    TBitmap alone;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        digitAlone(*bmp, pieces, i, alone);
        drawings.push_back({digits[i] - '0', *inkInputs(alone)});  // every piece holds ink
    }
    std::vector<TLesson> lessons;
    const std::string failure = changeTaught([&](std::vector<TDrawing>& list) {
        // If the change runs again after a failed save, two digits would otherwise leave four
        // lessons, two of them from the list that was not kept.
        lessons.clear();
        for (const TDrawing& drawing : drawings) lessons.push_back(addLesson(list, drawing));
    });
    std::string note = FLearner->taughtLine(digits, numberLesson(lessons));
    if (!failure.empty()) note += "\n" + failure;
    return read(decimalSeparator, note);
}

TFormAnswer TRecognitionForm::undo(std::string_view decimalSeparator)
{
    if (!FLearner) return {};
    std::optional<TDrawing> undone;
    const std::string failure = changeTaught([&](std::vector<TDrawing>& list) {
        undone.reset();
        // With nothing left to undo, undone stays empty and undoneLine() is told so. Otherwise a
        // single drawing goes, not the whole number last taught.
        if (list.empty()) return;
        undone = list.back();
        list.pop_back();
    });
    const std::string line = FLearner->undoneLine(undone);
    return read(decimalSeparator, failure.empty() ? line : line + "\n" + failure);
}

TFormAnswer TRecognitionForm::forget(std::string_view decimalSeparator)
{
    if (!FLearner) return {};
    const std::string failure = changeTaught([](std::vector<TDrawing>& list) { list.clear(); });
    return read(decimalSeparator, failure.empty() ? std::string(kForgottenLine) : kForgottenLine + ("\n" + failure));
}

TFormAnswer TRecognitionForm::read(std::string_view decimalSeparator, const std::string& note)
{
    // Typed digits belong to the reading being replaced. Both readings are dropped before anything
    // below can throw, so a failure leaves no outdated result behind.
    FTyped.clear();
    FReading.reset();
    FNumber.reset();
    const TReader reader = readerInUse();
    if (FNumberMode) {
        FNumber = recogniseNumber(*bmp, reader, decimalSeparator);
        // One digit alone is the whole ink bitmap: the very reading of plain "認証".
        if (FNumber->digits.size() == 1) FReading = FNumber->digits.front().recognition;
    } else {
        FReading = ::recognise(*bmp, reader, decimalSeparator);
    }
    explain(decimalSeparator);
    return answered(decimalSeparator, note);
}

TFormAnswer TRecognitionForm::answered(std::string_view decimalSeparator, const std::string& note) const
{
    TFormAnswer answer;
    if (severalDigits()) {
        answer.memo = numberMemoLines(*FNumber, decimalSeparator);
        answer.caption = numberCaption(*FNumber);
    } else if (FReading) {
        answer.memo.assign(FReading->memoLines.begin(), FReading->memoLines.end());
        answer.caption = FReading->caption;
    }
    // The note goes last and noted tells the caller it is there. With no reading at all, the memo
    // holds just the note and the caption stays empty.
    if (!note.empty()) answer.memo.push_back(note);
    answer.noted = !note.empty();
    return answer;
}

void TRecognitionForm::explain(std::string_view decimalSeparator)
{
    // Picture and words are renewed together from one reading, so they agree; an empty FReading is
    // passed on as it is for a blank area.
    if (severalDigits()) {
        drawNumberExplanation(FExplanation, *bmp, *FNumber, decimalSeparator);
        FExplanationWords = numberExplanationText(*FNumber, decimalSeparator);
        return;
    }
    drawExplanation(FExplanation, *bmp, FReading, decimalSeparator);
    FExplanationWords = explanationText(*bmp, FReading, decimalSeparator);
}
