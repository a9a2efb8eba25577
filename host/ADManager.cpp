/*
 * Stands between the game and the host activity for ads, toasts and analytics events. Calls go out
 * through CallHost; the host's answers come back by name through ReceiveMessage, which runs the
 * callbacks stored by the earlier request. Awake settles ggtype, and the rest depends on it: 0
 * grants rewarded videos without playing one and skips the other ad displays, while 1 to 3 set the
 * gap between interstitials. One rewarded request is held at a time, and its outcome clears it.
 */
#include "host/ADManager.h"

#include <cstdio>

#include "core/ShownText.h"
#include "host/HostActivity.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/LanguageManager.h"

namespace {
const ShownText kRewardToast{"成功获得奖励"};
const ShownText kNoAdToast{"暂时无广告"};
const ShownText kClosedToast{"未观看完整视频无法获得奖励"};
const ShownText kShowToast{"观看完整视频可获得奖励"};
// Filled by onEvent even when there is no host, and kept until ClearSentEvents.
std::vector<std::string> g_sentEvents;

// A host that is missing is never fatal: the call is logged and skipped.
template <class F>
void CallHost(const char* call, F&& f) {
    // f runs before CallHost returns, which is why callers may capture their arguments by
    // reference.
    if (HostActivity* host = HostActivity::Current()) f(*host);
    else Log::Warning(std::string("host: no activity for ") + call);
}

std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}
}  // namespace

ADManager::ADManager(ADManagerLayout layout)
    : calssl(std::move(layout.calssl)),
      Locale_area(layout.Locale_area),
      hasMore(layout.hasMore),
      isApplication(layout.isApplication),
      startAdtime(layout.startAdtime) {}

// The first instance wins; a later one destroys its object and leaves before asking the host
// anything. ggtype starts at 0, so a domestic build without a host runs with ads off.
void ADManager::Awake() {
    if (instance && instance != this) {
        gameObject()->Destroy();
        return;
    }
    instance = this;
    isGuoNei = Locale_area != gnhw::EN;
    ggtype = 0;
    CallHost("getGGtype", [this](HostActivity& h) { ggtype = h.getGGtype(); });
    CallHost("hasStore", [this](HostActivity& h) { hasStore = h.hasStore(); });
    // Has to follow the host's answer: an overseas build uses 3 whatever the host said.
    if (!isGuoNei) ggtype = 3;
    Log::Debug("==ggtype==" + std::to_string(ggtype));
}

void ADManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the real instance.
    if (instance == this) instance = nullptr;
}

// The gap between interstitials in seconds; types other than 1, 2 and 3 get none.
int ADManager::InsertTimeLimitFor(int type) {
    switch (type) {
        case 1: return 60;
        case 2: return 20;
        case 3: return 1;
        default: return 0;
    }
}

void ADManager::Start() {
    // Relies on the ggtype that Awake settled.
    insertTimeLimit = InsertTimeLimitFor(ggtype);
    logoimg = ObjectHandle(gameObject()->Find("Canvas_AD/Image"));
    // With isApplication set, the logo stays as the scene has it.
    if (isApplication) return;
    if (SceneObject* logo = logoimg.get()) {
        // Shown for 2.5 s on a domestic build, hidden at once on an overseas one.
        logo->SetActive(isGuoNei);
        if (isGuoNei) StartRoutine(HideLogoRoutine());
    }
}

Routine ADManager::HideLogoRoutine() {
    co_await WaitSeconds(2.5f);
    // Fetched again through the handle, since the logo may be gone after the wait.
    if (SceneObject* logo = logoimg.get()) logo->SetActive(false);
}

void ADManager::Update() {
    if (insertTimeCount > 0) {
        // Unscaled time, so the gap keeps running while game time is stopped.
        insertTimeCount -= Time::unscaledDeltaTime;
        // Float drift over a thousand ticks must not hold the next interstitial back a frame.
        if (insertTimeCount < 1e-3f) insertTimeCount = 0;
    }
}

// --- rewarded videos

void ADManager::ClearVideoRequest() {
    // Empties both forms of request. A request still waiting when a new one starts is dropped
    // without any of its callbacks being run.
    action = nullptr;
    falsecb = nullptr;
    adcallback = nullptr;
}

void ADManager::showVideo(std::function<void()> action1, std::function<void()> falsecb1) {
    ClearVideoRequest();
    action = std::move(action1);
    falsecb = std::move(falsecb1);
    if (ggtype == 0) {
        // With ads off the reward is granted on the spot: action1 runs before showVideo returns.
        onVideoComplete();
        return;
    }
    Log::Debug("==showVideo==");
    CallHost("showVideo", [](HostActivity& h) { h.showVideo(); });
}

