// Number mode in the window, offscreen, with the shipped network: off at
// first, turned on from the label's menu or by Ctrl+N and remembered; then
// "認証" names the number, the memo lists its digits, "ネットワークが見たもの"
// pictures the split, and typed digits teach each piece once all are typed.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "DrawingList.h"
#include "ExplainWindow.h"
#include "Explanation.h"
#include "FileBytes.h"
#include "FormTesting.h"
#include "NetworkLookup.h"
#include "NumberExplanation.h"
#include "NumberFormat.h"
#include "NumberSplit.h"
#include "SettingsFile.h"
#include "TaughtFile.h"
#include "ZorvikU.h"
#include "ui_ZorvikU.h"

namespace {

constexpr char kNumberMode[] = "並べて描いた数字を数として読む";

// 4 1 7 side by side: the 4 in two strokes, which stay one digit.
void drawNumber(TZorvikF& window)
{
    QWidget* area = window.ui->Image1;
    stroke(area, {{70, 120}, {40, 230}, {130, 230}});
    stroke(area, {{105, 150}, {105, 300}});
    stroke(area, {{190, 140}, {215, 120}, {215, 300}});
    stroke(area, {{280, 125}, {380, 125}, {320, 300}});
}

// A 3 alone.
void drawThree(TZorvikF& window)
{
    stroke(window.ui->Image1, {{150, 110}, {220, 90}, {270, 130}, {220, 190}, {275, 250}, {220, 310}, {150, 290}});
}

QStringList memoLines(TZorvikF& window) { return window.ui->Memo1->toPlainText().split('\n'); }

void recognise(TZorvikF& window) { QTest::mouseClick(window.ui->Button2, Qt::LeftButton); }

}  // namespace

class NumberWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;
    QTemporaryDir FData;
    QTemporaryDir FConfig;
    QString FStartDir;

    QString taughtFile() const { return FData.filePath("zorvik/taught.tsv"); }

    std::vector<TDrawing> taught() const
    {
        return QFile::exists(taughtFile()) ? parseDrawings(kTaughtHeader, ReadWholeFile(taughtFile().toStdString(), kMaxTaughtFileBytes))
                                           : std::vector<TDrawing>{};
    }

    static void typeKeys(TZorvikF& window, const QString& keys)
    {
        for (const QChar key : keys) QTest::keyClick(window.ui->Button2, Qt::Key(Qt::Key_0 + key.digitValue()));
    }

