#pragma once
#include <functional>

#include "ui/BaseUI.h"

class Button;

/// The start screen: the way into a run and every menu.
class StartUI : public BaseUI {
public:
    static inline StartUI* ins = nullptr;
    Button* startBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnShow(const UIArgs& args) override;
    void OnClickStart();

    /// What the start button leads to (the battle installs it).
    static inline std::function<void()> onStartRun;

    static void RegisterTemplate();
};