void ADManager::showVideo(ADCallback* adc, int index) {
    ClearVideoRequest();
    Log::Debug("==showVideo==");
    // Only the pointer is kept, so adc must stay alive until an outcome arrives or another request
    // replaces it.
    adcallback = adc;
    ADIndex = index;
    if (ggtype == 0) {
        Log::Debug("==ggtype=0=");
        onVideoComplete();
        return;
    }
    CallHost("showVideo", [](HostActivity& h) { h.showVideo(); });
}

// A request is answered once: the callbacks are taken before they run, so a stray second
// outcome from the host grants nothing and a callback may start the next request.
void ADManager::onVideoComplete() {
    // Leaves before the request is taken, so it stays stored.
    if (!Scene::Find("ADManager")) {
        Log::Debug("ADManager");
        return;
    }
    Log::Debug("==onVideoComplete==");
    // A moved-from std::function has no guaranteed state, so ClearVideoRequest must still empty
    // it. The index is copied as well, because a callback that calls showVideo may overwrite
    // ADIndex.
    auto succ = std::move(action);
    ADCallback* adc = adcallback;
    int index = ADIndex;
    ClearVideoRequest();
    if (succ) succ();
    else if (adc) adc->onVideoComplete(index);
    Toast(kRewardToast, "Reward for success");
}

void ADManager::onVideoFailed() {
    Log::Debug("==onVideoFailed==");
    auto fail = std::move(falsecb);
    ADCallback* adc = adcallback;
    int index = ADIndex;
    ClearVideoRequest();
    // At most one of the two is set, as each showVideo clears the other form first.
    if (adc) adc->onVideoFailed(index);
    if (fail) fail();
    Toast(kNoAdToast, "No advertising for the time being");
}

// Takes the same path as onVideoFailed, but calls onVideoClose on the callback object and shows a
// different toast.
void ADManager::onVideoClose() {
    Log::Debug("==onVideoClose==");
    auto fail = std::move(falsecb);
    ADCallback* adc = adcallback;
    int index = ADIndex;
    ClearVideoRequest();
    if (adc) adc->onVideoClose(index);
    if (fail) fail();
    Toast(kClosedToast, "No reward for not watching full video");
}

void ADManager::onVideoShow() {
    Log::Debug("==onVideoShow==");
    // The request is not cleared here, because its outcome is still to come.
    if (adcallback) adcallback->onVideoShow(ADIndex);
    Toast(kShowToast, "Watch the full video for a reward");
}

// A domestic build speaks the player's language: Chinese, or the table's English when chosen.
// An overseas build has its own English words, unless the player chose Chinese.
void ADManager::Toast(const ShownText& domestic, const char* english) {
    // The language type is asked for only when a LanguageManager exists.
    const bool chinese = LanguageManager::instance && LanguageManager::getLanguageType() == 1;
    androidToast(isGuoNei || chinese ? LanguageManager::getLanguageText(domestic) : english);
}

// --- interstitials and other ads

bool ADManager::PassInsertGate() {
    if (insertTimeCount > 0) {
        Log::Debug("==插屏间隔未到==" + Seconds(insertTimeCount));
        return false;
    }
    // The countdown restarts before the host is called, so a request uses up the gap even when no
    // host is there. With ggtype 1, another call within 60 s is refused.
    insertTimeCount = float(insertTimeLimit);
    Log::Debug("==showInsert==");
    return true;
}

void ADManager::showInsert() {
    if (ggtype == 0) {
        Log::Debug("==ggtype == 0==");
        return;
    }
    if (PassInsertGate()) CallHost("showInsert", [](HostActivity& h) { h.showInsert(); });
}

void ADManager::showInsertCloseSize(int size) {
    if (ggtype == 0) {
        Log::Debug("==ggtype == 0==");
        return;
    }
    // Shares its countdown with showInsert, so either kind holds back the other.
    if (PassInsertGate()) CallHost("showInsertSzie", [size](HostActivity& h) { h.showInsertSzie(size); });
}

void ADManager::ShowInsertDelay(float delay) {
    Log::Debug(" 调用延时显示插屏 ");
    // The gate is tested when the delay ends, not now, so the interstitial can still be refused
    // then.
    StartRoutine(InsertDelayRoutine(delay));
}

