/*
 * Assembles small menu pieces from the UIBuild, ScreenKit and BattleKit helpers and keeps no state
 * of its own. Red dots and hands come back inactive, so a caller turns them on with Show, and
 * Shown reads that same flag back.
 */
#include "ui/MenuKit.h"

#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"

namespace MenuKit {
void Sound(const std::string& clip) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(clip, 1);
}

void Click() { Sound(AudioManager::btn_click); }

void Backdrop(SceneObject* act, float veil) {
    UIBuild::AddImage(UIBuild::Stretch(act, "bg"), "ui/start_bg");
    if (veil > 0) BattleKit::Dim(act, veil);
}

SceneObject* GoldBar(SceneObject* parent, const std::string& name, const std::string& labelName, Vec2 anchor,
                     Vec2 pos, float width) {
    SceneObject* bar = UIBuild::Node(parent, name, anchor, pos, {width, 104});
    Image* bg = UIBuild::AddImage(bar, "ui/toast_bg");
    ScreenKit::Slice(bg, 30, 1.4f);
    // The pill is only a display, so it must not catch taps meant for what lies behind it.
    bg->raycastTarget = false;
    BattleKit::Decor(bar, "coin", "ui/gold", {0, 0.5f}, {58, 0}, {84, 84});
    // At the default width of 360 the label is 230 wide and placed at x 220, which leaves the left
    // end to the coin.
    Label* l = BattleKit::Caption(bar, labelName, "0", {0, 0.5f}, {width / 2 + 40, 0}, {width - 130, 84}, 58,
                                  ScreenKit::kGold);
    l->halign = HAlign::Left;
    return bar;
}

Button* BackButton(SceneObject* parent, const std::string& name) {
    Button* b = BattleKit::IconButton(parent, name, "ui/btn_back", "", {0, 0}, {100, 100}, 136);
    b->gameObject()->AddComponent<EscapeBack>();
    return b;
}

SceneObject* RedDot(SceneObject* parent, const std::string& name, float size) {
    // The offset grows with the size: the default 56 moves the dot 16.8 left and 16.8 down from
    // the corner.
    SceneObject* dot = BattleKit::Decor(parent, name, "ui/reddot", {1, 0}, {-size * 0.3f, size * 0.3f}, {size, size})
                           ->gameObject();
    dot->SetActive(false);
    return dot;
}

SceneObject* Hand(SceneObject* parent, const std::string& name, float size, Vec2 anchor, Vec2 pos) {
    SceneObject* hand = BattleKit::Decor(parent, name, "ui/hand", anchor, pos, {size, size})->gameObject();
    hand->SetActive(false);
    return hand;
}

void Show(SceneObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Reads the node's own flag, so a node under a hidden parent still counts as shown; null counts as
// hidden.
bool Shown(const SceneObject* node) { return node && node->activeSelf(); }
}  // namespace MenuKit
