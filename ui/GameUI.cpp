#include "ui/GameUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/MoveController.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "enemies/BaseEnemy.h"
#include "enemies/BossHud.h"
#include "enemies/EnemiesController.h"
#include "host/AAAUMengEvent.h"
#include "host/ADGGType.h"
#include "host/ADManager.h"
#include "platform/GameInput.h"
#include "platform/Log.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/WorldRender.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kSlotSize = 108;
constexpr float kSlotStep = 122;
/// The panel behind the weapon and item rows, in design px from the top left.
constexpr float kPanelLeft = 24, kPanelTop = 232, kPanelRight = 800, kPanelBottom = 540;
constexpr int kEdgeMarkers = 12;

void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

void Sound(const std::string& clip) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(clip, 1);
}

template <class T>
T* Get(SceneObject* root, const char* name) {
    SceneObject* n = root->FindDeep(name);
    if (!n) Log::Error(std::string("GameUI: no node ") + name);
    return n ? n->GetComponent<T>() : nullptr;
}

SceneObject* Node(SceneObject* root, const char* name) {
    SceneObject* n = root->FindDeep(name);
    if (!n) Log::Error(std::string("GameUI: no node ") + name);
    return n;
}
}  // namespace

void GameUI::Awake() {
    ins = this;
    SceneObject* root = gameObject();
    ExpBar = Get<Image>(root, "ExpBar");
    time_text = Get<Label>(root, "time_text");
    kill_text = Get<Label>(root, "kill_text");
    gold_text = Get<Label>(root, "gold_text");
    lv_text = Get<Label>(root, "lv_text");
    pauseBtn = Get<Button>(root, "pauseBtn");
    upBtn = Get<Button>(root, "upBtn");
    treatBtn = Get<Button>(root, "treatBtn");
    weaponparent = Node(root, "weaponparent");
    PassiveWeaponparent = Node(root, "PassiveWeaponparent");
    BossHP = Node(root, "BossHP");
    bossHpBar = Get<Image>(root, "bossHpBar");
    bossHpBar_white = Get<Image>(root, "bossHpBar_white");
    BossShow = Node(root, "BossShow");
    screenDamage = Node(root, "screenDamage");
    boxUI = Node(root, "boxUI");
    openBtn = Get<Button>(root, "openBtn");
    getUI = Node(root, "getUI");
    closeBtn = Get<Button>(root, "closeBtn");
    gameStartTitle = Node(root, "gameStartTitle");
    gamewinTitle = Node(root, "gamewinTitle");
    joystick_ = root->FindDeep("joystick");
    knob_ = joystick_ ? joystick_->FindDeep("knob") : nullptr;
    markers_ = root->FindDeep("edgeMarkers");

    DropsController::refreshExpBar = [] {
        if (GameUI::ins) GameUI::ins->RefreshExpBar();
    };
    Player::setScreenDamage = [](bool on) {
        if (GameUI::ins) GameUI::ins->SetScreenDamage(on);
    };
    BossHud::showBossHp = [](const std::string& name, int hp, int maxHp) {
        GameUI* ui = GameUI::ins;
        if (!ui || !ui->BossHP) return;
        ui->BossHP->SetActive(true);
        BattleKit::SetText(ui->BossHP, "name", name);
        ui->SetBossHp(float(hp), float(maxHp));
    };
    BossHud::initBossHpbar = [] {
        if (GameUI::ins) GameUI::ins->InitBossHpbar();
    };
    BossHud::showBanner = [](bool shown) {
        if (GameUI::ins && GameUI::ins->BossShow) GameUI::ins->BossShow->SetActive(shown);
    };
    BossHud::playVictory = [] {
        if (GameUI::ins) GameUI::ins->PlayAnimation("animation");
    };
}

void GameUI::Start() {
    Adaptive(gameObject());
    auto bind = [](Button* b, std::function<void()> fn) {
        if (b) b->AddListener(std::move(fn));
    };
    bind(pauseBtn, [this] {
        Click();
        PauseBtnOnClick();
    });
    bind(upBtn, [this] {
        Click();
        UpBtnOnClick();
    });
    bind(treatBtn, [this] {
        Click();
        TreatBtnOnClick();
    });
    bind(openBtn, [this] {
        Click();
        OpenBtnOnClick();
    });
    bind(closeBtn, [this] {
        Click();
        CloseBtnOnClick();
    });
}

