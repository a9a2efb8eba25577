/*
 * Offers a visit to the game centre once per calendar day and records the visit in the key-value
 * store. Start decides whether btn1 shows, clickbtn opens the dialog, and open passes the host a
 * callback; only that callback reaches OnVisited, which hides the buttons and writes the date.
 */
#include "host/VivoScript.h"

#include "core/Clock.h"
#include "core/ShownText.h"
#include "host/ADManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "services/LanguageManager.h"

namespace {
const ShownText kVisitReward{"恭喜获得奖励"};

// Packs a date into one comparable number: year 2031, month 3, day 5 gives 20310305.
int DateNumber(const LocalDateTime& t) { return t.year * 10000 + t.month * 100 + t.day; }

void SetShown(const ObjectHandle& h, bool shown) {
    if (SceneObject* o = h.get()) o->SetActive(shown);
}
}  // namespace

bool VivoScript::VisitDue() {
    const LocalDateTime now = Clock::Now();
    KeyValueStore* store = KeyValueStore::Main();
    // With no store nothing can be remembered, so the visit counts as due.
    if (!store) return true;
    // A record from before the full date was kept has only the day of the month.
    if (int date = store->GetInt(kDateKey, 0); date != 0) return date != DateNumber(now);
    // With neither key present this compares 0 with a day from 1 to 31, so a first visit is due.
    return store->GetInt(kDayKey, 0) != now.day;
}

void VivoScript::Start() {
    KeyValueStore* store = KeyValueStore::Main();
    Log::Info("=======recourdday:" + std::to_string(store ? store->GetInt(kDayKey, 0) : 0));
    SetShown(gamecenterLayer, false);
    if (!ADManager::instance || !ADManager::instance->hasStore) {
        gameObject()->SetActive(false);
        return;
    }
    SetShown(btn1, VisitDue());
}

void VivoScript::clickbtn() { SetShown(gamecenterLayer, true); }

void VivoScript::open() {
    if (!ADManager::instance) return;
    ObjectHandle self = gameObject()->handle();
    // The handle is tested before this is touched, as the object may be gone when the host
    // answers.
    ADManager::instance->enterVivoGameCenter([this, self] {
        if (self.get()) OnVisited();
    });
}

void VivoScript::OnVisited() {
    Log::Info(" == enter==");
    SetShown(btn1, false);
    SetShown(btn2, false);
    SetShown(gamecenterLayer, false);
    if (ADManager::instance) ADManager::instance->androidToast(LanguageManager::getLanguageText(kVisitReward));
    const LocalDateTime now = Clock::Now();
    if (KeyValueStore* store = KeyValueStore::Main()) {
        store->SetInt(kDayKey, now.day);
        store->SetInt(kDateKey, DateNumber(now));
    }
}
