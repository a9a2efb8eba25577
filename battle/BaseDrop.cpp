#include "battle/BaseDrop.h"

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/GameConfig.h"
#include "platform/Particles.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "ui/GameUI.h"

void BaseDrop::Init(ItemType p_itemType, const DropArgs&) {
    itemType = p_itemType;
    gameObject()->SetActive(true);
    itemState = ItemState::Alive;
    flickTime = 0;
}

void BaseDrop::SetStateToCollect_0() {
    itemState = ItemState::Collecting_0;
    PlayCollectEffect();
}

void BaseDrop::Update() {
    if (GameConfig::IsPause) return;
    if (itemState != ItemState::Collecting_0 && itemState != ItemState::Collecting_1) return;
    const float dt = Time::deltaTime;
    SceneObject* o = gameObject();
    const Vec2 pos = o->Position().xy();
    const Vec2 player = GamePanel::PlayerPos();
    if (itemState == ItemState::Collecting_0) {
        flickTime += dt;
        o->SetPosition(pos + (pos - player).Normalized() * (moveSpeed * 2 * dt));
        if (flickTime > 0.1f) itemState = ItemState::Collecting_1;
        return;
    }
    const float distance = Vec2::Distance(player, pos);
    const Vec2 toPlayer = (player - pos).Normalized() * std::min(moveSpeed * dt, distance);
    o->SetPosition(pos + toPlayer);
    if (distance < 0.2f) Collect();
}

void BaseDrop::Collect() {
    itemState = ItemState::Dead;
    if (DropsController::ins) DropsController::ins->Remove(this);
    gameObject()->Destroy();
}

// ---------------------------------------------------------------- gems

void ExpGem::Init(ItemType p_itemType, const DropArgs& args) {
    BaseDrop::Init(p_itemType, args);
    startPos = Vec3(gameObject()->Position().xy(), 0);
    int sprite = 0;
    switch (p_itemType) {
        case ItemType::ExpGem_1: sprite = 1; exp = 5; break;
        case ItemType::ExpGem_2: sprite = 2; exp = 30; break;
        default: sprite = 0; exp = 1; break;
    }
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) {
        static const float kSizes[3] = {0.3f, 0.33f, 0.4f};
        sr->sprite = gemSprites[size_t(sprite)];
        sr->size = {kSizes[sprite], 0};
    }
}

void ExpGem::Collect() {
    PlayerInfo& t = Player::Template();
    t.Exp += exp * t.ExpRate;
    if (DropsController::refreshExpBar) DropsController::refreshExpBar();
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::EatExpGem, 1);
    BaseDrop::Collect();
}

void ExpGem::PlayCollectEffect() {
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->effectParent : nullptr;
    SceneObject* fx = Templates::Instantiate(collectEffectTemplate, parent);
    if (!fx) return;
    fx->SetPosition(startPos);
    if (auto* p = fx->GetComponent<ParticleEmitter>()) p->Play();
    ObjectHandle h(fx);
    Tween::Delay(fx, 2, [h] {
        if (SceneObject* o = h.get()) o->Destroy();
    });
}

// ---------------------------------------------------------------- gold, chicken, chest

void GoldDrop::Init(ItemType p_itemType, const DropArgs& args) {
    BaseDrop::Init(p_itemType, args);
    if (!args.empty()) {
        if (const int* v = std::any_cast<int>(&args[0])) goldNum = *v;
    }
}

void GoldDrop::Collect() {
    if (Player::ins) Player::ins->playerInfo.gold += goldNum;
    BaseDrop::Collect();
}

void RoastChicken::Collect() {
    if (Player::ins) Player::ins->TreatPlayer(30, 0.2f);
    BaseDrop::Collect();
}

void WeaponDrop::Collect() {
    // Opening a chest is not built yet: every chest is the purse.
    type = -1;
    const int amount = Rng::Global().Range(25, 100);
    if (Player::ins) Player::ins->playerInfo.gold += amount;
    if (GameUI::ins) GameUI::ins->showGetBox_gold(ResourceUtils::GetSprite_Gold(), "钱袋", "里面有一些金币！", amount);
    BaseDrop::Collect();
}
