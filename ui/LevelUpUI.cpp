#include "ui/LevelUpUI.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "core/ShownText.h"
#include "host/AAAUMengEvent.h"
#include "host/ADManager.h"
#include "platform/Log.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/GameInput.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/GameUI.h"
#include "ui/LevelUpUI_Evoive.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

namespace {
const ShownText kMedkit{"医疗箱"};
const ShownText kMedkitDesc{"恢复30HP"};
const ShownText kPurse{"小钱袋"};
const ShownText kPurseDesc{"获得25金币"};
const ShownText kBecomes{"进化为"};
const ShownText kUpgrade{"升级"};
const ShownText kReroll{"重抽"};
const ShownText kSkip{"跳过"};
const ShownText kLock{"锁定"};
const ShownText kLocked{"已锁定"};
const ShownText kSkipped{"跳过：金币 +{0}，经验 +{1}"};
// What a card's before and after count (weapon values, then the item's bonus).
const ShownText kStatDamage{"伤害"};
const ShownText kStatCount{"数量"};
const ShownText kStatCoolDown{"冷却"};
const ShownText kStatLife{"持续时间"};
const ShownText kStatPierce{"穿透"};
const ShownText kStatSpeed{"速度"};
const ShownText kStatArea{"范围"};
const ShownText kStatRepel{"击退"};
const ShownText kStatMaxHP{"最大生命值"};
const ShownText kStatRange{"攻击范围"};
const ShownText kStatShotSpeed{"子弹速度"};
const ShownText kStatPickRange{"拾取范围"};
const ShownText kStatLuck{"幸运"};
const ShownText kStatRegen{"每秒恢复"};
const ShownText kStatArmor{"护甲"};
const ShownText kStatMoveSpeed{"移动速度"};
const ShownText kStatExp{"经验"};
constexpr float kCardW = 990, kCardH = 300, kCardStep = 318;

void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

bool HoldsWeapon(const PlayerInfo& t, int id) {
    for (BaseWeapon* w : *t.EnabledInitiativeWeaponList)
        if (w->m_config.m_id == id) return true;
    return false;
}

std::string LevelText(int level) { return "LV." + std::to_string(level + 1); }

std::string Number(float v) { return BattleKit::Shortest(std::round(v * 100) / 100); }

std::string Change(const ShownText& label, float before, float after, const std::string& unit = "") {
    return std::string(label.zh()) + " " + Number(before) + unit + " → " + Number(after) + unit;
}

bool SameOption(const LevelUpOptionStruct& a, const LevelUpOptionStruct& b) {
    return a.type == b.type && a.weapon == b.weapon && a.passive == b.passive;
}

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
            GameMain::ShowVideo([] {
                if (LevelUpUI::ins && !LevelUpUI::ins->choosing_) LevelUpUI::ins->InitUI();
            });
        });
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
    if (evolveBtn)
        evolveBtn->AddListener([this] {
            Click();
            if (evolveUI) evolveUI->SetActive(true);
        });
    if (evolveCloseBtn)
        evolveCloseBtn->AddListener([this] {
            Click();
            if (evolveUI) evolveUI->SetActive(false);
        });
}

void LevelUpUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void LevelUpUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void LevelUpUI::OnShow(const UIArgs& args) {
    closing_ = false;
    locked_ = false;
    selected = 0;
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
    if (DataManager::localData.isguide) {
        DataManager::localData.isguide = false;
        DataManager::SaveData();
    }
}

void LevelUpUI::CheckUMengEvent() {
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
        if (owned > 5) add = level > 0 && level < max;
        else if (t.Level > 4) add = level < max;
        else add = level <= 0 && level < max;
        LevelUpOptionStruct o{LevelUpOptionType::InitiativeWeapon, w, nullptr};
        if (add && !IsBanished(t, o)) pool.push_back(o);
    }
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
    choosing_ = false;
    DrawOffer();
    BuildCards();
}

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
        auto it = std::find_if(pool.begin(), pool.end(), [&](const LevelUpOptionStruct& o) { return Matches(o, k); });
        if (it == pool.end() || int(offer_.size()) >= n) continue;
        offer_.push_back(*it);
        pool.erase(it);
    }
    t.LockedOffer.clear();
    while (int(offer_.size()) < n && !pool.empty()) offer_.push_back(DrawOne(pool));
}

