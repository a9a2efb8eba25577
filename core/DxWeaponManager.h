#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/ContentReport.h"
#include "core/Enums.h"

class SceneObject;

/// The static registry through which the battle reads its configuration. Getters hand out copies.
class DxWeaponManager {
public:
    /// Holder of the weapon objects of the current run; replaced whenever a run is prepared.
    static inline SceneObject* WeaponParent = nullptr;
    /// Templates found by name (a template is its registered name); filled on first request, never emptied.
    static inline std::map<std::string, std::string> bulletTemplateDic;
    /// Template look-ups made so far (each name is looked up once).
    static inline int templateLoadCount = 0;
    /// Empty until the weapon table is first read.
    static inline std::optional<std::map<WeaponType, DATA_WeaponInfo>> weaponInfoJsonConfigs_Dic;
    static inline std::optional<std::map<PassiveWeaponType, Data_PassiveWeaponInfo>> passiveWeaponInfo_Dic;
    static inline std::map<int, Data_PassiveWeaponInfo> idAndPassiveWeaponInfo_Dic;
    /// Recipes by base weapon identifier; an entry goes when its evolution is taken.
    static inline std::map<int, WeaponFormula> weaponFormula_Dic;
    /// All recipes in file order; not shortened by evolutions.
    static inline std::vector<WeaponFormula> weaponFormulLise;
    static inline std::map<int, Bossinfo> m_bossConfigDic;

    /// A new instance (under the scene root) of the template `name`, looked up first if needed;
    /// null with an error logged on failure.
    static SceneObject* GetBullet(const std::string& name);
    static void CreateBullet(const std::string& name, const std::function<void()>& cb = {});
    /// The cached template (its name, for Templates::Build), or "" when there is none.
    static std::string GetATemplateForObjectPool(const std::string& name);

    /// IDToWeaponTypeDic[id]; Knife (with an error logged) for an unknown identifier.
    static WeaponType GetWeaponTypeByID(int id);
    static PassiveWeaponType GetPassiveWeaponTypeByID(int id);
    static DATA_WeaponInfo GetWeaponInfo(WeaponType type);
    static Data_PassiveWeaponInfo GetPassiveWeaponInfoByType(PassiveWeaponType type);
    static WeaponFormula GetWeaponFormulaByWeaponId(int id);

    /// A held weapon or passive item as the evolution test sees it.
    struct HeldLevel {
        /// Configuration identifier.
        int id = 0;
        int level = 0;
        /// Configured `m_maxLevel`.
        int maxLevel = 0;
    };
    /// Whether `weapon` can evolve now, given the run's held passive items in order of pick.
    static bool GetEvolvableByWeaponID(const HeldLevel& weapon, const std::vector<HeldLevel>& heldPassives);

    static Bossinfo GetBossinfoById(int id);
    /// The record answered for a missing boss.
    static Bossinfo FallbackBossinfo();

    // Table readers. Each returns the problems it met (also logged where the game logs them).
    static ContentReport ReadWeaponConfigJson();
    static ContentReport ReadPassiveWeaponConfigJson();
    static ContentReport ReadBossConfigJson();
    static ContentReport ReadRoleConfigJson();
    static ContentReport ReadPropConfigJson();
    static ContentReport ReadEnemyDropConfigJson();
    static ContentReport ReadCoinDropConfigJson();
    static ContentReport ReadWeaponFormulaConfigJson();

    /// Empties every table and the template cache (tests; a fresh process state).
    static void ResetAll();
};
