/*
 * Turns the --net option into a loaded network, or ends the program with status 1. A file given
 * with --net is the only place tried; otherwise the candidates come from networkPlaces() and the
 * program's folder, and loadFirstNetwork() goes through them with the caller's check.
 */
#include "NetworkOption.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "ZyxFann.h"

void addNetworkOption(TCommandLine& cli)
{
    cli.parser.addOption({"net",
                          QString("The network to read. Without it, %1 is looked for in the working folder, then in "
                                  "../share/zorvik beside the program's folder (which a build tree has too).")
                              .arg(kNetworkFile),
                          "FILE"});
}

std::unique_ptr<TZyxFann> loadNetworkOption(const TCommandLine& cli, const QString& programFolder,
                                            const TNetworkCheck& check, std::filesystem::path* taken)
{
    const std::vector<std::filesystem::path> places =
        cli.parser.isSet("net") ? std::vector<std::filesystem::path>{QFile::encodeName(cli.parser.value("net")).toStdString()}
                                : networkPlaces(QFile::encodeName(programFolder).toStdString());
    // The smallest network to begin with: the lookup replaces it.
    const uint32_t smallest[] = {1, 1};
    auto net = std::make_unique<TZyxFann>(smallest, 1.0f);
    const TNetworkChoice choice = loadFirstNetwork(*net, places, check);
    // Printed on success as well, whenever the lookup has something to tell. The text goes in as
    // an argument, not as the format, so a percent sign in a path stays as it is.
    if (!choice.notice.empty()) std::fprintf(stderr, "%s: %s", qPrintable(cli.name()), choice.notice.c_str());
    if (taken) *taken = choice.taken;
    if (net->HasNetwork()) return net;
    std::exit(1);
}
