#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Button;

/// The settings screen's language row: two buttons, "中文" and "English"; the chosen one is lit.
/// A press switches every screen at once and is kept for later launches.
class LanguageRow : public Behaviour {
public:
    Button* zhBtn = nullptr;
    Button* enBtn = nullptr;

    void Start() override;
    void OnEnable() override;
    /// Switches to a language type (1 Chinese, 2 English).
    void Choose(int type);

    /// Builds the row ("languageRow", buttons "langZhBtn" and "langEnBtn") in a panel, 840 x 210.
    static SceneObject* Add(SceneObject* panel, Vec2 anchor, Vec2 pos);

private:
    void Refresh();
};
