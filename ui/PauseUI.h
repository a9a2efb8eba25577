#pragma once
#include <string>

#include "core/PlayerInfo.h"
#include "services/BaseUI.h"

class Button;
class Image;
class Label;

/// The pause screen: role, level, held weapons and items, fourteen attributes; continue or end
/// the run.
class PauseUI : public BaseUI {
public:
    Button* continueBtn = nullptr;
    Button* backBtn = nullptr;
    /// "End this run?" with its yes and no buttons; the end-run button only opens it.
    SceneObject* confirmBox = nullptr;
    Image* roleIcon = nullptr;
    Label* grade_text = nullptr;
    SceneObject* weaponParent = nullptr;
    SceneObject* passiveWeaponParent = nullptr;
    SceneObject* propertyParent = nullptr;

    static constexpr int kAttributeRows = 14;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnShow(const UIArgs& args) override;
    void UIInit();
    void ContinueBtnOnClick();
    /// Asks once before the run ends.
    void BckBtnOnClick();
    void ConfirmEndRun();
    void CancelEndRun();

    /// The "num" text of attribute row `row` (0..13).
    static std::string FormatAttribute(int row, const PlayerInfo& info);

    static void RegisterTemplate();

private:
    /// Set by either button until the next show: the screen is on its way out.
    bool closing_ = false;
};
