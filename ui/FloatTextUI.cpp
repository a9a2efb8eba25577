#include "ui/FloatTextUI.h"

#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"

void FloatTextUI::Awake() {
    // Centre of the parent.
    gameObject()->EnsureRect().Place({0.5f, 0.5f}, {0, 0}, {1000, 120});
    life_ = 0;
}

void FloatTextUI::HoldInPlace(Vec2 band) {
    held_ = true;
    gameObject()->rect()->sizeDelta = band;
    // A newer toast in the band replaces an older one.
    if (SceneObject* parent = gameObject()->parent())
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (SceneObject* other = parent->GetChild(i); other != gameObject() && other->GetComponent<FloatTextUI>()) other->Destroy();
}

void FloatTextUI::Update() {
    if (!held_) gameObject()->rect()->anchoredPosition.y -= 100 * Time::deltaTime;
    life_ += Time::deltaTime;
    if (life_ >= 2.0f) gameObject()->Destroy();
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
