#pragma once
#include <vector>

#include "services/BaseUI.h"

class Button;
class Label;

/// The talent screen: fourteen permanent upgrades bought with gold, one free level per video,
/// and a reset that refunds the gold paid.
class TalentUI : public BaseUI {
public:
    static inline TalentUI* ins = nullptr;

    /// Template of one talent button: children "name", "grade", "icon", "choose", "all", "redPos".
    static inline const std::string talentBtnTemplate = "TalentUI_talentBtn";
    SceneObject* talentBtnParent = nullptr;
    Label* goldLabel = nullptr;
    Label* talentPriceLabel = nullptr;
    Label* talentNameLabel = nullptr;
    Label* talentDescLabel = nullptr;
    Button* closeBtn = nullptr;
    Button* upgradeBtn = nullptr;
    Button* resetBtn = nullptr;
    Button* goldBtn = nullptr;
    /// Level pips; pip i's second child is its filled mark.
    SceneObject* grade = nullptr;
    SceneObject* choose_di = nullptr;
    SceneObject* max_grade = nullptr;
    SceneObject* max_gradeimage = nullptr;
    SceneObject* goldBar = nullptr;
    SceneObject* succEffectAnimator = nullptr;

    int selectedIndex = 0;
    /// Price shown for the selected talent.
    int currentPrice = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;

    void RefreshTalentInfo();
    void RefreshGoldLabel();
    void Select(int index);
    void UpgradeBtnOnClick();
    void GoldBtnOnClick();
    void ResetBtnOnClick();
    void CloseBtnOnClick();

    /// The talent buttons, in table order.
    std::vector<SceneObject*> Buttons() const;

    static void RegisterTemplate();

private:
    void CreateButtons();
    void LevelUp(bool paid);
    void PlaySuccEffect();
};
