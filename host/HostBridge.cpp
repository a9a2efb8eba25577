/*
 * Connects the game to its host: it picks and installs a host activity, creates the scene objects
 * that talk to it, and routes the game's video and event hooks to the ad manager. From then on
 * each Update delivers the queued host messages and lets the host's clock advance. Uninstall takes
 * the hooks and the host away again. The automation fields and commands look up the host and
 * manager at each call, so they follow whatever is installed.
 */
#include "host/HostBridge.h"

#include "core/DataManager.h"
#include "core/GameMain.h"
#include "core/ScriptRegistry.h"
#include "host/DesktopHost.h"
#include "host/HostSettings.h"
#include "host/WebHost.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "services/LanguageManager.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {
const char* RegionName(gnhw area) {
    switch (area) {
        case gnhw::EN: return "EN";
        case gnhw::CN: return "CN";
        case gnhw::APP: return "APP";
    }
    return "CN";
}
}  // namespace

void HostBridge::Update() {
    // Delivery comes before Tick, so a message the host posts in its Tick is handled in the next
    // Update at the earliest.
    DeliverPending();
    if (HostActivity* host = HostActivity::Current()) host->Tick(Time::realDeltaTime);
}

void HostBridge::DeliverPending() {
    for (const HostMessage& m : HostMessages::TakeAll()) {
        // Looked up again for each message, since handling the one before may have changed the
        // scene. A message with no manager to take it is dropped, not queued again.
        SceneObject* target = Scene::Find("ADManager");
        ADManager* ad = target ? target->GetComponent<ADManager>() : nullptr;
        if (!ad) {
            Log::Warning("host: message " + m.name + " has no ADManager to go to");
            continue;
        }
        ad->ReceiveMessage(m.name, m.arg);
    }
}

std::unique_ptr<HostActivity> HostBridge::DesktopFor(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
    if (options.ads.empty()) return std::make_unique<WebHost>();
#endif
    DesktopHost::Config c;
    if (options.ads == "off") {
        c.mode = DesktopHost::Mode::Off;
        c.ggtype = 0;
    } else if (options.ads == "simulated") {
        c.mode = DesktopHost::Mode::Simulated;
        c.ggtype = HostSettings::kSimulatedGGtype;
    } else if (options.ads == "fail") {
        c.mode = DesktopHost::Mode::Fail;
        // Uses the same ad type as the simulated mode, so the game makes the same requests and
        // only the host's answers differ.
        c.ggtype = HostSettings::kSimulatedGGtype;
    } else {
        c.ggtype = HostSettings::kDesktopGGtype;
        // Reached for an empty or unknown option. The ad type then decides: 0 means no ads, and
        // any other number, such as 3, turns on the simulation.
        c.mode = c.ggtype == 0 ? DesktopHost::Mode::Off : DesktopHost::Mode::Simulated;
    }
    c.analyticsPath = DataManager::DataDir() + "/" + HostSettings::kAnalyticsFile;
    c.store = options.store;
    // A headless run has no one to read a page: the address is only logged.
    if (!options.headless) c.openUrl = Browser::Open;
    return std::make_unique<DesktopHost>(std::move(c));
}

ADManagerLayout HostBridge::Layout() {
    ADManagerLayout l;
    l.calssl = HostSettings::kActivityClass;
    l.Locale_area = gnhw(HostSettings::kLocaleArea);
    l.hasMore = HostSettings::kHasMore;
    l.isApplication = HostSettings::kIsApplication;
    l.startAdtime = HostSettings::kStartAdtime;
    return l;
}

