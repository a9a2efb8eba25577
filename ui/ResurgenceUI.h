#pragma once
#include "services/BaseUI.h"

class Button;
class Label;

/// The revive offer after a death: ten seconds to watch a video for one revive per run.
class ResurgenceUI : public BaseUI {
public:
    Button* resurgenceBtn = nullptr;
    Button* overBtn = nullptr;
    Label* timeText = nullptr;
    /// Seconds left.
    float time = 10;
    /// The countdown has ended or been answered.
    bool isstart = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnShow(const UIArgs& args) override;
    void OverBtnOnClick();
    void ResurgenceBtnOnClick();
    void CheckUMengEvent();

    static void RegisterTemplate();
};
