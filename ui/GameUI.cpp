/*
 * Runs the HUD during a battle. Awake finds the nodes by name and installs static callbacks,
 * through which the battle code reaches the HUD; Start binds the buttons; OnShow resets the
 * display for a new run and starts the title routine. From then on Update polls counters, keys,
 * joystick and enemy markers, while level-ups, boss changes and chests arrive as calls.
 * GameConfig::IsPause is the flag they share: title, level-up, pause and chest code set it, and
 * much of the code here checks it before acting. OnDestroy takes the callbacks down again.
 */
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
#include "core/RunModes.h"
#include "core/GameMain.h"
#include "enemies/BaseEnemy.h"
#include "enemies/BossHud.h"
#include "enemies/EnemiesController.h"
#include "host/AAAUMengEvent.h"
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
#include "ui/BattleKit.h"
#include "ui/GameUIMetrics.h"
#include "ui/ModeUI.h"
#include "ui/MoveHintUI.h"
#include "ui/LevelUpUI.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

using namespace GameUIMetrics;

namespace {
void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

void Sound(const std::string& clip) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(clip, 1);
}

// Looks a node up by name at any depth and returns its component. A missing node is logged and
// gives null; a node without the component gives null with no log, so callers test the pointer
// before use.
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
    // The callbacks installed below go through this pointer, so the HUD that woke last is the one
    // that answers them.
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
    // Joystick, markers and slot row are looked up without the error log; the code that uses them
    // does nothing when they are null.
    joystick_ = root->FindDeep("joystick");
    knob_ = joystick_ ? joystick_->FindDeep("knob") : nullptr;
    markers_ = root->FindDeep("edgeMarkers");
    slotRow_ = root->FindDeep("slotRow");
    slotTab_ = root->FindDeep("slotTab");

    // The callbacks capture nothing and read GameUI::ins at each call, so one that fires after the
    // HUD is gone finds null and returns.
    DropsController::refreshExpBar = [] {
        if (GameUI::ins) GameUI::ins->RefreshExpBar();
    };
    Player::setScreenDamage = [](bool on) {
        if (GameUI::ins) GameUI::ins->SetScreenDamage(on);
    };
    // Shows the bar with name and health but leaves the stage look alone; InitBossHpbar is what
    // puts a bar back to stage one.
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
        // The aid signs are set before the banner turns on, so it appears with the right look from
        // its first frame.
        BattleKit::SetShown(GameUI::ins->BossShow, "aidSigns", Comfort::ColourAid());
        GameUI::ins->BossShow->SetActive(shown);
    };
    BossHud::playVictory = [] {
        if (GameUI::ins) GameUI::ins->PlayAnimation("animation");
    };
    BossHud::announceStage2 = [] {
        if (GameUI::ins) GameUI::ins->ShowBossStage2(true);
    };
    // Takes down the victory title together with the bar, since PlayAnimation leaves that title
    // up.
    BossHud::hideBoss = [] {
        if (!GameUI::ins) return;
        for (SceneObject* n : {GameUI::ins->BossHP, GameUI::ins->gamewinTitle})
            if (n) n->SetActive(false);
    };
}

void GameUI::Start() {
    Adaptive(gameObject());
    // A button that Awake did not find is skipped here, so one missing node does not stop the
    // others from being bound.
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
    // Row and tab are opposites: exactly one of them is active after this. CoveredBottom reads the
    // same flag, so the edge markers move along with the fold.
    slotsCollapsed = collapsed;
    if (slotRow_) slotRow_->SetActive(!collapsed);
    if (slotTab_) slotTab_->SetActive(collapsed);
}

float GameUI::CoveredBottom() const { return slotsCollapsed ? kCountersBottom : kRowBottom; }

void GameUI::OnDestroy() {
    // If a newer HUD has already taken over ins, the callbacks are its own by now, and clearing
    // them here would cut it off from the battle.
    if (ins != this) return;
    ins = nullptr;
    DropsController::refreshExpBar = nullptr;
    Player::setScreenDamage = nullptr;
    BossHud::Clear();
}

void GameUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // The label is reset by hand because ShowLevelUpUI is the only other code here that writes it,
    // and that runs at the first level-up.
    if (lv_text) lv_text->text = "1";
    // The standard run at tier 0 is the game as it always was: no tag.
    const RunModes::Run& run = RunModes::Current();
    BattleKit::SetText(gameObject(), "modeTxt", run.mode == "normal" && run.tier == 0 ? "" : ModeUI::ChoiceText(run.mode, run.tier));
    // This can do more than draw: if the prepared record already has enough experience, it starts
    // a level-up.
    RefreshExpBar();
    if (Player::ins) Player::ins->playerInfo.gold = 0;
    for (SceneObject* n : {BossHP, BossShow, gamewinTitle, boxUI, getUI, gameStartTitle})
        if (n) n->SetActive(false);
    // Fetched on each show, not in Awake, so the joystick follows the controller of the current
    // battle panel. Without a panel it is null and the joystick stays hidden.
    moveController = GamePanel::ins ? GamePanel::ins->moveController : nullptr;
    StartRoutine(StartTitle());
    MoveHintUI::ShowIfNeeded();

    // Wipes what an earlier run left in the slots. On the first show the rows are still empty, so
    // the loop does nothing until CreatGrid has run.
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
    // The weapon row stands for both rows: CreatGrid fills them together, and calling it again on
    // filled rows would add a second set of slots.
    if (weaponparent && weaponparent->childCount() == 0) CreatGrid();
    const PlayerInfo& t = Player::Template();
    const auto& held = *t.EnabledInitiativeWeaponList;
    // Weapon i of the list goes into slot i. The loop stops at the shorter of the two, so weapons
    // beyond the last slot are not shown.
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
    // Written directly because RefreshCounters leaves the time alone while IsPause is set, and the
    // label could then keep the last run's time.
    if (time_text) time_text->text = FormatRunTime(GamePanel::ins ? GamePanel::ins->gameInfo.Gametime : 0);
}

Routine GameUI::StartTitle() {
    // The battle runs for 0.1 s, is held for 1.9 s around the title (0.4 s before it and 1.5 s
    // with it), then goes on. The waits must keep running while IsPause is set, since this routine
    // is what clears it.
    co_await WaitSeconds(0.1f);
    GameConfig::IsPause = true;
    co_await WaitSeconds(0.4f);
    if (gameStartTitle) {
        gameStartTitle->SetActive(true);
        // Starts small and grows past full size before settling, which is the overshoot of the
        // OutBack curve.
        gameStartTitle->localScale = {0.6f, 0.6f, 1};
        Tween::Scale(gameStartTitle, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
    }
    Sound(AudioManager::gamestart);
    co_await WaitSeconds(1.5f);
    GameConfig::IsPause = false;
    if (gameStartTitle) gameStartTitle->SetActive(false);
    // A role that comes empty-handed picks its first two weapons as the run begins: one alone may
    // be one that needs its keeper to move.
    for (int pick = 0; pick < 2 && Player::Template().EnabledInitiativeWeaponList->size() == size_t(pick); ++pick) {
        // The title has just cleared the flag, so it is set again before the choice opens. The
        // loop goes on only if the list grew as expected: empty at pick 0, one weapon at pick 1. A
        // role that starts with one weapon never enters it, and a first choice that adds no weapon
        // to this list ends it.
        GameConfig::IsPause = true;
        UIManager::ShowUI(UIManager::LevelUpUI, UIManager::UI, {});
        while (LevelUpUI::ins && LevelUpUI::ins->IsOpen()) co_await NextFrame();
    }
}

void GameUI::Update() {
    RefreshCounters();
    // The white bar trails the real one and shows the health just lost. It shrinks by 0.18 of the
    // full width per second, so a drop from 1.0 to 0.4 takes about 3.3 s to catch up, and max
    // keeps it from passing the real bar.
    if (bossHpBar && bossHpBar_white && bossHpBar->fillAmount < bossHpBar_white->fillAmount)
        bossHpBar_white->fillAmount =
            std::max(bossHpBar->fillAmount, bossHpBar_white->fillAmount - 0.18f * Time::deltaTime);
    UpdateStageLine();
    // Development shortcut: a level-up at once.
    if (GameInput::GetKeyDown(Key::U)) {
        // Raising Exp to exactly MaxExp is enough, because RefreshExpBar levels up on equality.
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
    // While paused the markers keep their last state; they are neither moved nor hidden until the
    // battle goes on.
    if (!markers_ || GameConfig::IsPause) return;
    const Camera* cam = Camera::main();
    const auto* enemies = EnemiesController::ins ? &EnemiesController::ins->sortEnemyList : nullptr;
    const float bottom = CoveredBottom();
    // Counts the markers handed out this frame. They are taken from the front of a fixed pool, so
    // the list order decides which enemies get one when the pool runs out.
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
            // The enemy's x is remembered for the spacing test above. With one at x 300, a later
            // enemy at 330 is dropped (30 apart), while one at 350 gets its own marker.
            xs.push_back(p.x);
            SceneObject* m = markers_->GetChild(used++);
            m->EnsureRect().anchoredPosition = {p.x, bottom + 26};
            m->SetActive(true);
        }
    }
    // Markers lit last frame but not needed now are switched off; testing activeSelf first avoids
    // needless calls.
    for (size_t i = used; i < markers_->childCount(); ++i)
        if (markers_->GetChild(i)->activeSelf()) markers_->GetChild(i)->SetActive(false);
}

