#include "services/BaseUI.h"

#include "core/GameConfig.h"
#include "platform/RectTransform.h"
#include "services/MotionEffects.h"

SceneObject* BaseUI::actNode() const { return gameObject()->Find("actNode"); }

void BaseUI::OnShow(const UIArgs&) {
    SceneObject* act = actNode();
    if (act) act->localScale = {0, 1, 1};
    closing = false;
    GameConfig::Controllable = false;
    gameObject()->SetActive(true);
    if (!act) {
        GameConfig::Controllable = true;
        return;
    }
    MotionEffects::ZoomShowUI(act, [] { GameConfig::Controllable = true; });
}

void BaseUI::HideUI(const UIArgs&) {
    closing = true;
    GameConfig::Controllable = false;
    SceneObject* act = actNode();
    // A closing screen stays in front while it shrinks; the one opening behind it (the HUD
    // after Start) would otherwise be drawn over it.
    if (act) gameObject()->SetAsLastSibling();
    ObjectHandle self(gameObject());
    auto done = [self] {
        if (SceneObject* o = self.get()) o->SetActive(false);
        GameConfig::Controllable = true;
    };
    if (!act) {
        done();
        return;
    }
    MotionEffects::ZoomHideUI(act, done);
}

void BaseUI::Adaptive(SceneObject* node) {
    node->EnsureRect().Stretch();
    node->localScale = {1, 1, 1};
}
