/*
 * Builds pieces of interface under a parent node that the caller passes in: a game-centre button
 * with its dialog, two link buttons, a health notice and a native ad block. The code here lays out
 * nodes and wires them; a host component attached to each piece does the real work. A press on a
 * store button runs a listener that plays the click sound and then calls a method of that
 * component. Where a component needs widgets built here, they are handed over through its fields.
 */
#include "ui/StoreButtons.h"

#include "core/ShownText.h"
#include "host/ADGGType.h"
#include "host/MoreScript.h"
#include "host/Native_Selfad.h"
#include "host/VivoScript.h"
#include "host/YszcScripte.h"
#include "host/loadingEnable.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"

namespace {
const ShownText kGameCenter{"每日礼包"};
const ShownText kMoreGames{"更多游戏"};
const ShownText kPrivacy{"隐私政策"};
const ShownText kGameCenterTitle{"游戏中心"};
const ShownText kGameCenterText{"每天从游戏中心进入游戏，即可领取一份奖励。"};
const ShownText kGoThere{"前往"};
const ShownText kClose{"关闭"};
const ShownText kHealthNotice{"适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"};

constexpr float kButtonSize = 140;
constexpr Color kHidden{255, 255, 255, 0};
constexpr float kButtonStep = 210;

void Click() {
    // A press must still work when no audio manager exists, so the sound is skipped then.
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

// The dialog that explains the visit: a veil over the whole screen, its panel in the middle.
SceneObject* GameCenterLayer(SceneObject* screen, VivoScript* vivo) {
    SceneObject* layer = UIBuild::Stretch(screen, "gameCenterLayer");
    UIBuild::AddImage(layer, "", Color{0, 0, 0, 150});
    SceneObject* p = BattleKit::Panel(layer, "panel", {0.5f, 0.5f}, {0, 0}, {860, 620});
    BattleKit::Ribbon(p, "header", kGameCenterTitle, {0.5f, 0}, {0, -10}, {620, 196}, 68);
    Label* text = BattleKit::Caption(p, "text", kGameCenterText, {0.5f, 0}, {0, 220}, {740, 160}, 44, ScreenKit::kBrown);
    text->outlineWidth = 0;
    text->wrap = true;
    ScreenKit::LabeledButton(p, "closeBtn", "ui/btn_grey", kClose, {0.5f, 1}, {-200, -100}, {340, 140}, 56)
        ->AddListener([layer] {
            // Closing only deactivates the layer. The object stays alive, so the handle kept in
            // gamecenterLayer remains good for the next opening.
            Click();
            layer->SetActive(false);
        });
    Button* visit = ScreenKit::LabeledButton(p, "visitBtn", "ui/btn_green", kGoThere, {0.5f, 1}, {200, -100}, {340, 140}, 56);
    visit->AddListener([vivo] {
        Click();
        vivo->open();
    });
    vivo->btn2 = ObjectHandle(visit->gameObject());
    return layer;
}
}  // namespace

namespace StoreButtons {
SceneObject* AddGameCenter(SceneObject* parent, Vec2 anchor, Vec2 pos, float size) {
    SceneObject* center = UIBuild::Node(parent, "gameCenter", anchor, pos, {size, size});
    // The component sits on the wrapper node and the button is a child of it, so switching btn1
    // off leaves the component's own node active.
    auto* vivo = center->AddComponent<VivoScript>();
    Button* visitBtn = BattleKit::IconButton(center, "gameCenterBtn", "ui/btn_square", "ui/chest", {0.5f, 0.5f}, {0, 0},
                                             size, kGameCenter);
    visitBtn->AddListener([vivo] {
        Click();
        vivo->clickbtn();
    });
    vivo->btn1 = ObjectHandle(visitBtn->gameObject());
    // The dialog covers the whole screen, so it hangs under the screen's root.
    SceneObject* screen = parent;
    while (screen->parent() && screen->parent()->rect()) screen = screen->parent();
    // The loop above climbs while the next parent has a rect, so it ends at the topmost laid-out
    // ancestor. The layer is therefore not a child of the gameCenter node: hiding that node does
    // not hide the dialog, and this handle is what links the two.
    vivo->gamecenterLayer = ObjectHandle(GameCenterLayer(screen, vivo));
    return center;
}

SceneObject* AddMoreGames(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    // The caption scales with the height: a button 150 high gets text of size 63.
    Button* b = ScreenKit::LabeledButton(parent, "moreBtn", "ui/btn_blue", kMoreGames, anchor, pos, size, size.y * 0.42f);
    // Here the component shares the button's own object, so deactivating that object takes the
    // button away with it.
    auto* more = b->gameObject()->AddComponent<MoreScript>();
    b->AddListener([more] {
        Click();
        more->clickMore();
    });
    return b->gameObject();
}

SceneObject* AddPrivacy(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Button* b = ScreenKit::LabeledButton(parent, "privacyBtn", "ui/btn_grey", kPrivacy, anchor, pos, size, size.y * 0.42f);
    auto* privacy = b->gameObject()->AddComponent<YszcScripte>();
    b->AddListener([privacy] {
        Click();
        privacy->clickMore();
    });
    return b->gameObject();
}

SceneObject* AddHealthNotice(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* node = UIBuild::Node(parent, "healthNotice", anchor, pos, size);
    ScreenKit::Text(node, kHealthNotice, 34)->wrap = true;
    node->AddComponent<loadingEnable>();
    return node;
}

SceneObject* AddNativeAd(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* block = UIBuild::Node(parent, "nativeAd", anchor, pos, size);
    block->AddComponent<ADGGType>();
    auto* ad = block->AddComponent<Native_Selfad>();
    // The block's frame and the ad's picture share one node, so both hide with it.
    SceneObject* bg = UIBuild::Stretch(block, "bg");
    ScreenKit::Slice(UIBuild::AddImage(bg, "ui/panel_small_dark"), 30, 1);
    // Pictures stay invisible until the ad's own arrive.
    ad->bg = UIBuild::AddImage(bg, "", kHidden);
    // The logo is a square of 80% of the block's height, set half a height in from the left edge:
    // a block 200 high gives a 160 square at x = 100.
    ad->logo = UIBuild::AddImage(UIBuild::Node(bg, "logo", {0, 0.5f}, {size.y * 0.5f, 0}, {size.y * 0.8f, size.y * 0.8f}), "",
                                 kHidden);
    SceneObject* btn = UIBuild::Node(bg, "adBtn", {1, 0.5f}, {-150, 0}, {260, size.y * 0.7f});
    // The slice scale is the ratio of this button's height to the standard one, so the border
    // shrinks in step with the button.
    ScreenKit::Slice(UIBuild::AddImage(btn, "ui/btn_yellow"), ScreenKit::kButtonInset, size.y * 0.7f / ScreenKit::kButtonHeight);
    UIBuild::AddButton(btn)->AddListener([ad] { ad->onAdClick(); });
    ad->adtext = ScreenKit::Text(UIBuild::Stretch(btn, "label"), "", 40);
    return block;
}
}  // namespace StoreButtons
