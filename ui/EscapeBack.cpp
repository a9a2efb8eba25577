/*
 * Turns an Escape press into a click on the Button of the same object, if that button is usable.
 */
#include "ui/EscapeBack.h"

#include <cstdint>

#include "core/GameConfig.h"
#include "platform/GameInput.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace {
int64_t g_lastPressFrame = -1;
}

void EscapeBack::Update() {
    if (!GameInput::GetKeyDown(Key::Escape) || !GameConfig::Controllable) return;
    if (Time::frameCount == g_lastPressFrame) return;
    Button* b = gameObject()->GetComponent<Button>();
    if (!b || !b->interactable || !gameObject()->activeInHierarchy()) return;
    // Recorded before the click, which may bring up another screen.
    g_lastPressFrame = Time::frameCount;
    b->Click();
}