void HostBridge::Install(const AppOptions& options, std::unique_ptr<HostActivity> activity,
                         std::optional<ADManagerLayout> layout) {
    // Messages and events left from an earlier installation must not reach the new ad manager or
    // show up in its record.
    HostMessages::Clear();
    ADManager::ClearSentEvents();
    // An activity passed in takes precedence over the options. It must be current before the next
    // line and before the ad manager is created, as both put questions to the host.
    HostActivity::SetCurrent(activity ? std::move(activity) : DesktopFor(options));
    languageType_ = HostActivity::Current()->getLanguageType();
    // Hands out the stored answer, so later language queries do not go back to the host.
    LanguageManager::askHost = [] { return languageType_; };

    Scene::Create("ADManager")->AddComponent<ADManager>(layout ? *layout : Layout());
    // This object's Update drains the queue; without it no answer from the host would arrive.
    Scene::Create("HostBridge")->AddComponent<HostBridge>();

    GameMain::videoHandler = [](std::function<void()> succ) {
        // Tested at call time because the manager can be gone by then. Granting the reward at once
        // keeps the game from waiting for an outcome that nobody would send.
        if (!ADManager::instance) {
            Log::Warning("host: no ad manager; the video counts as watched");
            if (succ) succ();
            return;
        }
        ADManager::instance->showVideo(
            [succ = std::move(succ)] {
                if (succ) succ();
            },
            nullptr);
    };
    GameMain::eventHandler = [](const std::string& name) {
        if (ADManager::instance) ADManager::instance->onEvent(name);
        else Log::Warning("host: no ad manager for event " + name);
    };
    AddAutomation();
}

// The hooks go first, so the game cannot reach for a host that is being removed. Dropping the host
// also restores the time scale if a desktop video was showing. Update tests for a null host and
// may run after this.
void HostBridge::Uninstall() {
    GameMain::videoHandler = nullptr;
    GameMain::eventHandler = nullptr;
    LanguageManager::askHost = nullptr;
    HostMessages::Clear();
    HostActivity::SetCurrent(nullptr);
}

void HostBridge::AddAutomation() {
    Automation::AddStateField("host", [] {
        Automation::Json j;
        ADManager* ad = ADManager::instance;
        j["ggtype"] = ad ? Automation::Json(ad->ggtype) : Automation::Json();
        j["region"] = ad ? RegionName(ad->Locale_area) : "";
        // Any other kind of host gives null here; it is reported as "phone", with no pending video
        // and no elapsed time.
        auto* desktop = dynamic_cast<DesktopHost*>(HostActivity::Current());
        j["ads"] = desktop ? DesktopHost::ModeName(desktop->mode()) : "phone";
        j["pendingVideo"] = desktop && desktop->VideoPending();
        j["videoElapsed"] = desktop ? desktop->VideoElapsed() : 0.0f;
        j["lastToast"] = desktop ? desktop->LastToast() : "";
        j["messagesQueued"] = HostMessages::Pending();
        return j;
    });
    Automation::AddStateField("analytics", [] { return Automation::Json(ADManager::SentEvents()); });
    Automation::AddCommand("video", [](const std::string& args, std::string* error) {
        // Cuts trailing blanks only: "close " becomes "close". For all blanks the search gives
        // npos, and adding 1 wraps to 0, so the result is empty and is rejected below.
        const std::string a = args.substr(0, args.find_last_not_of(" \t") + 1);
        // Handled before the host's type is checked, so a request works with any host, while the
        // outcomes need the desktop one.
        if (a == "request") {
            // A rewarded video as a screen asks for one, for scripts that have no screen to press.
            GameMain::ShowVideo([] { Log::Info("video reward granted"); });
            return true;
        }
        auto* desktop = dynamic_cast<DesktopHost*>(HostActivity::Current());
        if (!desktop) {
            *error = "the host is not the desktop host";
            return false;
        }
        DesktopHost::VideoOutcome outcome;
        if (a == "complete") outcome = DesktopHost::VideoOutcome::Complete;
        else if (a == "close") outcome = DesktopHost::VideoOutcome::Close;
        else if (a == "fail") outcome = DesktopHost::VideoOutcome::Fail;
        else {
            *error = "expected request, complete, close or fail, got \"" + args + "\"";
            return false;
        }
        if (!desktop->AnswerVideo(outcome)) {
            *error = "no video is showing";
            return false;
        }
        return true;
    });
}
