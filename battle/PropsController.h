#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Prop;

/// Owns the run's breakable props: places one near the player, outside the view, every 20 s,
/// and removes those left far behind. No props are placed during a boss level.
class PropsController : public Behaviour {
public:
    static inline PropsController* ins = nullptr;
    static constexpr float GenerateInterval = 20;
    static constexpr float CheckInterval = 2;
    /// Props farther than this from the player are removed at the next check.
    static constexpr float MaxDistance = 25;

    SceneObject* propsParent = nullptr;
    std::string torchTemplate = "Prop_Torch";
    /// Props alive or broken, in creation order (non-owning; the objects hang under propsParent).
    std::vector<Prop*> propsPool;
    int propsPoolIndex = 0;
    float generateAccTime = 0;
    float checkAccTime = 0;
    /// Props broken this run (automation).
    int brokenCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Start of a run: clears the field of props and restarts the placement timer.
    void Init();
    void DestroyProps();
    void AddProp(Vec3 propPosition, PropType propType);
    void CheckProps();
    /// Props standing on the map now.
    int StandingCount() const;

    static void RegisterTemplates();

private:
    void CreateNewProp(Vec3 propPosition, PropType propType);
};
