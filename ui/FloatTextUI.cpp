/*
 * Shows short messages one after another. TakeTurn compares a new toast with its siblings and
 * either drops it as a duplicate or sets how long it waits; Update then counts down the wait,
 * shows the toast and ends it after kLife. Place runs each visible frame, so the toast follows the
 * current band.
 */
#include "ui/FloatTextUI.h"

#include <algorithm>

#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "ui/UIManager.h"

void FloatTextUI::Awake() {
    // Centre of the parent.
    gameObject()->EnsureRect().Place({0.5f, 0.5f}, {0, 0}, {1000, 120});
    life_ = 0;
}

void FloatTextUI::TakeTurn() {
    SceneObject* parent = gameObject()->parent();
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        SceneObject* other = parent->GetChild(i);
        auto* t = other->GetComponent<FloatTextUI>();
        if (other == gameObject() || !t || other->IsDestroyed()) continue;
        if (t->Text() == Text()) {
            gameObject()->Destroy();  // already on show or waiting its turn
            return;
        }
        // TimeLeft includes the other toast's own wait, so the longest one is the end of the
        // queue: with 1.5 s left on the first, the second waits 1.5 s and a third 3.5 s.
        wait_ = std::max(wait_, t->TimeLeft());
    }
    // Hidden by scale, not by deactivating, so Update keeps counting the wait.
    gameObject()->localScale = wait_ > 0 ? Vec3{0, 0, 1} : Vec3{1, 1, 1};
    Place();
}

void FloatTextUI::Place() {
    SceneObject* parent = gameObject()->parent();
    SceneObject* band = parent ? UIManager::ToastBand(parent) : nullptr;
    RectTransform* r = gameObject()->rect();
    if (band) {
        const RectF b = UISystem::ScreenRect(band), root = UISystem::ScreenRect(parent);
        // Converts the band's screen centre to the parent's coordinates.
        r->Place({0, 0}, {b.x + b.w / 2 - root.x, b.y + b.h / 2 - root.y}, {b.w, b.h});
        held_ = true;
    } else if (held_) {
        // Recentred only on losing a band; doing it each frame would cancel the upward drift.
        r->Place({0.5f, 0.5f}, {0, 0}, {1000, 120});
        held_ = false;
    }
}

void FloatTextUI::Update() {
    if (wait_ > 0) {
        wait_ -= Time::deltaTime;
        if (wait_ > 0) return;
        gameObject()->localScale = {1, 1, 1};
    }
    Place();
    // Drifts up 100 px a second, about 200 px in its lifetime.
    if (!held_) gameObject()->rect()->anchoredPosition.y -= 100 * Time::deltaTime;
    life_ += Time::deltaTime;
    if (life_ >= kLife) gameObject()->Destroy();
}

std::string FloatTextUI::Text() const {
    auto* l = gameObject()->GetComponentInChildren<Label>();
    return l ? l->text : std::string();
}

void FloatTextUI::SetText(const std::string& str) {
    if (auto* l = gameObject()->GetComponentInChildren<Label>()) l->text = str;
}

void FloatTextUI::RegisterTemplate() {
    Templates::Register("FloatTextUI", [] {
        auto root = std::make_unique<SceneObject>("FloatTextUI");
        root->EnsureRect().Place({0.5f, 0.5f}, {0, 0}, {1000, 120});
        auto* bg = UIBuild::Stretch(root.get(), "bg");
        UIBuild::AddImage(bg, "", Color{30, 20, 10, 150})->raycastTarget = false;
        auto* text = UIBuild::Stretch(root.get(), "text");
        auto* l = UIBuild::AddLabel(text, "", 52, Color::Hex(0xfff4d6));
        l->outlineColor = Color::Hex(0x4a2f1b);
        l->outlineWidth = 3;
        root->AddComponent<FloatTextUI>();
        return root;
    });
}
