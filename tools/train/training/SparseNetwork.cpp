/*
 * Edits a saved network as text: it finds the lines it needs by their keys, cuts the neurons and
 * connections into entries, and writes back fewer connections with each neuron's input count
 * lowered to match. Kept entries are copied as written, so their weights lose no digits. When
 * saving, the shortened text replaces the full file, which is then loaded and compared with the
 * network in memory.
 */
#include "SparseNetwork.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "FileBytes.h"
#include "NetworkFile.h"
#include "ZyxFann.h"

namespace {

constexpr std::string_view kRate = "connection_rate=";
constexpr std::string_view kNeurons = "neurons (num_inputs, activation_function, activation_steepness)=";
constexpr std::string_view kConnections = "connections (connected_to_neuron, weight)=";

struct TLine {
    std::size_t begin = 0;  // of the value, after the key
    std::size_t end = 0;    // at the line's newline
};

// The key counts only at the start of a line, so the search includes the newline before it, which
// is then skipped. The positions returned refer to the whole text, letting the caller splice
// around the value.
TLine findLine(std::string_view text, std::string_view key)
{
    const std::size_t at = text.starts_with(key) ? 0 : text.find("\n" + std::string(key));
    if (at == std::string_view::npos) throw std::runtime_error("no " + std::string(key) + " line in the network");
    const std::size_t begin = at + (at == 0 ? 0 : 1) + key.size();
    return {begin, text.find('\n', begin)};
}

// The entries "(a, b, ...) " of a line's value, each as written, brackets and space included.
std::vector<std::string_view> entries(std::string_view value)
{
    std::vector<std::string_view> all;
    for (std::size_t at = 0; at < value.size();) {
        // The closing bracket and space end an entry together, so the last one on the line needs
        // its trailing space too.
        const std::size_t end = value.find(") ", at);
        if (value[at] != '(' || end == std::string_view::npos) throw std::runtime_error("a malformed network line");
        all.push_back(value.substr(at, end + 2 - at));
        at = end + 2;
    }
    return all;
}

// The weight of a connection entry "(neuron, weight) ".
float weightOf(std::string_view entry)
{
    const std::size_t comma = entry.find(", ");
    if (comma == std::string_view::npos) throw std::runtime_error("a malformed network entry");
    const std::size_t begin = comma + 2, end = entry.find(')', begin);
    float value = 0;
    if (std::from_chars(entry.data() + begin, entry.data() + end, value).ec != std::errc{})
        throw std::runtime_error("a malformed network number");
    return value;
}

// Reads the number right after the opening bracket, which is how many entries of the connection
// line belong to this neuron.
uint32_t inputCount(std::string_view neuron)
{
    uint32_t count = 0;
    if (std::from_chars(neuron.data() + 1, neuron.data() + neuron.size(), count).ec != std::errc{})
        throw std::runtime_error("a malformed neuron");
    return count;
}

}  // namespace

std::string withoutZeroWeightFours(std::string_view savedNetwork)
{
    const TLine neuronLine = findLine(savedNetwork, kNeurons), connectionLine = findLine(savedNetwork, kConnections);
    // These views point into savedNetwork, which must outlive them.
    const std::vector<std::string_view> neurons =
        entries(savedNetwork.substr(neuronLine.begin, neuronLine.end - neuronLine.begin));
    const std::vector<std::string_view> connections =
        entries(savedNetwork.substr(connectionLine.begin, connectionLine.end - connectionLine.begin));

    std::string keptNeurons, keptConnections;
    std::size_t next = 0, kept = 0;
    for (const std::string_view neuron : neurons) {
        const std::size_t count = inputCount(neuron), first = next;
        // Connections are listed neuron by neuron, so a running position is enough to find each
        // neuron's share.
        next += count;
        if (next > connections.size()) throw std::runtime_error("more inputs than connections in the network");
        // The first (count mod 4) are summed one by one and stay; the fours after them go when all zero.
        std::size_t keptHere = count % 4;
        for (std::size_t c = first; c < first + keptHere; ++c) keptConnections += connections[c];
        // A neuron with 10 inputs keeps its first 2, then has 2 to 5 and 6 to 9 tested as fours.
        // If the first four is all zero it goes and 6 inputs remain; a single nonzero weight keeps
        // its whole four. What follows the first (count mod 4) is a multiple of 4, so no four
        // reaches into the next neuron.
        for (std::size_t four = first + keptHere; four < next; four += 4) {
            const auto quad = connections.begin() + std::ptrdiff_t(four);
            if (std::all_of(quad, quad + 4, [](std::string_view c) { return weightOf(c) == 0.0f; })) continue;
            for (auto c = quad; c != quad + 4; ++c) keptConnections += *c;
            keptHere += 4;
        }
        kept += keptHere;
        // Only the count changes; everything from the first comma on is kept, so "(10, ..."
        // becomes "(6, ...".
        keptNeurons += "(" + std::to_string(keptHere) + std::string(neuron.substr(neuron.find(',')));
    }
    if (kept == connections.size()) return std::string(savedNetwork);

    // Below 1, FANN follows each neuron's own list of connections instead of taking the whole layer before.
    char rate[32];
    // The share of connections kept, as 750 of 1000 gives 0.750000. to_chars writes no terminating
    // zero, so the end pointer is needed to append it.
    char* rateEnd =
        std::to_chars(rate, rate + sizeof rate, double(kept) / double(connections.size()), std::chars_format::fixed, 6).ptr;
    // The pieces are joined in file order, so the rate line must come before the neurons and these
    // before the connections.
    const TLine rateLine = findLine(savedNetwork, kRate);
    std::string text;
    text += savedNetwork.substr(0, rateLine.begin);
    text.append(rate, rateEnd);
    text += savedNetwork.substr(rateLine.end, neuronLine.begin - rateLine.end);
    text += keptNeurons;
    text += savedNetwork.substr(neuronLine.end, connectionLine.begin - neuronLine.end);
    text += keptConnections;
    text += savedNetwork.substr(connectionLine.end);
    return text;
}

void saveWithoutZeroWeights(const TZyxFann& net, const std::filesystem::path& file, std::span<const TDrawing> check)
{
    net.SaveToFile(file);
    const std::string sparse = withoutZeroWeightFours(ReadWholeFile(file));
    // The shortened text has to pass this check before it overwrites the full file.
    CheckNetworkText(sparse);
    WriteWholeFile(file, sparse);

    const TZyxFann saved(file);
    if (!saved.HasNetwork()) throw std::runtime_error(saved.LoadError());
    std::vector<float> full(net.GetLayerArray().back()), read(full.size());
    for (const TDrawing& sample : check) {
        net.Run(sample.inputs, full);
        saved.Run(sample.inputs, read);
        // Compares bytes, not values, so even a difference in the last bit or in the sign of a
        // zero is caught.
        if (std::memcmp(full.data(), read.data(), full.size() * sizeof(float)) != 0)
            throw std::runtime_error("the network saved without its zero weights reads differently");
    }
}