void GameUI::OnPauseKey() {
    // The pause screen's own button resumes, so a key follows the same rules as a tap.
    auto it = UIManager::panelList.find(UIManager::PauseUI);
    SceneObject* pause = it != UIManager::panelList.end() ? it->second.get() : nullptr;
    if (pause && pause->activeInHierarchy()) {
        // While control is locked the key does nothing, and the return below keeps it from falling
        // through to open the screen again.
        if (!GameConfig::Controllable) return;
        if (Button* b = BattleKit::ButtonAt(pause, "continueBtn")) b->Click();
        return;
    }
    // Paused without the pause screen means something else holds the battle, such as the title, a
    // level-up or a chest, and the key must not open a screen over it.
    if (GameConfig::IsPause) return;
    Click();
    PauseBtnOnClick();
}

void GameUI::OnBackground() {
    // A call or a notification must not cost the run: the pause button's own press, so the
    // screen opens as a tap would open it. A battle already stopped stays as it is.
    if (GameConfig::IsPause || !pauseBtn || !pauseBtn->gameObject()->activeInHierarchy()) return;
    Log::Info("paused: the game lost the window");
    // Pressing the button runs the listener bound in Start, so the click sound and the pause check
    // come with it.
    pauseBtn->Click();
}

void GameUI::RefreshCounters() {
    // Gold and kills are written even while paused, so a reward taken from an open panel shows at
    // once. Without a player or a panel they read 0.
    if (gold_text) gold_text->text = std::to_string(Player::ins ? Player::ins->playerInfo.gold : 0);
    const GameInfo* info = GamePanel::ins ? &GamePanel::ins->gameInfo : nullptr;
    if (kill_text) kill_text->text = std::to_string(info ? info->KilledNum : 0);
    if (!GameConfig::IsPause && info) {
        const int whole = int(info->Gametime);
        minute = whole / 60;
        // What is left after whole minutes: 75.9 s is cut to 75, giving minute 1 and second 15.
        second = whole - 60 * minute;
        if (time_text) time_text->text = FormatRunTime(info->Gametime);
    }
}

std::string GameUI::FormatRunTime(float seconds) {
    const int whole = int(seconds);
    const int m = whole / 60;
    char buf[24];
    // The width is a minimum: 75 s gives "01:15", and a run of 100 minutes gives "100:00".
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, whole - 60 * m);
    return buf;
}

void GameUI::UpdateJoystick() {
    if (!joystick_) return;
    // The stick shows only while a touch that the move controller accepted is still held and the
    // battle runs, so a pause hides it even with the finger down.
    const bool on = moveController && moveController->isDown && GameInput::pointerHeld && !GameConfig::IsPause;
    if (joystick_->activeSelf() != on) joystick_->SetActive(on);
    if (!on) return;
    // The base sits where the touch began, not under the finger; the knob alone shows the
    // direction.
    joystick_->EnsureRect().anchoredPosition = moveController->touchStartPos;
    if (knob_) {
        Vec2 d = GameInput::pointerPosition - moveController->touchStartPos;
        const float len = d.Length();
        // Holds the knob within 110 px of the centre while keeping its direction: a drag of (220,
        // 0) becomes (110, 0). A zero length never reaches the division.
        if (len > 110) d = d * (110 / len);
        knob_->EnsureRect().anchoredPosition = d;
    }
}

