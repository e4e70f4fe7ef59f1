// lunokrai-scan — the part of --help that differs from one system to another:
// what chooses the language, the regional settings and the zone. One file
// per platform.
#pragma once

namespace lunokrai {

// Sentences that end the paragraph on the report lines, ending with "\n".
const char* ScanLanguageHelp();

}  // namespace lunokrai
