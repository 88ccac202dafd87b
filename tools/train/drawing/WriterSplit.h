#pragma once
// Which real pen strokes training may see: a fifth of the people who wrote
// them are kept out, to measure on, and a held-out digit that repeats one
// already seen (the data holds some digits twice, under two ids of one
// person) is not measured again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RealStrokes.h"

// The person a writer id names. ibm's ids, "ibm/rNN-WW", name person WW in
// recording round NN, so they become "ibm/WW"; every other id is one person.
std::string personOf(std::string_view writer);

// Which of the groups the writer's person falls in, 0 to kWriterGroups - 1:
// the FNV-1a hash of personOf, so one person is never in two.
constexpr int32_t kWriterGroups = 5;
int32_t writerGroup(std::string_view writer);

// The group kept out of training and measured on: 37 UNIPEN people from 13
// sources, with about a fifth of the digits, and 8 of the 30 pendigits writers.
constexpr int32_t kHeldOutGroup = 2;

// Whether the writer's digits are kept out of training.
bool isHeldOutWriter(std::string_view writer);

struct TWriterSplit {
    std::vector<TRealDigit> train;    // every digit of the other writers, in the table's order
    std::vector<TRealDigit> heldOut;  // each stroke set once, none that training has too
    std::size_t duplicatesDropped = 0;  // held-out digits left out as repeats
};

// Splits the table's digits by writer and drops the held-out repeats. With
// another `measuredGroup`, that group's people are measured on instead and
// the held-out people are on neither side: a change can then be judged
// without the people it is reported on.
TWriterSplit splitByWriter(std::vector<TRealDigit> digits, int32_t measuredGroup = kHeldOutGroup);

// The held-out digits alone, without the repeats: what the held-out writers'
// figures are measured on (or another group's, as splitByWriter).
std::vector<TRealDigit> heldOutDigits(std::vector<TRealDigit> digits, int32_t measuredGroup = kHeldOutGroup);