// Real time, and on this persistent object: the asking screen may be gone when it fires.
Routine ADManager::InsertDelayRoutine(float delay) {
    const double start = Time::realtimeSinceStartup;
    while (true) {
        // Waiting comes before the test, so even a delay of 0 fires at the end of a frame and not
        // inside the call.
        co_await WaitEndOfFrame();
        if (Time::realtimeSinceStartup - start >= double(delay)) {
            showInsert();
            co_return;
        }
    }
}

void ADManager::showFullScreenVideo() {
    if (ggtype == 0) {
        Log::Debug("==ggtype == 0==");
        return;
    }
    CallHost("FullScreenVideo", [](HostActivity& h) { h.FullScreenVideo(); });
}

void ADManager::showBanner() {
    if (ggtype == 0) {
        Log::Debug("==ggtype=0=");
        return;
    }
    CallHost("showBanner", [](HostActivity& h) { h.showBanner(); });
}

void ADManager::showNative(int x, int y, int size) {
    if (ggtype == 0) {
        Log::Debug("==ggtype == 0==");
        return;
    }
    CallHost("showNative", [=](HostActivity& h) { h.showNative(x, y, size); });
}

void ADManager::hideNative() {
    // Sent with ads off too, unlike showNative.
    CallHost("hideNative", [](HostActivity& h) { h.hideNative(); });
}

void ADManager::showNativeImage(std::function<void(const std::string&)> rcb) {
    snircb = std::move(rcb);
    if (ggtype == 0) {
        // With ads off the callback is answered at once; otherwise it waits for onRetrurnBtnStr.
        if (snircb) snircb("");
        return;
    }
    CallHost("showNativeImage_self", [](HostActivity& h) { h.showNativeImage_self(); });
}

void ADManager::nativeImageBtnClicked() {
    CallHost("nativeImageBtnClicked_self", [](HostActivity& h) { h.nativeImageBtnClicked_self(); });
}

// --- relays

void ADManager::onEvent(const std::string& str) {
    Log::Debug("====unit=====onEvent:" + str);
    g_sentEvents.push_back(str);
    CallHost("onEvent", [&](HostActivity& h) { h.onEvent(str); });
}

void ADManager::androidToast(const std::string& str) {
    CallHost("androidToast", [&](HostActivity& h) { h.androidToast(str); });
}

void ADManager::yizc() {
    CallHost("yszc", [](HostActivity& h) { h.yszc(); });
}

void ADManager::more() {
    CallHost("more", [](HostActivity& h) { h.more(); });
}

void ADManager::showslts(int age, const std::string& content) {
    CallHost("slts", [&](HostActivity& h) { h.slts(age, content); });
}

void ADManager::exitGame() {
    CallHost("exitGame", [](HostActivity& h) { h.exitGame(); });
}

// Holds a single callback: a second registration replaces the first.
void ADManager::reigstExitCb(std::function<void()> ecb) { exitcb = std::move(ecb); }

void ADManager::enterVivoGameCenter(std::function<void()> succcb) {
    evgcsuccb = std::move(succcb);
    CallHost("enterVivoGameCenter", [](HostActivity& h) { h.enterVivoGameCenter(); });
}

// --- other host messages

void ADManager::onRetrurnBtnStr(const std::string& str) {
    // The callback is kept after the call, so further messages run it again until showNativeImage
    // stores another.
    if (snircb) snircb(str);
}

void ADManager::enterVivoGameCenterSucccess() {
    if (evgcsuccb) evgcsuccb();
}

void ADManager::hostExitGame() {
    if (exitcb) exitcb();
}

// Names are matched exactly, odd spellings included, so renaming one here would turn the host's
// message into an unknown one. Only onRetrurnBtnStr uses arg.
bool ADManager::ReceiveMessage(const std::string& name, const std::string& arg) {
    if (name == "onVideoShow") onVideoShow();
    else if (name == "onVideoComplete") onVideoComplete();
    else if (name == "onVideoClose") onVideoClose();
    else if (name == "onVideoFailed") onVideoFailed();
    else if (name == "onRetrurnBtnStr") onRetrurnBtnStr(arg);
    else if (name == "enterVivoGameCenterSucccess") enterVivoGameCenterSucccess();
    else if (name == "hostExitGame") hostExitGame();
    else {
        Log::Warning("host: unknown message " + name);
        return false;
    }
    return true;
}

// Hands out the live list and not a copy: later events show up in it, and ClearSentEvents empties
// it.
const std::vector<std::string>& ADManager::SentEvents() { return g_sentEvents; }

void ADManager::ClearSentEvents() { g_sentEvents.clear(); }
