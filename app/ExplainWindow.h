#pragma once
// "ネットワークが見たもの": a separate, non-modal window beside the form that
// pictures what the last "認証" read (the cut-out, the glyph, the 32 inputs
// and the ten scores). It follows every "認証", blanks on "画像ｸﾘｱ", and
// remembers in the user's settings whether it was open and where it stood.
#include <QWidget>
#include <string>

#include "Bitmap.h"

class QAction;
class TImage;

class TExplainWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own that closes with the form; opened again at start-up
    // when it was open as the form last closed.
    explicit TExplainWindow(QWidget* form);

    // The entry that opens it, with its keyboard shortcut, for the form's menus.
    QAction* openAction() const { return FOpen; }

    // Shows the form's picture of what the network saw, and gives a screen reader its words.
    void follow(const TBitmap& picture, const std::string& words);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where it first opens when no place is remembered: right of the form
    // where the screen has room, else under it.
    void placeBesideForm();
    void remember(bool open);

    TImage* FPicture;
    QAction* FOpen;
    // Until the form first shows: then the window opens again if it was open.
    bool FReopen = true;
    // Whether it has a place, remembered or given beside the form.
    bool FPlaced = false;
};
