#include "ZorvikU.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "Errors.h"
#include "ExplainWindow.h"
#include "InkCanvas.h"
#include "NumberFormat.h"
#include "NetworkLookup.h"
#include "Recognition.h"
#include "SettingsFile.h"
#include "TaughtFileLock.h"
#include "ui_ZorvikU.h"

TZorvikF* ZorvikF = nullptr;

namespace {

// The user's taught drawings: $XDG_DATA_HOME/zorvik/taught.tsv, by default ~/.local/share/zorvik/taught.tsv.
std::filesystem::path taughtFilePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(QFile::encodeName(data).toStdString()) / "zorvik" / "taught.tsv";
}

constexpr char kTeachingHint[] =
    "読み違えたときは、「認証」のあと正しい数字のキー（0〜9）を押すか、右クリックで「正しくは …」を選ぶと、"
    "その数字として覚えます。数として読んだときは、正しい数をすべての桁まで打つと、それぞれの数字を覚えます。";

constexpr char kNumberModeKey[] = "Form/numberMode";

}  // namespace

TZorvikF::TZorvikF(QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TZorvikF>()),
      FExplain(new TExplainWindow(this)),
      FUndo(new QAction("最後に教えたことを取り消す", this)),
      FNumberMode(new QAction("並べて描いた数字を数として読む", this))
{
    // Where the Windows gothic face is absent, the metric-compatible IPA one stands in.
    QFont::insertSubstitutions("ＭＳ ゴシック", {"MS Gothic", "IPAGothic", "IPAゴシック"});
    ui->setupUi(this);
    // The form loader sizes a top-level window but leaves its stored position to us.
    move(190, 120);
    ui->Label1->adjustSize();  // a label sizes itself to its text
    connect(ui->Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    connect(ui->Image1, &TImage::mouseDown, this, [this](int X, int Y) { guarded([=, this] { Image1MouseDown(X, Y); }); });
    connect(ui->Image1, &TImage::mouseMove, this, [this](int X, int Y) { guarded([=, this] { Image1MouseMove(X, Y); }); });
    connect(ui->Image1, &TImage::mouseUp, this, [this](int X, int Y) { guarded([=, this] { Image1MouseUp(X, Y); }); });
    ui->Label1->setToolTip(kTeachingHint);
    addAction(FExplain->openAction());  // its shortcut works anywhere in the form
    // The memo, when it has the focus, keeps Ctrl+Z for its own typing, as it keeps the digit keys.
    FUndo->setShortcut(QKeySequence::Undo);
    connect(FUndo, &QAction::triggered, this, [this] { guarded([this] { undoTaught(); }); });
    addAction(FUndo);
    FNumberMode->setCheckable(true);
    FNumberMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    FNumberMode->setChecked(QSettings(settingsFile(), QSettings::IniFormat).value(kNumberModeKey, false).toBool());
    FForm.setNumberMode(FNumberMode->isChecked());
    connect(FNumberMode, &QAction::toggled, this, [this](bool on) {
        FForm.setNumberMode(on);
        QSettings(settingsFile(), QSettings::IniFormat).setValue(kNumberModeKey, on);
    });
    addAction(FNumberMode);
    for (QWidget* control : {static_cast<QWidget*>(ui->Label1), static_cast<QWidget*>(ui->Memo1)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) { showContextMenu(control, at); });
    }
    FormCreate();
}

TZorvikF::~TZorvikF() { FormDestroy(); }

void TZorvikF::FormCreate()
{
    ui->Image1->resize(420, 420);
    FForm.create(ui->Image1->width(), ui->Image1->height());
    ui->Image1->assignPicture(*bmp2);
    const std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    // A user whose own network was passed over must not believe it is in use.
    QString notice = QString::fromStdString(FForm.findNetwork(networkPlaces(programFolder))).trimmed();
    if (ZyxFann->HasNetwork()) {
        const std::filesystem::path taught = taughtFilePath();
        FTaught = std::make_unique<TTaughtFile>(taught, taughtFileLock(taught));
        const std::string said = FForm.startLearning(readRehearsal(rehearsalBeside(FForm.networkFile())), *FTaught);
        if (!said.empty()) notice += "\n" + QString::fromStdString(said);
    }
    if (!notice.trimmed().isEmpty()) setMemoText(notice.trimmed());
    FExplain->follow(FForm.explanation(), FForm.explanationWords());
    FUndo->setEnabled(!FForm.taught().empty());
}

void TZorvikF::FormDestroy() { FForm.destroy(); }

void TZorvikF::resetBmp()
{
    FForm.resetBmp();
    ui->Image1->assignPicture(*bmp2);
}

