/*
 * Builds the desktop host's overlays out of scene nodes, images, labels and buttons. Nothing is
 * remembered here: each builder returns the root, with pointers to the parts that change later,
 * and the caller updates them and destroys the root. Buttons only run the callbacks they were
 * given. Callers get the canvas first and must check it for null, since the builders use it
 * unchecked.
 */
#include "host/DesktopOverlays.h"

#include "core/ShownText.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"

namespace {
const ShownText kVideoTitle{"广告视频（模拟）"};
const ShownText kVideoHint{"看完整个视频即可获得奖励"};
const ShownText kCloseEarly{"提前关闭"};
const ShownText kNo{"取消"};
const ShownText kOpen{"打开"};
}  // namespace

namespace DesktopOverlays {
// Looked up by name on each call, so a canvas created or replaced later is found without any
// registration.
SceneObject* Canvas() { return Scene::Find("MainCanvas"); }

VideoOverlay BuildVideo(SceneObject* canvas, std::function<void()> onCloseEarly) {
    VideoOverlay v;
    v.root = UIBuild::Stretch(canvas, "HostVideoOverlay");
    // The veil takes every press, as the phone's video window does.
    UIBuild::AddImage(v.root, "", Color{12, 8, 18, 235});
    SceneObject* panel = UIBuild::Node(v.root, "panel", {0.5f, 0.5f}, {0, 0}, {940, 760});
    UIBuild::AddImage(panel, "ui/panel_wide_dark");
    UIBuild::AddImage(UIBuild::Node(panel, "icon", {0.5f, 0}, {0, 150}, {160, 160}), "ui/icon_video")->preserveAspect = true;
    ScreenKit::Text(UIBuild::Node(panel, "title", {0.5f, 0}, {0, 290}, {860, 80}), kVideoTitle, 60, ScreenKit::kGold);
    ScreenKit::Text(UIBuild::Node(panel, "hint", {0.5f, 0}, {0, 370}, {860, 60}), kVideoHint, 40);
    SceneObject* track = UIBuild::Node(panel, "bar", {0.5f, 0}, {0, 460}, {760, 48});
    UIBuild::AddImage(track, "ui/bar_bg");
    // The fill is 12 px smaller than its track both ways (748 against 760, 36 against 48), which
    // leaves a 6 px rim around it when centred.
    SceneObject* fill = UIBuild::Node(track, "fill", {0.5f, 0.5f}, {0, 0}, {748, 36});
    v.bar = UIBuild::AddImage(fill, "ui/bar_gold");
    // With horizontal fill, fillAmount is the share of the width drawn: 0.25 shows 187 of the 748
    // px. The host raises it from 0 to 1.
    v.bar->fill = FillMethod::Horizontal;
    v.bar->fillAmount = 0;
    v.seconds = ScreenKit::Text(UIBuild::Node(panel, "seconds", {0.5f, 0}, {0, 530}, {400, 60}), "", 40);
    Button* close = ScreenKit::LabeledButton(panel, "closeBtn", "ui/btn_red", kCloseEarly, {0.5f, 1}, {0, -110}, {420, 130}, 48);
    // Pressing the button does not remove the overlay. The callback must do that, and the host
    // does it in AnswerVideo.
    close->AddListener(std::move(onCloseEarly));
    return v;
}

ToastOverlay BuildToast(SceneObject* canvas, const std::string& text) {
    ToastOverlay t;
    // Along the top edge, over the thin experience bar: every panel and card lies below it.
    t.root = UIBuild::Node(canvas, "HostToast", {0.5f, 0}, {0, 64}, {920, 110});
    // The background and the text are returned separately because the host fades each of them by
    // its own colour.
    t.bg = UIBuild::AddImage(t.root, "ui/toast_bg");
    // Lets presses through to the screen beneath, so a toast does not block play.
    t.bg->raycastTarget = false;
    t.text = ScreenKit::Text(UIBuild::Stretch(t.root, "text"), text, 44);
    return t;
}

SceneObject* BuildAdBox(SceneObject* canvas, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                        Vec2 size) {
    SceneObject* box = UIBuild::Node(canvas, name, anchor, pos, size);
    // Not a press target, unlike the veils of the video and the confirm dialog: the game stays
    // usable around and under the box.
    UIBuild::AddImage(box, "", Color{30, 30, 40, 210})->raycastTarget = false;
    ScreenKit::Text(UIBuild::Stretch(box, "caption"), caption, 40);
    return box;
}

SceneObject* BuildConfirm(SceneObject* canvas, const std::string& question, const std::string& detail,
                          std::function<void()> onYes, std::function<void()> onNo) {
    SceneObject* root = UIBuild::Stretch(canvas, "HostConfirm");
    // Covers the whole canvas so that the screen below gets no presses until the question is
    // answered.
    UIBuild::AddImage(root, "", Color{12, 8, 18, 200});
    SceneObject* panel = UIBuild::Node(root, "panel", {0.5f, 0.5f}, {0, 0}, {900, 560});
    UIBuild::AddImage(panel, "ui/panel_wide_dark");
    Label* q = ScreenKit::Text(UIBuild::Node(panel, "question", {0.5f, 0}, {0, 150}, {800, 120}), question, 52);
    // Lets a question wider than its 800 px box continue on a second line.
    q->wrap = true;
    ScreenKit::Text(UIBuild::Node(panel, "detail", {0.5f, 0}, {0, 250}, {800, 60}), detail, 36, ScreenKit::kGold);
    // The two buttons sit 400 px apart and are 340 px wide, which leaves a 60 px gap. Neither
    // closes the dialog by itself: both callbacks have to remove the root.
    ScreenKit::LabeledButton(panel, "noBtn", "ui/btn_grey", kNo, {0.5f, 1}, {-200, -100}, {340, 130}, 52)
        ->AddListener(std::move(onNo));
    ScreenKit::LabeledButton(panel, "yesBtn", "ui/btn_green", kOpen, {0.5f, 1}, {200, -100}, {340, 130}, 52)
        ->AddListener(std::move(onYes));
    return root;
}
}  // namespace DesktopOverlays
