#include <windows.h>

#include "app/platform/settings_announcements.h"

namespace lunokrai {

// A hidden top-level window of its own hears the announcement, which Windows
// sends to top-level windows only: whatever Qt's platform (the offscreen one
// of the tests has no window of Windows' at all). It lives on the window's
// thread, whose event loop delivers what is sent to it.
struct RegionalSettingsAnnouncements::Listener {
  explicit Listener(std::function<void()> changed) : changed_(std::move(changed)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Listener::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              instance, nullptr);
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Listener() {
    if (window_) DestroyWindow(window_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTINGCHANGE && lParam != 0 &&
        lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
      if (auto* listener = reinterpret_cast<Listener*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        listener->changed_();
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  static constexpr const wchar_t* kClassName = L"LunokraiRegionalSettings";
  std::function<void()> changed_;
  HWND window_ = nullptr;
};

RegionalSettingsAnnouncements::RegionalSettingsAnnouncements(std::function<void()> changed)
    : listener_(std::make_unique<Listener>(std::move(changed))) {}

RegionalSettingsAnnouncements::~RegionalSettingsAnnouncements() = default;

}  // namespace lunokrai
