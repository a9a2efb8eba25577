/*
 * Runs the level-up screen from opening to the player's one choice. OnShow() calls InitUI(), where
 * DrawOffer() fills offer_ from BuildPool() and BuildCards() makes a card for each option, plus
 * one for a possible evolution. Re-roll and banish change offer_ and rebuild the cards; a pick,
 * skip or evolution sets choosing_, which blocks further actions, and ends in Resume(). The offer,
 * the shown entries and the live cards must stay in the same order, since banishing and key
 * selection work by index. HideUI() stores a locked offer, which the next DrawOffer() uses up.
 */
#include "ui/LevelUpUI.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "core/ShownText.h"
#include "host/AAAUMengEvent.h"
#include "host/ADManager.h"
#include "platform/Log.h"
#include "platform/Rng.h"
#include "platform/GameInput.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "ui/BattleKit.h"
#include "ui/GameUI.h"
#include "ui/LevelUpParts.h"
#include "ui/LevelUpUI_Evoive.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

using namespace LevelUpParts;

namespace {
const ShownText kReroll{"重抽"};
const ShownText kSkip{"跳过"};
const ShownText kLock{"锁定"};
const ShownText kLocked{"已锁定"};
const ShownText kSkipped{"跳过：金币 +{0}，经验 +{1}"};

// Compares the weapon and item pointers, so it suits options taken from the same player lists.
bool SameOption(const LevelUpOptionStruct& a, const LevelUpOptionStruct& b) {
    return a.type == b.type && a.weapon == b.weapon && a.passive == b.passive;
}

// Reduces an option to its kind and type, with no pointer to the weapon or item. Matches() later
// finds the option again in a new pool from these.
PlayerInfo::KeptOption Kept(const LevelUpOptionStruct& o) {
    PlayerInfo::KeptOption k;
    k.passive = o.type == LevelUpOptionType::PassiveWeapon;
    if (k.passive) k.item = o.passive->m_info.Type;
    else k.weapon = o.weapon->weaponInfo.WeaponType;
    return k;
}

bool Matches(const LevelUpOptionStruct& o, const PlayerInfo::KeptOption& k) { return Kept(o) == k; }

bool AdsOn() { return ADManager::instance && ADManager::instance->ggtype != 0; }
}  // namespace

void LevelUpUI::Awake() {
    ins = this;
    SceneObject* root = gameObject();
    optionsParent = root->FindDeep("optionsParent");
    exchangeBtn = BattleKit::ButtonAt(root, "exchangeBtn");
    rerollBtn = BattleKit::ButtonAt(root, "rerollBtn");
    skipBtn = BattleKit::ButtonAt(root, "skipBtn");
    lockBtn = BattleKit::ButtonAt(root, "lockBtn");
    ligth = root->FindDeep("ligth");
    allBtn = root->FindDeep("allBtn");
    evolveBtn = BattleKit::ButtonAt(root, "evolveBtn");
    evolveUI = root->FindDeep("evolveUI");
    evolveCloseBtn = BattleKit::ButtonAt(root, "evolveCloseBtn");
    titleUI = root->FindDeep("titleUI");
    if (allBtn) allBtn->SetActive(false);
    if (titleUI) titleUI->SetActive(false);
    if (evolveUI) {
        // The recipe list is set up here, before its node is hidden.
        if (auto* list = evolveUI->GetComponent<LevelUpUI_Evoive>()) list->Init();
        evolveUI->SetActive(false);
    }
}

void LevelUpUI::Start() {
    Adaptive(gameObject());
    if (exchangeBtn)
        exchangeBtn->AddListener([this] {
            Click();
            if (choosing_ || !PressCounts()) return;
            // The callback looks the screen up through ins instead of capturing this, as the
            // screen may be gone when the video ends. It also does nothing if a choice was made
            // meanwhile. This redraw does not use up a re-roll.
            GameMain::ShowVideo([] {
                if (LevelUpUI::ins && !LevelUpUI::ins->choosing_) LevelUpUI::ins->InitUI();
            });
        });
    // The click sounds even when the press comes too early to count. The actions' results are
    // dropped here, since a refused action changes nothing.
    auto bind = [this](Button* b, bool (LevelUpUI::*action)()) {
        if (!b) return;
        b->AddListener([this, action] {
            Click();
            if (PressCounts()) (this->*action)();
        });
    };
    bind(rerollBtn, &LevelUpUI::Reroll);
    bind(skipBtn, &LevelUpUI::Skip);
    bind(lockBtn, &LevelUpUI::Lock);
    // The recipe list's own title takes the place of the screen's while it is open.
    SceneObject* header = gameObject()->Find("actNode/header");
    if (evolveBtn)
        evolveBtn->AddListener([this, header] {
            Click();
            if (evolveUI) evolveUI->SetActive(true);
            if (header) header->SetActive(false);
        });
    if (evolveCloseBtn)
        evolveCloseBtn->AddListener([this, header] {
            Click();
            if (evolveUI) evolveUI->SetActive(false);
            if (header) header->SetActive(true);
        });
}

