#pragma once
#include <optional>
#include <string>

#include "battle/GameInfo.h"
#include "core/Enums.h"
#include "core/PlayerInfo.h"
#include "services/BaseUI.h"

class Button;
class Image;
class Label;
class MoveController;
class UISkeleton;

/// The battle HUD, shown over the battle for the whole run: time, kills, gold, level and the
/// experience bar, the held weapons and items, the boss bar, the low-health tint, pause, the two
/// video buttons, the chest panels and the start and victory titles. Owns the level advance.
class GameUI : public BaseUI {
public:
    static inline GameUI* ins = nullptr;

    MoveController* moveController = nullptr;
    Image* ExpBar = nullptr;
    Label* time_text = nullptr;
    Label* kill_text = nullptr;
    Label* gold_text = nullptr;
    Label* lv_text = nullptr;
    Button* pauseBtn = nullptr;
    Button* upBtn = nullptr;
    Button* treatBtn = nullptr;
    /// Slot templates (registered template names).
    std::string weaponTemplate = "GameUI_WeaponSlot";
    std::string PassiveWeaponTemplate = "GameUI_PassiveSlot";
    SceneObject* weaponparent = nullptr;
    SceneObject* PassiveWeaponparent = nullptr;
    SceneObject* BossHP = nullptr;
    Image* bossHpBar = nullptr;
    Image* bossHpBar_white = nullptr;
    SceneObject* BossShow = nullptr;
    /// Seconds the stage-two line over the boss bar stays up (0: not shown).
    float stageLineLeft = 0;
    static constexpr float StageLineSeconds = 2.2f;
    SceneObject* screenDamage = nullptr;
    SceneObject* boxUI = nullptr;
    Button* openBtn = nullptr;
    SceneObject* getUI = nullptr;
    Button* closeBtn = nullptr;
    SceneObject* gameStartTitle = nullptr;
    SceneObject* gamewinTitle = nullptr;
    /// Slots per row.
    int weaponLength = 6;
    int minute = 0;
    int second = 0;
    /// The weapon and item row folded away by a tap on it (every run starts unfolded).
    bool slotsCollapsed = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnShow(const UIArgs& args) override;

    /// Starts a level-up when experience reached the threshold, then fills the bar.
    void RefreshExpBar();
    /// Escape or P: opens the pause screen in a running battle, resumes from it.
    void OnPauseKey();
    /// The system took the window away: a running battle opens the pause screen.
    void OnBackground();
    /// The level advance, then pause and the level-up screen.
    void ShowLevelUpUI();
    /// One level up of the prepared record (and the run's shown level): thresholds from the
    /// experience table below level 119, then 562 more per level.
    static void AdvanceLevel(PlayerInfo& t, GameInfo* info);

    void PauseBtnOnClick();
    void UpBtnOnClick();
    void TreatBtnOnClick();
    void OpenBtnOnClick();
    void CloseBtnOnClick();

    void showGetBox(const std::string& sp, const std::string& name, const std::string& desc, int grade);
    void ShowGetUI(const std::string& sp, const std::string& name, const std::string& desc, int grade);
    void showGetBox_gold(const std::string& sp, const std::string& name, const std::string& desc, int grade);
    void PlayAnimation(const std::string& animName);
    void InitBossHpbar();
    /// The boss bar in its stage-two look; `announce` also puts the line up over it.
    void ShowBossStage2(bool announce);
    void UpdateStageLine();
    void SetBossHp(float nowHp, float maxHp);
    void SetScreenDamage(bool active);
    /// Hides obj 0.8 s (scaled) later.
    void SetAniActive(SceneObject* obj);
    void DebugAddTime();
    void DebugAddTime_30();
    void CreatGrid();
    void SetSlotsCollapsed(bool collapsed);
    /// Lower edge of the HUD band over the field, design px from the top.
    float CoveredBottom() const;

    /// Every held weapon in its slot (sprite and name); the slot of `upgraded` flashes its marker.
    void RefreshWeaponSlots(std::optional<WeaponType> upgraded);
    void RefreshPassiveSlots(std::optional<PassiveWeaponType> upgraded);

    /// "mm:ss" of a run time, minutes and seconds padded to two digits.
    static std::string FormatRunTime(float seconds);

    static void RegisterTemplate();

private:
    Routine StartTitle();
    void RefreshVideoButtons();
    /// Gold, kills and (while the battle runs) the time.
    void RefreshCounters();
    void UpdateJoystick();
    void FlashMarker(SceneObject* slot);
    static void ShowLevel(SceneObject* slot, int level);
    /// Points at enemies hidden behind the slot panel, from its lower edge.
    void UpdateEdgeMarkers();
    SceneObject* markers_ = nullptr;
    SceneObject* slotRow_ = nullptr;
    SceneObject* slotTab_ = nullptr;
    /// When the low-health tint last came on (scaled seconds; negative: not yet).
    double tintStart_ = -1;
    SceneObject* joystick_ = nullptr;
    SceneObject* knob_ = nullptr;
};
