#pragma once
#include <vector>

#include "services/BaseUI.h"

class Button;
class Image;
class Label;

/// The role screen: browse the revealed roles, buy one for gold, pick the current role and
/// start a run with it.
class RoleUI : public BaseUI {
public:
    static inline RoleUI* ins = nullptr;

    /// Template of one role button: children "icon", "gold" (with "gold_text") and "choose".
    static inline const std::string playerBtnTemplate = "RoleUI_playerBtn";
    SceneObject* playerBtnParent = nullptr;
    Button* startBtn = nullptr;
    Button* backBtn = nullptr;
    Button* buyBtn = nullptr;
    /// The detail panel.
    SceneObject* role = nullptr;
    /// Fourteen attribute rows, each with texts "name" and "num" and an image "icon".
    SceneObject* property = nullptr;
    Label* roleName = nullptr;
    Label* roleDisc = nullptr;
    Label* goldLabel = nullptr;
    Image* roleIcon = nullptr;
    Image* weaponIcon = nullptr;
    SceneObject* goldPos = nullptr;

    /// The role in the detail panel.
    int roleIndex = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;

    void UIInit(int index);
    void RefreshRoleUI();
    void propertyInit();
    void RefreshGoldLabel();
    void BuyBtnOnClick();
    void StartBtnOnClick();
    void BackBtnOnClick();

    /// The role buttons, by role identifier.
    std::vector<SceneObject*> Buttons() const;
    /// The "num" text of attribute row `row` for a role bonus `bonus` (talent levels included).
    static std::string FormatRow(int row, float bonus, float step, int level);
    /// Prepares the run's player for role r: base values, talents, the role's bonuses and weapon.
    static void SetUpPlayer(int r);

    static void RegisterTemplate();

private:
    void CreateButtons();
    void DrawButton(int k);
    void LayOutButtons();
    /// Set by the start button until the next show, so a second press cannot start a second run.
    bool starting_ = false;
};
