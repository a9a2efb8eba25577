/*
 * Makes a small grid of tiles look endless by moving their shared parent in whole-tile steps as
 * the player walks.
 */
#include "battle/MapController.h"

#include <cmath>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Templates.h"
#include "platform/WorldRender.h"

void MapUnitCtrl::OnEnable() {
    if (Dx_Config::isBossLevel) OnClearBarrier();
}

void MapUnitCtrl::OnClearBarrier() {
    for (SceneObject* b : barrierArr)
        if (b) b->SetActive(false);
}

// Rounds to the nearest tile centre: at x = 0.6 tile widths, floor(1.1) gives 1, and at -0.6,
// floor(-0.1) gives -1.
Vec2 MapController::BlockPosition(Vec2 playerPos) {
    const float a = std::floor(playerPos.x / MapWidth + 0.5f);
    const float b = std::floor(playerPos.y / MapHeight + 0.5f);
    return {MapWidth * a, MapHeight * b};
}

void MapController::Update() {
    if (GameConfig::IsPause || !mapParent) return;
    mapParent->localPosition = Vec3(BlockPosition(GamePanel::PlayerPos()), 0);
}

void MapController::Init() {
    if (!mapParent) return;
    for (auto& tile : mapParent->children()) {
        // Switched off before Destroy, so old tiles are inactive while the new ones are placed.
        tile->SetActive(false);
        tile->Destroy();
    }
    mapParent->localPosition = {0, 0, 0};
    // Five columns by four rows, with one row below the centre tile and two above.
    for (int i = -2; i <= 2; ++i)
        for (int j = -1; j <= 2; ++j)
            if (SceneObject* tile = Templates::Instantiate(mapUnitTemplate, mapParent))
                tile->localPosition = {MapWidth * float(i), MapHeight * float(j), 1};
}

void MapController::ClearBarrier() {
    if (!mapParent) return;
    for (size_t i = mapParent->childCount(); i-- > 0;)
        if (auto* unit = mapParent->GetChild(i)->GetComponent<MapUnitCtrl>()) unit->OnClearBarrier();
}
