#pragma once
#include <string>
#include <vector>

#include "weapons/BaseBullet.h"

class SpriteRenderer;

/// One picture of a rolling walnut and the place on the circle it is shown up to.
struct WaluntConfig {
    std::string name;
    /// Degrees; entries are in increasing order.
    float angle = 0;
    std::string sprite;
    /// Mirror the picture horizontally.
    bool isNeedReversal = false;
};

/// One walnut circling the player clockwise for its life; its picture follows its place on the
/// circle so it seems to roll. Hits every enemy it touches, once per contact.
class WalnutBullet : public BaseBullet {
public:
    std::vector<WaluntConfig> waluntConfigs;
    SpriteRenderer* spriteRenderer = nullptr;
    int bibleIndex = 0;
    /// Radians.
    float angle = 0;
    /// World units; keeps its value between uses, so a reused walnut starts where the last ring was.
    float radius = 2;

    void Init(BaseWeapon* weapon, const BulletArgs& args) override;
    void Update() override;
    void OnContactEnter(const Collision2D& collision) override;

    /// The direction of `v` in degrees in [0, 360).
    static float DirectionDegrees(Vec2 v);
    /// The picture entry for a place on the circle (degrees), null when none qualifies.
    const WaluntConfig* ConfigAt(float degrees) const;

    static void RegisterTemplates();

private:
    void PlaceOnOrbit();
    void ChoosePicture();
};
