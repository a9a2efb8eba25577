/*
 * Provides what the chomper pets share: a limited lifetime, a state clock, a list of objects in
 * reach and a head that idles or bites. Update counts the time down and then hands over to
 * RunState, while contacts of the reach shape keep the list and report living enemies through
 * OnEnemyInReach. The templates built below wire the root, the mirrored head and the bite shape
 * together, and the methods depend on those links.
 */
#include "weapons/ChomperPet.h"

#include <algorithm>
#include <type_traits>

#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"
#include "weapons/ChomperBullet.h"
#include "weapons/ChomperFlowerBullet.h"
#include "weapons/ChomperPetMelee.h"
#include "weapons/ChomperPetSuper.h"

void ChomperPet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    isAlive = true;
    bulletInfo.Life = w ? w->weaponInfo.Life : 0;
    m_time = 0;
    m_state = 0;
    m_nearbyEnemy.clear();
    // The head's parent may still be mirrored from the last life, so its scale is put back.
    if (flowerParent) flowerParent->localScale = {1, 1, 1};
    SetCanAtk(false);
    if (flower) flower->Init(w, {});
}

void ChomperPet::Update() {
    // This runs ahead of the pause test so that the head freezes during a pause and moves again
    // after it.
    if (flower_animator) flower_animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    if (GameConfig::IsPause || !isAlive) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    if (bulletInfo.Life <= 0) {
        OnDesObj();
        // Leaving here keeps RunState from acting on a pet that has just ended.
        return;
    }
    m_time += dt;
    RunState();
}

// Whatever enters the reach shape is listed, not only enemies, so users of the list have to check
// what an entry is.
void ChomperPet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive || !collision.gameObject) return;
    m_nearbyEnemy.push_back(collision.gameObject->handle());
}

void ChomperPet::OnContactStay(const Collision2D& collision) {
    if (isAlive && AliveEnemyOf(collision)) OnEnemyInReach();
}

// Removes one entry per exit, matching the one added per entry. A handle that is no longer listed,
// as after OnDesObj cleared the list, is ignored.
void ChomperPet::OnTriggerExit(const Collision2D& other) {
    if (!other.gameObject) return;
    const ObjectHandle h = other.gameObject->handle();
    if (auto it = std::find(m_nearbyEnemy.begin(), m_nearbyEnemy.end(), h); it != m_nearbyEnemy.end()) m_nearbyEnemy.erase(it);
}

void ChomperPet::OnDesObj() {
    isAlive = false;
    m_nearbyEnemy.clear();
    // The head has to be marked dead as well, since it checks its own flag before it hurts anyone.
    if (flower) flower->isAlive = false;
    BaseBullet::OnDesObj();
}

// Restarting the clock with each change makes m_time the seconds spent in the current state.
void ChomperPet::Enter(int state) {
    m_time = 0;
    m_state = state;
}

void ChomperPet::SetCanAtk(bool canAtk) {
    if (flower_animator) flower_animator->Play(canAtk ? BiteState() : IdleState());
}

// The state is compared first because the normalised time belongs to whichever animation is
// playing; 1 means one full pass.
bool ChomperPet::BiteFinished() const {
    return flower_animator && flower_animator->CurrentState() == BiteState() && flower_animator->NormalizedTime() >= 1;
}

namespace {
constexpr int kPetLayer = 20;

struct PetLook {
    // This is a reference, so the string has to outlive the look; the callers pass Dx_Config
    // constants.
    const std::string& tag;
    const char* art;  ///< sprite folder under bullet/
    float size;       ///< drawn square, world units at scale 1
    float reach;      ///< reach shape radius
    float bite;       ///< bite shape radius
};

// Pet is the concrete pet class placed on the root beside the reach shape. Positions scale with
// the drawn size: at 0.8 the head sits 0.24 up and the bite centre 0.12 ahead of it, at 1.0 these
// are 0.3 and 0.15.
template <class Pet>
std::unique_ptr<SceneObject> BuildPet(const PetLook& look) {
    auto root = std::make_unique<SceneObject>(look.tag);
    auto* pet = root->AddComponent<Pet>();
    pet->poolTag = look.tag;
    auto* reach = root->AddComponent<CircleCollider2D>();
    reach->radius = look.reach;
    reach->isTrigger = true;
    reach->SetLayer(PhysicsLayer::Projectile);

    SceneObject* stem = root->AddChild("stem");
    auto* stemSprite = stem->AddComponent<SpriteRenderer>();
    stemSprite->sprite = std::string("bullet/") + look.art + "/stem";
    stemSprite->size = {look.size, look.size};
    stemSprite->sortingOrder = kPetLayer - 1;

    // The head sits on the stem's top; its parent mirrors it towards the bitten enemy.
    SceneObject* turn = root->AddChild("flowerParent");
    turn->localPosition = {0, look.size * 0.3f, 0};
    SceneObject* head = turn->AddChild("flower");
    auto* headSprite = head->AddComponent<SpriteRenderer>();
    headSprite->size = {look.size, look.size};
    headSprite->sortingOrder = kPetLayer;
    auto* anim = head->AddComponent<Animator>();
    anim->SetController(look.tag);

    // The bite shape hangs below the mirrored parent, so it switches sides together with the head.
    SceneObject* biteObj = head->AddChild("bite");
    biteObj->localPosition = {look.size * 0.15f, 0, 0};
    auto* biteShape = biteObj->AddComponent<CircleCollider2D>();
    biteShape->radius = look.bite;
    biteShape->isTrigger = true;
    biteShape->SetLayer(PhysicsLayer::Projectile);
    biteShape->SetEnabled(false);
    auto* flower = biteObj->AddComponent<ChomperFlowerBullet>();
    flower->animator = anim;
    flower->biteShape = biteShape;

    pet->flower_animator = anim;
    pet->flower = flower;
    pet->flowerParent = turn;
    // The branch is chosen at compile time because the m_parent links accept only a
    // ChomperPetSuper.
    if constexpr (std::is_same_v<Pet, ChomperPetSuper>) {
        // This name has to match the state the animator reports while biting, or the bite shape
        // would stay closed.
        flower->biteState = "chomper_3_atk_super";
        flower->m_parent = pet;
        head->AddComponent<ChomperPetFlower>()->m_parent = pet;
        SceneObject* mouth = head->AddChild("firePos");
        mouth->localPosition = {look.size * 0.3f, 0, 0};
        pet->firePos = mouth;
    } else {
        flower->biteState = "chomper_3_atk";
    }
    return root;
}
}  // namespace

void ChomperPet::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_PET_CHOMPER_MELEE, [] {
        return BuildPet<ChomperPetMelee>({Dx_Config::BULLET_PET_CHOMPER_MELEE, "chomper", 0.8f, 0.6f, 0.45f});
    });
    Templates::Register(Dx_Config::BULLET_PET_CHOMPER_SUPER, [] {
        return BuildPet<ChomperPetSuper>({Dx_Config::BULLET_PET_CHOMPER_SUPER, "chomper_super", 1.0f, 0.7f, 0.55f});
    });
    // The seeds are registered along with the pets, so one call covers all chomper templates built
    // here.
    ChomperBullet::RegisterTemplates();
}
