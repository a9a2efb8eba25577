/*
 * Covers what depends on a host that sells through a store: the visit button, the entries for more
 * games and privacy, and the desktop's question before a page is opened. A test sets the store
 * flag, the region and, for visits, the date, then builds fresh objects and looks at which are
 * active. A visit goes from the button to the host and comes back as a message; its day is then
 * kept in the key-value store, where the next start screen finds it. Clock, main store and host
 * are global and are put back after each test.
 */
#include <filesystem>
#include <unistd.h>

#include "core/Clock.h"
#include "host/DesktopHost.h"
#include "host/HostSettings.h"
#include "host/MoreScript.h"
#include "host/VivoScript.h"
#include "host/YszcScripte.h"
#include "platform/KeyValueStore.h"
#include "platform/UI.h"
#include "tests/host/HostTestSupport.h"

namespace fs = std::filesystem;

namespace {
// A recording host that sells through a store.
class StoreHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    // Answers from a field, so that one class can play a host with a store and one without.
    bool hasStore() override { return store; }
    bool store = true;
};
}  // namespace

class StoreExtras : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        dir_ = fs::temp_directory_path() / ("verdant-store-" + std::to_string(::getpid()));
        // Removes records from an earlier run, which could hide the visit button from the start.
        fs::remove_all(dir_);
        store_ = KeyValueStore::Open(dir_.string());
        KeyValueStore::SetMain(store_.get());
    }
    // The order matters: host and scene go while the main store is still there, then the global
    // pointer is cleared before the store it points to is freed, and the directory goes last.
    void TearDown() override {
        HostWorld::TearDown();
        Clock::SetNow(nullptr);
        KeyValueStore::SetMain(nullptr);
        store_.reset();
        fs::remove_all(dir_);
    }
    void Install(bool store, gnhw area = gnhw::CN) {
        // The ad type is 0 throughout, so what is shown here does not depend on ads being on.
        auto host = std::make_unique<StoreHost>(0, &calls);
        host->store = store;
        ADManagerLayout layout = HostBridge::Layout();
        layout.Locale_area = area;
        HostBridge::Install(AppOptions{}, std::move(host), layout);
        RunFrames(1);
    }
    static void On(int y, int m, int d) {
        // Fixes the clock at noon of that day. The date is captured by value because the function
        // is called long after On has returned.
        Clock::SetNow([=] { return LocalDateTime{y, m, d, 12, 0, 0}; });
    }
    // The visit button as a start screen would carry it, shown fresh that day.
    VivoScript* Visit() {
        SceneObject* o = Scene::Create("gameCenter");
        // Kept inactive until the buttons and the layer are set, so that the component finds them
        // when it is switched on. Each call adds a further object and leaves the earlier ones
        // alone.
        o->SetActive(false);
        auto* v = o->AddComponent<VivoScript>();
        v->btn1 = ObjectHandle(o->AddChild("btn1"));
        v->btn2 = ObjectHandle(o->AddChild("btn2"));
        v->gamecenterLayer = ObjectHandle(o->AddChild("layer"));
        o->SetActive(true);
        RunFrames(1);
        return v;
    }
    bool ButtonShown(VivoScript* v) { return v->btn1.get()->activeSelf(); }
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_F(StoreExtras, AConfirmedVisitHidesTheButtonForThatDayOnly) {
    Install(true);
    On(2024, 3, 5);
    VivoScript* v = Visit();
    ASSERT_TRUE(ButtonShown(v));
    // The click merely opens the layer; the request goes out with open, and the button stays until
    // the host has confirmed.
    v->clickbtn();
    EXPECT_TRUE(v->gamecenterLayer.get()->activeSelf());
    v->open();
    EXPECT_EQ(Count("enterVivoGameCenter"), 1);
    RecordingHost::Reply("enterVivoGameCenterSucccess");
    RunFrames(1);
    EXPECT_FALSE(ButtonShown(v));
    EXPECT_FALSE(v->btn2.get()->activeSelf());
    EXPECT_EQ(LastToast(), "恭喜获得奖励");
    // This key holds the day of the month alone. The April row below therefore needs the full date
    // to be on record as well.
    EXPECT_EQ(store_->GetInt(VivoScript::kDayKey, 0), 5);

    struct Case {
        int m, d;
        bool shown;
    } days[] = {{3, 5, false}, {3, 6, true}, {4, 5, true}};  // a visit on the 5th is not April's visit
    for (const Case& c : days) {
        SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.d));
        On(2024, c.m, c.d);
        EXPECT_EQ(ButtonShown(Visit()), c.shown);
    }
}

