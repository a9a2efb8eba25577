#include "enemies/Boss_Chomper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/DxWeaponManager.h"
#include "core/RunModes.h"
#include "battle/GamePanel.h"
#include "enemies/ChomperBossBullets.h"
#include "enemies/ChomperWeapons.h"
#include "platform/Physics2D.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"

namespace {
constexpr int kLayerActors = 10;
constexpr int kVineViews = 8;
/// Vines reach 13 units: across most of the fence, so a line cuts the arena and the player must
/// go round it.
constexpr int kVineSegments = 13;

// Skill order matches the boss record's thresholds: 0 fog, 1 summon, 2 venom, 3 vine, 4 charge.
// The delays are when the rig's jaws open, its roots stamp or it spits and slams; the fog waits a
// second so a player standing next to the boss can step out of the ring. The charge's lane shows
// from the start of its crouch; its own wind-up follows the delay.
struct SkillSpec {
    const char* name;
    const char* anim;
    float duration;
    float delay;
    Vec2 origin;
};
constexpr SkillSpec kSkills[] = {
    {"fog", "atk_fog", 2.0f, 1.0f, {0, 1.2f}},
    {"summon", "atk_summon", 2.0f, 1.0f, {0, 0}},
    {"venom", "atk_venom", 1.8f, 0.8f, {0, 0}},
    {"vine", "atk_vine", 1.8f, 0.8f, {0, 0.1f}},
    {"charge", "atk_charge", 1.6f, 0.2f, {0, 0}},
};
}  // namespace

void Boss_Chomper::InitBossInfo() {
    enemyInfo.EnemyState = EnemyState::Alive;
    bossInfo = DxWeaponManager::GetBossinfoById(0);
    enemyInfo.MaxHP = enemyInfo.HP = std::max(1, int(std::lround(float(bossInfo.m_maxHP) * RunModes::HpFactor(GamePanel::BattleTime()))));
    enemyInfo.IsFloating = false;
    enemyInfo.Speed = bossInfo.m_speed.empty() ? 0 : bossInfo.m_speed[0];
    enemyInfo.ATK = ContactATK * RunModes::AtkFactor(GamePanel::BattleTime());
    enemyInfo.DropItem = ItemType::Empty;
    if (rigidbody) rigidbody->mass = BossMass;
    isAtking = false;
}

void Boss_Chomper::Died() {
    BaseBoss::Died();
    LocalData& d = DataManager::localData;
    if (d.unlockedRoleDic.ContainsKey(RevealedRole)) return;
    d.unlockedRoleDic.Set(RevealedRole, false);
    d.playerInfo.islockrole = true;
    d.playerInfo.lockroleindex = RevealedRole;
    DataManager::SaveData();
}

namespace {
template <class W>
W* AddSkill(SceneObject* root, Boss_Chomper* boss, const SkillSpec& spec) {
    SceneObject* node = root->AddChild(spec.name);
    node->localPosition = {spec.origin.x, spec.origin.y, 0};
    W* weapon = node->AddComponent<W>();
    boss->bossSkillConfigs.push_back({spec.name, weapon, spec.anim, spec.duration, spec.delay});
    return weapon;
}

std::unique_ptr<SceneObject> BuildBoss() {
    auto root = std::make_unique<SceneObject>(Boss_Chomper::TemplateName);
    root->tag = "Enemy";
    auto* boss = root->AddComponent<Boss_Chomper>();
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->mass = BaseBoss::BossMass;
    rb->fixedRotation = true;
    boss->rigidbody = rb;
    // The rig stands about 3.4 units tall on its roots: the body covers stem and head.
    auto* body = root->AddComponent<CircleCollider2D>();
    body->radius = 1.0f;
    body->offset = {0, 1.1f};
    body->SetLayer(PhysicsLayer::Enemy);
    SceneObject* barrier = root->AddChild("barrier");
    auto* bc = barrier->AddComponent<CircleCollider2D>();
    bc->radius = 0.9f;
    bc->offset = {0, 0.4f};
    bc->SetLayer(PhysicsLayer::EnemyBarrier);

    SceneObject* art = root->AddChild("art");
    boss->artNode = art;
    auto* skel = art->AddComponent<SkeletonAnimation>();
    skel->SetSkeleton("boss_0");
    skel->sortingOrder = kLayerActors;
    skel->sortByY = true;
    boss->skeletonAnimation = skel;

    AddSkill<ChomperWeapon_Fog>(root.get(), boss, kSkills[0]);
    AddSkill<ChomperWeapon_Summon>(root.get(), boss, kSkills[1]);
    AddSkill<ChomperWeapon_Venom>(root.get(), boss, kSkills[2]);
    auto* vine = AddSkill<ChomperWeapon_Vien>(root.get(), boss, kSkills[3]);
    vine->m_bulletCount_ATK_1 = kVineSegments;
    AddSkill<ChomperWeapon_Charge>(root.get(), boss, kSkills[4]);
    for (int i = 0; i < kVineViews; ++i) {
        auto view = Templates::Build(ChomperBossBullets::VineWarning);
        if (!view) break;
        view->name = "atkView_" + std::to_string(i);
        SceneObject* v = vine->gameObject()->AdoptChild(std::move(view));
        v->SetActive(false);
        vine->atk_1_viewArr.push_back(v);
    }
    return root;
}
}  // namespace

void Boss_Chomper::RegisterTemplates() {
    ChomperBossBullets::RegisterTemplates();
    Templates::Register(TemplateName, BuildBoss);
}