void LevelUpUI::OnDestroy() {
    // Clears the pointer only if it still names this screen, so a newer one that has taken over
    // stays reachable.
    if (ins == this) ins = nullptr;
}

void LevelUpUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void LevelUpUI::OnShow(const UIArgs& args) {
    closing_ = false;
    locked_ = false;
    selected = 0;
    // Both arming checks measure from this tick, so it has to be set on every opening.
    openedFrame_ = Time::frameCount;
    BaseUI::OnShow({});
    (void)args;
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::LevelUpUI, 1);
    InitUI();
    CheckUMengEvent();
}

bool LevelUpUI::IsOpen() const { return !closing_ && gameObject()->activeInHierarchy(); }

void LevelUpUI::HideUI(const UIArgs& args) {
    closing_ = true;
    // The kept offer is the one on the cards as the screen closes (a re-roll after the lock moves it).
    if (locked_) {
        PlayerInfo& t = Player::Template();
        t.LockedOffer.clear();
        for (const LevelUpOptionStruct& o : offer_) t.LockedOffer.push_back(Kept(o));
        locked_ = false;
    }
    BaseUI::HideUI(args);
    // The guide ends the first time the screen closes, whatever was pressed, and the saved flag
    // keeps it from returning.
    if (DataManager::localData.isguide) {
        DataManager::localData.isguide = false;
        DataManager::SaveData();
    }
}

void LevelUpUI::CheckUMengEvent() {
    // The game time is divided by 60 to report minutes, or 0 when there is no game panel.
    const float minutes = GamePanel::ins ? GamePanel::ins->gameInfo.Gametime / 60.0f : 0;
    AAAUMengEvent::OnLevelUpShown(minutes);
}

void LevelUpUI::Update() {
    num += 0.5f;
    if (ligth) ligth->localRotation = num;
    HandleKeys();
    if (!DataManager::localData.isguide || !optionsParent || optionsParent->childCount() == 0) return;
    showtime += Time::deltaTime;
    if (showtime < 1) return;
    showtime = 0;
    // About once a second the hand moves to the next of the first three cards: showState 0, 1, 2,
    // 3 points at cards 0, 1, 2, 0. A fourth card, such as an evolution, is passed over.
    for (size_t i = 0; i < optionsParent->childCount(); ++i)
        BattleKit::SetShown(optionsParent->GetChild(i), "guide", int(i) == showState % 3);
    showState += 1;
}

// ------------------------------------------------------------------ the option rules

std::vector<LevelUpOptionStruct> LevelUpUI::BuildPool(const PlayerInfo& t) {
    std::vector<LevelUpOptionStruct> pool;
    const size_t owned = t.EnabledInitiativeWeaponList->size();
    for (BaseWeapon* w : *t.WeaponList) {
        const int level = w->weaponInfo.Level, max = w->m_config.m_maxLevel;
        bool add;
        // With six weapons held, only those below their maximum can be offered. Otherwise the pool
        // has new weapons alone up to player level 4, and both new and held ones from level 5. For
        // example, a held weapon at 2 of 5 is left out at player level 3 but enters at player
        // level 5.
        if (owned > 5) add = level > 0 && level < max;
        else if (t.Level > 4) add = level < max;
        else add = level <= 0 && level < max;
        LevelUpOptionStruct o{LevelUpOptionType::InitiativeWeapon, w, nullptr};
        if (add && !IsBanished(t, o)) pool.push_back(o);
    }
    // Items join the pool from player level 5. With six held, new ones are left out, as with
    // weapons.
    if (t.Level > 4) {
        const bool full = t.EnabledPassiveWeaponList->size() > 5;
        for (BasePassiveWeapon* p : *t.PassiveWeaponList) {
            const int level = p->m_info.Level, max = p->m_config.m_maxLevel;
            LevelUpOptionStruct o{LevelUpOptionType::PassiveWeapon, nullptr, p};
            if ((full ? (level > 0 && level < max) : level < max) && !IsBanished(t, o)) pool.push_back(o);
        }
    }
    return pool;
}

