// Teaching the window, offscreen: a digit key or the context menu teaches the
// drawing, the window reads it again with the adapted network and keeps the
// list in $XDG_DATA_HOME/zorvik/taught.tsv; a new window adapts to the list
// before it answers; forgetting asks first and reads as before any teaching.
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cmath>

#include "DrawingList.h"
#include "MouseEvents.h"
#include "NetworkLookup.h"
#include "NumberFormat.h"
#include "Recognition.h"
#include "ZorvikU.h"
#include "ui_ZorvikU.h"

namespace {

// A 1 drawn upright: the small network reads it as something else.
void drawOne(TZorvikF& window)
{
    press(window.ui->Image1, {200, 60});
    move(window.ui->Image1, {200, 200});
    release(window.ui->Image1, {200, 380});
}

// Another drawing for each `n`: a stroke leaning further as n grows.
void drawStroke(TZorvikF& window, int n)
{
    window.Button1Click();
    press(window.ui->Image1, {150 + 10 * n, 60});
    release(window.ui->Image1, {200, 380});
}

// Reads the drawing, then teaches it as `digit` with that key, as a user does.
void readAndTeach(TZorvikF& window, int digit)
{
    QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
    QTest::keyClick(window.ui->Button2, Qt::Key(Qt::Key_0 + digit));
}

// The entry of the menu open now, by its text.
QAction* menuEntry(const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

// The user picked an entry, and the menu goes.
void closeMenu()
{
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
}

QStringList memoLines(const TZorvikF& window) { return window.ui->Memo1->toPlainText().split('\n'); }

}  // namespace

class TeachingWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;
    QTemporaryDir FData;
    QString FStartDir;

    QString taughtFile() const { return FData.filePath("zorvik/taught.tsv"); }
    std::vector<TDrawing> taught() const { return readDrawings(taughtFile().toStdString(), kTaughtHeader); }

    // The ten memo lines the window shows for its drawing with `net`.
    static QStringList expectedLines(const TZorvikF& window, const TZyxFann& net)
    {
        QStringList lines;
        const std::optional<TRecognition> result = recognise(*window.bmp, net, LocaleDecimalSeparator());
        for (const std::string& line : result->memoLines)
            lines << QString::fromStdString(line);
        return lines;
    }

    // The memo's visible text, as its pixels show it: the last line with ink lies near its bottom.
    static int lastInkRow(TZorvikF& window)
    {
        QWidget* viewport = window.ui->Memo1->viewport();
        const QImage shot = viewport->grab().toImage();
        for (int y = shot.height() - 1; y >= 0; --y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 100) return y;
        return -1;
    }

private slots:
    void initTestCase()
    {
        FStartDir = QDir::currentPath();
        QVERIFY(FFolder.isValid() && FData.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(FData.path()));
        // A small network of its own with fixed weights (FANN seeds its own from the clock), and no
        // rehearsal drawings beside it.
        const uint32_t layers[] = {32, 25, 20, 10};
        TZyxFann net(layers, 1.0f);
        std::vector<TFann_Connection> weights = net.GetConnectionArray();
        for (std::size_t k = 0; k < weights.size(); ++k) weights[k].weight = 0.5f * std::sin(1.7f * float(k) + 0.3f);
        net.SetWeightArray(weights);
        net.SaveToFile(FFolder.filePath(kNetworkFile).toStdString());
        QDir::setCurrent(FFolder.path());
    }
    void cleanupTestCase() { QDir::setCurrent(FStartDir); }
    void init() { QFile::remove(taughtFile()); }

    void aDigitKeyTeachesTheDrawingAndReadsItAgain()
    {
        TZorvikF window;
        window.show();
        QTest::keyClick(window.ui->Button2, Qt::Key_7);  // nothing drawn: nothing taught
        QVERIFY(!QFile::exists(taughtFile()));
        QCOMPARE(window.ui->Memo1->toPlainText(), QString("Memo1"));

        drawOne(window);
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        const QStringList plain = memoLines(window);
        QCOMPARE(plain, expectedLines(window, *window.ZyxFann));
        QVERIFY(!window.ui->Label1->text().startsWith("7"));

        window.ui->Button2->setFocus();
        QTest::keyClick(window.ui->Button2, Qt::Key_7);
        QCOMPARE(taught().size(), 1u);
        QCOMPARE(taught()[0].digit, 7);
        QCOMPARE(taught()[0].inputs, *inkInputs(*window.bmp));
        const QStringList lines = memoLines(window);
        QCOMPARE(lines.size(), 11);
        QVERIFY(lines.mid(0, 10) != plain);
        QVERIFY2(lines[10].startsWith("「7」と覚えました（教えた絵 1 枚）。") && lines[10].contains("ほかの人の字"), qPrintable(lines[10]));
        QCOMPARE(window.ui->Label1->text(), QString("7を描きましたよね？"));
        // The line learned is in view: the memo is scrolled to its end, with ink at the bottom.
        QCOMPARE(window.ui->Memo1->verticalScrollBar()->value(), window.ui->Memo1->verticalScrollBar()->maximum());
        QVERIFY(lastInkRow(window) > window.ui->Memo1->viewport()->height() - 2 * 23);

        // A new window adapts to the list before it answers, the same way.
        TZorvikF again;
        drawOne(again);
        QTest::mouseClick(again.ui->Button2, Qt::LeftButton);
        QCOMPARE(memoLines(again), lines.mid(0, 10));
    }

