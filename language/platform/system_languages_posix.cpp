#include "language/language.h"

namespace lunokrai {

// The environment is the only word on the languages here.
QStringList SystemUiLanguages() { return {}; }

}  // namespace lunokrai
