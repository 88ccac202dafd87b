#include "NetworkLookup.h"

#include <algorithm>
#include <system_error>

#include "ZyxFann.h"

std::vector<std::filesystem::path> networkPlaces(const std::filesystem::path& programDir)
{
    std::vector<std::filesystem::path> places;
    // Started in the later place (as the desktop entry does), it is tried once.
    const auto add = [&places](const std::filesystem::path& place) {
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    };
    std::error_code error;
    const std::filesystem::path workingFolder = std::filesystem::current_path(error);
    add(error ? std::filesystem::path(kNetworkFile) : workingFolder / kNetworkFile);
    add((programDir / ".." / "share" / "zorvik" / kNetworkFile).lexically_normal());
    return places;
}

TNetworkChoice loadFirstNetwork(TZyxFann& net, std::span<const std::filesystem::path> places, const TNetworkCheck& check)
{
    std::string tried, passedOver;
    for (const std::filesystem::path& place : places) {
        net.LoadFromFile(place);
        std::string refusal;
        if (!net.HasNetwork())
            refusal = net.LoadError();
        else if (const std::string unfit = check ? check(net) : std::string(); !unfit.empty())
            refusal = "「" + place.string() + "」は使えません: " + unfit;
        if (refusal.empty()) {
            if (passedOver.empty()) return {place, {}};
            return {place, "「" + place.string() + "」のネットワークを使います。使えずに飛ばしたもの:\n" + passedOver};
        }
        tried += refusal + "\n";
        // No file in a place is the usual case, not one the user must hear of once a network is found.
        std::error_code error;
        if (std::filesystem::exists(place, error) || error) passedOver += refusal + "\n";
    }
    // The wrapper drops its network only by a load, and a load of no file always fails.
    if (net.HasNetwork()) net.LoadFromFile({});
    return {{}, "使えるネットワークが見つかりません。探した場所:\n" + tried};
}
