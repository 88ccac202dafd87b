// Network files FANN would trust to its harm, each made from a good saved
// file by one change: every one is refused with its reason and leaves the
// wrapper empty, also when its path is far longer than FANN's 128-byte
// message buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "NetTestSupport.h"
#include "ZyxFann.h"

namespace {

using TMutation = std::function<std::string(std::string)>;

// Both markers end right before the first "(" of their list, so a case can append "(" or "(0, " to
// reach into the first entry.
const std::string kConnections = "connections (connected_to_neuron, weight)=";
const std::string kNeurons = "neurons (num_inputs, activation_function, activation_steepness)=";

// Replaces the value that follows Marker (up to the next separator).
TMutation setValue(std::string marker, std::string value)
{
    // The marker must occur in the text, and its first occurrence counts. In a list only the first
    // item changes: "cascade_activation_functions=" with "18" leaves the later functions alone.
    return [=](std::string t) {
        const std::size_t at = t.find(marker) + marker.size();
        return t.replace(at, t.find_first_of(" ,)\n", at) - at, value);
    };
}

TMutation replaceFirst(std::string from, std::string to)
{
    // A pattern that is not in the text makes replace throw std::out_of_range, so a row that no
    // longer fits the file cannot pass unnoticed.
    return [=](std::string t) { return t.replace(t.find(from), from.size(), to); };
}

TMutation cutAfter(std::string marker, std::size_t extra)
{
    // Extra counts the characters kept behind the marker: "layer_sizes=" with 2 ends the file at
    // "layer_sizes=4 ".
    return [=](std::string t) { return t.substr(0, t.find(marker) + marker.size() + extra); };
}

TMutation dropTail(std::size_t n)
{
    // N must not exceed the text's length, or the unsigned subtraction wraps round.
    return [=](std::string t) { return t.substr(0, t.size() - n); };
}

TMutation append(std::string tail)
{
    return [=](std::string t) { return t + tail; };
}

// Sets the input count of neuron N (counted from 0).
TMutation setNeuronInputs(std::size_t n, std::string value)
{
    return [=](std::string t) {
        // Starts on the marker's closing "=", past the "(" in the marker itself, so the first "("
        // found belongs to neuron 0. Neurons 0 to 3 are the inputs and their bias; n = 4 is the
        // first hidden neuron. The count runs from behind "(" to the comma.
        std::size_t at = t.find(kNeurons) + kNeurons.size() - 1;
        for (std::size_t i = 0; i <= n; ++i) at = t.find('(', at + 1);
        return t.replace(at + 1, t.find(',', at) - at - 1, value);
    };
}

// Removes the last connection, "(i, w) ", whole.
std::string dropLastConnection(std::string t)
{
    // The connections are the last list in the file, so the last "(" opens the last of them; what
    // follows it goes too.
    return t.erase(t.rfind('('));
}


// The reason is a part of the expected LoadError, enough to show which check refused the file. The
// name becomes part of the test's name with every other character than letters and digits turned
// into "_", so names must still differ after that.
struct TCase {
    const char* name;
    bool sparse;  // made from the sparse network (else the fully connected one)
    TMutation mutate;
    const char* reason;
};

// The patterns rely on the saved 3-4-2 network: layers 4 5 3 with bias, twelve neurons. A number
// broken by a line end stops at 0.7, and its leftover zeros stand where connection_rate is due,
// hence that reason. The sizes 4, 4294967290 and 20 each fit 32 bits, but their sum, 4294967314,
// would wrap to 18. A wrong input index breaks the order in a full network; in a sparse one it is
// checked against the layers before: the first connection belongs to neuron 4, so 5 lies in its
// own layer and 99 past the end.
const TCase kCases[] = {
    {"empty file", false, [](std::string) { return std::string(); }, "FANN_FLO_2.1"},
    {"wrong version", false, setValue("FANN_FLO_", "2.2"), "FANN_FLO_2.1"},
    {"version 1.1", false, setValue("FANN_FLO_", "1.1"), "FANN_FLO_2.1"},
    {"version 2.0 with the scaling of 2.1", false, setValue("FANN_FLO_", "2.0"), "neurons"},
    {"cut inside the header", false, cutAfter("FANN_", 3), "FANN_FLO_2.1"},
    {"white space between the header and num_layers", false, replaceFirst("FANN_FLO_2.1\n", "FANN_FLO_2.1\n\f\n"),
     "num_layers"},
    {"header ended by a lone CR", false, replaceFirst("FANN_FLO_2.1\n", "FANN_FLO_2.1\r"), "FANN_FLO_2.1"},
    {"CR line ends alone", false, [](std::string t) { std::replace(t.begin(), t.end(), '\n', '\r'); return t; },
     "FANN_FLO_2.1"},
    {"CRLF inside a number", false, replaceFirst("learning_rate=0.7", "learning_rate=0.7\r\n"), "connection_rate"},
    {"lone CR inside a number", false, replaceFirst("learning_rate=0.7", "learning_rate=0.7\r"), "connection_rate"},
    {"cut after a field name", false, cutAfter("learning_momentum", 0), "途中で終わって"},
    {"cut inside the layer sizes", false, cutAfter("layer_sizes=", 2), "途中で終わって"},
    {"cut inside the neurons", false, cutAfter(kNeurons, 60), "途中で終わって"},
    {"cut inside the last weight", false, dropTail(9), "途中で終わって"},
    {"last connection missing", false, dropLastConnection, "途中で終わって"},
    {"one connection too many", false, append("(0, 1.0) "), "余分"},
    {"garbage at the end", false, append("garbage"), "余分"},
    {"negative unsigned", false, setValue("num_layers=", "-3"), "num_layers"},
    {"unsigned past 32 bits", false, setValue("num_layers=", "4294967296"), "32 ビット"},
    {"one layer", false, setValue("num_layers=", "1"), "2 以上"},
    {"unsigned with a fraction", false, setValue("num_layers=", "3.0"), "num_layers"},
    {"unknown network type", false, setValue("network_type=", "2"), "network_type"},
    {"unknown training algorithm", false, setValue("training_algorithm=", "5"), "training_algorithm"},
    {"unknown error function", false, setValue("train_error_function=", "2"), "train_error_function"},
    {"unknown stop function", false, setValue("train_stop_function=", "2"), "train_stop_function"},
    {"not a number", false, setValue("learning_rate=", "nan"), "learning_rate"},
    {"infinite", false, setValue("learning_rate=", "inf"), "learning_rate"},
    {"hexadecimal float", false, setValue("learning_rate=", "0x1p-1"), "learning_rate"},
    {"float past single precision", false, setValue("connection_rate=", "1e39"), "単精度"},
    {"no cascade functions", false, setValue("cascade_activation_functions_count=", "0"), "1 以上"},
    {"unknown cascade function", false, setValue("cascade_activation_functions=", "18"), "カスケード"},
    {"layer of four billion", false, replaceFirst("layer_sizes=4 5 3", "layer_sizes=4 4000000000 3"), "ニューロン"},
    {"layer sizes past 32 bits together", false, replaceFirst("layer_sizes=4 5 3", "layer_sizes=4 4294967290 20"), "多すぎ"},
    {"empty layer", false, replaceFirst("layer_sizes=4 5 3", "layer_sizes=4 0 3"), "小さすぎ"},
    {"output layer without its bias", false, replaceFirst("layer_sizes=4 5 3", "layer_sizes=4 5 1"), "小さすぎ"},
    {"unknown scale flag", false, setValue("scale_included=", "2"), "scale_included"},
    {"scale arrays missing", false, setValue("scale_included=", "1"), "scale_mean_in"},
    {"unknown activation 18", false, replaceFirst("(4, 3, ", "(4, 18, "), "活性化関数 18"},
    {"not-a-number steepness", false, setValue(kNeurons + "(0, 0, ", "nan"), "neurons"},
    {"input neuron with an input", false, setNeuronInputs(0, "1"), "入力層"},
    {"fully connected neuron short of inputs", false, setNeuronInputs(4, "3"), "全結合"},
    {"extra neuron", false, replaceFirst("\n" + kConnections, "(0, 0, 0.0) \n" + kConnections), "connections"},
    {"fully connected inputs out of order", false, setValue(kConnections + "(", "1"), "順序"},
    {"weight spelt nan(1)", false, setValue(kConnections + "(0, ", "nan(1)"), "connections"},
    {"weight spelt infinit", false, setValue(kConnections + "(0, ", "-infinit"), "connections"},
    {"weight spelt nan1", false, setValue(kConnections + "(0, ", "nan1"), "connections"},
    {"neuron index past the network", true, setValue(kConnections + "(", "99"), "範囲外"},
    {"input from the same layer", true, setValue(kConnections + "(", "5"), "範囲外"},
    {"sparse neuron without inputs", true, setNeuronInputs(4, "0"), "入力数 0"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TCase's namespace;
// failures then print the name instead of the struct's bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

// The bool chooses the long path, so every case runs once with each kind of path.
class MalformedNetwork : public testing::TestWithParam<std::tuple<TCase, bool>> {};

// Folders nested past 300 characters, far beyond FANN's 128-byte buffer.
std::filesystem::path longFolder(const TTempDir& dir)
{
    std::filesystem::path p = dir.path();
    // Six names of 50 characters add 306 with their separators; a single name that long would
    // exceed the usual limit of 255.
    for (int i = 0; i < 6; ++i) p /= std::string(50, static_cast<char>('a' + i));
    std::filesystem::create_directories(p);
    return p;
}

// Rate is the share of connections made: 1.0 connects fully, 0.5 gives the sparse network. The
// layer sizes are fixed because the table's patterns spell them out.
std::string savedNetwork(const TTempDir& dir, float rate)
{
    TZyxFann net(std::vector<uint32_t>{3, 4, 2}, rate);
    net.SaveToFile(dir / "good.net");
    return readFile(dir / "good.net");
}

TEST_P(MalformedNetwork, IsRefusedWithItsReason)
{
    const auto& [c, longPath] = GetParam();
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const std::filesystem::path folder = longPath ? longFolder(dir) : dir.path();
    const std::filesystem::path file = folder / "number_train.net";
    // Makes sure the long variant really has a long path, whatever the temporary folder is called.
    ASSERT_GT(file.native().size(), longPath ? 300u : 0u);

    const std::string good = savedNetwork(dir, c.sparse ? 0.5f : 1.0f);
    const std::string bad = c.mutate(good);
    // A mutation that changed nothing would test the good file.
    ASSERT_NE(bad, good);
    writeFile(file, bad);

    // The wrapper holds a network beforehand, so an empty one afterwards shows that the refused
    // load dropped it.
    TZyxFann net(std::vector<uint32_t>{2, 1}, 1.0f);
    net.LoadFromFile(file);
    EXPECT_FALSE(net.HasNetwork());
    // The whole path must appear, uncut, even when it is longer than FANN's buffer.
    EXPECT_TRUE(contains(net.LoadError(), "「" + file.string() + "」を読み込めません: "));
    EXPECT_TRUE(contains(net.LoadError(), c.reason));
    EXPECT_TRUE(contains(refusalOf([&] { net.GetNumLayers(); }), "ネットワークがありません"));

    // The good file itself loads: the change alone is to blame.
    writeFile(file, good);
    // The same wrapper and path are used again, so a refusal must not stand in the way of a later
    // load.
    net.LoadFromFile(file);
    EXPECT_TRUE(net.HasNetwork()) << net.LoadError();
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedNetwork,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names; the suffix keeps a case's two runs apart.
                             std::string name = std::get<0>(info.param).name;
                             for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name + (std::get<1>(info.param) ? "_LongPath" : "");
                         });

}  // namespace