void GameUI::OnDestroy() {
    if (ins != this) return;
    ins = nullptr;
    DropsController::refreshExpBar = nullptr;
    Player::setScreenDamage = nullptr;
    BossHud::Clear();
}

void GameUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    if (lv_text) lv_text->text = "1";
    RefreshExpBar();
    if (Player::ins) Player::ins->playerInfo.gold = 0;
    for (SceneObject* n : {BossHP, BossShow, gamewinTitle, boxUI, getUI, gameStartTitle})
        if (n) n->SetActive(false);
    moveController = GamePanel::ins ? GamePanel::ins->moveController : nullptr;
    StartRoutine(StartTitle());

    for (SceneObject* row : {weaponparent, PassiveWeaponparent}) {
        if (!row) continue;
        for (auto& slot : row->children()) {
            BattleKit::SetShown(slot.get(), "icon", false);
            BattleKit::SetShown(slot.get(), "name", false);
            BattleKit::SetShown(slot.get(), "levelup", false);
        }
    }
    if (weaponparent && weaponparent->childCount() == 0) CreatGrid();
    const PlayerInfo& t = Player::Template();
    const auto& held = *t.EnabledInitiativeWeaponList;
    for (size_t i = 0; i < held.size() && weaponparent && i < weaponparent->childCount(); ++i) {
        SceneObject* slot = weaponparent->GetChild(i);
        BattleKit::SetShown(slot, "name", false);
        BattleKit::SetShown(slot, "icon", true);
        BattleKit::SetText(slot, "name", held[i]->weaponInfo.WeaponName);
        BattleKit::SetSprite(slot, "icon", ResourceUtils::GetSprite_Weapon(held[i]->m_config.m_id));
    }
    RefreshVideoButtons();
    AAAUMengEvent::OnGameUIShown();
    RefreshCounters();
    if (time_text) time_text->text = FormatRunTime(GamePanel::ins ? GamePanel::ins->gameInfo.Gametime : 0);
}

Routine GameUI::StartTitle() {
    co_await WaitSeconds(0.1f);
    GameConfig::IsPause = true;
    co_await WaitSeconds(0.4f);
    if (gameStartTitle) {
        gameStartTitle->SetActive(true);
        gameStartTitle->localScale = {0.6f, 0.6f, 1};
        Tween::Scale(gameStartTitle, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
    }
    Sound(AudioManager::gamestart);
    co_await WaitSeconds(1.5f);
    GameConfig::IsPause = false;
    if (gameStartTitle) gameStartTitle->SetActive(false);
}

void GameUI::Update() {
    RefreshCounters();
    if (bossHpBar && bossHpBar_white && bossHpBar->fillAmount < bossHpBar_white->fillAmount)
        bossHpBar_white->fillAmount =
            std::max(bossHpBar->fillAmount, bossHpBar_white->fillAmount - 0.18f * Time::deltaTime);
    // Development shortcut: a level-up at once.
    if (GameInput::GetKeyDown(Key::U)) {
        PlayerInfo& t = Player::Template();
        t.Exp = t.MaxExp;
        RefreshExpBar();
    }
    if (GameInput::GetKeyDown(Key::Escape) || GameInput::GetKeyDown(Key::P)) OnPauseKey();
    UpdateJoystick();
    UpdateEdgeMarkers();
}

void GameUI::UpdateEdgeMarkers() {
    if (Time::fastForward) return;
    if (!markers_ || GameConfig::IsPause) return;
    const Camera* cam = Camera::main();
    const auto* enemies = EnemiesController::ins ? &EnemiesController::ins->sortEnemyList : nullptr;
    size_t used = 0;
    std::vector<float> xs;
    if (cam && enemies) {
        for (const BaseEnemy* e : *enemies) {
            if (used >= markers_->childCount()) break;
            const Vec2 p = cam->WorldToScreen(e->Position2());
            if (p.x < kPanelLeft || p.x > kPanelRight || p.y < kPanelTop || p.y > kPanelBottom) continue;
            // Neighbours share one marker so a crowd reads as one threat, not a comb.
            if (std::any_of(xs.begin(), xs.end(), [&](float x) { return std::abs(x - p.x) < 44; })) continue;
            xs.push_back(p.x);
            SceneObject* m = markers_->GetChild(used++);
            m->EnsureRect().anchoredPosition = {p.x, kPanelBottom + 24};
            m->SetActive(true);
        }
    }
    for (size_t i = used; i < markers_->childCount(); ++i)
        if (markers_->GetChild(i)->activeSelf()) markers_->GetChild(i)->SetActive(false);
}

void GameUI::OnPauseKey() {
    // The pause screen's own button resumes, so a key follows the same rules as a tap.
    auto it = UIManager::panelList.find(UIManager::PauseUI);
    SceneObject* pause = it != UIManager::panelList.end() ? it->second.get() : nullptr;
    if (pause && pause->activeInHierarchy()) {
        if (!GameConfig::Controllable) return;
        if (Button* b = BattleKit::ButtonAt(pause, "continueBtn")) b->Click();
        return;
    }
    if (GameConfig::IsPause) return;
    Click();
    PauseBtnOnClick();
}

void GameUI::RefreshCounters() {
    if (gold_text) gold_text->text = std::to_string(Player::ins ? Player::ins->playerInfo.gold : 0);
    const GameInfo* info = GamePanel::ins ? &GamePanel::ins->gameInfo : nullptr;
    if (kill_text) kill_text->text = std::to_string(info ? info->KilledNum : 0);
    if (!GameConfig::IsPause && info) {
        const int whole = int(info->Gametime);
        minute = whole / 60;
        second = whole - 60 * minute;
        if (time_text) time_text->text = FormatRunTime(info->Gametime);
    }
}

std::string GameUI::FormatRunTime(float seconds) {
    const int whole = int(seconds);
    const int m = whole / 60;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, whole - 60 * m);
    return buf;
}