    void theMemoKeepsItsKeysWhileItHasTheFocus()
    {
        TZorvikF window;
        window.show();
        drawOne(window);
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        window.ui->Memo1->setFocus();
        window.ui->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(window.ui->Memo1, Qt::Key_5);
        QVERIFY(window.ui->Memo1->toPlainText().endsWith("5"));
        QVERIFY(!QFile::exists(taughtFile()));
    }

    void theMenusTeachAndForgetAfterAsking()
    {
        TZorvikF window;
        window.show();
        drawOne(window);
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        const QStringList plain = memoLines(window);

        // The label's menu, under the right button.
        emit window.ui->Label1->customContextMenuRequested({5, 5});
        QAction* three = menuEntry("正しくは 3");
        QVERIFY(three && three->isEnabled());
        QVERIFY(menuEntry("正しくは 0") && menuEntry("正しくは 9"));
        QVERIFY(menuEntry("教えたことを忘れる…") && !menuEntry("教えたことを忘れる…")->isEnabled());
        three->trigger();
        closeMenu();
        QCOMPARE(taught().size(), 1u);
        QCOMPARE(taught()[0].digit, 3);
        QVERIFY(memoLines(window)[10].startsWith("「3」と覚えました"));

        // The memo's own menu offers the same after its editing entries.
        emit window.ui->Memo1->customContextMenuRequested({5, 5});
        QAction* forget = menuEntry("教えたことを忘れる…");
        QVERIFY(forget && forget->isEnabled());
        QVERIFY(menuEntry("正しくは 5"));
        forget->trigger();
        closeMenu();
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY2(box->text().contains("1 枚"), qPrintable(box->text()));
        box->button(QMessageBox::No)->click();
        QVERIFY(QFile::exists(taughtFile()));  // asked, and the answer was no

        emit window.ui->Memo1->customContextMenuRequested({5, 5});
        menuEntry("教えたことを忘れる…")->trigger();
        closeMenu();
        window.findChild<QMessageBox*>()->button(QMessageBox::Yes)->click();
        // An empty list, not a missing one: another window's next lesson starts from it.
        QFile forgotten(taughtFile());
        QVERIFY(forgotten.open(QIODevice::ReadOnly));
        QCOMPARE(forgotten.readAll(), QByteArray("zorvik-taught 1\n"));
        // Bit for bit the reading before any teaching.
        QCOMPARE(memoLines(window).mid(0, 10), plain);
        QCOMPARE(memoLines(window)[10], QString("教えたことを忘れました。元のネットワークで読み取ります。"));
    }