// Returns how many cards to draw, at most three, and may add to the pool. Up to player level 4 a
// short pool also gets the first held weapon unless it is banished: two options become three, one
// becomes two. A result of 0 leads to the fallback cards.
int LevelUpUI::DrawCount(const PlayerInfo& t, std::vector<LevelUpOptionStruct>& pool) {
    int n = int(pool.size());
    if (n >= 3) return 3;
    if (t.Level <= 4 && !t.EnabledInitiativeWeaponList->empty()) {
        LevelUpOptionStruct first{LevelUpOptionType::InitiativeWeapon, t.EnabledInitiativeWeaponList->front(), nullptr};
        if (!IsBanished(t, first)) {
            pool.push_back(first);
            n += 1;
        }
    }
    return n;
}

// Banishes are kept by type, in separate lists for weapons and items.
bool LevelUpUI::IsBanished(const PlayerInfo& t, const LevelUpOptionStruct& o) {
    if (o.type == LevelUpOptionType::InitiativeWeapon) {
        const auto& b = t.BanishedWeapons;
        return std::find(b.begin(), b.end(), o.weapon->weaponInfo.WeaponType) != b.end();
    }
    const auto& b = t.BanishedPassives;
    return std::find(b.begin(), b.end(), o.passive->m_info.Type) != b.end();
}

BaseWeapon* LevelUpUI::FindEvolvable(const PlayerInfo& t) {
    std::vector<DxWeaponManager::HeldLevel> passives;
    // Levels and maximums of the held items are gathered once, then each held weapon is tested
    // against them. The first match in list order wins, so there is at most one evolution card at
    // a time.
    for (BasePassiveWeapon* p : *t.EnabledPassiveWeaponList)
        passives.push_back({p->m_config.m_id, p->m_info.Level, p->m_config.m_maxLevel});
    for (BaseWeapon* w : *t.EnabledInitiativeWeaponList)
        if (DxWeaponManager::GetEvolvableByWeaponID({w->m_config.m_id, w->weaponInfo.Level, w->m_config.m_maxLevel}, passives))
            return w;
    return nullptr;
}

void LevelUpUI::InitUI() {
    showState = 0;
    showtime = 0;
    // Opens the new offer for a choice; the flag stays set from the previous choice until this
    // point.
    choosing_ = false;
    DrawOffer();
    BuildCards();
}

// Removes the option it returns, so repeated draws cannot give the same entry twice. The pool must
// not be empty, which both callers check first.
LevelUpOptionStruct LevelUpUI::DrawOne(std::vector<LevelUpOptionStruct>& pool) {
    const int k = Rng::Global().Range(0, int(pool.size()));
    LevelUpOptionStruct o = pool[size_t(k)];
    pool.erase(pool.begin() + k);
    return o;
}

void LevelUpUI::DrawOffer() {
    PlayerInfo& t = Player::Template();
    std::vector<LevelUpOptionStruct> pool = BuildPool(t);
    const int n = DrawCount(t, pool);
    offer_.clear();
    // A kept offer comes back once, less what can no longer be offered; draws fill the rest.
    for (const PlayerInfo::KeptOption& k : t.LockedOffer) {
        // A kept option is taken only if today's pool still has it and there is room. With three
        // cards to fill and one of three kept options now at its maximum, two come back and one is
        // drawn.
        auto it = std::find_if(pool.begin(), pool.end(), [&](const LevelUpOptionStruct& o) { return Matches(o, k); });
        if (it == pool.end() || int(offer_.size()) >= n) continue;
        offer_.push_back(*it);
        pool.erase(it);
    }
    // Cleared even if some options did not return, so a re-roll on this screen draws everything
    // afresh. A lock made now is not lost, because HideUI() writes it later.
    t.LockedOffer.clear();
    while (int(offer_.size()) < n && !pool.empty()) offer_.push_back(DrawOne(pool));
}

