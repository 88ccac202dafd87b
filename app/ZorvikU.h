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
#include "RecognitionForm.h"
#include "TaughtFile.h"
#include "ZyxFann.h"

class QAction;
class QMenu;

namespace Ui {
class TZorvikF;
}
class TExplainWindow;

class TZorvikF : public QWidget {
    Q_OBJECT
    // The form's state and logic, shared with the page; the fields below are its own.
    TRecognitionForm FForm;

public:
    explicit TZorvikF(QWidget* parent = nullptr);
    ~TZorvikF() override;

    bool& md = FForm.md;
    TPoint& pt = FForm.pt;
    std::unique_ptr<TBitmap>& bmp = FForm.bmp;
    std::unique_ptr<TBitmap>& bmp2 = FForm.bmp2;
    std::unique_ptr<TZyxFann>& ZyxFann = FForm.ZyxFann;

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
    // A digit key: teaches the drawing, or types one digit of the number read.
    void typeDigit(int32_t digit);
    // Takes back the newest lesson and reads the drawing again.
    void undoTaught();
    // Forgets every taught drawing once the user agrees.
    void forgetTaught();
    // Turns number mode on or off, as its menu item does, and remembers it.
    void setNumberMode(bool on);

    std::unique_ptr<Ui::TZorvikF> ui;

protected:
    // Digit keys teach the drawing; the memo, when it has the focus, takes them first.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void forgetNow();
    // What a command of the form gives the memo, the label and "ネットワークが見たもの".
    void showAnswer(const TFormAnswer& answer);
    void addTeachingActions(QMenu& menu);
    void showChanged(const std::optional<TRect>& changed);
    void setCaption(const QString& text);
    void setMemoText(const QString& text);
    // Runs a handler; an exception it lets out is shown in a message box and the program goes on.
    void guarded(const std::function<void()>& handler);
    // The label's and the memo's menu; the memo's keeps its editing entries.
    void showContextMenu(QWidget* control, const QPoint& at);

    // Where the taught drawings are kept, shared with every other program that teaches them.
    std::unique_ptr<TTaughtFile> FTaught;
    // "ネットワークが見たもの", owned as a child window.
    TExplainWindow* FExplain;
    // "最後に教えたことを取り消す" (Ctrl+Z), in the menus and anywhere in the form.
    QAction* FUndo;
    // Number mode (Ctrl+N), off unless the user turned it on; kept in the settings.
    QAction* FNumberMode;
};

// The one main window.
extern TZorvikF* ZorvikF;
