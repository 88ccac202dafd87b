#pragma once
// A joined network carries a zero weight between every two members' hidden
// neurons. Saved without them, FANN loads it as a sparse network that reads
// every input exactly as the full one, from a smaller file, sooner.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "DrawingList.h"

class TZyxFann;

// A saved network's text without the zero weights that add nothing to any
// sum as FANN adds them up: FANN sums a neuron's first (count mod 4) inputs
// one by one and the rest four at a time, so only whole fours of zeros go
// and every sum comes out bit for bit the same. With nothing to drop the
// text is returned as it was, still fully connected.
std::string withoutZeroWeightFours(std::string_view savedNetwork);

// Saves the network so, then loads the file back through the wrapper and
// raises std::runtime_error unless it gives every sample exactly the
// network's outputs.
void saveWithoutZeroWeights(const TZyxFann& net, const std::filesystem::path& file, std::span<const TDrawing> check);