    void aDamagedListIsSetAsideAndNamed()
    {
        QVERIFY(QDir().mkpath(FData.filePath("zorvik")));
        QFile damaged(taughtFile());
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("zorvik-taught 1\n7\tx\n") > 0);
        damaged.close();
        TZorvikF window;
        const QString memo = window.ui->Memo1->toPlainText();
        const QString aside = FData.filePath("zorvik/taught-damaged.tsv");
        QVERIFY2(memo.contains("「" + taughtFile() + "」は壊れています: 2 行目") && memo.contains("「" + aside + "」として残し"),
                 qPrintable(memo));
        QVERIFY(!QFile::exists(taughtFile()));
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("zorvik-taught 1\n7\tx\n"));
        QVERIFY(QFile::remove(aside));
        // Teaching starts a new list.
        drawOne(window);
        QTest::keyClick(&window, Qt::Key_2);
        QCOMPARE(taught().size(), 1u);
    }

    // A held key repeats: the drawing is taught once. Taught again as the same
    // digit nothing changes, and the memo says so; as another, its lesson is replaced.
    void oneDrawingIsOneLesson()
    {
        TZorvikF window;
        window.show();
        drawOne(window);
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        QTest::keyPress(window.ui->Button2, Qt::Key_7);
        for (int i = 0; i < 50; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7", true);
            QCoreApplication::sendEvent(window.ui->Button2, &repeat);
        }
        QTest::keyRelease(window.ui->Button2, Qt::Key_7);
        QCOMPARE(taught().size(), 1u);

        QTest::keyClick(window.ui->Button2, Qt::Key_7);
        QCOMPARE(taught().size(), 1u);
        QVERIFY2(memoLines(window)[10].startsWith("この絵はもう「7」と覚えています（教えた絵 1 枚）。"), qPrintable(memoLines(window)[10]));
        QTest::keyClick(window.ui->Button2, Qt::Key_4);
        QCOMPARE(taught().size(), 1u);
        QCOMPARE(taught()[0].digit, 4);
        QVERIFY2(memoLines(window)[10].startsWith("この絵を「4」と覚え直しました（教えた絵 1 枚）。"), qPrintable(memoLines(window)[10]));
    }

    // Two windows and zorvik-recognize teach one list in turns: each change
    // starts from the file as it is then, so nobody's lesson is lost, and a
    // list forgotten in one window stays forgotten in the other.
    void windowsAndTheToolShareTheList()
    {
        TZorvikF first, second;
        drawStroke(first, 0);
        readAndTeach(first, 1);
        drawStroke(second, 1);
        readAndTeach(second, 7);
        QCOMPARE(taught().size(), 2u);

        QImage image(420, 420, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter pen(&image);
        pen.setPen(QPen(Qt::black, 16));
        pen.drawLine(120, 80, 300, 340);
        pen.end();
        const QString png = FFolder.filePath("lesson.png");
        QVERIFY(image.save(png));
        QProcess tool;
        tool.start(ZORVIK_RECOGNIZE, {"--net", FFolder.filePath(kNetworkFile), "--taught", taughtFile(), "--teach", "3", png});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(taught().size(), 3u);

        drawStroke(first, 2);
        readAndTeach(first, 5);
        QCOMPARE(taught().size(), 4u);
        QVERIFY2(memoLines(first)[10].startsWith("「5」と覚えました（教えた絵 4 枚）"), qPrintable(memoLines(first)[10]));
        QCOMPARE(taught()[2].digit, 3);

        // "認証" in the other window reads with what the file holds now, as a new window would.
        TZorvikF fresh;
        drawStroke(fresh, 1);
        QTest::mouseClick(fresh.ui->Button2, Qt::LeftButton);
        drawStroke(second, 1);
        QTest::mouseClick(second.ui->Button2, Qt::LeftButton);
        QCOMPARE(memoLines(second), memoLines(fresh));

        emit second.ui->Label1->customContextMenuRequested({5, 5});
        menuEntry("教えたことを忘れる…")->trigger();
        closeMenu();
        second.findChild<QMessageBox*>()->button(QMessageBox::Yes)->click();
        QVERIFY(taught().empty());
        drawStroke(first, 3);
        readAndTeach(first, 8);
        QCOMPARE(taught().size(), 1u);
        QCOMPARE(taught()[0].digit, 8);
    }

    // With its data folder a file, the window still learns, for the session,
    // and says once, at start-up, that nothing taught is kept and why.
    void aDataFolderThatIsAFileLeavesLessonsForTheSession()
    {
        const QString blocked = FFolder.filePath("not-a-folder");
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
        TZorvikF window;
        qputenv("XDG_DATA_HOME", QFile::encodeName(FData.path()));
        const QString notice = window.ui->Memo1->toPlainText();
        QVERIFY2(notice.contains("教えた絵はこの間だけ覚えます"), qPrintable(notice));
        drawOne(window);
        QTest::mouseClick(window.ui->Button2, Qt::LeftButton);
        const QStringList plain = memoLines(window);
        QTest::keyClick(window.ui->Button2, Qt::Key_7);
        QVERIFY(!window.findChild<QMessageBox*>());
        const QStringList lines = memoLines(window);
        QCOMPARE(lines.size(), 11);
        QVERIFY2(lines[10].startsWith("「7」と覚えました（教えた絵 1 枚）。"), qPrintable(lines[10]));
        QVERIFY(lines.mid(0, 10) != plain);
        QCOMPARE(window.ui->Label1->text(), QString("7を描きましたよね？"));
        QCOMPARE(file.size(), 1);
    }

    // Ctrl+Z, or the menus' entry, takes back the newest lesson; the memo keeps Ctrl+Z for its typing.
    void ctrlZTakesBackTheNewestLesson()
    {
        TZorvikF window;
        window.show();
        drawStroke(window, 0);
        readAndTeach(window, 1);
        drawStroke(window, 1);
        readAndTeach(window, 7);
        QCOMPARE(taught().size(), 2u);

        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.ui->Memo1->setFocus();
        QTest::keyClick(window.ui->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(taught().size(), 2u);
        window.ui->Button2->setFocus();
        QTest::keyClick(window.ui->Button2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(taught().size(), 1u);
        QCOMPARE(taught()[0].digit, 1);
        QCOMPARE(memoLines(window).last(), QString("最後に教えた「7」を取り消しました（教えた絵 1 枚）。"));

        emit window.ui->Label1->customContextMenuRequested({5, 5});
        QAction* undo = menuEntry("最後に教えたことを取り消す");
        QVERIFY(undo && undo->isEnabled());
        undo->trigger();
        closeMenu();
        QVERIFY(taught().empty());
        emit window.ui->Label1->customContextMenuRequested({5, 5});
        QVERIFY(!menuEntry("最後に教えたことを取り消す")->isEnabled());
        closeMenu();
    }

    void theLabelTellsHowToTeach()
    {
        TZorvikF window;
        QVERIFY(window.ui->Label1->toolTip().contains("0〜9"));
        QCOMPARE(window.ui->Label1->contextMenuPolicy(), Qt::CustomContextMenu);
    }
};

QTEST_MAIN(TeachingWindowTest)
#include "teaching_window_test.moc"