// ------------------------------------------------------------------ experience and levels

void GameUI::RefreshExpBar() {
    PlayerInfo& t = Player::Template();
    // The level-up comes before the fill because it moves LastExp and NeedExp. With LastExp 100,
    // MaxExp 250 and Exp 260, the new LastExp is 250; if the next threshold is 450, the bar shows
    // 10 / 200 = 0.05. One call raises one level, so each level gets its own choice.
    if (t.MaxExp <= t.Exp) ShowLevelUpUI();
    if (ExpBar) ExpBar->fillAmount = t.NeedExp > 0 ? Clamp01((t.Exp - t.LastExp) / t.NeedExp) : 0;
}

void GameUI::AdvanceLevel(PlayerInfo& t, GameInfo* info) {
    t.Level += 1;
    if (info) info->Gamelv += 1;
    // The old threshold becomes the start of the new level, so it must be saved before MaxExp is
    // overwritten.
    t.LastExp = t.MaxExp;
    const auto& curve = GameConfig::ExpConfig;
    // The level just reached is the index into the table. Thresholds are running totals, not the
    // cost of one level, which is why NeedExp is a difference.
    if (t.Level < 119 && size_t(t.Level) < curve.size()) {
        t.MaxExp = float(curve[size_t(t.Level)].m_exp);
    } else {
        if (t.Level < 119) Log::Error("experience table has no entry " + std::to_string(t.Level));
        // Past the table, or where it has no entry, the cost is flat: a MaxExp of 10000 becomes
        // 10562 and NeedExp is 562. This keeps the threshold rising, so the level-up test does not
        // stay true for good.
        t.MaxExp = t.MaxExp + 562;
    }
    t.NeedExp = t.MaxExp - t.LastExp;
}

void GameUI::ShowLevelUpUI() {
    if (Player::ins) Player::ins->PlayLevelUpEffect();
    // Without a battle panel the prepared record still advances, but the run's own level and the
    // label are left as they are.
    AdvanceLevel(Player::Template(), GamePanel::ins ? &GamePanel::ins->gameInfo : nullptr);
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::LevelUpUI, UIManager::UI, {});
    if (lv_text && GamePanel::ins) lv_text->text = std::to_string(GamePanel::ins->gameInfo.Gamelv);
}

// ------------------------------------------------------------------ buttons

void GameUI::PauseBtnOnClick() {
    // IsPause doubles as the lock between screens: as long as a title, level-up or chest holds it,
    // the pause screen cannot open on top.
    if (GameConfig::IsPause) return;
    UIManager::ShowUI(UIManager::PauseUI, UIManager::UI, {});
    GameConfig::IsPause = true;
}

void GameUI::UpBtnOnClick() {
    // The reward runs from a callback after the video, when this HUD may be gone, so it reads
    // GameUI::ins again instead of capturing this.
    GameMain::ShowVideo([] {
        GameUI* self = GameUI::ins;
        if (!self) return;
        PlayerInfo& t = Player::Template();
        // Filling Exp to the threshold makes RefreshExpBar grant one ordinary level-up, with the
        // same screen and pause as an earned one.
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
        // Runs after the count is raised, so the badge drops by one, or the button disappears when
        // the last use is spent.
        self->RefreshVideoButtons();
    });
}

