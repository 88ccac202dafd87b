#include "ZorvikU.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "Errors.h"
#include "ExplainWindow.h"
#include "InkCanvas.h"
#include "NumberFormat.h"
#include "Recognition.h"
#include "TaughtFile.h"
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
    "その数字として覚えます。";

}  // namespace

TZorvikF::TZorvikF(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TZorvikF>()), FExplain(new TExplainWindow(this))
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
    md = false;
    bmp = std::make_unique<TBitmap>();
    bmp2 = std::make_unique<TBitmap>();
    resetBmp();
    FLearner.reset();
    ZyxFann.reset();
    const uint32_t NeuronNumInLayer[] = {32, 25, 20, 10};
    ZyxFann = std::make_unique<TZyxFann>(NeuronNumInLayer, 1.0f);
    const std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const TNetworkChoice choice = loadFirstNetwork(*ZyxFann, networkPlaces(programFolder), recognitionNetworkFault);
    // Without a network the window still opens and draws; it says why "認証" cannot answer.
    if (!ZyxFann->HasNetwork()) {
        FNetworkFault = choice.notice + kNoRecognitionNote;
        setMemoText(QString::fromStdString(FNetworkFault));
        return;
    }
    // A user whose own network was passed over must not believe it is in use.
    QString notice = QString::fromStdString(choice.notice).trimmed();
    startLearning(choice.taken, notice);
    if (!notice.isEmpty()) setMemoText(notice.trimmed());
}

void TZorvikF::startLearning(const std::filesystem::path& network, QString& notice)
{
    FLearner = std::make_unique<TLearner>(*ZyxFann, readRehearsal(rehearsalBeside(network)));
    FTaughtFile = taughtFilePath();
    const TTaughtLoad load = loadTaughtFile(FTaughtFile);
    FTaughtWritable = load.writable;
    if (!load.notice.empty()) notice += "\n" + QString::fromStdString(load.notice);
    try {
        // Adapted before the window answers, so the first "認証" already reads the user's hand.
        FLearner->setTaught(load.drawings);
    } catch (const std::exception& e) {
        notice += "\n教えた絵に合わせられません: " + QString::fromUtf8(e.what());
    }
}

void TZorvikF::FormDestroy()
{
    bmp.reset();
    bmp2.reset();
    FLearner.reset();
    ZyxFann.reset();
}

void TZorvikF::resetBmp()
{
    resetInkBitmaps(*bmp, *bmp2, ui->Image1->width(), ui->Image1->height());
    ui->Image1->assignPicture(*bmp2);
}

void TZorvikF::Button1Click()
{
    resetBmp();
    FExplain->follow(*bmp, std::nullopt);
}

void TZorvikF::Image1MouseDown(int X, int Y)
{
    if (md) return;
    pt = {X, Y};
    md = true;
}

void TZorvikF::Image1MouseMove(int X, int Y)
{
    if (md) segmentTo(X, Y);
}

void TZorvikF::Image1MouseUp(int X, int Y)
{
    if (!md) return;
    segmentTo(X, Y);
    md = false;
}

void TZorvikF::segmentTo(int X, int Y)
{
    const TRect changed = drawSegment(*bmp, *bmp2, pt, {X, Y});
    ui->Image1->copyToPicture(*bmp2, changed);
    pt = {X, Y};
}

void TZorvikF::Button2Click()
{
    // A drawing with no network to read it gets the reasons the memo gave at start-up.
    if (!ZyxFann->HasNetwork() && glyphSquare(*bmp)) throw Exception(FNetworkFault);
    showReading({});
}

void TZorvikF::showReading(const std::string& note)
{
    const TZyxFann& net = FLearner ? FLearner->network() : *ZyxFann;
    const std::optional<TRecognition> result = recognise(*bmp, net, LocaleDecimalSeparator());
    FExplain->follow(*bmp, result);
    QStringList lines;
    if (result)
        for (const std::string& line : result->memoLines) lines << QString::fromStdString(line);
    if (!note.empty()) lines << QString::fromStdString(note);
    if (lines.isEmpty()) return;
    setMemoText(lines.join('\n'));
    // The note, below the ten lines, is what the user has just done: keep it in view.
    if (!note.empty()) ui->Memo1->verticalScrollBar()->setValue(ui->Memo1->verticalScrollBar()->maximum());
    if (result) setCaption(QString::fromStdString(result->caption));
}

void TZorvikF::teach(int32_t digit)
{
    const std::optional<TInputs> inputs = inkInputs(*bmp);
    if (!inputs) return;  // a blank area teaches nothing
    if (!FLearner) throw Exception(FNetworkFault);
    if (!FTaughtWritable)
        throw Exception("「" + FTaughtFile.string() + "」を移せなかったため、教えた絵を保存できません。");
    FLearner->teach({digit, *inputs});
    showReading(FLearner->taughtLine(digit));
    saveTaughtFile(FTaughtFile, FLearner->taught());
}

void TZorvikF::forgetTaught()
{
    if (!FLearner || FLearner->taught().empty()) return;
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                QString("教えた絵 %1 枚を忘れ、元のネットワークで読み取りますか？").arg(FLearner->taught().size()),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Yes) guarded([this] { forgetNow(); });
    });
    box->open();
}

void TZorvikF::forgetNow()
{
    if (FTaughtWritable) removeTaughtFile(FTaughtFile);
    FLearner->forget();
    showReading(kForgottenLine);
}

void TZorvikF::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        guarded([=, this] { teach(key - Qt::Key_0); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZorvikF::addTeachingActions(QMenu& menu)
{
    const bool drawn = FLearner && glyphSquare(*bmp);
    for (int32_t digit = 0; digit <= 9; ++digit) {
        QAction* action = menu.addAction(QString("正しくは %1").arg(digit), this, [=, this] { guarded([=, this] { teach(digit); }); });
        action->setEnabled(drawn);
    }
    menu.addSeparator();
    QAction* forget = menu.addAction("教えたことを忘れる…", this, [this] { guarded([this] { forgetTaught(); }); });
    forget->setEnabled(FLearner && !FLearner->taught().empty());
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
