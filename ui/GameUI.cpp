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
#include "services/Comfort.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/MoveHintUI.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kSlotSize = 72;
constexpr float kSlotStep = 73;
/// The slim row of held weapons and items, in design px from the top left.
constexpr float kRowLeft = 12, kRowTop = 134, kRowRight = 888, kRowBottom = 218;
/// Lower edge of the counters' backing: what still covers the field with the row folded away.
constexpr float kCountersBottom = 126;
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
    slotRow_ = root->FindDeep("slotRow");
    slotTab_ = root->FindDeep("slotTab");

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
        if (!GameUI::ins || !GameUI::ins->BossShow) return;
        BattleKit::SetShown(GameUI::ins->BossShow, "aidSigns", Comfort::ColourAid());
        GameUI::ins->BossShow->SetActive(shown);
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
    bind(BattleKit::ButtonAt(gameObject(), "slotToggleBtn"), [this] {
        Click();
        SetSlotsCollapsed(!slotsCollapsed);
    });
}

void GameUI::SetSlotsCollapsed(bool collapsed) {
    slotsCollapsed = collapsed;
    if (slotRow_) slotRow_->SetActive(!collapsed);
    if (slotTab_) slotTab_->SetActive(collapsed);
}

float GameUI::CoveredBottom() const { return slotsCollapsed ? kCountersBottom : kRowBottom; }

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
    MoveHintUI::ShowIfNeeded();

    for (SceneObject* row : {weaponparent, PassiveWeaponparent}) {
        if (!row) continue;
        for (auto& slot : row->children()) {
            BattleKit::SetShown(slot.get(), "icon", false);
            BattleKit::SetShown(slot.get(), "name", false);
            BattleKit::SetShown(slot.get(), "levelup", false);
            BattleKit::SetShown(slot.get(), "grade", false);
        }
    }
    SetSlotsCollapsed(false);
    if (weaponparent && weaponparent->childCount() == 0) CreatGrid();
    const PlayerInfo& t = Player::Template();
    const auto& held = *t.EnabledInitiativeWeaponList;
    for (size_t i = 0; i < held.size() && weaponparent && i < weaponparent->childCount(); ++i) {
        SceneObject* slot = weaponparent->GetChild(i);
        BattleKit::SetShown(slot, "name", false);
        BattleKit::SetShown(slot, "icon", true);
        BattleKit::SetText(slot, "name", held[i]->weaponInfo.WeaponName);
        BattleKit::SetSprite(slot, "icon", ResourceUtils::GetSprite_Weapon(held[i]->m_config.m_id));
        ShowLevel(slot, held[i]->weaponInfo.Level);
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
    // A role that comes empty-handed picks its first weapon as the run begins, not never.
    if (Player::Template().EnabledInitiativeWeaponList->empty()) {
        GameConfig::IsPause = true;
        UIManager::ShowUI(UIManager::LevelUpUI, UIManager::UI, {});
    }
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
    if (GameInput::GetKeyDown(Key::Background)) OnBackground();
    UpdateJoystick();
    UpdateEdgeMarkers();
}

