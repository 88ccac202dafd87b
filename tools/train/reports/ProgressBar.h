#pragma once
// One self-rewriting line on the terminal: stage, bar, details, time left.
// Without a terminal it writes a plain line now and then instead.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

class TProgressBar {
public:
    explicit TProgressBar(std::FILE* out);
    // Starts timing a new stage.
    void start(std::string_view stage);
    // done: share of the stage finished, 0 to 1.
    void show(double done, std::string_view detail);
    // Ends the stage's line.
    void finish(std::string_view detail);

private:
    void write(double done, std::string_view detail, bool last);

    std::FILE* FOut;
    bool FTerminal;
    std::string FStage;
    std::chrono::steady_clock::time_point FStarted, FShown;
};
