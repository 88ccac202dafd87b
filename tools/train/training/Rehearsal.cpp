/*
 * Chooses an equal number of drawings per digit from a larger set, then reorders several such
 * choices so that digits and kinds alternate. The second step finds a drawing by its position
 * alone, so it must be given the same count per digit as the first.
 */
#include "Rehearsal.h"

#include <stdexcept>
#include <string>

std::vector<TDrawing> spreadPicks(std::span<const TDrawing> samples, int32_t each)
{
    const std::size_t count = static_cast<std::size_t>(each);
    std::vector<TDrawing> picks;
    picks.reserve(kOutputCount * count);
    for (uint8_t digit = 0; digit < kOutputCount; ++digit) {
        std::vector<std::size_t> of;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (samples[i].digit == digit) of.push_back(i);
        if (of.size() < count)
            throw std::runtime_error("rehearsal drawings: " + std::to_string(of.size()) + " drawings of " +
                                     std::to_string(digit) + ", " + std::to_string(count) + " wanted");
        // Multiplying before dividing spreads the picks over the whole list: 4 out of 10 drawings
        // takes positions 0, 2, 5 and 7.
        for (std::size_t k = 0; k < count; ++k) picks.push_back(samples[of[k * of.size() / count]]);
    }
    return picks;
}

std::vector<TDrawing> interleavedRehearsal(std::span<const std::vector<TDrawing>> kinds, int32_t each)
{
    const std::size_t count = static_cast<std::size_t>(each);
    std::vector<TDrawing> drawings;
    drawings.reserve(kinds.size() * kOutputCount * count);
    // Each kind holds its digits in blocks of this count, so with 150 each, round 2 of digit 3 is
    // at 452; a kind with too few picks raises std::out_of_range.
    for (std::size_t round = 0; round < count; ++round)
        for (const std::vector<TDrawing>& picks : kinds)
            for (std::size_t digit = 0; digit < kOutputCount; ++digit) drawings.push_back(picks.at(digit * count + round));
    return drawings;
}
