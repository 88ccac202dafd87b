#pragma once
// The --net option of the tools that read a network: the file given, or else
// the network the window would find (working folder, the installed data
// folder, the sources of a build tree).
#include <QString>
#include <memory>

#include "NetworkLookup.h"

class TCommandLine;
class TZyxFann;

// Adds --net FILE, its help naming where the network is looked for without it.
void addNetworkOption(TCommandLine& cli);

// The network of --net, or the first place that loads and passes `check`;
// `taken`, when given, receives its file. When none does, names each place
// tried and why on standard error and exits 1; when a later place serves,
// names it and the files passed over there.
std::unique_ptr<TZyxFann> loadNetworkOption(const TCommandLine& cli, const QString& programFolder,
                                            const TNetworkCheck& check = {}, std::filesystem::path* taken = nullptr);
