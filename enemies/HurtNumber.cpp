#include "enemies/HurtNumber.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/ObjectPool.h"

namespace {
constexpr float kRiseSpeed = 0.3f;
constexpr float kFontSize = 0.42f;
constexpr float kBossFontSize = 0.62f;
constexpr int kLayerNumbers = 45;

// Hits on one enemy land on one point: successive numbers step through a small fan of offsets so
// "78" and "36" never print as "7836". Not from the run's random source, so runs stay the same.
constexpr Vec2 kSpread[] = {{0, 0}, {0.32f, 0.18f}, {-0.32f, 0.09f}, {0.16f, -0.14f}, {-0.16f, 0.27f}};
int nextSpread = 0;

/// One shown damage number and what it adds up.
struct Shown {
    const SceneObject* target = nullptr;
    int source = 0;
    bool boss = false;
    ObjectHandle number;
    /// The number's behaviour, kept so a check need not search the object for it: valid while
    /// `number` answers (a pooled object keeps its behaviours).
    HurtNumber* behaviour = nullptr;
    int serial = 0;
    int total = 0;
    int64_t lastFrame = 0;
    int64_t bornFrame = 0;
    uint64_t order = 0;  ///< creation order
};
std::vector<Shown> shown;
int64_t countedFrame = -1;
int newThisFrame = 0;
uint64_t nextOrder = 1;  ///< 0 marks an emptied entry
/// Entries started in the counted frame, by index in ascending order (at most the frame's limit).
std::vector<size_t> bornThisFrame;

/// What a hit merges by: its target and, on the boss, its weapon.
struct MergeKey {
    const SceneObject* target;
    int source;
    bool boss;
    bool operator==(const MergeKey&) const = default;
};
struct MergeKeyHash {
    size_t operator()(const MergeKey& k) const {
        return std::hash<const void*>()(k.target) ^ (size_t(unsigned(k.source)) << 1) ^ size_t(k.boss);
    }
};
MergeKey KeyOf(const SceneObject* target, int source, bool boss) { return {target, boss ? source : 0, boss}; }
MergeKey KeyOf(const Shown& s) { return KeyOf(s.target, s.source, s.boss); }

// The newest entry of each key, by index into `shown`. Only the newest can still take a hit: a
// new one is made only when no entry of its key could, and one that cannot never can again (its
// last hit only grows older, and its number, once gone, comes back only with a new serial).
std::unordered_map<MergeKey, size_t, MergeKeyHash> newest;

void IndexNewest() {
    newest.clear();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].order == 0) continue;
        auto [it, added] = newest.try_emplace(KeyOf(shown[i]), i);
        if (!added && shown[it->second].order < shown[i].order) it->second = i;
    }
}

HurtNumber* Live(const Shown& s) {
    SceneObject* o = s.number.get();
    if (!o || !o->activeSelf()) return nullptr;
    HurtNumber* n = s.behaviour;
    return n && n->serial == s.serial && n->life > 0 ? n : nullptr;
}

void Write(HurtNumber* n, int total, bool boss) {
    if (!n->text) return;
    n->text->text = std::to_string(total);
    n->text->fontSize = boss ? kBossFontSize : kFontSize;
}

Color ColorOf(FloatNumberType type) {
    switch (type) {
        case FloatNumberType::CriticalHit: return HurtNumber::COLOR_RED;
        case FloatNumberType::Treat: return HurtNumber::COLOR_GREEN;
        default: return HurtNumber::COLOR_WHITE;
    }
}
}  // namespace

void HurtNumber::Init(const std::string& str, FloatNumberType type) {
    life = 1;
    ++serial;
    if (type != FloatNumberType::Treat) {  // a heal shows alone, just above the player
        const Vec2 step = kSpread[nextSpread];
        nextSpread = (nextSpread + 1) % int(std::size(kSpread));
        const Vec3 at = gameObject()->localPosition;
        gameObject()->localPosition = {at.x + step.x, at.y + step.y, at.z};
    }
    if (!text) return;
    text->text = str;
    text->color = ColorOf(type);
    text->fontSize = kFontSize;
}

