#pragma once
#include "host/DesktopHost.h"

/// The host the browser build runs inside: no rewarded videos (rewards at once), analytics events
/// to the browser's console, and pages such as the privacy policy in a new tab after a confirm.
class WebHost : public DesktopHost {
public:
    WebHost();
    void onEvent(const std::string& name) override;
};
