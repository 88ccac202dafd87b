#pragma once
// The main window: drawing area, "画像ｸﾘｱ", "認証", the verdict label and the
// output memo, and the three objects it owns (the ink and display bitmaps and
// the network wrapper).
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "NetworkLookup.h"
#include "ZyxFann.h"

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

    std::unique_ptr<Ui::TZorvikF> ui;

private:
    void segmentTo(int X, int Y);
    void setCaption(const QString& text);
    void setMemoText(const QString& text);
    // Runs a handler; an exception it lets out is shown in a message box and the program goes on.
    void guarded(const std::function<void()>& handler);
    // The label's and the memo's menu; the memo's keeps its editing entries.
    void showContextMenu(QWidget* control, const QPoint& at);

    // Why no network was taken at start-up; empty when one was.
    std::string FNetworkFault;
    // "ネットワークが見たもの", owned as a child window.
    TExplainWindow* FExplain;
};

// The one main window.
extern TZorvikF* ZorvikF;
