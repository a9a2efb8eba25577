#include "host/WebHost.h"

#include <chrono>
#include <iostream>

#include "host/HostSettings.h"
#include "platform/Browser.h"

namespace {
DesktopHost::Config WebConfig() {
    DesktopHost::Config c;
    c.mode = DesktopHost::Mode::Off;
    c.ggtype = HostSettings::kDesktopGGtype;
    c.openUrl = Browser::Open;  // a new tab, asked for from the player's own tap
    return c;
}
}  // namespace

WebHost::WebHost() : DesktopHost(WebConfig()) {}

void WebHost::onEvent(const std::string& name) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Standard output is the console of the page.
    std::cout << "analytics " << AnalyticsLine(std::chrono::duration_cast<std::chrono::seconds>(now).count(), name)
              << std::endl;
}
