// The main window, offscreen: its stored layout, the ink canvas under real
// mouse events, and "認証" from the button to the memo and the label.
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

#include "Image.h"
#include "InkCanvas.h"
#include "MouseEvents.h"
#include "NetworkLookup.h"
#include "NumberFormat.h"
#include "Recognition.h"
#include "ZorvikU.h"
#include "ui_ZorvikU.h"

namespace {

bool sameBitmap(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<std::size_t>(a.Width()) * 3) != 0) return false;
    return true;
}

bool allWhite(const TBitmap& b)
{
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != clWhite) return false;
    return true;
}

// The bitmaps the window should hold after the given segments: drawn by the
// ink canvas on fresh bitmaps.
struct Expected {
    TBitmap bmp, bmp2;
    explicit Expected(std::initializer_list<std::pair<TPoint, TPoint>> segments)
    {
        resetInkBitmaps(bmp, bmp2, 420, 420);
        for (const auto& [from, to] : segments) drawSegment(bmp, bmp2, from, to);
    }
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;
    QTemporaryDir FTaught;
    QString FStartDir;

    // A working directory with a network file of these layer sizes (or none,
    // when empty) for the window to load.
    void enterFolderWith(const QList<int>& layers)
    {
        QVERIFY(FFolder.isValid());
        QDir(FFolder.path()).remove(kNetworkFile);
        if (!layers.isEmpty()) {
            const std::vector<uint32_t> sizes(layers.begin(), layers.end());
            TZyxFann(sizes, 1.0f).SaveToFile(FFolder.filePath(kNetworkFile).toStdString());
        }
        QDir::setCurrent(FFolder.path());
    }
    void enterFolder(bool withNetwork) { enterFolderWith(withNetwork ? QList<int>{32, 25, 20, 10} : QList<int>{}); }

    // A working directory whose network is a copy of this test data file.
    void enterFolderWithCopyOf(const QString& dataFile)
    {
        enterFolderWith({});
        QVERIFY(QFile::copy(QString(ZORVIK_TEST_DATA) + "/" + dataFile, FFolder.filePath(kNetworkFile)));
    }

    // The memo's text area, in the window's coordinates.
    static QRect memoInside(const TZorvikF& window)
    {
        const QWidget* viewport = window.ui->Memo1->viewport();
        return {viewport->mapTo(&window, QPoint(0, 0)), viewport->size()};
    }

    static bool isInk(const QImage& shot, int x, int y) { return qGray(shot.pixel(x, y)) < 100; }

    // Rows of `area` with ink, gathered into bands with blank rows between.
    static QList<std::pair<int, int>> inkBands(const QImage& shot, const QRect& area)
    {
        QList<std::pair<int, int>> bands;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            bool any = false;
            for (int x = area.left(); x <= area.right() && !any; ++x) any = isInk(shot, x, y);
            if (!any) continue;
            if (!bands.isEmpty() && bands.back().second == y - 1)
                bands.back().second = y;
            else
                bands.append({y, y});
        }
        return bands;
    }

    // Scrolled to its end, the memo shows the message's last line whole, with
    // blank rows under it; no line runs into the memo's right edge, at the top or at the end.
    static void checkReadableToTheEnd(TZorvikF& window)
    {
        QTextEdit* memo = window.ui->Memo1;
        const QRect inside = memoInside(window);
        const auto rightEdgeBlank = [&](const QImage& shot) {
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (isInk(shot, inside.right(), y) || isInk(shot, inside.right() - 1, y)) return false;
            return true;
        };
        QVERIFY(rightEdgeBlank(window.grab().toImage()));
        // More than the memo holds: the scroll bar shows, so the user can reach the end.
        if (memo->document()->size().height() > memo->viewport()->height()) QVERIFY(memo->verticalScrollBar()->isVisible());
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        const QImage end = window.grab().toImage();
        QVERIFY(rightEdgeBlank(end));
        const QList<std::pair<int, int>> bands = inkBands(end, inside);
        QVERIFY(!bands.isEmpty());
        QVERIFY2(bands.back().second < inside.bottom() - 1, qPrintable(QString("%1 of %2").arg(bands.back().second).arg(inside.bottom())));
    }