void LevelUpUI::BuildCards() {
    DestroyOptionBtns();
    shown.clear();
    if (offer_.empty()) AddFallbackOptions();
    for (const LevelUpOptionStruct& o : offer_) {
        if (o.type == LevelUpOptionType::InitiativeWeapon) AddWeaponOption(o.weapon);
        else AddPassiveOption(o.passive);
    }
    if (BaseWeapon* w = FindEvolvable(Player::Template())) AddEvolutionOption(w);
    selected = std::clamp(selected, 0, std::max(0, int(shown.size()) - 1));
    RefreshActions();
}

void LevelUpUI::RefreshActions() {
    const PlayerInfo& t = Player::Template();
    const bool guide = DataManager::localData.isguide;
    BattleKit::SetShown(gameObject(), "guideHint", guide);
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
    show(lockBtn, locked_ ? std::string(kLocked) : std::string(kLock), t.LockCount, !locked_ && !offer_.empty());
    // Without ads the recipe list has the bottom row to itself.
    if (evolveBtn && evolveBtn->gameObject()->rect())
        evolveBtn->gameObject()->rect()->anchoredPosition.x = exchangeBtn && exchangeBtn->gameObject()->activeSelf() ? 250 : 0;
    const std::vector<SceneObject*> cards = Cards();
    for (size_t i = 0; i < cards.size(); ++i) {
        BattleKit::SetShown(cards[i], "banishBtn", i < offer_.size() && !guide && t.BanishCount > 0);
        BattleKit::SetShown(cards[i], "focus", keysUsed_ && int(i) == selected);
    }
}

// ------------------------------------------------------------------ actions

bool LevelUpUI::Reroll() {
    PlayerInfo& t = Player::Template();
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
    const LevelUpOptionStruct gone = offer_[index];
    t.BanishCount -= 1;
    if (gone.type == LevelUpOptionType::InitiativeWeapon) t.BanishedWeapons.push_back(gone.weapon->weaponInfo.WeaponType);
    else t.BanishedPassives.push_back(gone.passive->m_info.Type);
    // Another option takes its place when the pool has one not already on show.
    std::vector<LevelUpOptionStruct> pool = BuildPool(t);
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](const LevelUpOptionStruct& o) {
                                  return std::any_of(offer_.begin(), offer_.end(),
                                                     [&](const LevelUpOptionStruct& s) { return SameOption(o, s); });
                              }),
               pool.end());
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

bool LevelUpUI::Armed() const { return OpenTicks() >= ArmTicks(); }

bool LevelUpUI::PressCounts() const {
    // Scripts and the built-in player click without a pointer; a tap must begin on an armed screen.
    const std::optional<int64_t> began = UISystem::ClickPressBegan();
    return !began || *began - openedFrame_ >= ArmTicks();
}

void LevelUpUI::HandleKeys() {
    if (!IsOpen() || choosing_ || !optionsParent || (evolveUI && evolveUI->activeSelf())) return;
    const int cards = int(shown.size());
    if (cards == 0) return;
    int step = 0;
    if (GameInput::GetKeyDown(Key::Up)) step = -1;
    if (GameInput::GetKeyDown(Key::Down)) step = 1;
    // The stick reports y down; it moves one card per push.
    const float y = GameInput::stick.y;
    if (std::fabs(y) < 0.3f) stickFree_ = true;
    else if (stickFree_ && std::fabs(y) > 0.6f) {
        step = y < 0 ? -1 : 1;
        stickFree_ = false;
    }
    if (step != 0) {
        selected = (selected + step + cards) % cards;
        keysUsed_ = true;
        RefreshActions();
    }
    const std::vector<SceneObject*> live = Cards();
    if (GameInput::GetKeyDown(Key::Return) && Armed() && size_t(selected) < live.size())
        if (auto* b = live[size_t(selected)]->GetComponent<Button>()) b->Click();
}

