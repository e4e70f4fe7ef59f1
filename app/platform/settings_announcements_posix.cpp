#include "app/platform/settings_announcements.h"

namespace lunokrai {

// Nothing announces a change here.
struct RegionalSettingsAnnouncements::Listener {};

RegionalSettingsAnnouncements::RegionalSettingsAnnouncements(std::function<void()>) {}
RegionalSettingsAnnouncements::~RegionalSettingsAnnouncements() = default;

}  // namespace lunokrai