private slots:
    void initTestCase()
    {
        FStartDir = QDir::currentPath();
        QVERIFY(FFolder.isValid() && FData.isValid() && FConfig.isValid());
        // Neither the user's settings nor their taught drawings are read or changed.
        qputenv("XDG_DATA_HOME", QFile::encodeName(FData.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FConfig.path()));
        QVERIFY(QFile::copy(ZORVIK_NETWORK, FFolder.filePath(kNetworkFile)));
        const QString rehearsal = QString::fromStdString(rehearsalBeside(ZORVIK_NETWORK).string());
        QVERIFY(QFile::copy(rehearsal, FFolder.filePath(QString::fromStdString(rehearsalBeside(kNetworkFile).string()))));
        QDir::setCurrent(FFolder.path());
    }
    void init()
    {
        QFile::remove(settingsFile());
        QFile::remove(taughtFile());
    }
    void cleanupTestCase() { QDir::setCurrent(FStartDir); }

    void offAtFirstThenChosenFromTheMenuOrByItsShortcutAndRemembered()
    {
        {
            TZorvikF window;
            window.show();
            drawNumber(window);
            recognise(window);
            QCOMPARE(memoLines(window).size(), 10);  // one digit read, as the form always has
            QVERIFY(!window.ui->Label1->text().startsWith("417"));

            const QStringList entries = pickFromMenu(window.ui->Label1, kNumberMode);
            QVERIFY2(entries.contains(kNumberMode), qPrintable(entries.join(", ")));
            recognise(window);
            QCOMPARE(window.ui->Label1->text(), QString("417を描きましたよね？"));
            QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("Form/numberMode").toBool(), true);
        }
        {
            TZorvikF window;  // starts as it was left
            window.show();
            drawNumber(window);
            recognise(window);
            QCOMPARE(window.ui->Label1->text(), QString("417を描きましたよね？"));
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(window.ui->Button2, Qt::Key_N, Qt::ControlModifier);
            recognise(window);
            QCOMPARE(memoLines(window).size(), 10);
            QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("Form/numberMode").toBool(), false);
        }
    }

    // In number mode a drawing of one digit reads as plain "認証" reads it, line for line.
    void aSingleDigitReadsAsWithoutNumberMode()
    {
        TZorvikF window;
        window.show();
        drawThree(window);
        recognise(window);
        const QString plain = window.ui->Memo1->toPlainText(), caption = window.ui->Label1->text();
        window.setNumberMode(true);
        recognise(window);
        QCOMPARE(window.ui->Memo1->toPlainText(), plain);
        QCOMPARE(window.ui->Label1->text(), caption);
    }

    void theMemoListsEachDigitAndThePicturePicturesTheSplit()
    {
        TZorvikF window;
        window.show();
        window.setNumberMode(true);
        drawNumber(window);
        recognise(window);
        const QStringList lines = memoLines(window);
        QCOMPARE(lines.size(), 3);
        // The score in the locale's own decimal separator, as the plain memo writes it.
        const QString point = QRegularExpression::escape(QString::fromStdString(LocaleDecimalSeparator()));
        const QRegularExpression line("^([1-3]) 桁目　([0-9]) : [01]" + point + "[0-9]{3}$");
        for (int i = 0; i < 3; ++i) {
            const QRegularExpressionMatch m = line.match(lines[i]);
            QVERIFY2(m.hasMatch() && m.captured(1).toInt() == i + 1 && m.captured(2) == QString("417")[i], qPrintable(lines[i]));
        }

        // What the user sees: an orange box around each digit, and each digit's card with its winner marked.
        TExplainWindow* explain = window.findChild<TExplainWindow*>();
        explain->show();
        const QImage shot = grabbed(explain);
        const std::vector<TDigitInk> digits = splitDigits(*window.bmp);
        QCOMPARE(digits.size(), std::size_t(3));
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const TRect box = overviewRect(*window.bmp, digits[i].box);
            QCOMPARE(shot.pixel(box.Left, (box.Top + box.Bottom) / 2), rgbOf(kInkBoxColour));
            QCOMPARE(shot.pixel(box.Right - 1, (box.Top + box.Bottom) / 2), rgbOf(kInkBoxColour));
            const int32_t winner = QString("417")[int(i)].digitValue();
            for (int32_t d = 0; d < 10; ++d) {
                QCOMPARE(anyPixel(shot, cardWinnerMarkRect(i, d), rgbOf(clBlack)), d == winner);
                QCOMPARE(anyPixel(shot, cardScoreSlot(i, d).full, rgbOf(kWinnerColour)), d == winner);
            }
            QVERIFY(anyPixel(shot, cardGlyphRect(i), rgbOf(clBlack)));  // the digit's darkest glyph cells
        }
        QVERIFY(!anyPixel(shot, cardRect(3), rgbOf(clGuide)));  // no fourth card
    }

    void typedDigitsTeachEachPieceOnceAllAreTyped()
    {
        TZorvikF window;
        window.show();
        window.setNumberMode(true);
        drawNumber(window);
        recognise(window);
        typeKeys(window, "41");
        QCOMPARE(memoLines(window).last(), QString("正しい数を打っています: 41（あと 1 桁で覚えます）"));
        QVERIFY(taught().empty());
        typeKeys(window, "1");
        QCOMPARE(memoLines(window).last(), QString("「411」と覚えました（教えた絵 3 枚）。"));
        std::vector<int32_t> digits;
        for (const TDrawing& d : taught()) digits.push_back(d.digit);
        QCOMPARE(digits, (std::vector<int32_t>{4, 1, 1}));

        // One digit for a number of three, from the menu: nothing taught, and the memo says why.
        pickFromMenu(window.ui->Label1, "正しくは 7");
        QCOMPARE(memoLines(window).last(), QString("描いたものは 3 桁に分かれました。1 桁の数では教えられないため、何も教えていません。"));
        QCOMPARE(taught().size(), std::size_t(3));
        // "画像ｸﾘｱ" drops what was typed so far; the same drawing taught anew replaces its lessons.
        typeKeys(window, "4");
        QTest::mouseClick(window.ui->Button1, Qt::LeftButton);
        drawNumber(window);
        recognise(window);
        typeKeys(window, "417");
        QCOMPARE(memoLines(window).last(), QString("この絵を「417」と覚え直しました（教えた絵 3 枚）。"));
        QCOMPARE(taught().back().digit, 7);
    }
};

QTEST_MAIN(NumberWindowTest)
#include "number_window_test.moc"
