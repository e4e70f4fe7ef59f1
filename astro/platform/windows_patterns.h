// Лунокрай — Windows' own pieces of regional settings and zones, kept apart
// from the calls into Windows so that they can be tested: Windows' date and
// time pictures ("dd.MM.yyyy", "h:mm:ss tt") in strftime's language, and the
// zone database's name of a Windows zone id.
#pragma once
#include <string>
#include <string_view>

namespace lunokrai::platform {

// A Windows date or time picture as a strftime pattern: d dd M MM yy yyyy
// h hh H HH m mm s ss t tt become %-d %d %-m %m %y %Y %-I %I %-H %H %-M %M
// %-S %S %p %p; ddd and dddd become %a and %A, MMM and MMMM %b and %B; g and
// gg (the era) are dropped; text in single quotes ('' for a quote) and every
// other character stay as they are ('%' as "%%").
std::string StrftimeOfWindowsPicture(std::string_view picture);

// The zone database's name of a Windows zone id ("Russian Standard Time" →
// "Europe/Moscow"), after CLDR's table for the id's default territory; empty
// for an id the table does not hold.
std::string ZoneNameOfWindowsZone(std::string_view windowsZone);

// A locale name of the C library's form ("de_DE.UTF-8", "sr_RS@latin") as
// Windows names it ("de-DE", "sr-RS").
std::string WindowsLocaleName(std::string_view name);

}  // namespace lunokrai::platform
