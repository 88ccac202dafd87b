#pragma once
// Where the recognition network is found: the working folder first, then the
// data folder installed beside the program (bin/../share/zorvik, so a moved
// prefix still works; a build tree lays the network out the same way). The
// window and every tool that takes --net use it.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class TZyxFann;

// The network file's name, looked for in each place.
inline constexpr char kNetworkFile[] = "number_train.net";

// Follows the reasons when no network was taken.
inline constexpr char kNoRecognitionNote[] = "「認証」は使えません。";

// The files to try, in order, for a program in `programDir`.
std::vector<std::filesystem::path> networkPlaces(const std::filesystem::path& programDir);

// Why a loaded network cannot serve; empty when it can.
using TNetworkCheck = std::function<std::string(TZyxFann&)>;

// The outcome of a lookup: the place taken and what to tell the user about it.
struct TNetworkChoice {
    // The place whose network `net` holds; empty when none served.
    std::filesystem::path taken;
    // When none served, each place tried with why it was not taken, one line
    // each. When a later place served, that place, then each place passed over
    // whose file was there but could not serve, with why. Empty when the first
    // place holding a file served, so a good network there goes without a word.
    std::string notice;
};

// Loads into `net` the first place whose file loads and passes `check` (when
// given). When none does, `net` holds no network.
TNetworkChoice loadFirstNetwork(TZyxFann& net, std::span<const std::filesystem::path> places,
                                const TNetworkCheck& check = {});
