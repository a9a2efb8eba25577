#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "battle/BaseDrop.h"
#include "platform/EventList.h"

/// Owns everything dropped on the battle map: adds drops, scans the pickup range every
/// 0.2 s, and runs the one-time gem guide.
class DropsController : public Behaviour {
public:
    static inline DropsController* ins = nullptr;
    static constexpr float CollectInterval = 0.2f;
    /// Raised by the guide screen's OK button: drops five blue gems.
    static inline EventList<> OnDropFiveBlueGemHandle;
    /// The HUD's experience refresh (GameUI.RefreshExpBar), installed by the HUD.
    static inline std::function<void()> refreshExpBar;

    SceneObject* dropsParent = nullptr;
    std::string expGemTemplate = "Drop_ExpGem";
    std::string roastChickenTemplate = "Drop_RoastChicken";
    std::string goldTemplates = "Drop_Gold_1";
    std::string gold_1Templates = "Drop_Gold_2";
    std::string gold_2Templates = "Drop_Gold_3";
    std::string weaponTemplates = "Drop_Weapon";
    /// Live drops in creation order (non-owning; the objects hang under dropsParent).
    std::vector<BaseDrop*> dropsPool;
    float collectTime = 0;
    int dropsPoolIndex = 0;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void DestroyDrops();
    /// Adds one drop (enemy deaths, bosses, props). Ignored for Empty and on boss levels.
    void AddItem(Vec3 itemPosition, ItemType itemType, const DropArgs& args = {});
    /// Creates and registers the drop object; null for a type without template.
    BaseDrop* CreateNewItem(Vec3 itemPosition, ItemType itemType, const DropArgs& args = {});
    void Collect();
    void CheckGemGuide();
    Routine GemGuideRoutine();
    void OnDropFiveBlueGem();
    void WaitForSeconds(float duration, std::function<void()> action);
    /// Takes a collected drop out of the list.
    void Remove(BaseDrop* drop);
    /// Live drops per item type (automation).
    std::vector<int> CountByType() const;
    /// A drop began its flight to the player: from now on this controller steps it.
    void StartedCollecting(BaseDrop* drop);

    /// What a scan of every drop needs, kept beside dropsPool, index for index: a scan of
    /// thousands reads these instead of each drop and its object.
    struct Spot {
        Vec2 position;  ///< world position
        ItemType type = ItemType::Empty;
        bool alive = false;  ///< itemState is Alive
    };
    /// The spots, their positions brought up to date (the drops that moved since are read again).
    const std::vector<Spot>& Spots();

    static void RegisterTemplates();

private:
    /// A drop in flight, with its place in creation order (the drops' child order).
    struct Flying {
        uint64_t serial;
        ObjectHandle handle;
        BaseDrop* drop;
    };
    Routine WaitRoutine(float duration, std::function<void()> action);
    /// Updates the drops in flight in child order, as the scene's walk would have: a lying drop's
    /// Update does nothing, so the walk skips the drops and only these are visited.
    void StepFlyingDrops();

    std::vector<Flying> flying_;
    uint64_t nextSerial_ = 0;

    /// Index in dropsPool (and spots_) of a listed drop: the list is in creation order.
    size_t IndexOf(const BaseDrop* drop) const;
    std::vector<Spot> spots_;
    /// Drops whose objects went stale since their spot was read; filled by dropsParent.
    std::vector<SceneObject*> staleDrops_;
    /// The listed drops by object, so a stale entry of an object already freed is never followed.
    struct Listed {
        BaseDrop* drop;
        ObjectHandle handle;
    };
    std::unordered_map<const SceneObject*, Listed> dropOf_;
    bool watching_ = false;  ///< dropsParent reports into staleDrops_
};
