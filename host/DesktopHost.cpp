/*
 * Plays the phone's part for a desktop build: it takes the game's requests for ads, toasts,
 * analytics and pages and answers them with overlays, log lines and a local file. The configured
 * mode decides whether a rewarded video succeeds at once, runs as a timed overlay or fails.
 * Outcomes are queued with Send, so a request returns before the ad manager hears of its result.
 * Tick ages the timed overlays in real seconds, which keeps them moving while a video holds the
 * game's time scale at zero.
 */
#include "host/DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/GameMain.h"
#include "core/ShownText.h"
#include "host/DesktopOverlays.h"
#include "host/HostSettings.h"
#include "platform/GameInput.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace {
const ShownText kSecondsLeft{"{0} 秒"};
const ShownText kInsertAd{"插屏广告（模拟）"};
const ShownText kFullScreenAd{"全屏视频广告（模拟）"};
const ShownText kBannerAd{"横幅广告（模拟）"};
const ShownText kNativeAd{"原生广告（模拟）"};
const ShownText kNativeCallToAction{"查看详情"};  // the simulated native ad's button
const ShownText kPrivacyQuestion{"在浏览器中打开隐私政策？"};
}  // namespace

DesktopHost::DesktopHost(Config config) : config_(std::move(config)) {}

DesktopHost::~DesktopHost() {
    // A host destroyed in the middle of a video must give the time scale back, or the game would
    // stay frozen. No outcome is sent for that video.
    if (videoPending_) Time::timeScale = savedTimeScale_;
    for (ObjectHandle* h : {&video_, &toast_, &insert_, &banner_, &native_, &privacy_}) Remove(*h);
}

// Accepts a handle with no object behind it. Emptying the handle afterwards makes a second call do
// nothing.
void DesktopHost::Remove(ObjectHandle& h) {
    if (SceneObject* o = h.get()) o->Destroy();
    h = {};
}

const char* DesktopHost::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Off: return "off";
        case Mode::Simulated: return "simulated";
        case Mode::Fail: return "fail";
    }
    return "off";
}