void LevelUpUI::BuildCards() {
    // Old cards and entries go first: NewOption() numbers and places cards by the size of shown,
    // so leftovers would push the new ones down.
    DestroyOptionBtns();
    shown.clear();
    if (offer_.empty()) AddFallbackOptions();
    for (const LevelUpOptionStruct& o : offer_) {
        if (o.type == LevelUpOptionType::InitiativeWeapon) AddWeaponOption(o.weapon);
        else AddPassiveOption(o.passive);
    }
    if (BaseWeapon* w = FindEvolvable(Player::Template())) AddEvolutionOption(w);
    // A rebuild can leave fewer cards: a selection of 3 with three entries left becomes 2. With no
    // entries it becomes 0.
    selected = std::clamp(selected, 0, std::max(0, int(shown.size()) - 1));
    RefreshActions();
}

void LevelUpUI::RefreshActions() {
    const PlayerInfo& t = Player::Template();
    const bool guide = DataManager::localData.isguide;
    BattleKit::SetShown(gameObject(), "guideHint", guide);
    // Set before the evolve button is placed further down, because that position depends on
    // whether this button is active.
    if (exchangeBtn) exchangeBtn->gameObject()->SetActive(!guide && AdsOn());
    auto show = [&](Button* b, const std::string& label, int count, bool usable) {
        if (!b) return;
        // The first level-up of all teaches one thing: picking a card.
        b->gameObject()->SetActive(!guide);
        b->interactable = usable && count > 0;
        BattleKit::SetText(b->gameObject(), "label", label);
        BattleKit::SetText(b->gameObject(), "count", std::to_string(count));
        if (auto* img = b->gameObject()->GetComponent<Image>()) img->sprite = b->interactable ? "ui/btn_blue" : "ui/btn_grey";
    };
    show(rerollBtn, kReroll, t.RerollCount, true);
    show(skipBtn, kSkip, t.SkipCount, true);
    // After a lock the button turns grey and reads kLocked, even if uses are left. Fallback cards
    // cannot be locked, since offer_ is empty then.
    show(lockBtn, locked_ ? std::string(kLocked) : std::string(kLock), t.LockCount, !locked_ && !offer_.empty());
    // Without ads the recipe list has the bottom row to itself.
    if (evolveBtn && evolveBtn->gameObject()->rect())
        evolveBtn->gameObject()->rect()->anchoredPosition.x = exchangeBtn && exchangeBtn->gameObject()->activeSelf() ? 250 : 0;
    const std::vector<SceneObject*> cards = Cards();
    for (size_t i = 0; i < cards.size(); ++i) {
        // Only cards backed by offer_ can be banished, so the evolution and fallback cards never
        // show the button.
        BattleKit::SetShown(cards[i], "banishBtn", i < offer_.size() && !guide && t.BanishCount > 0);
        // The frame stays hidden until a key or the stick has moved the selection.
        BattleKit::SetShown(cards[i], "focus", keysUsed_ && int(i) == selected);
    }
}

// ------------------------------------------------------------------ actions

bool LevelUpUI::Reroll() {
    PlayerInfo& t = Player::Template();
    // All refusals come before the count is lowered, so a refused re-roll costs nothing.
    if (choosing_ || closing_ || t.RerollCount <= 0 || DataManager::localData.isguide) return false;
    t.RerollCount -= 1;
    DrawOffer();
    BuildCards();
    return true;
}

bool LevelUpUI::Banish(size_t index) {
    PlayerInfo& t = Player::Template();
    if (choosing_ || closing_ || t.BanishCount <= 0 || index >= offer_.size() || DataManager::localData.isguide)
        return false;
    // A copy, because the slot is overwritten or erased below. The type is added to the banished
    // list before the pool is built, which keeps the option from being drawn straight back.
    const LevelUpOptionStruct gone = offer_[index];
    t.BanishCount -= 1;
    if (gone.type == LevelUpOptionType::InitiativeWeapon) t.BanishedWeapons.push_back(gone.weapon->weaponInfo.WeaponType);
    else t.BanishedPassives.push_back(gone.passive->m_info.Type);
    // Another option takes its place when the pool has one not already on show.
    std::vector<LevelUpOptionStruct> pool = BuildPool(t);
    // The other cards' options are still in the fresh pool and would otherwise appear twice.
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](const LevelUpOptionStruct& o) {
                                  return std::any_of(offer_.begin(), offer_.end(),
                                                     [&](const LevelUpOptionStruct& s) { return SameOption(o, s); });
                              }),
               pool.end());
    // With nothing left to draw, the offer shrinks and later cards move up one place. If it
    // becomes empty, BuildCards() shows the fallback cards. Otherwise the replacement takes the
    // same place.
    if (pool.empty()) offer_.erase(offer_.begin() + long(index));
    else offer_[index] = DrawOne(pool);
    BuildCards();
    return true;
}

