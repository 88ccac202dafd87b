/*
 * Places the settings under Qt's generic configuration folder, shared between applications.
 */
#include "SettingsFile.h"

#include <QStandardPaths>

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zorvik/zorvik.conf";
}