private slots:
    void initTestCase()
    {
        FStartDir = QDir::currentPath();
        // What a user taught the window on this machine must not change what these tests see.
        QVERIFY(FTaught.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(FTaught.path()));
    }
    void cleanup() { QDir::setCurrent(FStartDir); }

    void opensWithItsStoredLayout()
    {
        enterFolder(true);
        TZorvikF window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("ZorvikF"));
        QCOMPARE(window.pos(), QPoint(190, 120));
        QCOMPARE(window.size(), QSize(904, 641));
        const Ui::TZorvikF& ui = *window.ui;
        QCOMPARE(ui.Image1->geometry(), QRect(69, 16, 420, 420));
        QCOMPARE(ui.Label1->pos(), QPoint(504, 48));
        QCOMPARE(ui.Label1->size(), ui.Label1->sizeHint());
        QCOMPARE(ui.Memo1->geometry(), QRect(69, 376, 401, 249));
        QCOMPARE(ui.Button1->geometry(), QRect(504, 112, 120, 60));
        QCOMPARE(ui.Button2->geometry(), QRect(504, 216, 120, 80));
        QCOMPARE(ui.Button1->text(), QString("画像ｸﾘｱ"));
        QCOMPARE(ui.Button2->text(), QString("認証"));
        QCOMPARE(ui.Label1->text(), QString("Label1"));
        QCOMPARE(ui.Memo1->toPlainText(), QString("Memo1"));
        QCOMPARE(ui.Memo1->font().pixelSize(), 23);
        // Ten result lines fit; a longer message scrolls.
        QCOMPARE(ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!ui.Memo1->verticalScrollBar()->isVisible());
        QVERIFY(!ui.Memo1->isReadOnly());

        QCOMPARE(ui.Image1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(ui.Label1->focusPolicy(), Qt::NoFocus);
        QList<QWidget*> tabOrder;
        QWidget* w = ui.Memo1;
        do {
            if (w->focusPolicy() & Qt::TabFocus) tabOrder << w;
            w = w->nextInFocusChain();
        } while (w != ui.Memo1);
        QCOMPARE(tabOrder, (QList<QWidget*>{ui.Memo1, ui.Button1, ui.Button2}));

        // Where the memo meets the enlarged drawing area, the memo lies on top.
        QWidget* atOverlap = window.childAt(100, 420);
        QVERIFY(atOverlap == ui.Memo1 || ui.Memo1->isAncestorOf(atOverlap));
    }

    void startsWithWhiteInkAndTheGuideCross()
    {
        enterFolder(true);
        TZorvikF window;
        QCOMPARE(window.bmp->Width(), 420);
        QCOMPARE(window.bmp->Height(), 420);
        QVERIFY(allWhite(*window.bmp));
        for (int32_t y = 0; y < 420; ++y)
            for (int32_t x = 0; x < 420; ++x)
                QCOMPARE(window.bmp2->Pixel(x, y), (x == 210 || y == 210) ? clGuide : clWhite);
        QVERIFY(sameBitmap(window.ui->Image1->Picture(), *window.bmp2));
        QVERIFY(!window.md);
    }

    void drawsAStrokeOnBothBitmapsAndTheDisplay()
    {
        enterFolder(true);
        TZorvikF window;
        QWidget* area = window.ui->Image1;
        press(area, {50, 60});
        move(area, {100, 100});
        move(area, {200, 100});
        release(area, {200, 150});
        const Expected expected{{{50, 60}, {100, 100}}, {{100, 100}, {200, 100}}, {{200, 100}, {200, 150}}};
        QVERIFY(sameBitmap(*window.bmp, expected.bmp));
        QVERIFY(sameBitmap(*window.bmp2, expected.bmp2));
        QVERIFY(sameBitmap(window.ui->Image1->Picture(), expected.bmp2));
        QCOMPARE(window.bmp->Pixel(150, 100), clBlack);
        QCOMPARE(window.bmp2->Pixel(200, 140), clBlack);
        QVERIFY(!window.md);
    }

    void followsTheStrokeStateTable()
    {
        enterFolder(true);
        TZorvikF window;
        QWidget* area = window.ui->Image1;
        move(area, {10, 10}, Qt::NoButton);
        QVERIFY(allWhite(*window.bmp));  // moves while idle draw nothing
        press(area, {300, 300});
        QVERIFY(allWhite(*window.bmp));  // a press alone draws nothing
        press(area, {20, 20}, Qt::RightButton);  // a second press changes nothing
        QCOMPARE(window.pt, (TPoint{300, 300}));
        move(area, {310, 300}, Qt::NoButton);  // moves extend the stroke with or without a button held
        release(area, {310, 320}, Qt::RightButton);  // the first release of any button ends it
        QVERIFY(!window.md);
        move(area, {100, 100}, Qt::LeftButton);
        const Expected expected{{{300, 300}, {310, 300}}, {{310, 300}, {310, 320}}};
        QVERIFY(sameBitmap(*window.bmp, expected.bmp));

        // A zero-length segment leaves a dot.
        TZorvikF dotWindow;
        press(dotWindow.ui->Image1, {40, 40});
        release(dotWindow.ui->Image1, {40, 40});
        QCOMPARE(dotWindow.bmp->Pixel(40, 40), clBlack);
    }

    void clearingDuringAStrokeKeepsItGoing()
    {
        enterFolder(true);
        TZorvikF window;
        QWidget* area = window.ui->Image1;
        press(area, {100, 100});
        move(area, {150, 150});
        QTest::mouseClick(window.ui->Button1, Qt::LeftButton);
        QVERIFY(allWhite(*window.bmp));
        QVERIFY(window.md);
        QCOMPARE(window.pt, (TPoint{150, 150}));
        move(area, {160, 170});
        release(area, {160, 170});
        const Expected expected{{{150, 150}, {160, 170}}, {{160, 170}, {160, 170}}};
        QVERIFY(sameBitmap(*window.bmp, expected.bmp));
        QVERIFY(sameBitmap(window.ui->Image1->Picture(), expected.bmp2));
        QCOMPARE(window.bmp->Width(), 420);
    }

    void clipsStrokesFarOutsideTheArea()
    {
        enterFolder(true);
        TZorvikF window;
        QWidget* area = window.ui->Image1;
        press(area, {210, 100});
        move(area, {210, 2000000000});
        release(area, {-2000000000, 2000000000});
        QCOMPARE(window.bmp->Pixel(210, 419), clBlack);  // drawn up to the edge
        QCOMPARE(window.bmp->Pixel(210, 90), clWhite);
        QCOMPARE(window.bmp2->Pixel(210, 300), clBlack);  // ink covers the guide cross
        QCOMPARE(window.bmp2->Pixel(210, 90), clGuide);
    }

    void recognisesWhatIsDrawn()
    {
        enterFolder(true);
        TZorvikF window;
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);  // nothing drawn: nothing changes
        QCOMPARE(window.ui->Memo1->toPlainText(), QString("Memo1"));
        QCOMPARE(window.ui->Label1->text(), QString("Label1"));

        QWidget* area = window.ui->Image1;
        press(area, {200, 60});
        move(area, {200, 200});
        release(area, {200, 380});
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        const QStringList lines = window.ui->Memo1->toPlainText().split('\n');
        QCOMPARE(lines.size(), 10);
        // The user's decimal separator, whatever locale the tests run under.
        const QString separator = QRegularExpression::escape(QString::fromStdString(LocaleDecimalSeparator()));
        for (int i = 0; i < 10; ++i)
            QVERIFY2(QRegularExpression(QString("^%1 : -?\\d+%2\\d{3}$").arg(i).arg(separator)).match(lines[i]).hasMatch(),
                     qPrintable(lines[i]));
        // All ten lines show without scrolling.
        QVERIFY(window.ui->Memo1->document()->size().height() <= window.ui->Memo1->viewport()->height());
        QVERIFY(window.ui->Label1->text().endsWith("を描きましたよね？"));
        QCOMPARE(window.ui->Label1->size(), window.ui->Label1->sizeHint());

        QTest::mouseClick(window.ui->Button1, Qt::LeftButton);
        const QString before = window.ui->Memo1->toPlainText();
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);  // after clearing: the last result stays
        QCOMPARE(window.ui->Memo1->toPlainText(), before);
    }

    // A network with a NaN weight scores every digit NaN: the memo lists the
    // ten values, the label names no digit and says why, whole inside the window.
    void namesNoDigitFromScoresThatAreNotNumbers()
    {
        enterFolderWithCopyOf("nan-weight.net");
        TZorvikF window;
        window.show();
        QVERIFY(window.ZyxFann->HasNetwork());
        QCOMPARE(window.ui->Memo1->toPlainText(), QString("Memo1"));
        press(window.ui->Image1, {200, 60});
        release(window.ui->Image1, {200, 380});
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        const QStringList lines = window.ui->Memo1->toPlainText().split('\n');
        QCOMPARE(lines.size(), 10);
        for (int i = 0; i < 10; ++i) QCOMPARE(lines[i], QString("%1 :   NAN").arg(i));
        const QLabel* label = window.ui->Label1;
        QCOMPARE(label->text(), QString(kUnusableScoresCaption));
        QVERIFY(!label->text().contains(QRegularExpression("[0-9０-９]")));
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY2(label->geometry().right() < window.width(), qPrintable(QString::number(label->geometry().right())));
        // The sentence's last character, the full stop, shows inside the window: ink near the label's right end.
        const QImage shot = window.grab().toImage();
        bool inkAtTheEnd = false;
        for (int y = label->y(); y <= label->geometry().bottom(); ++y)
            for (int x = label->geometry().right() - 23; x <= label->geometry().right(); ++x)
                inkAtTheEnd = inkAtTheEnd || qGray(shot.pixel(x, y)) < 100;
        QVERIFY(inkAtTheEnd);
    }

    void showsTheUsersDecimalSeparator()
    {
        enterFolder(true);
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) QSKIP("de_DE.UTF-8 is not installed");
        TZorvikF window;
        press(window.ui->Image1, {100, 100});
        release(window.ui->Image1, {300, 300});
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        std::setlocale(LC_NUMERIC, saved.c_str());
        QVERIFY(QRegularExpression("^0 : -?\\d+,\\d{3}$").match(window.ui->Memo1->toPlainText().split('\n')[0]).hasMatch());
    }

    void opensWithoutANetworkAndSaysSo()
    {
        enterFolder(false);
        TZorvikF window;
        window.show();
        QVERIFY(!window.ZyxFann->HasNetwork());
        const QString notice = window.ui->Memo1->toPlainText();
        // Each place tried is named: here the working folder and the data folder beside this program.
        const auto places = networkPlaces(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
        QCOMPARE(places.size(), 2u);
        for (const auto& place : places) QVERIFY2(notice.contains(QString::fromStdString(place.string())), qPrintable(notice));

        QWidget* area = window.ui->Image1;
        press(area, {100, 100});
        release(area, {200, 200});
        QCOMPARE(window.bmp->Pixel(150, 150), clBlack);  // drawing still works

        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), notice);
        QCOMPARE(window.ui->Memo1->toPlainText(), notice);
        QCOMPARE(window.ui->Label1->text(), QString("Label1"));
    }

    // The start-up message as the user sees it: every line inside the memo,
    // one under the other, none drawn over another or above the memo.
    void showsTheMessageReadablyInsideTheMemo()
    {
        enterFolder(false);
        TZorvikF window;
        window.show();
        const QImage shot = window.grab().toImage();
        const QTextEdit* memo = window.ui->Memo1;
        const QRect inside = memoInside(window);

        // Above the memo the drawing area shows only white paper and the grey guide cross.
        for (int y = memo->y() - 60; y < memo->y(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) QVERIFY2(!isInk(shot, x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));

        const QList<std::pair<int, int>> bands = inkBands(shot, inside);
        const int lineHeight = QFontInfo(memo->font()).pixelSize();
        QCOMPARE(lineHeight, 23);
        QVERIFY2(bands.size() >= 3, qPrintable(QString::number(bands.size())));
        QVERIFY(bands.front().first > inside.top());  // the first line is whole, not cut by the memo's top
        QVERIFY(bands.back().second - bands.front().first >= 3 * lineHeight);
        checkReadableToTheEnd(window);
    }

    // A message far longer than the memo, with names wider than it: wrapped,
    // and with the scroll bar its last line shows whole.
    void showsALongMessageWholeWithTheScrollBar()
    {
        QVERIFY(FFolder.isValid());
        const QString deep = FFolder.filePath(QString("a-folder-name-wider-than-the-memo-itself-").repeated(3) + "/" +
                                              QString("作業フォルダー").repeated(6));
        QVERIFY(QDir().mkpath(deep));
        QDir::setCurrent(deep);
        TZorvikF window;
        window.show();
        const QTextEdit* memo = window.ui->Memo1;
        QVERIFY2(memo->document()->size().height() > memo->viewport()->height(), "the message should be longer than the memo");
        checkReadableToTheEnd(window);
    }

    // A broken network in the working folder is passed over for the one beside
    // the program; the memo names both at start-up, readably.
    void namesANetworkPassedOverAndTheOneInUse()
    {
        enterFolder(false);
        QFile broken(kNetworkFile);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a network\n") > 0);
        broken.close();
        const QString dataFolder = QCoreApplication::applicationDirPath() + "/../share/zorvik";
        QVERIFY(QDir().mkpath(dataFolder));
        const QString installed = QDir::cleanPath(dataFolder + "/" + kNetworkFile);
        const uint32_t layers[] = {32, 25, 20, 10};
        TZyxFann(layers, 1.0f).SaveToFile(installed.toStdString());
        TZorvikF window;
        window.show();
        QDir(QCoreApplication::applicationDirPath() + "/../share").removeRecursively();

        QVERIFY(window.ZyxFann->HasNetwork());
        const QString notice = window.ui->Memo1->toPlainText();
        QVERIFY2(notice.startsWith("「" + installed + "」のネットワークを使います。"), qPrintable(notice));
        QVERIFY2(notice.contains("「" + QDir::current().absoluteFilePath(kNetworkFile) + "」を読み込めません: "), qPrintable(notice));
        checkReadableToTheEnd(window);

        // The network in use reads digits: the notice gives way to the ten lines.
        press(window.ui->Image1, {200, 60});
        release(window.ui->Image1, {200, 380});
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        QCOMPARE(window.ui->Memo1->toPlainText().split('\n').size(), 10);
        QVERIFY(window.ui->Label1->text().endsWith("を描きましたよね？"));
    }

    // A network that cannot read digits (32 inputs, at least 10 outputs) is
    // refused at start-up as a missing one is; a fitting one is taken.
    void refusesANetworkThatCannotReadDigits_data()
    {
        QTest::addColumn<QList<int>>("layers");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("16 inputs") << QList<int>{16, 20, 10} << "入力 16 個・出力 10 個";
        QTest::newRow("33 inputs") << QList<int>{33, 20, 10} << "入力 33 個・出力 10 個";
        QTest::newRow("9 outputs") << QList<int>{32, 20, 9} << "入力 32 個・出力 9 個";
        QTest::newRow("12 outputs") << QList<int>{32, 20, 12} << QString();
        QTest::newRow("no hidden layer") << QList<int>{32, 10} << QString();
    }

    void refusesANetworkThatCannotReadDigits()
    {
        QFETCH(QList<int>, layers);
        QFETCH(QString, refusal);
        enterFolderWith(layers);
        TZorvikF window;
        window.show();
        QCOMPARE(window.ZyxFann->HasNetwork(), refusal.isEmpty());
        const QString memo = window.ui->Memo1->toPlainText();
        if (refusal.isEmpty()) {
            QCOMPARE(memo, QString("Memo1"));
            return;
        }
        QVERIFY2(memo.contains(QDir::current().absoluteFilePath(kNetworkFile)) && memo.contains(refusal), qPrintable(memo));
        QVERIFY(memo.endsWith("「認証」は使えません。"));
    }

    // Screen readers can say what each control is and does; the label's name
    // is what it shows, so the verdict itself is read out.
    void namesEveryControlForScreenReaders()
    {
        enterFolder(true);
        TZorvikF window;
        window.show();
        const Ui::TZorvikF& ui = *window.ui;
        QSet<QString> names;
        for (QWidget* control : QList<QWidget*>{ui.Image1, ui.Memo1, ui.Label1, ui.Button1, ui.Button2}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty() && !accessible->text(QAccessible::Description).isEmpty(), qPrintable(control->objectName()));
            names.insert(name);
        }
        QCOMPARE(names.size(), 5);
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.Label1)->text(QAccessible::Name), QString("Label1"));
        press(ui.Image1, {200, 100});
        release(ui.Image1, {210, 350});
        QTest::mouseClick(ui.Button2, Qt::LeftButton);
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.Label1)->text(QAccessible::Name), ui.Label1->text());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
