/*
 * Prints a stage's progress with an estimate of the time left. A call to start sets the name and
 * both clocks, show drops calls that come too soon after the last line, and finish goes straight
 * to write, so the closing line appears however recent the last one was.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

// Rounds to whole seconds and has no hours: 75.4 gives "1:15" and 3700 gives "61:40".
std::string clock(double seconds)
{
    const long s = std::lround(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

TProgressBar::TProgressBar(std::FILE* out) : FOut(out), FTerminal(isatty(fileno(out))) {}

void TProgressBar::start(std::string_view stage)
{
    FStage = stage;
    // Setting FShown as well makes the first show wait a full interval.
    FStarted = FShown = std::chrono::steady_clock::now();
}

void TProgressBar::show(double done, std::string_view detail)
{
    // A terminal is redrawn ten times a second, a log file every ten seconds.
    const auto now = std::chrono::steady_clock::now();
    if (now - FShown < (FTerminal ? std::chrono::milliseconds(100) : std::chrono::milliseconds(10000))) return;
    FShown = now;
    write(done, detail, false);
}

void TProgressBar::finish(std::string_view detail) { write(1.0, detail, true); }

void TProgressBar::write(double done, std::string_view detail, bool last)
{
    // Keeps filled between 0 and 30, so neither string length below is negative.
    done = std::clamp(done, 0.0, 1.0);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStarted).count();
    const int filled = static_cast<int>(done * kBarWidth);
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    // elapsed / done estimates the whole stage: 30 s at 0.25 gives 120 s, of which 90 are left,
    // "1:30".
    const std::string time = last ? "took " + clock(elapsed)
                                  : done > 0 ? "left " + clock(elapsed / done * (1 - done)) : "left ?";
    // On a terminal: back to the line's start, and clear what the last one left.
    std::fprintf(FOut, "%s%-13s [%s] %3d%% %.*s  %s%s", FTerminal ? "\r" : "", FStage.c_str(), bar.c_str(),
                 static_cast<int>(done * 100), static_cast<int>(detail.size()), detail.data(), time.c_str(),
                 FTerminal ? "\x1b[K" : "");
    if (last || !FTerminal) std::fputc('\n', FOut);
    std::fflush(FOut);
}