void GameUI::UpdateJoystick() {
    if (!joystick_) return;
    const bool on = moveController && moveController->isDown && GameInput::pointerHeld && !GameConfig::IsPause;
    if (joystick_->activeSelf() != on) joystick_->SetActive(on);
    if (!on) return;
    joystick_->EnsureRect().anchoredPosition = moveController->touchStartPos;
    if (knob_) {
        Vec2 d = GameInput::pointerPosition - moveController->touchStartPos;
        const float len = d.Length();
        if (len > 110) d = d * (110 / len);
        knob_->EnsureRect().anchoredPosition = d;
    }
}

// ------------------------------------------------------------------ experience and levels

void GameUI::RefreshExpBar() {
    PlayerInfo& t = Player::Template();
    if (t.MaxExp <= t.Exp) ShowLevelUpUI();
    if (ExpBar) ExpBar->fillAmount = t.NeedExp > 0 ? Clamp01((t.Exp - t.LastExp) / t.NeedExp) : 0;
}

void GameUI::AdvanceLevel(PlayerInfo& t, GameInfo* info) {
    t.Level += 1;
    if (info) info->Gamelv += 1;
    t.LastExp = t.MaxExp;
    const auto& curve = GameConfig::ExpConfig;
    if (t.Level < 119 && size_t(t.Level) < curve.size()) {
        t.MaxExp = float(curve[size_t(t.Level)].m_exp);
    } else {
        if (t.Level < 119) Log::Error("experience table has no entry " + std::to_string(t.Level));
        t.MaxExp = t.MaxExp + 562;
    }
    t.NeedExp = t.MaxExp - t.LastExp;
}

void GameUI::ShowLevelUpUI() {
    if (Player::ins) Player::ins->PlayLevelUpEffect();
    AdvanceLevel(Player::Template(), GamePanel::ins ? &GamePanel::ins->gameInfo : nullptr);
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::LevelUpUI, UIManager::UI, {});
    if (lv_text && GamePanel::ins) lv_text->text = std::to_string(GamePanel::ins->gameInfo.Gamelv);
}

// ------------------------------------------------------------------ buttons

void GameUI::PauseBtnOnClick() {
    if (GameConfig::IsPause) return;
    UIManager::ShowUI(UIManager::PauseUI, UIManager::UI, {});
    GameConfig::IsPause = true;
}

void GameUI::UpBtnOnClick() {
    GameMain::ShowVideo([] {
        GameUI* self = GameUI::ins;
        if (!self) return;
        PlayerInfo& t = Player::Template();
        t.Exp = t.MaxExp;
        self->RefreshExpBar();
        t.videoUpTime += 1;
        self->RefreshVideoButtons();
    });
}

