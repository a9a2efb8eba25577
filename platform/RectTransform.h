#pragma once
#include "platform/Math.h"

/// Layout of a screen node in design pixels (y down). Anchors are fractions of the parent's rect;
/// the node's rect is the anchor box grown by sizeDelta, placed so its pivot sits at the anchor
/// box's pivot point plus anchoredPosition. localScale and localRotation of the object apply
/// about the pivot.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  ///< px, +y down
    Vec2 sizeDelta{100, 100};

    /// Stretch over the whole parent (the screens' Adaptive).
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
    }
    /// Fixed size centred at an offset from the parent's anchor point.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_ = {0.5f, 0.5f}) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
        pivot = pivot_;
    }
    /// The rect inside a parent rect of the given size (local to the parent's top-left corner).
    RectF LocalRect(Vec2 parentSize) const {
        float ax0 = anchorMin.x * parentSize.x, ay0 = anchorMin.y * parentSize.y;
        float ax1 = anchorMax.x * parentSize.x, ay1 = anchorMax.y * parentSize.y;
        float w = (ax1 - ax0) + sizeDelta.x;
        float h = (ay1 - ay0) + sizeDelta.y;
        float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
        float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }
};