std::string DesktopHost::EnvironmentLocale() {
    // An empty variable counts as unset: with LC_ALL empty, LC_MESSAGES unset and
    // LANG=zh_CN.UTF-8, the result is zh_CN.UTF-8.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// zh_CN.UTF-8 gives 1, while en_US.UTF-8, C and an empty locale give 2.
int DesktopHost::LanguageFromLocale(const std::string& locale) { return locale.rfind("zh", 0) == 0 ? 1 : 2; }

int DesktopHost::getLanguageType() {
    return LanguageFromLocale(config_.locale.empty() ? EnvironmentLocale() : config_.locale);
}

// --- rewarded video

void DesktopHost::showVideo() {
    switch (config_.mode) {
        case Mode::Off:
            // No ad provider on this machine: the reward comes at once, one message later.
            Send("onVideoComplete");
            return;
        case Mode::Fail:
            Send("onVideoFailed");
            return;
        case Mode::Simulated: break;
    }
    // This return must come before the time scale is saved. A second pass would save the 0 set by
    // the first, and answering the video would then leave the game frozen.
    if (videoPending_) {
        Log::Warning("desktop host: a video is already showing; its outcome answers the newer request");
        return;
    }
    videoPending_ = true;
    videoElapsed_ = 0;
    // On a phone the video covers the activity and the game stands still beneath it: a revive
    // countdown or a live battle must not run out while the player watches.
    savedTimeScale_ = Time::timeScale;
    Time::timeScale = 0;
    // Without a canvas the video still runs unseen: Tick counts its time and completes it, so the
    // request gets its answer.
    if (SceneObject* canvas = DesktopOverlays::Canvas()) {
        auto v = DesktopOverlays::BuildVideo(canvas, [this] { AnswerVideo(VideoOutcome::Close); });
        video_ = ObjectHandle(v.root);
        videoBar_ = v.bar;
        videoSeconds_ = v.seconds;
        UpdateVideo();
    }
    // Queued before any outcome can be, so the receiver hears that the video opened before it
    // hears how it ended.
    Send("onVideoShow");
}

// The close button, Tick and the automation command all end a video here. Clearing the pending
// flag first means that one video gives one outcome, and a later caller gets false.
bool DesktopHost::AnswerVideo(VideoOutcome outcome) {
    if (!videoPending_) return false;
    videoPending_ = false;
    Time::timeScale = savedTimeScale_;
    Remove(video_);
    switch (outcome) {
        case VideoOutcome::Complete: Send("onVideoComplete"); break;
        case VideoOutcome::Close: Send("onVideoClose"); break;
        case VideoOutcome::Fail: Send("onVideoFailed"); break;
    }
    return true;
}

void DesktopHost::UpdateVideo() {
    // The bar and label pointers are not cleared when the overlay goes, so they may be used only
    // after this check.
    if (!video_.get()) return;
    float t = std::clamp(videoElapsed_ / HostSettings::kVideoSeconds, 0.0f, 1.0f);
    if (videoBar_) videoBar_->fillAmount = t;
    // Rounded up, so that 0 appears only when the time is over: with a 15 second video and 4.2
    // seconds played, 10.8 remain and the label shows 11.
    int left = int(std::ceil(std::max(0.0f, HostSettings::kVideoSeconds - videoElapsed_)));
    if (videoSeconds_) videoSeconds_->text = kSecondsLeft.With({std::to_string(left)});
}

// --- toasts

void DesktopHost::androidToast(const std::string& text) {
    Log::Debug("toast: " + text);
    lastToast_ = text;
    // A new toast replaces the one on screen and starts its age again. The text is recorded above
    // even when there is no canvas to draw on.
    Remove(toast_);
    toastAge_ = 0;
    if (SceneObject* canvas = DesktopOverlays::Canvas()) {
        auto t = DesktopOverlays::BuildToast(canvas, text);
        toast_ = ObjectHandle(t.root);
        toastBg_ = t.bg;
        toastText_ = t.text;
    }
}

void DesktopHost::UpdateToast() {
    if (!toast_.get()) return;
    // Zero or less while the toast is fully shown, then rises to 1 over the fade time. Halfway
    // through the fade it is 0.5, and the alpha below becomes 127 (127.5 cut to a whole number).
    float fade = (toastAge_ - HostSettings::kToastSeconds) / HostSettings::kToastFadeSeconds;
    if (fade >= 1) {
        Remove(toast_);
        return;
    }
    if (fade <= 0) return;
    auto alpha = uint8_t(255 * (1 - fade));
    toastBg_->color.a = alpha;
    // The outline has its own colour, so it must fade along with the text or it would remain
    // visible around it.
    toastText_->color.a = alpha;
    toastText_->outlineColor.a = alpha;
}

// --- other ads: labelled stand-ins in simulated mode, nothing otherwise

void DesktopHost::ShowAdBox(ObjectHandle& slot, float& age, const std::string& name, const std::string& caption) {
    if (config_.mode != Mode::Simulated) {
        Log::Debug("desktop host: no ad for " + name);
        return;
    }
    if (videoPending_) {
        // One full-screen ad at a time: a screen's delayed interstitial must not cover the video.
        Log::Debug("desktop host: " + name + " dropped while a video plays");
        return;
    }
    // The interstitial and full-screen calls pass the same slot and age, so a newer one takes the
    // place of the one showing and gets its full time.
    Remove(slot);
    age = 0;
    if (SceneObject* canvas = DesktopOverlays::Canvas())
        slot = ObjectHandle(DesktopOverlays::BuildAdBox(canvas, name, caption, {0.5f, 0.5f}, {0, -200}, {640, 260}));
}

void DesktopHost::showInsert() { ShowAdBox(insert_, insertAge_, "HostInsertAd", kInsertAd); }

void DesktopHost::showInsertSzie(int size) { ShowAdBox(insert_, insertAge_, "HostInsertAd", kInsertAd); }

void DesktopHost::FullScreenVideo() { ShowAdBox(insert_, insertAge_, "HostInsertAd", kFullScreenAd); }

void DesktopHost::showBanner() {
    if (config_.mode != Mode::Simulated) {
        Log::Debug("desktop host: no ad for banner");
        return;
    }
    // The banner has a handle and an age of its own, so it can be on screen together with an
    // interstitial.
    Remove(banner_);
    bannerAge_ = 0;
    if (SceneObject* canvas = DesktopOverlays::Canvas())
        banner_ = ObjectHandle(DesktopOverlays::BuildAdBox(canvas, "HostBannerAd", kBannerAd, {0.5f, 1}, {0, -70}, {1080, 140}));
}

void DesktopHost::showNative(int x, int y, int size) {
    if (config_.mode != Mode::Simulated) {
        Log::Debug("desktop host: no ad for native");
        return;
    }
    Remove(native_);
    // Keeps the box wide enough for its caption: size 100 gives 240 by 120, size 600 gives 600 by
    // 300. It has no age, so it stays until hideNative or the next showNative.
    float side = float(std::max(size, 240));
    if (SceneObject* canvas = DesktopOverlays::Canvas())
        native_ = ObjectHandle(
            DesktopOverlays::BuildAdBox(canvas, "HostNativeAd", kNativeAd, {0, 0}, {float(x), float(y)}, {side, side / 2}));
}

void DesktopHost::hideNative() { Remove(native_); }

void DesktopHost::showNativeImage_self() {
    // Answers in every mode, so the receiver registered for the text is called even when there is
    // no ad.
    Send("onRetrurnBtnStr", config_.mode == Mode::Simulated ? HostSettings::kNativeDescription : "");
}

void DesktopHost::nativeImageBtnClicked_self() { Log::Debug("desktop host: native ad clicked"); }

// --- analytics, pages, leaving

std::string DesktopHost::AnalyticsLine(long long unixSeconds, const std::string& name) {
    // The name goes through the JSON library so that quotes, backslashes and line breaks are
    // escaped and one event stays on one line. The library throws on text that is not valid UTF-8.
    return "{\"t\": " + std::to_string(unixSeconds) + ", \"event\": " + nlohmann::json(name).dump() + "}";
}

void DesktopHost::onEvent(const std::string& name) {
    if (config_.analyticsPath.empty()) return;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long t = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    // Opened for each event in append mode, so earlier lines are kept and the file is closed again
    // between events.
    std::ofstream f(config_.analyticsPath, std::ios::app);
    f << AnalyticsLine(t, name) << "\n";
    // A failed open also leaves the stream in a failed state, so this one test covers it. The flag
    // limits the warning to once per host.
    if (!f && !analyticsWarned_) {
        analyticsWarned_ = true;
        Log::Warning("desktop host: cannot write " + config_.analyticsPath);
    }
}

// The page is on the web: a browser opens only when the player says yes, never by itself.
void DesktopHost::yszc() {
    // Asking again replaces an open dialog, so two are never stacked.
    Remove(privacy_);
    SceneObject* canvas = DesktopOverlays::Canvas();
    if (!canvas) {
        Log::Info("desktop host: no screen to ask about opening " + std::string(HostSettings::kPrivacyPolicyUrl));
        return;
    }
    privacy_ = ObjectHandle(DesktopOverlays::BuildConfirm(canvas, kPrivacyQuestion, HostSettings::kPrivacyPolicyUrl,
                                                          [this] { AnswerPrivacy(true); }, [this] { AnswerPrivacy(false); }));
}

void DesktopHost::AnswerPrivacy(bool open) {
    Remove(privacy_);
    if (!open) return;
    const std::string url = HostSettings::kPrivacyPolicyUrl;
    if (!config_.openUrl) {
        Log::Info("desktop host: the privacy policy is at " + url);
        return;
    }
    // The opener reports failure by returning false; the address is then logged so that the player
    // can still find it.
    if (!config_.openUrl(url)) Log::Warning("desktop host: cannot open a browser for " + url);
}

void DesktopHost::more() { Log::Info("desktop host: the more-games page is shown by the phone's host only"); }

void DesktopHost::slts(int age, const std::string& content) {
    Log::Info("desktop host: age rating " + std::to_string(age) + "+: " + content);
}

void DesktopHost::exitGame() {
    Log::Info("desktop host: exitGame");
    // Never write over stored progress with a record that was not read yet.
    if (GameMain::savedProgressRead) DataManager::SaveData();
    // Set after the save, so progress is stored before anything acts on the request to quit.
    GameInput::quitRequested = true;
}

void DesktopHost::enterVivoGameCenter() {
    Log::Info("desktop host: game centre requested");
    // Without the simulated mode or a store build no confirmation is queued, and the game's
    // success callback is not triggered.
    if (config_.mode == Mode::Simulated || config_.store) Send("enterVivoGameCenterSucccess");
}

void DesktopHost::Tick(float realDt) {
    // Runs on real time because the time scale is 0 during a video. The last UpdateVideo draws the
    // full bar before AnswerVideo removes the overlay.
    if (videoPending_) {
        videoElapsed_ += realDt;
        UpdateVideo();
        if (videoElapsed_ >= HostSettings::kVideoSeconds) AnswerVideo(VideoOutcome::Complete);
    }
    if (toast_.get()) {
        toastAge_ += realDt;
        UpdateToast();
    }
    // The handle is tested first, so the age grows only while the box exists.
    if (insert_.get() && (insertAge_ += realDt) >= HostSettings::kInsertSeconds) Remove(insert_);
    if (banner_.get() && (bannerAge_ += realDt) >= HostSettings::kBannerSeconds) Remove(banner_);
}
