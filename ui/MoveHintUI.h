#pragma once
#include "services/BaseUI.h"

/// The first run's hint that a drag anywhere steers: a finger sweeping over the field and one
/// line, until the player first moves. Touches pass through it; once followed it never returns.
class MoveHintUI : public BaseUI {
public:
    static inline MoveHintUI* ins = nullptr;

    /// Shows the hint when the saved record has not had it followed yet.
    static void ShowIfNeeded();

    void Awake() override;
    void OnDestroy() override;
    void OnShow(const UIArgs& args) override;
    void Update() override;

    static void RegisterTemplate();

private:
    SceneObject* hand_ = nullptr;
    float clock_ = 0;
};
