// zorvik-desktop-drawings [--number] OUTPUT_FOLDER < DRAWINGS
// The desktop window, offscreen, given the drawings the browser test makes on
// the page; with --number, in number mode. Each input line is one drawing: strokes separated by ";", each
// stroke its points "x,y" separated by blanks: a press at the first point,
// a move to each later one and the release where the last move ended, as a
// mouse gives them (a one-point stroke is a press and a release there). For drawing N (from 0) the window starts from
// "画像ｸﾘｱ", replays the strokes through its mouse handlers, writes its ink
// and display bitmaps as N-ink.ppm and N-display.ppm, presses "認証", writes
// what its window "ネットワークが見たもの" then shows as N-explanation.ppm and
// prints one line of JSON: {"memo": ..., "label": ..., "explanation": ...} as
// the window shows them, the last the picture's words for screen readers.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTextEdit>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ExplainWindow.h"
#include "Image.h"
#include "ZorvikU.h"
#include "ui_ZorvikU.h"

namespace {

// A binary PPM, which zorvik-recognize reads and the test parses by hand.
bool writePpm(const std::string& path, const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << rgb.width() << ' ' << rgb.height() << "\n255\n";
    for (int y = 0; y < rgb.height(); ++y) out.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return bool(out.flush());
}

bool writePpm(const std::string& path, const TBitmap& bitmap)
{
    return writePpm(path, QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_BGR888));
}

std::vector<std::vector<TPoint>> parseStrokes(const std::string& line)
{
    std::vector<std::vector<TPoint>> strokes(1);
    int x = 0, y = 0, used = 0;
    for (const char* p = line.c_str(); *p != '\0';) {
        if (*p == ';') {
            strokes.emplace_back();
            ++p;
        } else if (*p == ' ') {
            ++p;
        } else if (std::sscanf(p, "%d,%d%n", &x, &y, &used) == 2) {
            strokes.back().push_back({x, y});
            p += used;
        } else {
            throw std::runtime_error("bad drawing: " + line);
        }
    }
    std::erase_if(strokes, [](const auto& stroke) { return stroke.empty(); });
    return strokes;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool number = argc == 3 && std::string(argv[1]) == "--number";
    if (argc != 2 && !number) {
        std::cerr << "usage: zorvik-desktop-drawings [--number] OUTPUT_FOLDER < DRAWINGS\n";
        return 2;
    }
    const std::string folder = argv[argc - 1];
    TZorvikF window;
    window.setNumberMode(number);
    TExplainWindow* explanation = window.findChild<TExplainWindow*>();
    std::string line;
    for (int n = 0; std::getline(std::cin, line); ++n) {
        window.Button1Click();
        for (const std::vector<TPoint>& stroke : parseStrokes(line)) {
            window.Image1MouseDown(stroke.front().X, stroke.front().Y);
            for (std::size_t i = 1; i < stroke.size(); ++i) window.Image1MouseMove(stroke[i].X, stroke[i].Y);
            window.Image1MouseUp(stroke.back().X, stroke.back().Y);
        }
        const std::string name = folder + "/" + std::to_string(n);
        if (!writePpm(name + "-ink.ppm", *window.bmp) || !writePpm(name + "-display.ppm", *window.bmp2)) {
            std::cerr << "cannot write " << name << "-*.ppm\n";
            return 1;
        }
        window.Button2Click();
        if (!writePpm(name + "-explanation.ppm", explanation->grab().toImage())) {
            std::cerr << "cannot write " << name << "-explanation.ppm\n";
            return 1;
        }
        const QString words = QAccessible::queryAccessibleInterface(explanation->findChild<TImage*>())->text(QAccessible::Description);
        const QJsonObject shown{{"memo", window.ui->Memo1->toPlainText()}, {"label", window.ui->Label1->text()}, {"explanation", words}};
        std::cout << QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
    return 0;
}
