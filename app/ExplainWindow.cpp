/*
 * Shows a fixed-size picture window beside the form and carries its open state and geometry from
 * run to run through the settings file. An event filter on the form decides when the window
 * reopens and when its state is saved; closing the window by itself saves too.
 */
#include "ExplainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include "Explanation.h"
#include "Image.h"
#include "SettingsFile.h"

namespace {

constexpr char kTitle[] = "ネットワークが見たもの";
constexpr char kOpenKey[] = "ExplainWindow/open";
constexpr char kGeometryKey[] = "ExplainWindow/geometry";

}  // namespace

TExplainWindow::TExplainWindow(QWidget* form)
    : QWidget(form, Qt::Window), FPicture(new TImage(this)), FOpen(new QAction(kTitle, this))
{
    setWindowTitle(kTitle);
    FPicture->setFixedSize(kExplainWidth, kExplainHeight);
    FPicture->setAccessibleName(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPicture);
    setFixedSize(kExplainWidth, kExplainHeight);

    FOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(FOpen, &QAction::triggered, this, [this] {
        // Placed only when it has no position yet, so reopening leaves the window where the user
        // moved it.
        if (!FPlaced) placeBesideForm();
        show();
        raise();
        activateWindow();
    });

    // A missing key gives an empty array, for which restoreGeometry returns false; the first
    // opening then picks the place.
    FPlaced = restoreGeometry(QSettings(settingsFile(), QSettings::IniFormat).value(kGeometryKey).toByteArray());
    // The form tells when it is first shown and when it closes.
    form->installEventFilter(this);
}

void TExplainWindow::follow(const TBitmap& picture, const std::string& words)
{
    FPicture->assignPicture(picture);
    FPicture->setAccessibleDescription(QString::fromStdString(words));
}

void TExplainWindow::closeEvent(QCloseEvent* event)
{
    // Closed by the user, not by the program ending after the form closed.
    if (parentWidget()->isVisible()) remember(false);
    QWidget::closeEvent(event);
}

bool TExplainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        // Opened again beside the form as it first shows, when it was open as the form last closed.
        if (event->type() == QEvent::Show && FReopen) {
            // Cleared at the first show, so hiding and showing the form later does not bring back
            // a window the user closed.
            FReopen = false;
            if (QSettings(settingsFile(), QSettings::IniFormat).value(kOpenKey, false).toBool()) show();
        }
        // The filter runs before the form handles its close, while isVisible() still tells whether
        // the user had this window open.
        if (event->type() == QEvent::Close) remember(isVisible());
    }
    return QWidget::eventFilter(watched, event);
}

void TExplainWindow::placeBesideForm()
{
    constexpr int kGap = 8;
    const QRect form = parentWidget()->frameGeometry();
    const QRect screen = parentWidget()->screen()->availableGeometry();
    // QRect::right() is the last column inside: a frame at x 100, 500 wide, ends at 599, so x
    // becomes 608 and columns 600 to 607 form the gap.
    QPoint at = form.topRight() + QPoint(1 + kGap, 0);
    if (at.x() + width() > screen.right()) at = form.bottomLeft() + QPoint(0, 1 + kGap);
    move(at);
    FPlaced = true;
}

void TExplainWindow::remember(bool open)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kOpenKey, open);
    settings.setValue(kGeometryKey, saveGeometry());
}
