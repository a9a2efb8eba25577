#pragma once
#include "weapons/BaseWeapon.h"

/// A weapon class whose only job so far is to load the configuration of its type; the plant
/// weapons without their own behaviour yet, and the three never listed.
template <WeaponType T>
class TypedWeapon : public BaseWeapon {
public:
    void Init() override {
        m_weapon_type = T;
        BaseWeapon::Init();
    }
};

using CactusWeapon = TypedWeapon<WeaponType::Knife>;
using WalnutWeapon = TypedWeapon<WeaponType::Bible>;
using TomatoWeapon = TypedWeapon<WeaponType::HolyWater>;
using MushroomWeapon = TypedWeapon<WeaponType::Track>;
using DurianWeapon = TypedWeapon<WeaponType::Garlic>;
using CrossWeapon = TypedWeapon<WeaponType::Whip>;
using WatermelonWeapon = TypedWeapon<WeaponType::Axe>;
using PeaceWWeapon = TypedWeapon<WeaponType::PeaceW>;