void GameUI::TreatBtnOnClick() {
    GameMain::ShowVideo([] {
        GameUI* self = GameUI::ins;
        if (!self) return;
        if (Player::ins) Player::ins->TreatPlayer(Player::ins->playerInfo.MaxHP, 0.2f);
        Player::Template().videoTreatTime += 1;
        self->RefreshVideoButtons();
    });
}

void GameUI::RefreshVideoButtons() {
    const PlayerInfo& t = Player::Template();
    // With ads off a video is free: a level or a full heal for nothing is no choice at all.
    const bool ads = ADManager::instance && ADManager::instance->ggtype != 0;
    if (upBtn) {
        upBtn->gameObject()->SetActive(ads && t.videoUpTime < Dx_Config::VIDEO_UP_TIME);
        BattleKit::SetText(upBtn->gameObject(), "count", std::to_string(Dx_Config::VIDEO_UP_TIME - t.videoUpTime));
    }
    if (treatBtn) {
        treatBtn->gameObject()->SetActive(ads && t.videoTreatTime < Dx_Config::VIDEO_TREAT_TIME);
        BattleKit::SetText(treatBtn->gameObject(), "count",
                           std::to_string(Dx_Config::VIDEO_TREAT_TIME - t.videoTreatTime));
    }
}

void GameUI::OpenBtnOnClick() {
    Sound(AudioManager::openbox);
    if (boxUI) boxUI->SetActive(false);
    if (getUI) getUI->SetActive(true);
}

void GameUI::CloseBtnOnClick() {
    if (getUI) getUI->SetActive(false);
    GameConfig::IsPause = false;
}

// ------------------------------------------------------------------ chest panels

void GameUI::showGetBox(const std::string& sp, const std::string& name, const std::string& desc, int grade) {
    if (boxUI) boxUI->SetActive(true);
    Sound(AudioManager::showboxui);
    ShowGetUI(sp, name, desc, grade);
    GameConfig::IsPause = true;
}

void GameUI::ShowGetUI(const std::string& sp, const std::string& name, const std::string& desc, int grade) {
    SceneObject* di = getUI ? getUI->FindDeep("di") : nullptr;
    BattleKit::SetSprite(di, "icon", sp);
    BattleKit::SetText(di, "name", name);
    BattleKit::SetText(di, "desc", desc);
    BattleKit::SetText(di, "grade", "LV " + std::to_string(grade + 1));
}

void GameUI::showGetBox_gold(const std::string& sp, const std::string& name, const std::string& desc, int grade) {
    showGetBox(sp, name, desc, grade);
    BattleKit::SetText(getUI ? getUI->FindDeep("di") : nullptr, "grade", std::to_string(grade));
}

// ------------------------------------------------------------------ titles, boss bar, tint

void GameUI::PlayAnimation(const std::string&) {
    if (AudioManager::ins) AudioManager::ins->StopBGM();
    if (!gamewinTitle) return;
    gamewinTitle->SetActive(true);
    Sound(AudioManager::gamewin);
    gamewinTitle->localScale = {0.5f, 0.5f, 1};
    Tween::Scale(gamewinTitle, {1, 1, 1}, 0.4f).SetEase(Ease::OutBack);
    if (auto* sk = gamewinTitle->GetComponentInChildren<UISkeleton>(); sk && sk->skeleton())
        sk->SetAnimation(0, "animation", false);
}

void GameUI::InitBossHpbar() {
    if (bossHpBar) bossHpBar->fillAmount = 1;
    if (bossHpBar_white) bossHpBar_white->fillAmount = 1;
}

void GameUI::SetBossHp(float nowHp, float maxHp) {
    if (nowHp < 0) nowHp = 0;
    if (bossHpBar) bossHpBar->fillAmount = maxHp > 0 ? Clamp01(nowHp / maxHp) : 0;
    BattleKit::SetText(BossHP, "hp", BattleKit::Shortest(nowHp) + "/" + BattleKit::Shortest(maxHp));
}

void GameUI::SetScreenDamage(bool active) {
    if (screenDamage && screenDamage->activeSelf() != active) screenDamage->SetActive(active);
}