std::vector<SceneObject*> LevelUpUI::Cards() const {
    std::vector<SceneObject*> out;
    for (size_t i = 0; optionsParent && i < optionsParent->childCount(); ++i)
        if (SceneObject* c = optionsParent->GetChild(i); !c->IsDestroyed()) out.push_back(c);
    return out;
}

void LevelUpUI::DestroyOptionBtns() {
    if (!optionsParent) return;
    for (size_t i = optionsParent->childCount(); i-- > 0;) {
        SceneObject* c = optionsParent->GetChild(i);
        if (c->IsDestroyed()) continue;
        // Gone from sight and from script paths now; freed at the end of the tick.
        c->name += "_old";
        c->SetActive(false);
        c->Destroy();
    }
}

// ------------------------------------------------------------------ option buttons

SceneObject* LevelUpUI::NewOption(const std::string& bg) {
    SceneObject* o = Templates::Instantiate(optionTemplate, optionsParent);
    if (!o) return nullptr;
    const size_t index = shown.size();
    o->name = "option" + std::to_string(index);
    o->localScale = {1, 1, 1};
    o->EnsureRect().anchoredPosition = {0, kCardH / 2 + kCardStep * float(index)};
    if (auto* img = o->GetComponent<Image>()) img->sprite = bg;
    for (const char* c : {"guide", "title", "recommend", "banishBtn", "focus"}) BattleKit::SetShown(o, c, false);
    BattleKit::SetText(o, "change", "");
    if (Button* banish = BattleKit::ButtonAt(o, "banishBtn"))
        banish->AddListener([this, index] {
            Click();
            if (PressCounts()) Banish(index);
        });
    return o;
}

// ------------------------------------------------------------------ before and after

std::string LevelUpUI::WeaponChange(const BaseWeapon& w) {
    const WeaponInfo& a = w.weaponInfo;
    if (a.Level <= 0) return "";
    const WeaponInfo b = w.NextLevelInfo();
    std::vector<std::string> lines;
    auto note = [&](const ShownText& label, float before, float after, const std::string& unit = "") {
        if (lines.size() < 2 && std::fabs(after - before) > 1e-4f) lines.push_back(Change(label, before, after, unit));
    };
    note(kStatDamage, a.ATK, b.ATK);
    note(kStatCount, float(a.Count), float(b.Count));
    note(kStatCoolDown, a.CoolDownTime, b.CoolDownTime, "s");
    note(kStatLife, a.Life, b.Life, "s");
    note(kStatPierce, float(a.Durability), float(b.Durability));
    note(kStatArea, a.Range, b.Range);
    note(kStatSpeed, a.Speed, b.Speed);
    note(kStatRepel, a.RepelForce, b.RepelForce);
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "   ") + l;
    return out;
}

std::string LevelUpUI::PassiveChange(const BasePassiveWeapon& p) {
    struct Row {
        const ShownText* label;
        float scale;  ///< from the item's step to the number shown
        const char* unit;
    };
    Row r{nullptr, 1, ""};
    switch (p.m_info.Type) {
        case PassiveWeaponType::Love: r = {&kStatMaxHP, 100, ""}; break;
        case PassiveWeaponType::Mask: r = {&kStatCoolDown, -100, "%"}; break;
        case PassiveWeaponType::Magnifier: r = {&kStatRange, 100, "%"}; break;
        case PassiveWeaponType::Spring: r = {&kStatShotSpeed, 100, "%"}; break;
        case PassiveWeaponType::Knapsack: r = {&kStatPickRange, 1, ""}; break;
        case PassiveWeaponType::Glove: r = {&kStatDamage, 100, "%"}; break;
        case PassiveWeaponType::IndiaOil: r = {&kStatLife, 100, "%"}; break;
        case PassiveWeaponType::Dice: r = {&kStatLuck, 100, "%"}; break;
        case PassiveWeaponType::Ring: r = {&kStatCount, 1, ""}; break;
        case PassiveWeaponType::Necklace: r = {&kStatRegen, 1, ""}; break;
        case PassiveWeaponType::Armor: r = {&kStatArmor, 1, ""}; break;
        case PassiveWeaponType::FlyingShoes: r = {&kStatMoveSpeed, 100, "%"}; break;
        case PassiveWeaponType::BookOfExp: r = {&kStatExp, 100, "%"}; break;
    }
    if (!r.label || p.m_config.m_num == 0) return "";
    const float step = float(p.m_config.m_num) * r.scale;
    const int L = p.m_info.Level;
    auto signedText = [&](float v) { return (v > 0 ? "+" : "") + Number(v) + r.unit; };
    return std::string(r.label->zh()) + " " + signedText(step * float(L)) + " → " + signedText(step * float(L + 1));
}

