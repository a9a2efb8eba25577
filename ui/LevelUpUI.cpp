#include "ui/LevelUpUI.h"

#include <algorithm>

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
constexpr float kCardW = 990, kCardH = 330, kCardStep = 350;

void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

bool HoldsWeapon(const PlayerInfo& t, int id) {
    for (BaseWeapon* w : *t.EnabledInitiativeWeaponList)
        if (w->m_config.m_id == id) return true;
    return false;
}

std::string LevelText(int level) { return "LV." + std::to_string(level + 1); }
}  // namespace

void LevelUpUI::Awake() {
    ins = this;
    SceneObject* root = gameObject();
    optionsParent = root->FindDeep("optionsParent");
    exchangeBtn = BattleKit::ButtonAt(root, "exchangeBtn");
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
            if (choosing_) return;
            GameMain::ShowVideo([] {
                if (LevelUpUI::ins && !LevelUpUI::ins->choosing_) LevelUpUI::ins->InitUI();
            });
        });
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
    BaseUI::OnShow({});
    (void)args;
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::LevelUpUI, 1);
    InitUI();
    CheckUMengEvent();
}

bool LevelUpUI::IsOpen() const { return !closing_ && gameObject()->activeInHierarchy(); }

void LevelUpUI::HideUI(const UIArgs& args) {
    closing_ = true;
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
        if (add) pool.push_back({LevelUpOptionType::InitiativeWeapon, w, nullptr});
    }
    if (t.Level > 4) {
        const bool full = t.EnabledPassiveWeaponList->size() > 5;
        for (BasePassiveWeapon* p : *t.PassiveWeaponList) {
            const int level = p->m_info.Level, max = p->m_config.m_maxLevel;
            if (full ? (level > 0 && level < max) : level < max)
                pool.push_back({LevelUpOptionType::PassiveWeapon, nullptr, p});
        }
    }
    return pool;
}

int LevelUpUI::DrawCount(const PlayerInfo& t, std::vector<LevelUpOptionStruct>& pool) {
    int n = int(pool.size());
    if (n >= 3) return 3;
    if (t.Level <= 4 && !t.EnabledInitiativeWeaponList->empty()) {
        pool.push_back({LevelUpOptionType::InitiativeWeapon, t.EnabledInitiativeWeaponList->front(), nullptr});
        n += 1;
    }
    return n;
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
    if (exchangeBtn) exchangeBtn->gameObject()->SetActive(!DataManager::localData.isguide);
    DestroyOptionBtns();
    shown.clear();

    const PlayerInfo& t = Player::Template();
    std::vector<LevelUpOptionStruct> pool = BuildPool(t);
    const int n = DrawCount(t, pool);
    if (n == 0) {
        AddFallbackOptions();
    } else {
        for (int i = 0; i < n && !pool.empty(); ++i) {
            const int k = Rng::Global().Range(0, int(pool.size()));
            LevelUpOptionStruct o = pool[size_t(k)];
            pool.erase(pool.begin() + k);
            if (o.type == LevelUpOptionType::InitiativeWeapon) AddWeaponOption(o.weapon);
            else AddPassiveOption(o.passive);
        }
    }
    if (BaseWeapon* w = FindEvolvable(t)) AddEvolutionOption(w);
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
    for (const char* c : {"guide", "title", "recommend"}) BattleKit::SetShown(o, c, false);
    return o;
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
    shown.push_back({"weapon", EnumName(info.WeaponType), info.WeaponName, LevelText(info.Level)});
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
    shown.push_back({"passive", EnumName(info.Type), info.Name, LevelText(info.Level)});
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
        shown.push_back({f.kind, "", f.name, ""});
        o->GetComponent<Button>()->AddListener([this, medkit] {
            Click();
            if (choosing_) return;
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
    shown.push_back({"evolution", EnumName(w->weaponInfo.WeaponType), f.m_name, kUpgrade});
    o->GetComponent<Button>()->AddListener([this, w] { OnEvolve(w); });
}

// ------------------------------------------------------------------ presses

void LevelUpUI::OnChoose(const LevelUpOptionStruct& o) {
    Click();
    if (choosing_) return;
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
    if (choosing_) return;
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
    // The art's icon well sits at (80, 76) of 480 x 160; the card draws it 2.06 times larger.
    Decor(r, "icon", "", {0, 0}, {165, 157}, {200, 200});
    Label* name = Caption(r, "name", "", {0, 0}, {620, 82}, {560, 96}, 62);
    name->halign = HAlign::Left;
    Label* lv = Caption(r, "levelDesc", "", {1, 0}, {-120, 82}, {200, 80}, 48, ScreenKit::kGold);
    lv->halign = HAlign::Right;
    Label* desc = Caption(r, "desc", "", {0, 0}, {640, 228}, {620, 150}, 42, ScreenKit::kBrown);
    desc->outlineWidth = 0;
    desc->halign = HAlign::Left;
    desc->valign = VAlign::Top;
    desc->wrap = true;
    SceneObject* title = UIBuild::Node(r, "title", {0, 0}, {86, 48}, {150, 75});
    UIBuild::AddImage(title, "ui/badge_new")->raycastTarget = false;
    Caption(title, "word", "新", {0.5f, 0.5f}, {4, -2}, {140, 70}, 42);
    SceneObject* rec = UIBuild::Node(r, "recommend", {1, 0}, {-96, 6}, {176, 88});
    UIBuild::AddImage(rec, "ui/badge_recommend")->raycastTarget = false;
    Caption(rec, "word", "推荐", {0.5f, 0.5f}, {12, -2}, {150, 80}, 40, ScreenKit::kBrown)->outlineWidth = 0;
    // Over the icon's lower corner, clear of the text.
    Decor(r, "guide", "ui/hand", {0, 0}, {250, 240}, {140, 140});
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
        Ribbon(act, "header", "升级！", {0.5f, 0}, {0, 170}, {700, 210}, 84);
        Caption(act, "subtitle", "选择一项强化", {0.5f, 0}, {0, 310}, {800, 70}, 48);
        UIBuild::Node(act, "optionsParent", {0.5f, 0}, {0, 1045}, {kCardW, 1390});

        SceneObject* ex = ScreenKit::LabeledButton(act, "exchangeBtn", "ui/btn_blue", "", {0.5f, 1}, {-250, -110}, {440, 150})
                              ->gameObject();
        Decor(ex, "video", "ui/icon_video", {0, 0.5f}, {70, 0}, {84, 84});
        Caption(ex, "label", "换一批", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        SceneObject* ev = ScreenKit::LabeledButton(act, "evolveBtn", "ui/btn_yellow", "", {0.5f, 1}, {250, -110}, {440, 150})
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