void HurtNumber::ShowHit(const SceneObject* target, Vec3 pos, int damage, bool boss) {
    EffectController* fx = EffectController::ins;
    if (!fx || !DataManager::localData.isFloatTextOn || Time::fastForward) return;
    const int64_t now = Time::frameCount;
    if (now != countedFrame) {
        countedFrame = now;
        newThisFrame = 0;
        std::erase_if(shown, [&](const Shown& s) { return now - s.lastFrame > kBossBurstFrames || !Live(s); });
        IndexNewest();
        bornThisFrame.clear();
    }
    const MergeKey key = KeyOf(target, source, boss);
    auto found = newest.find(key);
    Shown* last = found != newest.end() ? &shown[found->second] : nullptr;
    if (HurtNumber* n = last && now - last->lastFrame <= (boss ? kBossBurstFrames : kMergeFrames) ? Live(*last) : nullptr) {
        last->total += damage;
        last->lastFrame = now;
        Write(n, last->total, boss);
        // A running number stays up while its burst goes on.
        if (boss) n->life = 1;
        return;
    }
    Shown* replaced = nullptr;
    if (newThisFrame >= kMaxNewPerFrame) {
        // Over the limit: the smallest number started this frame gives way to a larger hit.
        for (size_t i : bornThisFrame)
            if (Shown& s = shown[i]; s.bornFrame == now && Live(s) && (!replaced || s.total < replaced->total)) replaced = &s;
        if (!replaced || replaced->total >= damage) return;
        if (HurtNumber* n = Live(*replaced)) n->OnDesObj();
        if (auto it = newest.find(KeyOf(*replaced)); it != newest.end() && it->second == size_t(replaced - shown.data()))
            newest.erase(it);
        *replaced = {};
    } else {
        ++newThisFrame;
    }
    SceneObject* obj = fx->AddEffect_FloatNumber(pos, std::to_string(damage), FloatNumberType::Normal);
    auto* n = obj ? obj->GetComponent<HurtNumber>() : nullptr;
    if (!n) return;
    Write(n, damage, boss);
    Shown s{target, source, boss, ObjectHandle(obj), n, n->serial, damage, now, now, nextOrder++};
    if (replaced) {
        *replaced = s;
        newest[key] = size_t(replaced - shown.data());
    } else {
        shown.push_back(s);
        newest[key] = shown.size() - 1;
        bornThisFrame.push_back(shown.size() - 1);
    }
}

int HurtNumber::NewThisFrame() { return countedFrame == Time::frameCount ? newThisFrame : 0; }

void HurtNumber::ResetHits() {
    shown.clear();
    newest.clear();
    bornThisFrame.clear();
    countedFrame = -1;
    newThisFrame = 0;
}

void HurtNumber::InitGreen(const std::string& data) {
    life = 1;
    if (!text) return;
    text->text = data;
    text->color = COLOR_GREEN;
}

void HurtNumber::OnDesObj() { ObjectPool::GetInstance()->DesObject(Dx_Config::HURTNUMBER, gameObject()); }

// Runs while paused too: numbers finish rising over a paused battle.
void HurtNumber::Update() {
    const float dt = Time::deltaTime;
    life -= dt;
    SceneObject* obj = gameObject();
    obj->localPosition.SetY(obj->localPosition.y + kRiseSpeed * dt);
    if (life <= 0) OnDesObj();
}

void HurtNumber::RegisterTemplate() {
    nextSpread = 0;  // a new scene's numbers start the fan afresh
    Templates::Register(Dx_Config::HURTNUMBER, [] {
        auto root = std::make_unique<SceneObject>(Dx_Config::HURTNUMBER);
        auto* t = root->AddComponent<WorldText>();
        t->fontSize = kFontSize;
        t->outlineWidth = 0.04f;
        t->sortingOrder = kLayerNumbers;
        root->AddComponent<HurtNumber>()->text = t;
        return root;
    });
    EffectController::floatNumberInit = [](SceneObject* obj, const std::string& str, FloatNumberType type) {
        if (auto* n = obj->GetComponent<HurtNumber>()) n->Init(str, type);
    };
}
