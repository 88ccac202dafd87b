#pragma once
// The main window: drawing area, "画像ｸﾘｱ", "認証", the verdict label and the
// output memo, and the three objects it owns (the ink and display bitmaps and
// the network wrapper).
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "Learner.h"
#include "NetworkLookup.h"
#include "ZyxFann.h"

class QMenu;

namespace Ui {
class TZorvikF;
}
class TExplainWindow;

class TZorvikF : public QWidget {
    Q_OBJECT
public:
    explicit TZorvikF(QWidget* parent = nullptr);
    ~TZorvikF() override;

    bool md = false;
    TPoint pt;
    std::unique_ptr<TBitmap> bmp;
    std::unique_ptr<TBitmap> bmp2;
    std::unique_ptr<TZyxFann> ZyxFann;

    void Button1Click();
    void Button2Click();
    void Image1MouseDown(int X, int Y);
    void Image1MouseMove(int X, int Y);
    void Image1MouseUp(int X, int Y);
    void FormCreate();
    void FormDestroy();
    void resetBmp();

    // Teaches the drawing as `digit` and reads it again with the adapted network.
    void teach(int32_t digit);
    // Forgets every taught drawing once the user agrees.
    void forgetTaught();

    std::unique_ptr<Ui::TZorvikF> ui;

protected:
    // Digit keys teach the drawing; the memo, when it has the focus, takes them first.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads the rehearsal and taught drawings and adapts; what the memo should say goes to `notice`.
    void startLearning(const std::filesystem::path& network, QString& notice);
    void forgetNow();
    // "認証"'s reading of the drawing with the network in use, the note as one more memo line.
    void showReading(const std::string& note);
    void addTeachingActions(QMenu& menu);
    void segmentTo(int X, int Y);
    void setCaption(const QString& text);
    void setMemoText(const QString& text);
    // Runs a handler; an exception it lets out is shown in a message box and the program goes on.
    void guarded(const std::function<void()>& handler);
    // The label's and the memo's menu; the memo's keeps its editing entries.
    void showContextMenu(QWidget* control, const QPoint& at);

    // Why no network was taken at start-up; empty when one was.
    std::string FNetworkFault;
    // The network read with: the file's own, adapted to what the user taught.
    std::unique_ptr<TLearner> FLearner;
    // Where the taught drawings are kept, and whether they may be written there.
    std::filesystem::path FTaughtFile;
    bool FTaughtWritable = true;
    // "ネットワークが見たもの", owned as a child window.
    TExplainWindow* FExplain;
};

// The one main window.
extern TZorvikF* ZorvikF;
