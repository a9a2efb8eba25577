#include "battle/DropsController.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/BundleManager.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Particles.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "services/Screens.h"

namespace {
// The up vector turned counter-clockwise by deg degrees.
Vec2 UpRotated(float deg) {
    const float r = deg * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}
}  // namespace

void DropsController::Awake() { ins = this; }

void DropsController::OnDestroy() {
    if (ins == this) ins = nullptr;
    if (watching_ && dropsParent) dropsParent->staleChildren = nullptr;
    watching_ = false;
    OnDropFiveBlueGemHandle.Remove(this, "OnDropFiveBlueGem");
}

void DropsController::OnDisable() {
    // The scene's walk takes the drops back while nobody steps them here.
    if (dropsParent == gameObject()) dropsParent->childrenSteppedByOwner = false;
}

void DropsController::Init() { DestroyDrops(); }

void DropsController::DestroyDrops() {
    dropsPool.clear();
    spots_.clear();
    dropOf_.clear();
    staleDrops_.clear();
    flying_.clear();
    WeaponDrop::openedCount = 0;
    WeaponDrop::lastOutcome.clear();
    dropsPoolIndex = 0;
    collectTime = 0;
    if (!dropsParent) return;
    for (auto& c : dropsParent->children()) {
        c->SetActive(false);
        c->Destroy();
    }
}

void DropsController::Update() {
    Spots();  // keeps the list of moved drops short when nobody scans them
    // Stepping the drops from here keeps their place in the tick: they are this object's children.
    const bool stepsDrops = dropsParent && dropsParent == gameObject();
    if (stepsDrops) dropsParent->childrenSteppedByOwner = true;
    if (GameConfig::IsPause) return;
    collectTime += Time::deltaTime;
    if (collectTime >= CollectInterval) {
        collectTime -= CollectInterval;
        Collect();
    }
    if (stepsDrops) StepFlyingDrops();
}

void DropsController::StartedCollecting(BaseDrop* drop) {
    if (!drop) return;
    if (size_t i = IndexOf(drop); i < spots_.size()) spots_[i].alive = false;
    // Only a controller holding its drops steps them; elsewhere the scene's walk does.
    if (!drop->gameObject() || !dropsParent || dropsParent != gameObject()) return;
    for (const Flying& f : flying_)
        if (f.drop == drop && f.handle.get() == drop->gameObject()) return;
    const Flying entry{drop->serial, drop->gameObject()->handle(), drop};
    // Kept in creation order; flights start from a scan run from the newest drop back.
    auto at = std::upper_bound(flying_.begin(), flying_.end(), entry.serial,
                               [](uint64_t s, const Flying& f) { return s < f.serial; });
    flying_.insert(at, entry);
}

void DropsController::StepFlyingDrops() {
    // By index: a pickup may start other flights (inserted in order) while this runs.
    for (size_t i = 0; i < flying_.size(); ++i) {
        const Flying f = flying_[i];
        SceneObject* o = f.handle.get();
        // As the walk: inactive or destroyed drops and ones not yet started are passed over.
        if (!o || !o->activeSelf() || !f.drop->started() || !f.drop->isActiveAndEnabled()) continue;
        f.drop->Update();
    }
    std::erase_if(flying_, [](const Flying& f) {
        return !f.handle.get() || (f.drop->itemState != ItemState::Collecting_0 &&
                                   f.drop->itemState != ItemState::Collecting_1);
    });
}

void DropsController::AddItem(Vec3 itemPosition, ItemType itemType, const DropArgs& args) {
    if (itemType == ItemType::Empty || Dx_Config::isBossLevel) return;
    // The cursor looks for a free place from where it stands. A drop turns Dead only as it leaves
    // the list, so none in it is: the search ends at the list's end, or, with the list full, comes
    // round to where it began (thousands of drops each looked at for every kill, before).
    const size_t n = dropsPool.size();
    if (size_t(dropsPoolIndex) < n) {
        if (n >= size_t(GameConfig::MaxDropNum)) return;  // the map is full: the drop is discarded
        dropsPoolIndex = int(n);
    }
    CreateNewItem(itemPosition, itemType, args);
}

