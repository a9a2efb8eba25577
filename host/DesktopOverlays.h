#pragma once
#include <functional>
#include <string>

#include "platform/Math.h"

class SceneObject;
class Image;
class Label;

/// What the desktop host draws in place of the phone's ad and toast windows: screen nodes under
/// "MainCanvas", above every screen.
namespace DesktopOverlays {
/// The canvas the overlays go under; null when there is none (tests without screens).
SceneObject* Canvas();

struct VideoOverlay {
    SceneObject* root = nullptr;
    Image* bar = nullptr;     ///< fills as the video plays
    Label* seconds = nullptr; ///< seconds left
};
/// A full-screen simulated rewarded video with a "close early" button.
VideoOverlay BuildVideo(SceneObject* canvas, std::function<void()> onCloseEarly);

struct ToastOverlay {
    SceneObject* root = nullptr;
    Image* bg = nullptr;
    Label* text = nullptr;
};
/// A short text near the bottom of the screen; ignores the pointer.
ToastOverlay BuildToast(SceneObject* canvas, const std::string& text);

/// A small labelled box standing for an ad; ignores the pointer. pos is from the anchor, design px.
SceneObject* BuildAdBox(SceneObject* canvas, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                        Vec2 size);

/// A question over a veil that takes every press, with yes and no buttons ("yesBtn", "noBtn").
SceneObject* BuildConfirm(SceneObject* canvas, const std::string& question, const std::string& detail,
                          std::function<void()> onYes, std::function<void()> onNo);
}  // namespace DesktopOverlays
