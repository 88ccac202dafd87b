#include "NetworkLookup.h"

#include <algorithm>
#include <system_error>

#include "ZyxFann.h"

TBuildTree thisBuildTree() { return {ZORVIK_BUILD_BIN_DIR, ZORVIK_SOURCE_DIR}; }

std::vector<std::filesystem::path> networkPlaces(const std::filesystem::path& programDir, const TBuildTree& build)
{
    std::vector<std::filesystem::path> places;
    // Started in one of the later places (as the desktop entry or run.sh do), a place is tried once.
    const auto add = [&places](const std::filesystem::path& place) {
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    };
    std::error_code error;
    const std::filesystem::path workingFolder = std::filesystem::current_path(error);
    add(error ? std::filesystem::path(kNetworkFile) : workingFolder / kNetworkFile);
    add((programDir / ".." / "share" / "zorvik" / kNetworkFile).lexically_normal());
    if (std::filesystem::equivalent(programDir, build.bin, error)) add((build.source / kNetworkFile).lexically_normal());
    return places;
}

std::string loadFirstNetwork(TZyxFann& net, std::span<const std::filesystem::path> places, const TNetworkCheck& check,
                             std::filesystem::path* taken)
{
    std::string tried;
    for (const std::filesystem::path& place : places) {
        net.LoadFromFile(place);
        if (!net.HasNetwork()) {
            tried += net.LoadError() + "\n";
            continue;
        }
        const std::string unfit = check ? check(net) : std::string();
        if (unfit.empty()) {
            if (taken) *taken = place;
            return {};
        }
        tried += "「" + place.string() + "」は使えません: " + unfit + "\n";
    }
    // The wrapper drops its network only by a load, and a load of no file always fails.
    if (net.HasNetwork()) net.LoadFromFile({});
    return "使えるネットワークが見つかりません。探した場所:\n" + tried;
}
