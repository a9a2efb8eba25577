#pragma once
#include <string>

#include "core/Enums.h"
#include "platform/Renderer.h"
#include "services/EffectsController.h"

class WorldText;

/// A floating damage or heal number: rises 0.3 units over its one-second life, also while
/// paused, then goes back to the "HurtNumber" pool.
class HurtNumber : public BaseEffect {
public:
    /// New numbers a frame at most; the largest hits of a busier frame are the ones shown.
    static constexpr int kMaxNewPerFrame = 6;
    /// Hits on one enemy this many frames apart or closer add up in one number.
    static constexpr int kMergeFrames = 6;
    /// A weapon's hits on the boss with gaps up to this many frames run up one number.
    static constexpr int kBossBurstFrames = 40;
    /// The weapon dealing the hit being shown (0 none); set by the weapon around its hit.
    static inline int source = 0;

    /// Shows the damage of one hit on `target` at `pos`, merged with that target's recent number
    /// (the boss's: with the same weapon's burst), within the frame's limit of new numbers.
    static void ShowHit(const SceneObject* target, Vec3 pos, int damage, bool boss);
    /// Numbers started in the current frame.
    static int NewThisFrame();
    /// Forgets merges and the frame's count (a new battle).
    static void ResetHits();

    static constexpr Color COLOR_RED{255, 103, 103, 255};
    static constexpr Color COLOR_WHITE{181, 181, 181, 255};
    static constexpr Color COLOR_GREEN{128, 255, 128, 255};

    WorldText* text = nullptr;
    /// Counts the object's uses, so a merge never writes into a number that went back to the pool.
    int serial = 0;
    /// Seconds left.
    float life = 1;

    void Init(const std::string& str, FloatNumberType type);
    void InitGreen(const std::string& data);
    void OnDesObj() override;
    void Update() override;

    /// Registers the "HurtNumber" template and installs the effects controller's number hook.
    static void RegisterTemplate();
};
