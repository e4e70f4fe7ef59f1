// Лунокрай — the faces the window's layout was drawn for.
//
// The layout asks for "Tahoma", and the tooltips for "MS Shell Dlg 2", which
// stands for Tahoma where the layout comes from. Debian's fonts-wine holds a
// Tahoma with the same metrics (regular and bold, with Cyrillic), in a folder
// that fontconfig does not list.
#pragma once

#include <QString>
#include <QStringList>

namespace lunokrai {

// Where fonts-wine puts its faces, ending with "/": /usr/share/wine/fonts/
// on Linux; under Wine the same folder by its Windows name (Wine's Tahoma is
// not among the faces a Windows program is shown there); empty on Windows
// itself, which has Tahoma. One file per platform. Cannot fail.
QString WineFontFolder();

// Run once after the application object exists, before the window is built.
// Where no Tahoma is installed, adds the Tahoma files found in fontFolder to
// the application's fonts; then, where a Tahoma is known, makes "MS Shell
// Dlg 2" stand for it before any other face. Without a Tahoma every font
// request resolves as it would without this call. Gives the font files it
// added (none where Tahoma was installed or its files are missing).
QStringList SetUpWindowFonts(const QString& fontFolder = WineFontFolder());

}  // namespace lunokrai
