#pragma once
// The user's settings, $XDG_CONFIG_HOME/zorvik/zorvik.conf (usually
// ~/.config/zorvik/zorvik.conf), the same whichever program opens them.
#include <QString>

QString settingsFile();