TEST_F(StoreExtras, AVisitTheHostNeverConfirmsChangesNothing) {
    Install(true);
    On(2024, 3, 5);
    store_->SetInt(VivoScript::kDayKey, 4);  // a record from before full dates were kept
    VivoScript* v = Visit();
    ASSERT_TRUE(ButtonShown(v));
    v->open();
    // No reply is sent, so neither the button nor the stored day may change, however many frames
    // pass.
    RunFrames(5);
    EXPECT_TRUE(ButtonShown(v));
    EXPECT_EQ(store_->GetInt(VivoScript::kDayKey, 0), 4);
    // With just a day number on record, a match with today's 5 counts as a visit today and hides
    // the button.
    store_->SetInt(VivoScript::kDayKey, 5);
    EXPECT_FALSE(ButtonShown(Visit()));
}

TEST_F(StoreExtras, MoreGamesAndPrivacyShowOnlyForADomesticStore) {
    // The entries for more games and privacy need both a store and the domestic region. The visit
    // button needs the store alone, so it is also active in the EN row.
    struct Case {
        bool store;
        gnhw area;
        bool shown;
    } cases[] = {{true, gnhw::CN, true}, {true, gnhw::EN, false}, {false, gnhw::CN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.area)) + (c.store ? " store" : " no store"));
        Install(c.store, c.area);
        SceneObject* more = Scene::Create("more");
        more->AddComponent<MoreScript>();
        SceneObject* privacy = Scene::Create("privacy");
        auto* y = privacy->AddComponent<YszcScripte>();
        SceneObject* visit = Visit()->gameObject();
        RunFrames(1);
        EXPECT_EQ(more->activeSelf(), c.shown);
        EXPECT_EQ(privacy->activeSelf(), c.shown);
        EXPECT_EQ(visit->activeSelf(), c.store);
        // Pressed in each round, shown or not: the press itself is passed on to the host as yszc.
        y->clickMore();
        EXPECT_EQ(Count("yszc"), 1);
        // The list belongs to the fixture and survives the uninstall, so without this the next
        // round would count two.
        calls.clear();
        HostBridge::Uninstall();
        Scene::Reset();
    }
}

TEST_F(StoreExtras, TheDesktopOpensThePrivacyPageOnlyAfterAYes) {
    std::vector<std::string> opened;
    SceneObject* canvas = Scene::Create("MainCanvas");
    canvas->EnsureRect().Stretch();
    DesktopHost::Config c;
    c.store = true;
    // Stands in for opening a browser: it notes the address and reports success.
    c.openUrl = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    HostBridge::Install(AppOptions{}, std::make_unique<DesktopHost>(c), HostBridge::Layout());
    auto* desktop = static_cast<DesktopHost*>(HostActivity::Current());
    RunFrames(1);

    // The request puts up a question first; nothing may be opened while it waits for an answer.
    ADManager::instance->yizc();
    RunFrames(1);
    EXPECT_TRUE(desktop->PrivacyAsking());
    EXPECT_TRUE(opened.empty());
    canvas->FindDeep("noBtn")->GetComponent<Button>()->Click();
    RunFrames(1);
    EXPECT_FALSE(desktop->PrivacyAsking());
    EXPECT_TRUE(opened.empty());

    // Asked again after a no, the question has to come back, and a yes must open the page exactly
    // once.
    ADManager::instance->yizc();
    RunFrames(1);
    canvas->FindDeep("yesBtn")->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, std::vector<std::string>{HostSettings::kPrivacyPolicyUrl});
}
