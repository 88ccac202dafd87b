#pragma once
// Which real pen strokes training may see: a fifth of the people who wrote
// them are kept out, to measure on, and a held-out digit that repeats one
// already seen (the data holds some digits twice, under two ids of one
// person) is not measured again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "RealStrokes.h"

// The person a writer id names. ibm's ids, "ibm/rNN-WW", name person WW in
// recording round NN, so they become "ibm/WW"; every other id is one person.
std::string personOf(std::string_view writer);

// Whether the writer's digits are kept out of training: decided by the
// person alone (the FNV-1a hash of personOf), so one person is never on both
// sides.
bool isHeldOutWriter(std::string_view writer);

struct TWriterSplit {
    std::vector<TRealDigit> train;    // every digit of the other writers, in the table's order
    std::vector<TRealDigit> heldOut;  // each stroke set once, none that training has too
    std::size_t duplicatesDropped = 0;  // held-out digits left out as repeats
};

// Splits the table's digits by writer and drops the held-out repeats.
TWriterSplit splitByWriter(std::vector<TRealDigit> digits);

// The held-out digits alone, without the repeats: what the held-out writers'
// figures are measured on.
std::vector<TRealDigit> heldOutDigits(std::vector<TRealDigit> digits);