bool LevelUpUI::Skip() {
    PlayerInfo& t = Player::Template();
    if (choosing_ || closing_ || t.SkipCount <= 0 || DataManager::localData.isguide) return false;
    choosing_ = true;
    t.SkipCount -= 1;
    // The experience is a share of what the next level needs, rounded to a whole number. It is
    // added before Resume(), which refreshes the bar.
    const float exp = std::round(t.NeedExp * kSkipExpShare);
    t.Exp += exp;
    if (Player::ins) Player::ins->playerInfo.gold += kSkipGold;
    Log::Info(kSkipped.With({std::to_string(kSkipGold), Number(exp)}));
    Resume();
    return true;
}

bool LevelUpUI::Lock() {
    PlayerInfo& t = Player::Template();
    if (choosing_ || closing_ || locked_ || t.LockCount <= 0 || offer_.empty() || DataManager::localData.isguide)
        return false;
    // The use is spent at once, but only the flag is set here; the options are stored when the
    // screen closes. A second lock on the same opening is refused.
    t.LockCount -= 1;
    locked_ = true;
    RefreshActions();
    return true;
}

int64_t LevelUpUI::OpenTicks() const { return Time::frameCount - openedFrame_; }

namespace {
// Counted in ticks, so a replay arms the screen on the very tick the run did.
int64_t ArmTicks() { return int64_t(std::llround(double(LevelUpUI::kArmSeconds) / double(Time::fixedTick))); }
}  // namespace

// Tells whether the screen has been open long enough to accept a choice from the Return key;
// pointer presses are judged by PressCounts().
bool LevelUpUI::Armed() const { return OpenTicks() >= ArmTicks(); }

bool LevelUpUI::PressCounts() const {
    // Scripts and the built-in player click without a pointer; a tap must begin on an armed screen.
    const std::optional<int64_t> began = UISystem::ClickPressBegan();
    // Counts from where the press began, not where it ended. If the screen opened at tick 100 and
    // needs 15 ticks, a press begun at 110 is ignored even when released at 130, while one begun
    // at 115 counts. A press begun before the opening gives a negative difference and is ignored
    // too.
    return !began || *began - openedFrame_ >= ArmTicks();
}

void LevelUpUI::HandleKeys() {
    // Keys rest while a choice is being carried out and while the recipe list covers the cards.
    if (!IsOpen() || choosing_ || !optionsParent || (evolveUI && evolveUI->activeSelf())) return;
    const int cards = int(shown.size());
    if (cards == 0) return;
    int step = 0;
    if (GameInput::GetKeyDown(Key::Up)) step = -1;
    if (GameInput::GetKeyDown(Key::Down)) step = 1;
    // The stick reports y down; it moves one card per push.
    const float y = GameInput::stick.y;
    // The stick must fall below 0.3 before another push past 0.6 counts. Moving from 0.7 to 0.5
    // and back therefore takes one step in all, so a trembling hand does not skip cards.
    if (std::fabs(y) < 0.3f) stickFree_ = true;
    else if (stickFree_ && std::fabs(y) > 0.6f) {
        step = y < 0 ? -1 : 1;
        stickFree_ = false;
    }
    if (step != 0) {
        // Adding the card count keeps the sum from going negative, so the selection wraps: up from
        // card 0 of 4 gives 3, and down from 3 gives 0.
        selected = (selected + step + cards) % cards;
        keysUsed_ = true;
        RefreshActions();
    }
    const std::vector<SceneObject*> live = Cards();
    // Needs its own arming check, since a click made from code has no pointer press for
    // PressCounts() to judge.
    if (GameInput::GetKeyDown(Key::Return) && Armed() && size_t(selected) < live.size())
        if (auto* b = live[size_t(selected)]->GetComponent<Button>()) b->Click();
}

