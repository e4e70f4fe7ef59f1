/*
 * Gives a fixed folder path without checking that it exists.
 */
#include "app/fonts.h"

namespace lunokrai {

QString WineFontFolder() { return QStringLiteral("/usr/share/wine/fonts/"); }

}  // namespace lunokrai
