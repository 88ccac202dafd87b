// "ネットワークが見たもの" beside the window, offscreen: opened from the
// label's and the memo's menu and by its shortcut, the picture it shows after
// "認証" and "画像ｸﾘｱ" read off the grabbed window, and what it remembers.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QtTest>

#include "Explanation.h"
#include "ExplainWindow.h"
#include "FormTesting.h"
#include "NetworkLookup.h"
#include "NumberFormat.h"
#include "Recognition.h"
#include "SettingsFile.h"
#include "ZorvikU.h"
#include "ZyxFann.h"
#include "ui_ZorvikU.h"

namespace {

constexpr char kTitle[] = "ネットワークが見たもの";

}  // namespace

class ExplainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;
    QString FStartDir;

    // The window's explanation: a window of the form's own.
    static TExplainWindow* explainOf(TZorvikF& form) { return form.findChild<TExplainWindow*>(); }

private slots:
    void initTestCase()
    {
        // The user's own settings stay untouched: these go to a test folder.
        QStandardPaths::setTestModeEnabled(true);
        FStartDir = QDir::currentPath();
        QVERIFY(FFolder.isValid());
        QVERIFY(QFile::copy(ZORVIK_NETWORK, FFolder.filePath(kNetworkFile)));
        QDir::setCurrent(FFolder.path());
    }
    void init() { QFile::remove(settingsFile()); }
    void cleanupTestCase()
    {
        QFile::remove(settingsFile());
        QDir::setCurrent(FStartDir);
    }

    void opensFromTheLabelsAndTheMemosMenuAndByItsShortcut()
    {
        TZorvikF form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage formBefore = grabbed(&form);
        TExplainWindow* explain = explainOf(form);
        QVERIFY(explain);
        QVERIFY(!explain->isVisible());
        QCOMPARE(explain->windowTitle(), QString(kTitle));
        QVERIFY(explain->isWindow() && !explain->isModal());

        // The label's menu: the teaching entries, number mode, then this one.
        const QStringList labelEntries = pickFromMenu(form.ui->Label1, kTitle);
        QVERIFY2(labelEntries.size() == 14 && labelEntries.front() == "正しくは 0" && labelEntries.back() == kTitle,
                 qPrintable(labelEntries.join(", ")));
        QVERIFY(explain->isVisible());
        // Opened first with no place remembered, it stands beside the form, not over it.
        QVERIFY(!explain->frameGeometry().intersects(form.frameGeometry()));
        explain->close();
        QVERIFY(!explain->isVisible());
        // The memo's menu keeps its own entries (undo, copy, paste, ...) above ours.
        const QStringList memoEntries = pickFromMenu(form.ui->Memo1->viewport(), kTitle);
        QVERIFY2(memoEntries.size() > 3 && memoEntries.back() == kTitle, qPrintable(memoEntries.join(", ")));
        QVERIFY(explain->isVisible());
        explain->close();

        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ui->Memo1->setFocus();
        QTest::keyClick(form.ui->Memo1, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(explain->isVisible());
        QCOMPARE(form.ui->Memo1->toPlainText(), QString("Memo1"));  // the key went to the shortcut, not into the memo

        // The form itself looks as it did, and still takes strokes while the picture is open.
        QCOMPARE(grabbed(&form), formBefore);
        stroke(form.ui->Image1, {{100, 100}, {120, 300}});
        QCOMPARE(form.bmp->Pixel(110, 200), clBlack);
    }

    void followsEveryRecognitionAndBlanksOnClear()
    {
        TZorvikF form;
        form.show();
        TExplainWindow* explain = explainOf(form);
        QVERIFY(explain);
        explain->show();
        const QImage blank = grabbed(explain);
        QCOMPARE(blank.size(), QSize(kExplainWidth, kExplainHeight));
        TBitmap nothing;
        TBitmap blankPicture;
        drawExplanation(blankPicture, nothing, std::nullopt, LocaleDecimalSeparator());
        QCOMPARE(blank, imageOf(blankPicture));

        stroke(form.ui->Image1, {{180, 70}, {240, 60}, {240, 360}});
        QTest::mouseClick(form.ui->Button2, Qt::LeftButton);
        const QImage shown = grabbed(explain);

        // Pixel for pixel the core's picture of the same ink and scores.
        TZyxFann net{std::filesystem::path(kNetworkFile)};
        const std::optional<TRecognition> read = recognise(*form.bmp, net, LocaleDecimalSeparator());
        QVERIFY(read && read->digit);
        QVERIFY(form.ui->Label1->text().startsWith(QString::number(*read->digit)));
        TBitmap expected;
        drawExplanation(expected, *form.bmp, read, LocaleDecimalSeparator());
        QCOMPARE(shown, imageOf(expected));

        // What the user sees: each glyph cell in the glyph's grey, the label's digit marked in orange.
        const std::unique_ptr<TBitmap> glyph = createGlyph(*form.bmp);
        for (int32_t row = 0; row < kGlyphSize; ++row) {
            for (int32_t column = 0; column < kGlyphSize; ++column) {
                const TRect cell = glyphCellRect(column, row);
                const QRgb grey = rgbOf(glyph->Pixel(column, row));
                for (int y = cell.Top; y < cell.Bottom; ++y)
                    for (int x = cell.Left; x < cell.Right; ++x) QCOMPARE(shown.pixel(x, y), grey);
            }
        }
        for (int32_t digit = 0; digit < 10; ++digit)
            QCOMPARE(anyPixel(shown, scoreBarSlot(digit).full, rgbOf(kWinnerColour)), digit == *read->digit);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(explain->findChild<TImage*>());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QString(kTitle));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QString::fromStdString(explanationText(*form.bmp, read, LocaleDecimalSeparator())));

        QTest::mouseClick(form.ui->Button1, Qt::LeftButton);
        QCOMPARE(grabbed(explain), blank);
        QVERIFY(form.ui->Memo1->toPlainText().count('\n') == 9);  // the memo keeps the last result
        QTest::mouseClick(form.ui->Button2, Qt::LeftButton);  // nothing drawn: still blank, no winner
        QCOMPARE(grabbed(explain), blank);
        QCOMPARE(accessible->text(QAccessible::Description), QString("何も描かれていません。"));
    }

    void remembersWhetherItWasOpenAndWhereItStood()
    {
        {
            TZorvikF form;
            form.show();
            TExplainWindow* explain = explainOf(form);
            QVERIFY(!explain->isVisible());
            explain->openAction()->trigger();
            explain->move(300, 500);
            form.close();
            // Then the program ends, closing the windows still open.
            QApplication::closeAllWindows();
        }
        QVERIFY(QFile::exists(settingsFile()));
        {
            TZorvikF form;
            TExplainWindow* explain = explainOf(form);
            QVERIFY(!explain->isVisible());  // not before the form itself shows
            form.show();
            QVERIFY(explain->isVisible());
            QCOMPARE(explain->pos(), QPoint(300, 500));
            explain->move(320, 480);
            explain->close();
            form.close();
        }
        {
            TZorvikF form;
            form.show();
            TExplainWindow* explain = explainOf(form);
            QVERIFY(!explain->isVisible());
            explain->openAction()->trigger();
            QCOMPARE(explain->pos(), QPoint(320, 480));
        }
    }
};

QTEST_MAIN(ExplainWindowTest)
#include "explain_window_test.moc"
