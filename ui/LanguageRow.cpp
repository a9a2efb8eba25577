/*
 * Builds the language row and keeps its two buttons in step with the current language. Add() makes
 * the row and hands both buttons to the component, and Start() wires them to Choose(). Refresh()
 * paints them from the type LanguageManager reports, so the row stores no choice of its own.
 */
#include "ui/LanguageRow.h"

#include "core/ShownText.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"

namespace {
const ShownText kLanguage{"语言"};
// Each language is named in its own words, whichever is shown.
const ShownText kChinese{"中文"};
constexpr const char* kEnglish = "English";

void SetLit(Button* b, bool lit) {
    if (!b) return;
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->sprite = lit ? "ui/btn_green" : "ui/btn_grey";
}
}  // namespace

void LanguageRow::Start() {
    if (zhBtn) zhBtn->AddListener([this] { Choose(1); });
    if (enBtn) enBtn->AddListener([this] { Choose(2); });
    Refresh();
}

// Repaints on each enable, so a language set while the row was disabled still shows correctly.
void LanguageRow::OnEnable() { Refresh(); }

void LanguageRow::Choose(int type) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
    // Pressing the button of the current language plays the click but does not set the language
    // again.
    if (LanguageManager::instance && LanguageManager::getLanguageType() != type)
        LanguageManager::instance->SetLanguage(type, true);
    Refresh();
}

void LanguageRow::Refresh() {
    const int type = LanguageManager::getLanguageType();
    SetLit(zhBtn, type == 1);
    // Whatever is not type 1 lights the English button, so exactly one of the two is lit.
    SetLit(enBtn, type != 1);
}

SceneObject* LanguageRow::Add(SceneObject* panel, Vec2 anchor, Vec2 pos) {
    SceneObject* row = UIBuild::Node(panel, "languageRow", anchor, pos, {840, 210});
    ScreenKit::Slice(UIBuild::AddImage(row, "ui/panel_inset"), 32, 1.2f);
    row->GetComponent<Image>()->raycastTarget = false;
    Label* c = BattleKit::Caption(row, "caption", kLanguage, {0, 0.5f}, {150, 0}, {240, 90}, 60, ScreenKit::kBrown);
    c->outlineWidth = 0;
    c->halign = HAlign::Left;
    auto* lr = row->AddComponent<LanguageRow>();
    lr->zhBtn = ScreenKit::LabeledButton(row, "langZhBtn", "ui/btn_grey", kChinese, {1, 0.5f}, {-440, 0}, {250, 130}, 52);
    lr->enBtn = ScreenKit::LabeledButton(row, "langEnBtn", "ui/btn_grey", kEnglish, {1, 0.5f}, {-150, 0}, {280, 130}, 52);
    return row;
}
