#pragma once
#include <memory>
#include <optional>

#include "core/AppOptions.h"
#include "host/ADManager.h"
#include "host/HostActivity.h"
#include "platform/Behaviour.h"

/// Lives on the scene object "HostBridge": runs the host's clock and delivers the host's queued
/// messages to "ADManager" once per tick, never inside the call that caused them.
class HostBridge : public Behaviour {
public:
    void Update() override;

    /// Installs the host (the desktop host for these options unless one is given), creates the
    /// "ADManager" and "HostBridge" objects, routes rewarded videos and analytics events through
    /// the ad manager, and adds the automation fields "host" and "analytics" and the command
    /// "video complete|close|fail". The layout defaults to Layout().
    static void Install(const AppOptions& options, std::unique_ptr<HostActivity> activity = nullptr,
                        std::optional<ADManagerLayout> layout = std::nullopt);
    /// Drops the host and the routing (tests).
    static void Uninstall();

    /// The desktop host that the --ads option asks for.
    static std::unique_ptr<HostActivity> DesktopFor(const AppOptions& options);
    /// The ad manager's layout values.
    static ADManagerLayout Layout();
    /// The host's "getLanguageType" answer, asked once at install.
    static int LanguageType() { return languageType_; }

    /// Hands every queued message to the ad manager.
    static void DeliverPending();

private:
    static void AddAutomation();
    static inline int languageType_ = 1;
};