void GameUI::SetAniActive(SceneObject* obj) {
    if (!obj) return;
    ObjectHandle h(obj);
    Tween::Delay(gameObject(), 0.8f, [h] {
        if (SceneObject* o = h.get()) o->SetActive(false);
    });
}

void GameUI::DebugAddTime() {
    if (EnemiesController::ins) EnemiesController::ins->DebugAddTime();
}

void GameUI::DebugAddTime_30() {
    if (EnemiesController::ins) EnemiesController::ins->DebugAddTime_ToBoss();
}

// ------------------------------------------------------------------ slots

void GameUI::CreatGrid() {
    for (int i = 0; i < weaponLength; ++i) {
        for (auto [row, tpl] : {std::pair{weaponparent, weaponTemplate}, std::pair{PassiveWeaponparent, PassiveWeaponTemplate}}) {
            if (!row) continue;
            SceneObject* slot = Templates::Instantiate(tpl, row);
            if (!slot) continue;
            slot->name = "slot" + std::to_string(i);
            slot->localScale = {1, 1, 1};
            slot->EnsureRect().anchoredPosition = {kSlotSize / 2 + kSlotStep * float(i), 0};
            BattleKit::SetShown(slot, "icon", false);
            BattleKit::SetShown(slot, "name", false);
            BattleKit::SetShown(slot, "levelup", false);
        }
    }
}

