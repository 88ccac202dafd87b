#pragma once
// How much teaching helps a writer the network never saw, measured on real
// pen strokes: correcting only the mistakes, and teaching the first few of
// each digit; and what it costs everyone else.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Adaptation.h"
#include "RealStrokes.h"

// One writer's drawings in the order they are shown: a fixed shuffle.
struct TWriterDrawings {
    std::string writer;
    std::vector<TDrawing> drawings;
};

// Each writer's digits drawn once as the window's user draws them, each
// writer at a size of their own, and read as the window reads.
std::vector<TWriterDrawings> drawWriters(std::span<const TRealDigit> digits, uint64_t seed);

// Drawings read right, as the window reads them (TReader).
int32_t rightOf(const TReader& reader, std::span<const TDrawing> drawings);

// Going through the writer's drawings, each read first and taught when
// misread: the errors the plain network makes on the same drawings, those
// made while learning (each one a correction), and the drawings taught.
struct TCorrecting {
    int32_t drawings = 0;
    int32_t plainErrors = 0;
    int32_t learnedErrors = 0;
    // The same over the later half of the writer's drawings alone.
    int32_t later = 0;
    int32_t laterPlainErrors = 0;
    int32_t laterLearnedErrors = 0;
    // Corrections after which the drawing taught reads right itself.
    int32_t readRightOnceTaught = 0;
    std::vector<TDrawing> taught;
};
TCorrecting correctMistakes(const TZyxFann& net, std::span<const TDrawing> rehearsal, const TWriterDrawings& writer,
                            const TAdaptation& how);

// The writer's first k drawings of each digit, in their order: what is taught.
std::vector<TDrawing> firstOfEachDigit(const TWriterDrawings& writer, int32_t k);
// The rest: what is read afterwards.
std::vector<TDrawing> restAfterFirst(const TWriterDrawings& writer, int32_t k);