void LevelUpUI::AddWeaponOption(BaseWeapon* w) {
    SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_NORMAL_BG);
    if (!o) return;
    const WeaponInfo& info = w->weaponInfo;
    BattleKit::SetText(o, "name", info.WeaponName);
    BattleKit::SetText(o, "desc", size_t(info.Level) < info.UpgradeDesc.size() ? info.UpgradeDesc[size_t(info.Level)] : "");
    BattleKit::SetText(o, "levelDesc", LevelText(info.Level));
    BattleKit::SetShown(o, "title", info.Level <= 0);
    auto id = Dx_Config::WeaponTypeToIDDic.find(info.WeaponType);
    BattleKit::SetSprite(o, "icon", id != Dx_Config::WeaponTypeToIDDic.end() ? ResourceUtils::GetSprite_Weapon(id->second) : "");
    const std::string change = WeaponChange(*w);
    BattleKit::SetText(o, "change", change);
    shown.push_back({"weapon", EnumName(info.WeaponType), info.WeaponName, LevelText(info.Level), change});
    LevelUpOptionStruct opt{LevelUpOptionType::InitiativeWeapon, w, nullptr};
    o->GetComponent<Button>()->AddListener([this, opt] { OnChoose(opt); });
}

void LevelUpUI::AddPassiveOption(BasePassiveWeapon* p) {
    SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_NORMAL_BG);
    if (!o) return;
    const PassiveWeaponInfo& info = p->m_info;
    BattleKit::SetText(o, "name", info.Name);
    BattleKit::SetText(o, "desc", info.UpgradeDesc);
    BattleKit::SetText(o, "levelDesc", LevelText(info.Level));
    BattleKit::SetShown(o, "title", info.Level <= 0);
    bool recommend = false;
    if (info.Level <= 0) {
        const PlayerInfo& t = Player::Template();
        for (const WeaponFormula& f : DxWeaponManager::weaponFormulLise) {
            if (f.m_needPassiceId != p->m_config.m_id) continue;
            recommend = HoldsWeapon(t, f.m_needWeaponId);
            break;
        }
    }
    BattleKit::SetShown(o, "recommend", recommend);
    BattleKit::SetSprite(o, "icon", ResourceUtils::GetSprite_Passive(int(info.Type)));
    const std::string change = PassiveChange(*p);
    BattleKit::SetText(o, "change", change);
    shown.push_back({"passive", EnumName(info.Type), info.Name, LevelText(info.Level), change});
    LevelUpOptionStruct opt{LevelUpOptionType::PassiveWeapon, nullptr, p};
    o->GetComponent<Button>()->AddListener([this, opt] { OnChoose(opt); });
}