BaseDrop* DropsController::CreateNewItem(Vec3 itemPosition, ItemType itemType, const DropArgs& args) {
    std::string templateName;
    switch (itemType) {
        case ItemType::ExpGem_0:
        case ItemType::ExpGem_1:
        case ItemType::ExpGem_2: templateName = expGemTemplate; break;
        case ItemType::RoastChicken: templateName = roastChickenTemplate; break;
        case ItemType::Gold_1: templateName = goldTemplates; break;
        case ItemType::Gold_2: templateName = gold_1Templates; break;
        case ItemType::Gold_3: templateName = gold_2Templates; break;
        case ItemType::weapon: templateName = weaponTemplates; break;
        default: return nullptr;
    }
    SceneObject* obj = Templates::Instantiate(templateName, dropsParent);
    if (!obj) return nullptr;
    auto* drop = obj->GetComponent<BaseDrop>();
    if (!drop) {
        obj->Destroy();
        return nullptr;
    }
    const Vec3 at(itemPosition.xy(), 0);
    obj->SetPosition(at);
    switch (itemType) {
        case ItemType::ExpGem_0:
        case ItemType::ExpGem_1:
        case ItemType::ExpGem_2: {
            Tween::Move(obj, at + Vec3(0, 2, 0), 0.2f);
            ObjectHandle h(obj);
            WaitForSeconds(0.2f, [h, at] {
                if (SceneObject* o = h.get()) Tween::Move(o, at, 0.2f);
            });
            break;
        }
        case ItemType::Gold_1:
        case ItemType::Gold_2:
        case ItemType::Gold_3: {
            const float deg = float(int(Rng::Global().Range(0.0f, 360.0f)));
            Tween::Move(obj, at + Vec3(UpRotated(deg), 0), 0.3f);
            break;
        }
        case ItemType::weapon: {
            const float deg = float(int(Rng::Global().Range(0.0f, 360.0f)));
            Tween::Move(obj, at + Vec3(UpRotated(deg) * 0.5f, 0), 0.3f);
            if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::drop_weapon, 1);
            break;
        }
        default: break;
    }
    dropsPool.push_back(drop);
    drop->serial = nextSerial_++;
    drop->Init(itemType, args);
    // Read now, so the object is fresh and its next move reports it (a new object starts stale).
    spots_.push_back({obj->Position().xy(), drop->itemType, drop->itemState == ItemState::Alive});
    dropOf_[obj] = {drop, obj->handle()};
    if (!watching_ && dropsParent == gameObject()) {
        dropsParent->staleChildren = &staleDrops_;
        watching_ = true;
    }
    if (itemType == ItemType::ExpGem_0 || itemType == ItemType::ExpGem_1 || itemType == ItemType::ExpGem_2) CheckGemGuide();
    return drop;
}

void DropsController::Collect() {
    const Vec2 player = GamePanel::PlayerPos();
    const float range = Player::Template().PickRange;
    const float range2 = range * range;
    // Read from the spots: a pickup starts a flight and moves nothing, so they stay current.
    const std::vector<Spot>& spots = Spots();
    for (size_t i = dropsPool.size(); i-- > 0;) {
        if (!spots[i].alive) continue;
        if ((spots[i].position - player).SqrLength() < range2) dropsPool[i]->SetStateToCollect_0();
    }
}

void DropsController::Remove(BaseDrop* drop) {
    auto it = std::find(dropsPool.begin(), dropsPool.end(), drop);
    if (it == dropsPool.end()) return;
    spots_.erase(spots_.begin() + (it - dropsPool.begin()));
    dropsPool.erase(it);
    dropOf_.erase(drop->gameObject());
}

size_t DropsController::IndexOf(const BaseDrop* drop) const {
    auto it = std::lower_bound(dropsPool.begin(), dropsPool.end(), drop->serial,
                               [](const BaseDrop* d, uint64_t serial) { return d->serial < serial; });
    return it != dropsPool.end() && *it == drop ? size_t(it - dropsPool.begin()) : dropsPool.size();
}