void GameUI::FlashMarker(SceneObject* slot) {
    SceneObject* marker = slot->FindDeep("levelup");
    if (!marker) return;
    marker->SetActive(true);
    marker->localScale = {0.4f, 0.4f, 1};
    Tween::Scale(marker, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
    SetAniActive(marker);
}

void GameUI::RefreshWeaponSlots(std::optional<WeaponType> upgraded) {
    if (!weaponparent) return;
    const auto& held = *Player::Template().EnabledInitiativeWeaponList;
    for (size_t i = 0; i < held.size() && i < weaponparent->childCount(); ++i) {
        SceneObject* slot = weaponparent->GetChild(i);
        BattleKit::SetShown(slot, "icon", true);
        BattleKit::SetShown(slot, "name", true);
        BattleKit::SetSprite(slot, "icon", ResourceUtils::GetSprite_Weapon(held[i]->m_config.m_id));
        BattleKit::SetText(slot, "name", held[i]->weaponInfo.WeaponName);
        if (upgraded && held[i]->weaponInfo.WeaponType == *upgraded) FlashMarker(slot);
    }
}

void GameUI::RefreshPassiveSlots(std::optional<PassiveWeaponType> upgraded) {
    if (!PassiveWeaponparent) return;
    const auto& held = *Player::Template().EnabledPassiveWeaponList;
    for (size_t i = 0; i < held.size() && i < PassiveWeaponparent->childCount(); ++i) {
        SceneObject* slot = PassiveWeaponparent->GetChild(i);
        BattleKit::SetShown(slot, "icon", true);
        BattleKit::SetShown(slot, "name", true);
        BattleKit::SetSprite(slot, "icon", ResourceUtils::GetSprite_Passive(held[i]->m_config.m_id));
        BattleKit::SetText(slot, "name", held[i]->m_info.Name);
        if (upgraded && held[i]->m_info.Type == *upgraded) FlashMarker(slot);
    }
}

// ------------------------------------------------------------------ layout

namespace {
using namespace BattleKit;

SceneObject* VideoButton(SceneObject* act, const std::string& name, const std::string& bg, const std::string& icon,
                         Vec2 anchor, Vec2 pos, const std::string& caption) {
    Button* b = IconButton(act, name, bg, icon, anchor, pos, 150, caption);
    SceneObject* n = b->gameObject();
    n->AddComponent<ADGGType>();
    Decor(n, "video", "ui/icon_video", {1, 0}, {-12, 14}, {60, 60});
    SceneObject* badge = UIBuild::Node(n, "countBadge", {0, 0}, {16, 16}, {58, 58});
    UIBuild::AddImage(badge, "ui/badge_level")->raycastTarget = false;
    Caption(badge, "count", "99", {0.5f, 0.5f}, {0, 0}, {58, 58}, 28);
    return n;
}

void ChestPanels(SceneObject* act) {
    SceneObject* box = UIBuild::Stretch(act, "boxUI");
    Dim(box);
    SceneObject* p = Panel(box, "panel", {0.5f, 0.5f}, {0, 0}, {760, 820});
    Decor(p, "light", "ui/light_rays", {0.5f, 0.5f}, {0, -40}, {620, 620});
    Decor(p, "chest", "ui/chest", {0.5f, 0.5f}, {0, -40}, {360, 360});
    Caption(p, "title", "发现宝箱！", {0.5f, 0}, {0, 90}, {700, 100}, 72, ScreenKit::kGold);
    ScreenKit::LabeledButton(p, "openBtn", "ui/btn_green", "打开", {0.5f, 1}, {0, -120}, {440, 150}, 64);
    box->SetActive(false);

    SceneObject* get = UIBuild::Stretch(act, "getUI");
    Dim(get);
    SceneObject* gp = Panel(get, "panel", {0.5f, 0.5f}, {0, 0}, {860, 980});
    SceneObject* di = UIBuild::Node(gp, "di", {0.5f, 0}, {0, 490}, {820, 700});
    Decor(di, "glow", "ui/glow", {0.5f, 0}, {0, 140}, {330, 330});
    Decor(di, "icon", "", {0.5f, 0}, {0, 140}, {230, 230});
    Caption(di, "name", "", {0.5f, 0}, {0, 330}, {800, 90}, 64, ScreenKit::kGold);
    Caption(di, "grade", "", {0.5f, 0}, {0, 410}, {800, 70}, 48);
    Label* desc = Caption(di, "desc", "", {0.5f, 0}, {0, 540}, {740, 170}, 44, ScreenKit::kBrown);
    desc->wrap = true;
    desc->outlineWidth = 0;
    Caption(gp, "title", "获得奖励", {0.5f, 0}, {0, 80}, {700, 100}, 68, ScreenKit::kGold);
    ScreenKit::LabeledButton(gp, "closeBtn", "ui/btn_green", "收下", {0.5f, 1}, {0, -110}, {440, 150}, 64);
    get->SetActive(false);
}

SceneObject* TitleArt(SceneObject* act, const std::string& name, const std::string& art, const std::string& words,
                      float ribbonY) {
    SceneObject* t = UIBuild::Node(act, name, {0.5f, 0.5f}, {0, -260}, {900, 633});
    UIBuild::AddImage(t, art)->raycastTarget = false;
    Label* l = Caption(t, "words", words, {0.5f, 0}, {0, ribbonY * 633}, {620, 110}, 76);
    l->outlineWidth = 7;
    t->SetActive(false);
    return t;
}

std::unique_ptr<SceneObject> SlotTemplate(const std::string& name) {
    auto root = std::make_unique<SceneObject>(name);
    root->EnsureRect().Place({0, 0.5f}, {0, 0}, {kSlotSize, kSlotSize});
    SlotInto(root.get(), kSlotSize, true, true);
    return root;
}
}  // namespace

void GameUI::RegisterTemplate() {
    Templates::Register("GameUI_WeaponSlot", [] { return SlotTemplate("GameUI_WeaponSlot"); });
    Templates::Register("GameUI_PassiveSlot", [] { return SlotTemplate("GameUI_PassiveSlot"); });
    Templates::Register("GameUI", [] {
        auto root = ScreenKit::NewScreen("GameUI");
        SceneObject* act = root->Find("actNode");

        SceneObject* dmg = UIBuild::Stretch(act, "screenDamage");
        UIBuild::AddImage(dmg, "ui/screen_damage")->raycastTarget = false;
        dmg->SetActive(false);

        // Experience bar across the top, the level badge at its left end.
        SceneObject* track = UIBuild::Node(act, "ExpBarBg", {0, 0}, {590, 56}, {940, 48});
        UIBuild::AddImage(track, "ui/bar_bg_wide")->raycastTarget = false;
        Image* fill = UIBuild::AddImage(UIBuild::Node(track, "ExpBar", {0.5f, 0.5f}, {0, 0}, {926, 34}), "ui/bar_exp");
        fill->fill = FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        Decor(act, "lv_badge", "ui/badge_level", {0, 0}, {78, 58}, {120, 120});
        Caption(act, "lv_caption", "LV", {0, 0}, {78, 30}, {100, 36}, 28, ScreenKit::kGold);
        Caption(act, "lv_text", "1", {0, 0}, {78, 66}, {110, 60}, 50);

        // Kills, time, gold.
        Decor(act, "kill_icon", "ui/icon_kill", {0, 0}, {176, 168}, {64, 64});
        Label* kills = Caption(act, "kill_text", "0", {0, 0}, {330, 168}, {220, 80}, 54);
        kills->halign = HAlign::Left;
        Decor(act, "time_icon", "ui/icon_time", {0.5f, 0}, {-150, 168}, {64, 64});
        Caption(act, "time_text", "00:00", {0.5f, 0}, {20, 168}, {260, 90}, 76);
        Decor(act, "gold_icon", "ui/gold", {1, 0}, {-280, 168}, {64, 64});
        Label* gold = Caption(act, "gold_text", "0", {1, 0}, {-130, 168}, {220, 80}, 54);
        gold->halign = HAlign::Left;

        // Held weapons and items on a panel of their own, so the field never shows through them.
        SceneObject* backing = UIBuild::Node(act, "slotBacking", {0, 0},
                                             {(kPanelLeft + kPanelRight) / 2, (kPanelTop + kPanelBottom) / 2},
                                             {kPanelRight - kPanelLeft, kPanelBottom - kPanelTop});
        Image* panel = UIBuild::AddImage(backing, "ui/panel_dark");
        ScreenKit::Slice(panel, 32, 1);
        panel->raycastTarget = false;
        SceneObject* markers = UIBuild::Stretch(act, "edgeMarkers");
        for (int i = 0; i < kEdgeMarkers; ++i) {
            Image* m = Decor(markers, "marker" + std::to_string(i), "ui/enemy_marker", {0, 0}, {0, 0}, {48, 40});
            m->gameObject()->SetActive(false);
        }
        UIBuild::Node(act, "weaponparent", {0, 0}, {410, 300}, {740, kSlotSize});
        UIBuild::Node(act, "PassiveWeaponparent", {0, 0}, {410, 450}, {740, kSlotSize});
        IconButton(act, "pauseBtn", "ui/btn_pause", "", {1, 0}, {-100, 310}, 150);

        // Boss bar.
        SceneObject* boss = UIBuild::Node(act, "BossHP", {0.5f, 0}, {0, 590}, {960, 64});
        ScreenKit::Slice(UIBuild::AddImage(boss, "ui/bar_bg"), 20, 64.0f / 40.0f);
        for (auto [name, sprite] : {std::pair{"bossHpBar_white", "ui/bar_white"}, std::pair{"bossHpBar", "ui/bar_boss"}}) {
            Image* f = UIBuild::AddImage(UIBuild::Node(boss, name, {0.5f, 0.5f}, {0, 0}, {940, 44}), sprite);
            f->fill = FillMethod::Horizontal;
            f->raycastTarget = false;
        }
        boss->GetComponent<Image>()->raycastTarget = false;
        Caption(boss, "hp", "", {0.5f, 0.5f}, {0, 0}, {900, 56}, 38);
        Caption(boss, "name", "首领", {0, 0.5f}, {150, 0}, {250, 52}, 36, ScreenKit::kGold);
        boss->SetActive(false);
        Decor(act, "BossShow", "ui/boss_warning", {0.5f, 0.5f}, {0, -560}, {1080, 220})->gameObject()->SetActive(false);

        VideoButton(act, "upBtn", "ui/btn_round_green", "ui/icon_bolt", {0, 1}, {100, -560}, "升一级");
        VideoButton(act, "treatBtn", "ui/btn_round", "ui/icon_heal", {1, 1}, {-100, -560}, "回满血");

        TitleArt(act, "gameStartTitle", "title/start", "守护开始！", 590.0f / 720.0f);
        SceneObject* win = TitleArt(act, "gamewinTitle", "title/victory", "胜利！", 560.0f / 720.0f);
        UIBuild::Stretch(win, "anim")->AddComponent<UISkeleton>();

        SceneObject* stick = UIBuild::Node(act, "joystick", {0, 0}, {540, 1500}, {300, 300});
        UIBuild::AddImage(stick, "ui/joystick_base")->raycastTarget = false;
        Decor(stick, "knob", "ui/joystick_knob", {0.5f, 0.5f}, {0, 0}, {140, 140});
        stick->SetActive(false);

        ChestPanels(act);
        root->AddComponent<GameUI>();
        return root;
    });
}
