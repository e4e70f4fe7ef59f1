// Лунокрай — where the user's settings are kept, one file per platform: an
// INI file under XDG_CONFIG_HOME on Linux; on Windows QSettings' native store
// (the registry, in the user's profile) for the installed copy, and
// lunokrai.ini beside the program for a portable copy (or in the folder
// LUNOKRAI_SETTINGS_FOLDER names). Only settings_file.cpp reads and writes
// through it.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace lunokrai {

// The settings store, opened afresh from the environment. Cannot fail; a
// store that cannot be read says so through its status().
std::unique_ptr<QSettings> OpenSettingsStore();

// Where the store is, as the user is told it. Cannot fail.
QString SettingsStoreLocation();

}  // namespace lunokrai