void TZorvikF::Button1Click()
{
    showAnswer(FForm.clear(LocaleDecimalSeparator()));
    ui->Image1->assignPicture(*bmp2);
}

void TZorvikF::Image1MouseDown(int X, int Y) { FForm.mouseDown(X, Y); }

void TZorvikF::Image1MouseMove(int X, int Y) { showChanged(FForm.mouseMove(X, Y)); }

void TZorvikF::Image1MouseUp(int X, int Y) { showChanged(FForm.mouseUp(X, Y)); }

void TZorvikF::showChanged(const std::optional<TRect>& changed)
{
    if (changed) ui->Image1->copyToPicture(*bmp2, *changed);
}

void TZorvikF::Button2Click() { showAnswer(FForm.recognise(LocaleDecimalSeparator())); }

void TZorvikF::showAnswer(const TFormAnswer& answer)
{
    FExplain->follow(FForm.explanation(), FForm.explanationWords());
    FUndo->setEnabled(!FForm.taught().empty());
    if (answer.memo.empty()) return;
    QStringList lines;
    for (const std::string& line : answer.memo) lines << QString::fromStdString(line);
    setMemoText(lines.join('\n'));
    // The note, below the ten lines, is what the user has just done: keep it in view.
    if (answer.noted) ui->Memo1->verticalScrollBar()->setValue(ui->Memo1->verticalScrollBar()->maximum());
    if (!answer.caption.empty()) setCaption(QString::fromStdString(answer.caption));
}

void TZorvikF::teach(int32_t digit) { showAnswer(FForm.teach(digit, LocaleDecimalSeparator())); }

void TZorvikF::typeDigit(int32_t digit) { showAnswer(FForm.typeDigit(digit, LocaleDecimalSeparator())); }

void TZorvikF::undoTaught() { showAnswer(FForm.undo(LocaleDecimalSeparator())); }

void TZorvikF::forgetTaught()
{
    const std::size_t count = FForm.taught().size();
    if (!FForm.learning() || count == 0) return;
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                QString("教えた絵 %1 枚を忘れ、元のネットワークで読み取りますか？").arg(count),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Yes) guarded([this] { forgetNow(); });
    });
    box->open();
}

void TZorvikF::setNumberMode(bool on) { FNumberMode->setChecked(on); }

void TZorvikF::forgetNow() { showAnswer(FForm.forget(LocaleDecimalSeparator())); }

void TZorvikF::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key repeats: one press, one lesson.
        if (!event->isAutoRepeat()) guarded([=, this] { typeDigit(key - Qt::Key_0); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZorvikF::addTeachingActions(QMenu& menu)
{
    const bool drawn = FForm.learning() && glyphSquare(*bmp);
    for (int32_t digit = 0; digit <= 9; ++digit) {
        QAction* action = menu.addAction(QString("正しくは %1").arg(digit), this, [=, this] { guarded([=, this] { teach(digit); }); });
        action->setEnabled(drawn);
    }
    menu.addSeparator();
    menu.addAction(FUndo);
    QAction* forget = menu.addAction("教えたことを忘れる…", this, [this] { guarded([this] { forgetTaught(); }); });
    forget->setEnabled(FForm.learning() && !FForm.taught().empty());
}

void TZorvikF::setMemoText(const QString& text)
{
    // The form's font reaches the memo when it is polished, which the first
    // show does; text set before then must not be laid out with a font not yet known.
    ui->Memo1->ensurePolished();
    ui->Memo1->setPlainText(text);
    // Lines as tall as the characters, as the memo's gothic face sets them, so
    // all ten results fit whatever face stands in with taller line spacing.
    QTextBlockFormat lines;
    lines.setLineHeight(QFontInfo(ui->Memo1->font()).pixelSize(), QTextBlockFormat::FixedHeight);
    QTextCursor all(ui->Memo1->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
}

void TZorvikF::setCaption(const QString& text)
{
    ui->Label1->setText(text);
    ui->Label1->adjustSize();  // a label sizes itself to its text
}

void TZorvikF::showContextMenu(QWidget* control, const QPoint& at)
{
    QMenu* menu = control == ui->Memo1 ? ui->Memo1->createStandardContextMenu() : new QMenu(control);
    if (!menu->isEmpty()) menu->addSeparator();
    addTeachingActions(*menu);
    menu->addSeparator();
    menu->addAction(FNumberMode);
    menu->addAction(FExplain->openAction());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The memo reports where it was clicked in its viewport, the label in itself.
    menu->popup((control == ui->Memo1 ? ui->Memo1->viewport() : control)->mapToGlobal(at));
}

void TZorvikF::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), QString::fromUtf8(e.what()),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}
