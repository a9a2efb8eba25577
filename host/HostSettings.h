#pragma once

/// Settings of the host bridge: what the layout of a phone build would carry, and how the
/// desktop host stands in for the phone's activity.
namespace HostSettings {
/// Ad type the desktop host answers to "getGGtype" when --ads is not given: 0 = ads off (every
/// rewarded video completes at once), 1..3 = simulated ads of that type.
inline constexpr int kDesktopGGtype = 0;
/// Ad type of `--ads simulated` and `--ads fail`.
inline constexpr int kSimulatedGGtype = 2;

/// Fully qualified class of the host activity; the target of every static call.
inline constexpr const char* kActivityClass = "com.verdant.game.HostActivity";
/// Region: 0 EN, 1 CN, 2 APP.
inline constexpr int kLocaleArea = 1;
inline constexpr bool kHasMore = true;
inline constexpr bool kIsApplication = false;
/// Activations of interstitial-on-activation objects before they ask for interstitials.
inline constexpr int kStartAdtime = 2;

/// Length of a simulated rewarded video, real seconds.
inline constexpr float kVideoSeconds = 3.0f;
/// How long a toast stays before it fades, and the fade, real seconds.
inline constexpr float kToastSeconds = 2.0f;
inline constexpr float kToastFadeSeconds = 0.4f;
/// How long a simulated interstitial, full-screen video or banner stays, real seconds.
inline constexpr float kInsertSeconds = 2.0f;
inline constexpr float kBannerSeconds = 5.0f;
/// The self-rendered native ad of the simulated host. Images are archive sprites named by a
/// local path; the desktop never downloads anything.
inline constexpr const char* kNativeDescription =
    "clickBnText,查看详情;logo,ui/icon_video.png;img,title/logo_emblem.png;icon,ui/icon_gold_video.png";
/// The privacy policy page, opened in the system browser after the player confirms.
inline constexpr const char* kPrivacyPolicyUrl = "https://verdant.game/privacy";
/// File under the data directory that analytics events are appended to.
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace HostSettings