void GameUI::RefreshVideoButtons() {
    const PlayerInfo& t = Player::Template();
    // With ads off a video is free: a level or a full heal for nothing is no choice at all.
    const bool ads = ADManager::instance && ADManager::instance->ggtype != 0;
    if (upBtn) {
        // The button needs both ads switched on and uses left. The badge shows the uses still
        // left: a limit of 3 with 1 used reads "2".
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
    // Swaps the closed chest for the reward panel. The pause set by showGetBox stays on until
    // CloseBtnOnClick clears it.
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
    // The reward panel is filled while still hidden behind the chest, so opening the chest has
    // only to switch panels.
    ShowGetUI(sp, name, desc, grade);
    GameConfig::IsPause = true;
}

void GameUI::ShowGetUI(const std::string& sp, const std::string& name, const std::string& desc, int grade) {
    SceneObject* di = getUI ? getUI->FindDeep("di") : nullptr;
    BattleKit::SetSprite(di, "icon", sp);
    BattleKit::SetText(di, "name", name);
    BattleKit::SetText(di, "desc", desc);
    // Grades count from 0 here and from 1 on screen: grade 0 reads "LV 1".
    BattleKit::SetText(di, "grade", "LV " + std::to_string(grade + 1));
}

void GameUI::showGetBox_gold(const std::string& sp, const std::string& name, const std::string& desc, int grade) {
    showGetBox(sp, name, desc, grade);
    // For gold the number is an amount, not a level. This must follow showGetBox, which has just
    // written the level form: 50 would otherwise read "LV 51".
    BattleKit::SetText(getUI ? getUI->FindDeep("di") : nullptr, "grade", std::to_string(grade));
}

// ------------------------------------------------------------------ titles, boss bar, tint

void GameUI::PlayAnimation(const std::string&) {
    // The music stops even if the title node is missing. The name passed in is not used; the clip
    // is always "animation".
    if (AudioManager::ins) AudioManager::ins->StopBGM();
    if (!gamewinTitle) return;
    gamewinTitle->SetActive(true);
    Sound(AudioManager::gamewin);
    gamewinTitle->localScale = {0.5f, 0.5f, 1};
    Tween::Scale(gamewinTitle, {1, 1, 1}, 0.4f).SetEase(Ease::OutBack);
    // The title art and the zoom work without the skeleton, so its clip plays only if the
    // component exists and has its data loaded.
    if (auto* sk = gamewinTitle->GetComponentInChildren<UISkeleton>(); sk && sk->skeleton())
        sk->SetAnimation(0, "animation", false);
}

void GameUI::InitBossHpbar() {
    // Both bars go to full together; otherwise the white one would stay where the last boss left
    // it, because Update only ever shrinks it.
    if (bossHpBar) bossHpBar->fillAmount = 1;
    if (bossHpBar_white) bossHpBar_white->fillAmount = 1;
    // A new boss starts in its first stage.
    if (bossHpBar) {
        bossHpBar->sprite = "ui/bar_boss";
        bossHpBar->color = Color::White();
    }
    stageLineLeft = 0;
    BattleKit::SetShown(BossHP, "stageMark", false);
    BattleKit::SetShown(BossHP, "stageLine", false);
}

void GameUI::ShowBossStage2(bool announce) {
    // Violet, not a redder red: the change must read without telling reds apart.
    if (bossHpBar) {
        bossHpBar->sprite = "ui/bar_white";
        bossHpBar->color = Color{150, 70, 235, 255};
    }
    BattleKit::SetShown(BossHP, "stageMark", true);
    // Without the announcement the bar still gets its violet look and mark, but no line appears
    // over it.
    if (!announce) return;
    stageLineLeft = StageLineSeconds;
    BattleKit::SetShown(BossHP, "stageLine", true);
    // Sets the opacity at once, since a line that faded out before still carries its last faint
    // alpha.
    UpdateStageLine();
}

void GameUI::UpdateStageLine() {
    if (stageLineLeft <= 0) return;
    // Real seconds: a pause or a slow-down must not keep the line up.
    stageLineLeft -= Time::unscaledDeltaTime;
    SceneObject* strip = BossHP ? BossHP->FindDeep("stageLine") : nullptr;
    Label* line = strip ? BattleKit::LabelAt(strip, "words") : nullptr;
    // A missing label ends the line just as running out of time does, so the timer cannot stay
    // above zero with nothing to draw.
    if (stageLineLeft <= 0 || !line) {
        stageLineLeft = 0;
        BattleKit::SetShown(BossHP, "stageLine", false);
        return;
    }
    // Two soft pulses, then a fade; with reduced flashing it stands still and only fades.
    const float shown = StageLineSeconds - stageLineLeft;
    // Full strength until the last 0.4 s, then a straight fade: 0.2 s left gives 0.5. In the first
    // second the cosine turns twice and moves the strength between 1.0 and 0.6; at 0.25 s it is at
    // its lowest.
    float alpha = std::min(1.0f, stageLineLeft / 0.4f);
    if (!Comfort::ReduceFlashing() && shown < 1.0f) alpha *= 0.8f + 0.2f * std::cos(shown * 4 * 3.14159265f);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    line->color.a = uint8_t(alpha * 255);
    if (Image* back = strip->GetComponent<Image>()) back->color.a = uint8_t(alpha * 190);
}

void GameUI::SetBossHp(float nowHp, float maxHp) {
    // A killing blow can pass zero, and the text must not show a negative number. A maximum of 0
    // gives an empty bar instead of a division by zero.
    if (nowHp < 0) nowHp = 0;
    if (bossHpBar) bossHpBar->fillAmount = maxHp > 0 ? Clamp01(nowHp / maxHp) : 0;
    BattleKit::SetText(BossHP, "hp", BattleKit::Shortest(nowHp) + "/" + BattleKit::Shortest(maxHp));
}

void GameUI::SetScreenDamage(bool active) {
    if (!screenDamage) return;
    // The tint covers the whole screen: none with flashing reduced or effects off, and health
    // hovering at the threshold may not make it blink more than three times a second.
    if (active && (Comfort::ReduceFlashing() || Comfort::Effects() <= 0)) active = false;
    // Repeated calls with the same state stop here, before the flash limit is asked. Only turning
    // the tint on is limited; turning it off takes effect at once.
    if (screenDamage->activeSelf() == active) return;
    if (active && !Comfort::MayFlash(tintStart_)) return;
    if (Image* img = screenDamage->GetComponent<Image>()) img->color = Color::White().WithAlpha(uint8_t(255 * Comfort::Effects()));
    screenDamage->SetActive(active);
}

void GameUI::SetAniActive(SceneObject* obj) {
    if (!obj) return;
    // The object may be destroyed during the delay, so the callback holds a handle and asks it
    // again instead of keeping the raw pointer.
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
    // Builds both rows in step, slot i of each in the same pass. The layout sizes each row for six
    // slots, so weaponLength and that width must change together.
    for (int i = 0; i < weaponLength; ++i) {
        for (auto [row, tpl] : {std::pair{weaponparent, weaponTemplate}, std::pair{PassiveWeaponparent, PassiveWeaponTemplate}}) {
            if (!row) continue;
            SceneObject* slot = Templates::Instantiate(tpl, row);
            if (!slot) continue;
            slot->name = "slot" + std::to_string(i);
            slot->localScale = {1, 1, 1};
            // Slots are placed by their centre, so slot 0 is moved in by half its size to start at
            // the row's left edge; the rest follow one step apart.
            slot->EnsureRect().anchoredPosition = {kSlotSize / 2 + kSlotStep * float(i), 0};
            BattleKit::SetShown(slot, "icon", false);
            BattleKit::SetShown(slot, "name", false);
            BattleKit::SetShown(slot, "levelup", false);
        }
    }
}

void GameUI::ShowLevel(SceneObject* slot, int level) {
    // Level 0 hides the number, though its text is still written.
    BattleKit::SetShown(slot, "grade", level > 0);
    BattleKit::SetText(slot, "grade", std::to_string(level));
}

void GameUI::FlashMarker(SceneObject* slot) {
    SceneObject* marker = slot->FindDeep("levelup");
    if (!marker) return;
    // Turned on before the zoom starts, then SetAniActive hides it 0.8 s later; the zoom takes 0.3
    // s, so the arrow rests at full size for about half a second.
    marker->SetActive(true);
    marker->localScale = {0.4f, 0.4f, 1};
    Tween::Scale(marker, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
    SetAniActive(marker);
}

void GameUI::RefreshWeaponSlots(std::optional<WeaponType> upgraded) {
    if (!weaponparent) return;
    const auto& held = *Player::Template().EnabledInitiativeWeaponList;
    // List position is slot position. Slots past the held count are left untouched, so this adds
    // and updates entries but does not clear a slot; OnShow does that.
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
        // With no upgraded type given, the row is redrawn and nothing flashes.
        if (upgraded && held[i]->m_info.Type == *upgraded) FlashMarker(slot);
    }
}