void LevelUpUI::AddFallbackOptions() {
    struct Fallback {
        const char* name;
        const char* desc;
        std::string sprite;
        const char* kind;
    };
    const Fallback items[] = {{kMedkit.zh(), kMedkitDesc.zh(), Dx_Config::STRING_ITEMPATH_CHICHEN, "medkit"},
                              {kPurse.zh(), kPurseDesc.zh(), Dx_Config::STRING_ITEMPATH_GOLD, "purse"}};
    for (const Fallback& f : items) {
        SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_NORMAL_BG);
        if (!o) continue;
        BattleKit::SetText(o, "name", f.name);
        BattleKit::SetText(o, "desc", f.desc);
        BattleKit::SetText(o, "levelDesc", "");
        BattleKit::SetSprite(o, "icon", f.sprite);
        const bool medkit = std::string(f.kind) == "medkit";
        shown.push_back({f.kind, "", f.name, "", ""});
        o->GetComponent<Button>()->AddListener([this, medkit] {
            Click();
            if (choosing_ || !PressCounts()) return;
            choosing_ = true;
            GameConfig::IsPause = false;
            if (!medkit && Player::ins) Player::ins->playerInfo.gold += 25;
            UIManager::HideUI(UIManager::LevelUpUI);
            if (GameUI::ins) GameUI::ins->RefreshExpBar();
            if (medkit && Player::ins) Player::ins->TreatPlayer(30, 0.2f);
        });
    }
}

void LevelUpUI::AddEvolutionOption(BaseWeapon* w) {
    const WeaponFormula f = DxWeaponManager::GetWeaponFormulaByWeaponId(w->m_config.m_id);
    SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_SUPER_BG);
    if (!o) return;
    BattleKit::SetSprite(o, "icon", ResourceUtils::GetSprite_Weapon(f.m_weaponId));
    BattleKit::SetText(o, "name", f.m_name);
    // Say what the weapon becomes rather than the raw "name_可升级" marker.
    const DATA_WeaponInfo evolved = DxWeaponManager::GetWeaponInfo(DxWeaponManager::GetWeaponTypeByID(f.m_weaponId));
    BattleKit::SetText(o, "desc", evolved.m_upgradeDesc.empty() ? w->m_config.m_weaponName + " " + kBecomes.zh() + " " + f.m_name
                                                                 : evolved.m_upgradeDesc[0]);
    BattleKit::SetText(o, "levelDesc", kUpgrade);
    shown.push_back({"evolution", EnumName(w->weaponInfo.WeaponType), f.m_name, kUpgrade, ""});
    o->GetComponent<Button>()->AddListener([this, w] { OnEvolve(w); });
}

// ------------------------------------------------------------------ presses

void LevelUpUI::OnChoose(const LevelUpOptionStruct& o) {
    Click();
    if (choosing_ || !PressCounts()) return;
    choosing_ = true;
    if (o.type == LevelUpOptionType::InitiativeWeapon) o.weapon->Upgrade();
    else o.passive->Upgrade();
    Resume();
    if (!GameUI::ins) return;
    if (o.type == LevelUpOptionType::InitiativeWeapon) GameUI::ins->RefreshWeaponSlots(o.weapon->weaponInfo.WeaponType);
    else GameUI::ins->RefreshPassiveSlots(o.passive->m_info.Type);
}

void LevelUpUI::Resume() {
    GameConfig::IsPause = false;
    UIManager::HideUI(UIManager::LevelUpUI);
    if (GameUI::ins) GameUI::ins->RefreshExpBar();
}

void LevelUpUI::OnEvolve(BaseWeapon* w) {
    Click();
    if (choosing_ || !PressCounts()) return;
    choosing_ = true;
    const int baseId = w->m_config.m_id;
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
            banner->localScale = {0.3f, 0.3f, 1};
            Tween::Scale(banner, {1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
        }
    }
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::evolve_success, 1);
    showtime = 0;
    if (GameUI::ins) GameUI::ins->RefreshWeaponSlots(w->weaponInfo.WeaponType);
    WaitForSeconds(2.433f, [this] {
        if (titleUI) titleUI->SetActive(false);
        Resume();
    });
}

void LevelUpUI::WaitForSeconds(float duration, std::function<void()> action) {
    StartRoutine(WaitRoutine(duration, std::move(action)));
}

Routine LevelUpUI::WaitRoutine(float duration, std::function<void()> action) {
    co_await ::WaitSeconds(duration);
    if (action) action();
}

// ------------------------------------------------------------------ layout

