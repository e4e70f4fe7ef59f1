// Лунокрай — texts between the modules without Qt (UTF-8 std::string) and the
// window's QString.
#pragma once

#include <string>

#include <QString>

namespace lunokrai {

// A UTF-8 text as a QString. Cannot fail.
inline QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace lunokrai
