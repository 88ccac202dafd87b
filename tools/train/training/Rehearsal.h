#pragma once
// The drawings learn mode rehearses while it adapts the network to one
// person, so the network does not forget everyone else: training drawings of
// each kind (MNIST, styles, real strokes), the same number of every digit,
// with the raw inputs the window reads.
#include <cstdint>
#include <span>
#include <vector>

#include "DrawingList.h"

// Drawings of each digit from each kind: the more there are, the nearer to a
// lesson rehearsal can hold the network to its own scores.
inline constexpr int32_t kRehearsalEach = 150;

// `each` drawings of every digit, spread evenly through that digit's drawings
// in the order given (the first, then every n / each-th), digit 0's first.
// Raises std::runtime_error when a digit has fewer.
std::vector<TDrawing> spreadPicks(std::span<const TDrawing> samples, int32_t each);

// The kinds' picks (each as spreadPicks gives them, `each` of every digit)
// interleaved: round j takes the j-th drawing of digits 0 to 9 from every
// kind in turn, so any whole round holds every digit of every kind.
std::vector<TDrawing> interleavedRehearsal(std::span<const std::vector<TDrawing>> kinds, int32_t each);
