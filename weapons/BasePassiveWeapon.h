#pragma once
#include <memory>

#include "core/ConfigRecords.h"
#include "core/Enums.h"
#include "core/WeaponInfo.h"

/// A passive item: a plain object whose every upgrade raises one attribute of the prepared
/// player record. Thirteen exist per run, one per PassiveWeaponType.
class BasePassiveWeapon {
public:
    virtual ~BasePassiveWeapon() = default;

    Data_PassiveWeaponInfo m_config;
    PassiveWeaponInfo m_info;

    /// Level 0 and the configuration of m_info.Type (set by the subclass first).
    virtual void Init();
    /// Level + 1 (joins the held list at the first); subclasses then apply their effect.
    /// Does not stop at MaxLevel: callers check.
    virtual void Upgrade();
    bool GetCanUpgrade() const { return m_info.Level < m_info.MaxLevel; }

    /// A new item of the class that serves `type`.
    static std::unique_ptr<BasePassiveWeapon> Create(PassiveWeaponType type);
};
