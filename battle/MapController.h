#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"

/// One map tile; its barriers are switched off on boss levels.
class MapUnitCtrl : public Behaviour {
public:
    std::vector<SceneObject*> barrierArr;
    void OnEnable() override;
    void OnClearBarrier();
};

/// The block of 5 × 4 tiles that follows the player in whole-tile steps.
class MapController : public Behaviour {
public:
    static constexpr float MapWidth = 12;
    static constexpr float MapHeight = 10.02f;
    SceneObject* mapParent = nullptr;
    std::string mapUnitTemplate = "MapUnit";

    void Update() override;
    void Init();
    void ClearBarrier();
    /// Where the block sits for a player at `playerPos`.
    static Vec2 BlockPosition(Vec2 playerPos);
};