namespace {
using namespace BattleKit;

std::unique_ptr<SceneObject> OptionCard() {
    auto root = std::make_unique<SceneObject>("LevelUpUI_Option");
    root->EnsureRect().Place({0.5f, 0}, {0, 0}, {kCardW, kCardH});
    UIBuild::AddImage(root.get(), Dx_Config::STRING_ITEMPATH_NORMAL_BG);
    UIBuild::AddButton(root.get());
    SceneObject* r = root.get();
    // The keyboard's and controller's choice: a gold frame round the card.
    UIBuild::AddImage(UIBuild::Stretch(r, "focus"), "ui/choose")->raycastTarget = false;
    // The art's icon well sits at (80, 76) of 480 x 160; the card draws it 1.9 times larger.
    Decor(r, "icon", "", {0, 0}, {155, 143}, {184, 184});
    Label* name = Caption(r, "name", "", {0, 0}, {600, 62}, {560, 80}, 56);
    name->halign = HAlign::Left;
    Label* lv = Caption(r, "levelDesc", "", {1, 0}, {-120, 62}, {200, 72}, 46, ScreenKit::kGold);
    lv->halign = HAlign::Right;
    // Below the card art's rule: what the pick changes, then what it is.
    Label* change = Caption(r, "change", "", {0, 0}, {620, 160}, {600, 50}, 38, Color::Hex(0x2f8a2a));
    change->outlineWidth = 0;
    change->halign = HAlign::Left;
    Label* desc = Caption(r, "desc", "", {0, 0}, {590, 236}, {500, 96}, 34, ScreenKit::kBrown);
    desc->outlineWidth = 0;
    desc->halign = HAlign::Left;
    desc->valign = VAlign::Top;
    desc->wrap = true;
    // Takes what the card offers out of the run; the screen shows it only while banishes are left.
    IconButton(r, "banishBtn", "ui/btn_round", "ui/icon_banish", {1, 1}, {-80, -80}, 110);
    SceneObject* title = UIBuild::Node(r, "title", {0, 0}, {86, 48}, {150, 75});
    UIBuild::AddImage(title, "ui/badge_new")->raycastTarget = false;
    Caption(title, "word", "新", {0.5f, 0.5f}, {4, -2}, {140, 70}, 42);
    SceneObject* rec = UIBuild::Node(r, "recommend", {1, 0}, {-96, 6}, {176, 88});
    UIBuild::AddImage(rec, "ui/badge_recommend")->raycastTarget = false;
    Caption(rec, "word", "推荐", {0.5f, 0.5f}, {12, -2}, {150, 80}, 40, ScreenKit::kBrown)->outlineWidth = 0;
    // Over the icon's lower corner, clear of the text.
    Decor(r, "guide", "ui/hand", {0, 0}, {240, 220}, {130, 130});
    return root;
}

void EvolveBanner(SceneObject* act) {
    SceneObject* t = UIBuild::Stretch(act, "titleUI");
    Dim(t, 0.8f);
    SceneObject* banner = UIBuild::Node(t, "banner", {0.5f, 0.5f}, {0, -80}, {1000, 900});
    Decor(banner, "rays", "ui/light_rays", {0.5f, 0.5f}, {0, -60}, {900, 900})->color = Color{255, 255, 255, 120};
    Decor(banner, "glow", "ui/glow", {0.5f, 0.5f}, {0, -60}, {520, 520});
    // A faint, larger copy of the evolved weapon behind it, as if it were still growing.
    Decor(banner, "icon_di", "", {0.5f, 0.5f}, {0, -60}, {440, 440})->color = Color{255, 255, 255, 70};
    Decor(banner, "icon", "", {0.5f, 0.5f}, {0, -60}, {320, 320});
    Ribbon(banner, "ribbon", "进化成功！", {0.5f, 1}, {0, -110}, {760, 228}, 72);
    Caption(banner, "evolvedName", "", {0.5f, 0}, {0, 60}, {900, 110}, 80, ScreenKit::kGold);
}

void RecipeList(SceneObject* act) {
    SceneObject* e = UIBuild::Stretch(act, "evolveUI");
    Dim(e, 0.75f);
    SceneObject* p = Panel(e, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1500});
    Ribbon(p, "header", "进化配方", {0.5f, 0}, {0, 0}, {620, 200}, 68);
    Label* hint = Caption(p, "hint", "武器满级并持有对应道具即可进化", {0.5f, 0}, {0, 170}, {900, 60}, 38, ScreenKit::kBrown);
    hint->outlineWidth = 0;
    UIBuild::Node(p, "itemParent", {0.5f, 0}, {0, 830}, {920, 1200});
    IconButton(p, "evolveCloseBtn", "ui/btn_close", "", {1, 0}, {-40, 40}, 140);
    e->AddComponent<LevelUpUI_Evoive>();
}
}  // namespace

