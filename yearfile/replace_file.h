// Лунокрай — replacing a file whole: the path holds, at every moment, either
// the old file or the complete new one. The year file and the exported files
// are written this way.
#pragma once

#include <string>
#include <string_view>

namespace lunokrai {

// Writes content to a new file beside path (path + ".XXXXXX"), flushes it to
// the disk, renames it over path and flushes the folder. The new file keeps
// the permissions of a regular file it replaces (and, where allowed, its
// owner); a new one gets 0644. Returns false on any failure, after removing
// its temporary file: the path is then as it was. A folder at the path is
// never replaced. Does not throw.
bool ReplaceFileWhole(const std::string& path, std::string_view content);

}  // namespace lunokrai
