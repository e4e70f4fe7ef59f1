// Лунокрай — the system's word that the user's regional settings changed.
// Windows sends WM_SETTINGCHANGE with "intl" to every top-level window when
// the user changes the region's formats; Linux desktops announce nothing,
// and a change there is read when the program starts again. One file per
// platform.
#pragma once

#include <functional>
#include <memory>

namespace lunokrai {

// While it lives, calls changed on the thread that made it, from its event
// loop, at each announcement. Cannot fail (where no window can be made, it
// hears nothing).
class RegionalSettingsAnnouncements {
 public:
  explicit RegionalSettingsAnnouncements(std::function<void()> changed);
  ~RegionalSettingsAnnouncements();
  RegionalSettingsAnnouncements(const RegionalSettingsAnnouncements&) = delete;
  RegionalSettingsAnnouncements& operator=(const RegionalSettingsAnnouncements&) = delete;

 private:
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace lunokrai