void LevelUpUI::RegisterTemplate() {
    Templates::Register("LevelUpUI_Option", OptionCard);
    LevelUpUI_Evoive::RegisterTemplate();
    Templates::Register("LevelUpUI", [] {
        auto root = ScreenKit::NewScreen("LevelUpUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.65f);
        Decor(act, "ligth", "ui/light_rays", {0.5f, 0}, {0, 260}, {1000, 1000})->color = Color{255, 255, 255, 150};
        Ribbon(act, "header", "升级！", {0.5f, 0}, {0, 160}, {700, 200}, 84);
        Caption(act, "subtitle", "选择一项强化", {0.5f, 0}, {0, 292}, {800, 64}, 46);
        UIBuild::Node(act, "optionsParent", {0.5f, 0}, {0, 1000}, {kCardW, 1290});
        // The first level-up of a first run says what the cards are for, in the actions' row.
        Caption(act, "guideHint", "武器会自动攻击，选一项来变强", {0.5f, 1}, {0, -250}, {1020, 70}, 46, ScreenKit::kGold)
            ->gameObject()
            ->SetActive(false);

        // The run's actions, each with its uses left in a badge.
        struct Action {
            const char* name;
            const char* icon;
            const char* label;
            float x;
        };
        const Action actions[] = {{"rerollBtn", "ui/icon_reroll", "重抽", -330},
                                  {"skipBtn", "ui/icon_skip", "跳过", 0},
                                  {"lockBtn", "ui/icon_lock", "锁定", 330}};
        for (const Action& a : actions) {
            SceneObject* b = ScreenKit::LabeledButton(act, a.name, "ui/btn_blue", "", {0.5f, 1}, {a.x, -250}, {310, 124})
                                 ->gameObject();
            Decor(b, "icon", a.icon, {0, 0.5f}, {58, 0}, {76, 76});
            Caption(b, "label", a.label, {0.5f, 0.5f}, {30, 0}, {190, 90}, 48);
            SceneObject* badge = Decor(b, "badge", "ui/badge_level", {1, 0}, {-10, 8}, {64, 64})->gameObject();
            Caption(badge, "count", "0", {0.5f, 0.5f}, {0, 0}, {60, 50}, 36);
        }

        SceneObject* ex = ScreenKit::LabeledButton(act, "exchangeBtn", "ui/btn_blue", "", {0.5f, 1}, {-250, -95}, {440, 130})
                              ->gameObject();
        Decor(ex, "video", "ui/icon_video", {0, 0.5f}, {70, 0}, {84, 84});
        Caption(ex, "label", "换一批", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        SceneObject* ev = ScreenKit::LabeledButton(act, "evolveBtn", "ui/btn_yellow", "", {0.5f, 1}, {250, -95}, {440, 130})
                              ->gameObject();
        Decor(ev, "evolveIcon", "ui/icon_evolve", {0, 0.5f}, {70, 0}, {90, 90});
        Caption(ev, "label", "进化表", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        ScreenKit::LabeledButton(act, "allBtn", "ui/btn_green", "全部", {0.5f, 1}, {0, -300}, {300, 140})
            ->gameObject()
            ->SetActive(false);

        RecipeList(act);
        EvolveBanner(act);
        root->AddComponent<LevelUpUI>();
        return root;
    });
}