std::vector<SceneObject*> LevelUpUI::Cards() const {
    std::vector<SceneObject*> out;
    // Destroyed cards stay among the children until the tick ends. Leaving them out keeps these
    // indices in line with shown.
    for (size_t i = 0; optionsParent && i < optionsParent->childCount(); ++i)
        if (SceneObject* c = optionsParent->GetChild(i); !c->IsDestroyed()) out.push_back(c);
    return out;
}

void LevelUpUI::DestroyOptionBtns() {
    if (!optionsParent) return;
    // New cards with names such as "option0" can be made in the same tick, beside the old ones, so
    // the old ones are renamed as well as hidden.
    for (size_t i = optionsParent->childCount(); i-- > 0;) {
        SceneObject* c = optionsParent->GetChild(i);
        if (c->IsDestroyed()) continue;
        // Gone from sight and from script paths now; freed at the end of the tick.
        c->name += "_old";
        c->SetActive(false);
        c->Destroy();
    }
}


// ------------------------------------------------------------------ presses

void LevelUpUI::OnChoose(const LevelUpOptionStruct& o) {
    Click();
    if (choosing_ || !PressCounts()) return;
    // Set before the upgrade, so a second press cannot apply another one.
    choosing_ = true;
    if (o.type == LevelUpOptionType::InitiativeWeapon) o.weapon->Upgrade();
    else o.passive->Upgrade();
    Resume();
    // The slots are refreshed after the upgrade, so they are drawn from the new level.
    if (!GameUI::ins) return;
    if (o.type == LevelUpOptionType::InitiativeWeapon) GameUI::ins->RefreshWeaponSlots(o.weapon->weaponInfo.WeaponType);
    else GameUI::ins->RefreshPassiveSlots(o.passive->m_info.Type);
}

// The shared ending of a pick, a skip and an evolution: it lifts the pause, hides the screen and
// brings the experience bar up to date.
void LevelUpUI::Resume() {
    GameConfig::IsPause = false;
    UIManager::HideUI(UIManager::LevelUpUI);
    if (GameUI::ins) GameUI::ins->RefreshExpBar();
}

void LevelUpUI::OnEvolve(BaseWeapon* w) {
    Click();
    if (choosing_ || !PressCounts()) return;
    choosing_ = true;
    // Read before Evolution() runs, because the formula's entry is found and erased under the base
    // weapon's id.
    const int baseId = w->m_config.m_id;
    // This is a copy, so its name and weapon id can still be used for the banner after the entry
    // is erased.
    const WeaponFormula f = DxWeaponManager::GetWeaponFormulaByWeaponId(baseId);
    w->Evolution();
    DxWeaponManager::weaponFormula_Dic.erase(baseId);
    if (titleUI) {
        const std::string sprite = ResourceUtils::GetSprite_Weapon(f.m_weaponId);
        BattleKit::SetSprite(titleUI, "icon_di", sprite);
        BattleKit::SetSprite(titleUI, "icon", sprite);
        BattleKit::SetText(titleUI, "evolvedName", f.m_name);
        titleUI->SetActive(true);
        if (SceneObject* banner = titleUI->FindDeep("banner")) {
            // The banner springs from 0.3 of its size to full size in 0.35 seconds, passing full
            // size slightly before it settles.
            banner->localScale = {0.3f, 0.3f, 1};
            Tween::Scale(banner, {1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
        }
    }
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::evolve_success, 1);
    showtime = 0;
    if (GameUI::ins) GameUI::ins->RefreshWeaponSlots(w->weaponInfo.WeaponType);
    // The pause is lifted only after the banner has had its 2.433 seconds. Until then choosing_
    // stays set, so the cards and keys below it do nothing.
    WaitForSeconds(2.433f, [this] {
        if (titleUI) titleUI->SetActive(false);
        Resume();
    });
}

void LevelUpUI::WaitForSeconds(float duration, std::function<void()> action) {
    StartRoutine(WaitRoutine(duration, std::move(action)));
}

// Both parameters are taken by value so that they live in the coroutine while it waits; references
// to the caller's values would be dead by the time it resumes.
Routine LevelUpUI::WaitRoutine(float duration, std::function<void()> action) {
    co_await ::WaitSeconds(duration);
    if (action) action();
}
