#pragma once
#include "services/BaseUI.h"

class Button;

/// Shown when a standard run's boss falls: go on as an endless run, or take the result of a win.
class GoOnUI : public BaseUI {
public:
    static inline const std::string Name = "GoOnUI";
    Button* goOnBtn = nullptr;
    Button* resultBtn = nullptr;

    void Awake() override;
    void Start() override;
    void OnShow(const UIArgs& args) override;
    static void RegisterTemplate();
};