const std::vector<DropsController::Spot>& DropsController::Spots() {
    if (!watching_) {
        // Nobody reports moves: read every drop.
        for (size_t i = 0; i < dropsPool.size(); ++i) spots_[i].position = dropsPool[i]->gameObject()->Position().xy();
    } else {
        for (SceneObject* o : staleDrops_) {
            auto found = dropOf_.find(o);
            // Not a listed drop, or freed since (its place may hold another object now).
            if (found == dropOf_.end() || found->second.handle.get() != o) continue;
            if (size_t i = IndexOf(found->second.drop); i < spots_.size()) spots_[i].position = o->Position().xy();
        }
        staleDrops_.clear();
    }
    return spots_;
}

void DropsController::CheckGemGuide() {
    if (DataManager::localData.isGuidedLevelUp) return;
    DataManager::localData.isGuidedLevelUp = true;
    StartRoutine(GemGuideRoutine());
}

Routine DropsController::GemGuideRoutine() {
    co_await ::WaitSeconds(0.8f);
    // A screen already holding the battle (a level-up) goes first: the guide's OK would clear its pause.
    co_await ::WaitUntil([] { return !GameConfig::IsPause; });
    if (!BundleManager::HasTemplate(Screens::GuideLevelUpUI)) {
        // Without the guide screen the battle must not stay paused: drop the gems at once.
        Log::Warning("no GuideLevelUpUI: five blue gems dropped without the guide");
        OnDropFiveBlueGem();
        co_return;
    }
    Screens::Show(Screens::GuideLevelUpUI, Screens::UI, {});
    GameConfig::IsPause = true;
    OnDropFiveBlueGemHandle.Add(this, "OnDropFiveBlueGem", [this] { OnDropFiveBlueGem(); });
}

void DropsController::OnDropFiveBlueGem() {
    OnDropFiveBlueGemHandle.Remove(this, "OnDropFiveBlueGem");
    const Vec2 p = GamePanel::PlayerPos();
    for (int i = 0; i < 5; ++i) CreateNewItem(Vec3(Vec2{p.x + 3, p.y} + UpRotated(float(i) * 72) * 0.5f, 0), ItemType::ExpGem_0);
}

void DropsController::WaitForSeconds(float duration, std::function<void()> action) {
    StartRoutine(WaitRoutine(duration, std::move(action)));
}

Routine DropsController::WaitRoutine(float duration, std::function<void()> action) {
    co_await ::WaitSeconds(duration);
    if (action) action();
}

std::vector<int> DropsController::CountByType() const {
    std::vector<int> counts(size_t(ItemTypeCount), 0);
    for (BaseDrop* d : dropsPool) ++counts[size_t(d->itemType)];
    return counts;
}

// ---------------------------------------------------------------- templates

namespace {
template <class T>
void RegisterDrop(const std::string& name, const std::string& sprite, float size) {
    Templates::Register(name, [name, sprite, size] {
        auto root = std::make_unique<SceneObject>(name);
        root->tag = "Drop";
        auto* sr = root->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->size = {size, 0};
        sr->sortingOrder = 5;
        root->AddComponent<T>();
        return root;
    });
}
}  // namespace

void DropsController::RegisterTemplates() {
    RegisterDrop<ExpGem>("Drop_ExpGem", "drop/gem_0", 0.3f);
    RegisterDrop<RoastChicken>("Drop_RoastChicken", "drop/chicken", 0.45f);
    RegisterDrop<GoldDrop>("Drop_Gold_1", "drop/gold_1", 0.3f);
    RegisterDrop<GoldDrop>("Drop_Gold_2", "drop/gold_2", 0.35f);
    RegisterDrop<GoldDrop>("Drop_Gold_3", "drop/gold_3", 0.45f);
    RegisterDrop<WeaponDrop>("Drop_Weapon", "drop/chest_closed", 0.6f);
    Templates::Register("GemCollectEffect", [] {
        auto root = std::make_unique<SceneObject>("GemCollectEffect");
        auto* sr = root->AddComponent<SpriteRenderer>();
        sr->size = {0.6f, 0.6f};
        sr->sortingOrder = 31;
        root->AddComponent<Animator>()->SetController("GemCollect");
        return root;
    });
}
