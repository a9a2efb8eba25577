/*
 * Creates weapons and passive items from their type values and hooks them into the template and
 * automation systems. Weapons become components of the given scene object, whereas passive items
 * are owned here, grouped by the passive list that was current when they were made. A group is
 * dropped once its list is gone, but that is checked only when another item is created. The state
 * fields read the player record each time they are asked, so they report the current run.
 */
#include "weapons/WeaponClasses.h"

#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "core/ScriptRegistry.h"
#include "platform/SceneObject.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/CactusBullet.h"
#include "weapons/CactusWeapon.h"
#include "weapons/CarambolaBullet.h"
#include "weapons/CarambolaWeapon.h"
#include "weapons/ChomperPet.h"
#include "weapons/ChomperWeapon.h"
#include "weapons/DurianBullet.h"
#include "weapons/DurianWeapon.h"
#include "weapons/PeasBullet.h"
#include "weapons/PeasWeapon.h"
#include "weapons/PepperBullet.h"
#include "weapons/PepperWeapon.h"
#include "weapons/PlantWeapons.h"
#include "weapons/SugarcaneBullet_New.h"
#include "weapons/SugarcaneWeapon.h"
#include "weapons/TomatoBullet.h"
#include "weapons/TomatoWeapon.h"
#include "weapons/WalnutBullet.h"
#include "weapons/WalnutWeapon.h"
#include "weapons/WatermelonBullet_NorParent.h"
#include "weapons/WatermelonWeapon.h"

namespace {
/// Items live as long as the passive list they were made for: some copy of the player record
/// (the prepared one or a run's) can still reach them through it.
struct ItemSet {
    // Weak, so that holding the items does not itself keep the list alive.
    std::weak_ptr<PlayerInfo::PassivePtrList> list;
    std::vector<std::unique_ptr<BasePassiveWeapon>> items;
};
std::vector<ItemSet> g_itemSets;
}

namespace WeaponClasses {
BaseWeapon* AddWeapon(SceneObject* obj, WeaponType type) {
    // The type names differ from the class names, so a case must match the type that the class's
    // Init stores: WalnutWeapon sets Bible and WatermelonWeapon sets Axe.
    switch (type) {
        case WeaponType::Knife: return obj->AddComponent<CactusWeapon>();
        case WeaponType::FireBall: return obj->AddComponent<PepperWeapon>();
        case WeaponType::Bible: return obj->AddComponent<WalnutWeapon>();
        case WeaponType::HolyWater: return obj->AddComponent<TomatoWeapon>();
        case WeaponType::Track: return obj->AddComponent<MushroomWeapon>();
        case WeaponType::Garlic: return obj->AddComponent<DurianWeapon>();
        case WeaponType::Whip: return obj->AddComponent<CrossWeapon>();
        case WeaponType::Bone: return obj->AddComponent<PeasWeapon>();
        case WeaponType::Cross: return obj->AddComponent<SugarcaneWeapon>();
        case WeaponType::Lightning: return obj->AddComponent<ChomperWeapon>();
        case WeaponType::Axe: return obj->AddComponent<WatermelonWeapon>();
        case WeaponType::PeaceW: return obj->AddComponent<PeaceWWeapon>();
        case WeaponType::Laser: return obj->AddComponent<CarambolaWeapon>();
        default: return nullptr;
    }
}

// Makes the item and takes ownership, but does not add it to the passive list; that is left to the
// caller. A type with no item gives null and changes nothing.
BasePassiveWeapon* CreatePassiveWeapon(PassiveWeaponType type) {
    auto item = BasePassiveWeapon::Create(type);
    if (!item) return nullptr;
    item->m_info.Type = type;
    // Destroys the items of lists that no longer exist, so pointers to them must not outlive their
    // list. It also ensures that the sets searched below belong to live lists.
    std::erase_if(g_itemSets, [](const ItemSet& s) { return s.list.expired(); });
    const auto& list = DataManager::localData.playerInfo.PassiveWeaponList;
    ItemSet* set = nullptr;
    // Matches by identity, not content: two lists with equal entries still get separate sets,
    // while records sharing one list share its set.
    for (ItemSet& s : g_itemSets)
        if (s.list.lock() == list) set = &s;
    if (!set) set = &g_itemSets.emplace_back(ItemSet{list, {}});
    set->items.push_back(std::move(item));
    // The pointer stays valid as either vector grows, because growth moves the unique_ptr and not
    // the item it owns.
    return set->items.back().get();
}

void RegisterTemplates() {
    PepperBullet::RegisterTemplates();
    CactusBullet::RegisterTemplates();
    TomatoBullet::RegisterTemplates();
    WatermelonBullet_NorParent::RegisterTemplates();
    WalnutBullet::RegisterTemplates();
    DurianBullet::RegisterTemplates();
    ChomperPet::RegisterTemplates();
    PeasBullet::RegisterTemplates();
    SugarcaneBullet_New::RegisterTemplates();
    CarambolaBullet::RegisterTemplates();
    AddStateFields();
}

void AddStateFields() {
    // The function runs when the field is read, not here, so the list pointer must be set by then;
    // at registration it is not touched.
    Automation::AddStateField("weapons", [] {
        Automation::Json list = Automation::Json::array();
        for (BaseWeapon* w : *DataManager::localData.playerInfo.EnabledInitiativeWeaponList)
            list.push_back({{"type", EnumName(w->weaponInfo.WeaponType)},
                            {"level", w->weaponInfo.Level},
                            {"evolved", w->weaponInfo.IsEvolved},
                            {"shots", w->shots},
                            {"damage", w->damage}});
        return list;
    });
    Automation::AddStateField("passives", [] {
        Automation::Json list = Automation::Json::array();
        for (BasePassiveWeapon* p : *DataManager::localData.playerInfo.EnabledPassiveWeaponList)
            list.push_back({{"type", EnumName(p->m_info.Type)}, {"level", p->m_info.Level}});
        return list;
    });
}
}  // namespace WeaponClasses
