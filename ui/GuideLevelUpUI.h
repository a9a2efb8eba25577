#pragma once
#include "services/BaseUI.h"

class Button;

/// The one-time hint about experience gems; its OK drops five blue gems and resumes.
class GuideLevelUpUI : public BaseUI {
public:
    Button* okBtn = nullptr;

    void Start() override;
    void OkBtnOnClick();

    static void RegisterTemplate();
};
