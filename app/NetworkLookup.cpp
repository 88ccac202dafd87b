#include "NetworkLookup.h"

#include <system_error>

#include "ZyxFann.h"

TBuildTree thisBuildTree() { return {ZORVIK_BUILD_BIN_DIR, ZORVIK_SOURCE_DIR}; }

std::vector<std::filesystem::path> networkPlaces(const std::filesystem::path& programDir, const TBuildTree& build)
{
    std::error_code error;
    std::filesystem::path workingFolder = std::filesystem::current_path(error);
    std::vector<std::filesystem::path> places{error ? std::filesystem::path(kNetworkFile) : workingFolder / kNetworkFile};
    places.push_back((programDir / ".." / "share" / "zorvik" / kNetworkFile).lexically_normal());
    if (std::filesystem::equivalent(programDir, build.bin, error)) places.push_back(build.source / kNetworkFile);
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
