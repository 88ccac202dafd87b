#pragma once
// Several networks of one shape joined into one ordinary network that reads
// digits as they do together: each keeps its own hidden neurons (joined to
// the others' by zero weights) and every output neuron takes the average of
// their sums, so the output function sees the mean of the members' sums.
#include <memory>
#include <span>

class TZyxFann;

// The members share their layer sizes (else std::invalid_argument) and
// activation functions; the joined network takes the first member's.
std::unique_ptr<TZyxFann> joinNetworks(std::span<const TZyxFann* const> members);
