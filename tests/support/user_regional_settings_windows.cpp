/*
 * Points the Windows user's regional settings at a test locale and puts them back afterwards. The
 * constructor reads five locale values and three environment variables into one map, saved_; Use
 * overwrites them, and the destructor writes the saved ones back. A successful Use and the
 * destructor both end with a broadcast, so that running programs learn of the change.
 */
#include <windows.h>

#include <cstdlib>

#include "astro/platform/windows_patterns.h"
#include "platform/windows_text.h"
#include "tests/support/test_locales.h"
#include "tests/support/user_regional_settings.h"

namespace lunokrai {

namespace {

// The user's values that the program reads (astro/platform), by the names
// they are saved under.
const struct {
  const char* name;
  LCTYPE type;
} kValues[] = {{"sShortDate", LOCALE_SSHORTDATE},
               {"sTimeFormat", LOCALE_STIMEFORMAT},
               {"s1159", LOCALE_S1159},
               {"s2359", LOCALE_S2359},
               {"sDecimal", LOCALE_SDECIMAL}};

const char* const kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};
// Keeps the variables apart from the locale values, as both share the map saved_.
constexpr const char* kVariablePrefix = "env:";

std::wstring LocaleValue(const wchar_t* locale, LCTYPE type) {
  wchar_t value[128] = {};
  if (GetLocaleInfoEx(locale, type, value, static_cast<int>(std::size(value))) == 0) return {};
  return value;
}

// As the Region settings do after a change.
void Announce() {
  DWORD_PTR result = 0;
  // The timeout keeps a window that does not answer from blocking the test for good.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                      5000, &result);
}

}  // namespace

UserRegionalSettings::UserRegionalSettings() {
  for (const auto& value : kValues)
    saved_[value.name] = platform::Utf8Of(LocaleValue(LOCALE_NAME_USER_DEFAULT, value.type).c_str());
  for (const char* name : kVariables) {
    if (const char* value = std::getenv(name)) saved_[std::string(kVariablePrefix) + name] = value;
  }
}

UserRegionalSettings::~UserRegionalSettings() {
  for (const auto& value : kValues)
    SetLocaleInfoW(LOCALE_USER_DEFAULT, value.type, platform::WideOf(saved_[value.name]).c_str());
  for (const char* name : kVariables) {
    const auto it = saved_.find(std::string(kVariablePrefix) + name);
    // An empty value removes the variable here, so one that was unset before becomes unset again.
    _putenv_s(name, it == saved_.end() ? "" : it->second.c_str());
  }
  Announce();
}

bool UserRegionalSettings::Use(std::string_view source, std::string* why) {
  const std::string name = MakeTestLocale(source, why);
  if (name.empty()) return false;
  const std::wstring locale = platform::WideOf(platform::WindowsLocaleName(name));
  for (const auto& value : kValues) {
    // Values set before a failure stay changed until the destructor restores them.
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, value.type, LocaleValue(locale.c_str(), value.type).c_str())) {
      if (why != nullptr) *why = std::string("the user's ") + value.name + " cannot be set";
      return false;
    }
  }
  for (const char* variable : kVariables) _putenv_s(variable, "");
  Announce();
  return true;
}

bool SystemAnnouncesRegionalSettings() { return true; }

}  // namespace lunokrai
