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

using MushroomWeapon = TypedWeapon<WeaponType::Track>;
using CrossWeapon = TypedWeapon<WeaponType::Whip>;
using PeaceWWeapon = TypedWeapon<WeaponType::PeaceW>;