void GameUI::UpdateEdgeMarkers() {
    if (Time::fastForward) return;
    if (!markers_ || GameConfig::IsPause) return;
    const Camera* cam = Camera::main();
    const auto* enemies = EnemiesController::ins ? &EnemiesController::ins->sortEnemyList : nullptr;
    const float bottom = CoveredBottom();
    size_t used = 0;
    std::vector<float> xs;
    if (cam && enemies) {
        for (const BaseEnemy* e : *enemies) {
            if (used >= markers_->childCount()) break;
            const Vec2 p = cam->WorldToScreen(e->Position2());
            // Feet a little below the band still leave the body behind it.
            if (p.x < 0 || p.x > kDesignWidth || p.y < 0 || p.y > bottom + 40) continue;
            // Neighbours share one marker so a crowd reads as one threat, not a comb.
            if (std::any_of(xs.begin(), xs.end(), [&](float x) { return std::abs(x - p.x) < 44; })) continue;
            xs.push_back(p.x);
            SceneObject* m = markers_->GetChild(used++);
            m->EnsureRect().anchoredPosition = {p.x, bottom + 26};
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

void GameUI::OnBackground() {
    // A call or a notification must not cost the run: the pause button's own press, so the
    // screen opens as a tap would open it. A battle already stopped stays as it is.
    if (GameConfig::IsPause || !pauseBtn || !pauseBtn->gameObject()->activeInHierarchy()) return;
    Log::Info("paused: the game lost the window");
    pauseBtn->Click();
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
    if (!screenDamage) return;
    // The tint covers the whole screen: none with flashing reduced or effects off, and health
    // hovering at the threshold may not make it blink more than three times a second.
    if (active && (Comfort::ReduceFlashing() || Comfort::Effects() <= 0)) active = false;
    if (screenDamage->activeSelf() == active) return;
    if (active && !Comfort::MayFlash(tintStart_)) return;
    if (Image* img = screenDamage->GetComponent<Image>()) img->color = Color::White().WithAlpha(uint8_t(255 * Comfort::Effects()));
    screenDamage->SetActive(active);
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

void GameUI::ShowLevel(SceneObject* slot, int level) {
    BattleKit::SetShown(slot, "grade", level > 0);
    BattleKit::SetText(slot, "grade", std::to_string(level));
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
        BattleKit::SetSprite(slot, "icon", ResourceUtils::GetSprite_Weapon(held[i]->m_config.m_id));
        BattleKit::SetText(slot, "name", held[i]->weaponInfo.WeaponName);
        ShowLevel(slot, held[i]->weaponInfo.Level);
        if (upgraded && held[i]->weaponInfo.WeaponType == *upgraded) FlashMarker(slot);
    }
}

void GameUI::RefreshPassiveSlots(std::optional<PassiveWeaponType> upgraded) {
    if (!PassiveWeaponparent) return;
    const auto& held = *Player::Template().EnabledPassiveWeaponList;
    for (size_t i = 0; i < held.size() && i < PassiveWeaponparent->childCount(); ++i) {
        SceneObject* slot = PassiveWeaponparent->GetChild(i);
        BattleKit::SetShown(slot, "icon", true);
        BattleKit::SetSprite(slot, "icon", ResourceUtils::GetSprite_Passive(held[i]->m_config.m_id));
        BattleKit::SetText(slot, "name", held[i]->m_info.Name);
        ShowLevel(slot, held[i]->m_info.Level);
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
    Decor(root.get(), "icon", "", {0.5f, 0.5f}, {-4, -2}, {62, 62})->gameObject()->SetActive(false);
    // Kept for the slot's contract, never shown: the row has no captions.
    Caption(root.get(), "name", "", {0.5f, 1}, {0, 14}, {80, 20}, 16)->gameObject()->SetActive(false);
    Label* level = Caption(root.get(), "grade", "", {1, 1}, {-12, -12}, {34, 30}, 28, ScreenKit::kGold);
    level->outlineWidth = 4;
    level->gameObject()->SetActive(false);
    Decor(root.get(), "levelup", "ui/levelup_arrow", {1, 0}, {-10, 10}, {32, 32})->gameObject()->SetActive(false);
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
        SceneObject* track = UIBuild::Node(act, "ExpBarBg", {0, 0}, {604, 30}, {920, 36});
        UIBuild::AddImage(track, "ui/bar_bg_wide")->raycastTarget = false;
        Image* fill = UIBuild::AddImage(UIBuild::Node(track, "ExpBar", {0.5f, 0.5f}, {0, 0}, {906, 24}), "ui/bar_exp");
        fill->fill = FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        Decor(act, "lv_badge", "ui/badge_level", {0, 0}, {72, 62}, {108, 108});
        Caption(act, "lv_caption", "LV", {0, 0}, {72, 36}, {90, 30}, 24, ScreenKit::kGold);
        Caption(act, "lv_text", "1", {0, 0}, {72, 70}, {96, 50}, 44);

        // Kills, time, gold on a soft backing, so a monster behind "11:36" never hides it.
        Image* soft = UIBuild::AddImage(UIBuild::Node(act, "counterBacking", {0, 0}, {520, 92}, {720, 68}), "ui/panel_dark",
                                        Color{255, 255, 255, 150});
        ScreenKit::Slice(soft, 32, 0.9f);
        soft->raycastTarget = false;
        Decor(act, "kill_icon", "ui/icon_kill", {0, 0}, {196, 92}, {48, 48});
        Label* kills = Caption(act, "kill_text", "0", {0, 0}, {312, 92}, {170, 60}, 42);
        kills->halign = HAlign::Left;
        Decor(act, "time_icon", "ui/icon_time", {0, 0}, {430, 92}, {48, 48});
        Caption(act, "time_text", "00:00", {0, 0}, {548, 92}, {180, 66}, 54);
        Decor(act, "gold_icon", "ui/gold", {0, 0}, {682, 92}, {48, 48});
        Label* gold = Caption(act, "gold_text", "0", {0, 0}, {792, 92}, {160, 60}, 42);
        gold->halign = HAlign::Left;

        // Held weapons and items: one slim translucent row of icons with their levels; a tap
        // folds it away (a tab stays) and another brings it back.
        SceneObject* row = UIBuild::Node(act, "slotRow", {0, 0}, {(kRowLeft + kRowRight) / 2, (kRowTop + kRowBottom) / 2},
                                         {kRowRight - kRowLeft, kRowBottom - kRowTop});
        Image* panel = UIBuild::AddImage(row, "ui/panel_dark", Color{255, 255, 255, 110});
        ScreenKit::Slice(panel, 32, 0.8f);
        panel->raycastTarget = false;
        UIBuild::Node(row, "weaponparent", {0, 0.5f}, {12 + 3 * kSlotStep, 0}, {6 * kSlotStep, kSlotSize});
        UIBuild::Node(row, "PassiveWeaponparent", {0, 0.5f}, {24 + 9 * kSlotStep, 0}, {6 * kSlotStep, kSlotSize});
        SceneObject* tab = UIBuild::Node(act, "slotTab", {0, 0}, {80, kCountersBottom + 26}, {120, 40});
        Image* tabBg = UIBuild::AddImage(tab, "ui/panel_dark", Color{255, 255, 255, 150});
        ScreenKit::Slice(tabBg, 32, 0.5f);
        tabBg->raycastTarget = false;
        Decor(tab, "arrow", "ui/icon_arrow", {0.5f, 0.5f}, {0, 0}, {34, 34})->gameObject()->localRotation = -90;
        tab->SetActive(false);
        // A finger-sized press area over the row: taller than the row it folds.
        SceneObject* fold = UIBuild::Node(act, "slotToggleBtn", {0, 0}, {(kRowLeft + kRowRight) / 2, kRowBottom - 63},
                                          {kRowRight - kRowLeft, 126});
        UIBuild::AddImage(fold, "", Color::Clear());
        UIBuild::AddButton(fold);
        SceneObject* markers = UIBuild::Stretch(act, "edgeMarkers");
        for (int i = 0; i < kEdgeMarkers; ++i) {
            Image* m = Decor(markers, "marker" + std::to_string(i), "ui/enemy_marker", {0, 0}, {0, 0}, {48, 40});
            m->gameObject()->SetActive(false);
        }
        IconButton(act, "pauseBtn", "ui/btn_pause", "", {1, 0}, {-84, 124}, 132);

        // Boss bar along the bottom: the boss comes from above, and the field's top stays clear.
        SceneObject* boss = UIBuild::Node(act, "BossHP", {0.5f, 1}, {0, -70}, {960, 64});
        ScreenKit::Slice(UIBuild::AddImage(boss, "ui/bar_bg", Color{255, 255, 255, 220}), 20, 64.0f / 40.0f);
        for (auto [name, sprite] : {std::pair{"bossHpBar_white", "ui/bar_white"}, std::pair{"bossHpBar", "ui/bar_boss"}}) {
            Image* f = UIBuild::AddImage(UIBuild::Node(boss, name, {0.5f, 0.5f}, {0, 0}, {940, 44}), sprite);
            f->fill = FillMethod::Horizontal;
            f->raycastTarget = false;
        }
        boss->GetComponent<Image>()->raycastTarget = false;
        Caption(boss, "hp", "", {0.5f, 0.5f}, {0, 0}, {900, 56}, 38);
        Caption(boss, "name", "首领", {0, 0.5f}, {150, 0}, {250, 52}, 36, ScreenKit::kGold);
        boss->SetActive(false);
        SceneObject* warning = Decor(act, "BossShow", "ui/boss_warning", {0.5f, 0.5f}, {0, -560}, {1080, 220})->gameObject();
        // With the colour aid the banner also carries a bright warning sign at each end.
        SceneObject* signs = UIBuild::Stretch(warning, "aidSigns");
        Decor(signs, "left", "ui/warning_aid", {0, 0.5f}, {90, 0}, {120, 108});
        Decor(signs, "right", "ui/warning_aid", {1, 0.5f}, {-90, 0}, {120, 108});
        warning->SetActive(false);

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
