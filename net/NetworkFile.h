#pragma once
// FANN believes whatever a file says: bad indices, unknown functions and
// absurd sizes all reach memory. These checks read a file completely, in
// FANN's own order, and refuse it (Exception with the line and the reason)
// unless FANN could load and use every byte of it safely.
#include <cstdint>
#include <string>
#include <string_view>

// The text with every CRLF line end made LF, as FANN on Windows writes its
// files in text mode; a lone CR stays as it is.
std::string WithLfLineEnds(std::string Text);

// A saved network, format "FANN_FLO_2.1" exactly as fann_save writes it.
void CheckNetworkText(std::string_view Text);

// Training data for a network with NumInput inputs and NumOutput outputs:
// "num_data num_input num_output", then each sample's inputs and outputs.
void CheckTrainingText(std::string_view Text, uint32_t NumInput, uint32_t NumOutput);
