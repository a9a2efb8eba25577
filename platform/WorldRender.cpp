#include "platform/WorldRender.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Scene.h"

namespace {
std::vector<Camera*> g_cameras;

// The sort keys are copied in: comparing through the drawable pointers misses the cache on
// every comparison of a frame's thousands.
struct Item {
    WorldDrawable* d;
    int sortingOrder;
    float y;
    size_t order;
};

/// The behaviour as a drawable, or null. The answer is kept per concrete class: a frame walks
/// thousands of behaviours of a few dozen classes, and a cross-cast on each one shows.
WorldDrawable* AsDrawable(Behaviour* b) {
    struct Kind {
        const std::type_info* type;
        bool drawable;
    };
    static std::vector<Kind> kinds;
    // Behaviours come in runs of one class (a pool's thousands of drops): the last answer first.
    static const Kind* last = nullptr;
    const std::type_info* type = &typeid(*b);
    if (last && last->type == type) return last->drawable ? static_cast<WorldDrawable*>(b) : nullptr;
    for (const Kind& k : kinds)
        if (k.type == type) {
            last = &k;
            return k.drawable ? static_cast<WorldDrawable*>(b) : nullptr;
        }
    auto* d = dynamic_cast<WorldDrawable*>(b);
    last = nullptr;  // the push may move the list
    kinds.push_back({type, d != nullptr && static_cast<Behaviour*>(d) == b});
    return kinds.back().drawable ? d : nullptr;
}

void Collect(SceneObject* node, SceneObject* skip, const Camera& cam, std::vector<Item>& out) {
    if (node == skip || !node->activeSelf() || node->IsDestroyed()) return;
    for (auto& b : node->behaviours())
        if (auto* d = AsDrawable(b.get()); d && d->enabled() && d->Prepare(cam)) {
            const float y = d->sortByY ? node->Position().y : 0.0f;
            out.push_back({d, d->sortingOrder, std::isnan(y) ? 0.0f : y, out.size()});  // the sort needs an order
        }
    // A pool holds thousands of children scattered over the heap, and the walk would wait on each
    // in turn: the children some places ahead, their lists of behaviours nearer, and those
    // behaviours nearer still are fetched meanwhile, each stage reading what the last one fetched.
    constexpr size_t kNodeAhead = 12, kListAhead = 8, kBehaviourAhead = 4;
    const auto& children = node->children();
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kNodeAhead < n) __builtin_prefetch(children[i + kNodeAhead].get());
        if (i + kListAhead < n) __builtin_prefetch(children[i + kListAhead]->behaviours().data());
        if (i + kBehaviourAhead < n)
            for (auto& b : children[i + kBehaviourAhead]->behaviours()) __builtin_prefetch(b.get());
        Collect(children[i].get(), skip, cam, out);
    }
}
}  // namespace

Camera* Camera::main() { return g_cameras.empty() ? nullptr : g_cameras.back(); }
void Camera::OnEnable() { g_cameras.push_back(this); }
void Camera::OnDisable() { std::erase(g_cameras, this); }

Vec2 Camera::WorldToScreen(Vec2 world) const {
    Vec2 c = gameObject()->Position().xy();
    float k = PixelsPerUnit();
    return {kDesignWidth * 0.5f + (world.x - c.x) * k, kDesignHeight * 0.5f - (world.y - c.y) * k};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 c = gameObject()->Position().xy();
    float k = PixelsPerUnit();
    return {c.x + (screen.x - kDesignWidth * 0.5f) / k, c.y - (screen.y - kDesignHeight * 0.5f) / k};
}

Vec2 SpriteRenderer::WorldSize() const {
    if (size.y > 0) return size;
    return {size.x, natural_.x > 0 ? size.x * natural_.y / natural_.x : size.x};
}

bool SpriteRenderer::Place(const Camera& cam, Vec2* pos, Vec2* px) const {
    const SceneObject* o = gameObject();
    const Vec3 s = o->LossyScale();
    const float k = cam.PixelsPerUnit();
    const Vec2 sz = WorldSize();
    *px = {sz.x * std::fabs(s.x) * k, sz.y * std::fabs(s.y) * k};
    if (px->x < 0.5f || px->y < 0.5f) return false;
    *pos = cam.WorldToScreen(o->Position().xy());
    // Cull what is entirely off screen.
    const float reach = std::max(px->x, px->y);
    return !(pos->x + reach < 0 || pos->x - reach > kDesignWidth || pos->y + reach < 0 || pos->y - reach > kDesignHeight);
}

bool SpriteRenderer::Prepare(const Camera& cam) {
    placed_ = false;
    if (sprite.empty() || color.a == 0) return false;
    // A height from the sprite's aspect is known only once a draw has looked it up.
    if (size.y <= 0 && (!naturalFrom_ || naturalOf_ != sprite)) return true;
    placed_ = Place(cam, &placedPos_, &placedPx_);
    return placed_;
}

void SpriteRenderer::Draw(Renderer& r, const Camera& cam) {
    bool placed = std::exchange(placed_, false);
    if (sprite.empty() || color.a == 0) return;
    SceneObject* o = gameObject();
    Vec3 s = o->LossyScale();
    // Kept with the name it belongs to: a lookup by name for each of thousands of drops shows.
    if (size.y <= 0 && (naturalFrom_ != &r || naturalOf_ != sprite)) {
        naturalFrom_ = &r;
        naturalOf_ = sprite;
        natural_ = r.SpriteSize(sprite);
        placed = false;
    }
    Vec2 pos = placedPos_, px = placedPx_;
    if (!placed && !Place(cam, &pos, &px)) return;
    SpriteDraw d;
    d.sprite = sprite;
    d.position = pos;
    d.size = px;
    d.pivot = {pivot.x, 1 - pivot.y};  // world pivot is y up
    d.angleDeg = o->Rotation();
    d.color = color;
    d.flipX = flipX != (s.x < 0);
    d.flipY = flipY != (s.y < 0);
    d.flashColor = flashColor;
    d.flashAmount = flashAmount;
    r.DrawSprite(d);
}

bool WorldText::Place(const Camera& cam, float* size, Vec2* pos) const {
    if (text.empty() || color.a == 0) return false;
    const SceneObject* o = gameObject();
    const float k = cam.PixelsPerUnit();
    *size = fontSize * std::fabs(o->LossyScale().y) * k;
    if (*size < 2) return false;
    *pos = cam.WorldToScreen(o->Position().xy());
    return !(pos->x < -200 || pos->x > kDesignWidth + 200 || pos->y < -200 || pos->y > kDesignHeight + 200);
}

bool WorldText::Prepare(const Camera& cam) {
    placed_ = Place(cam, &placedSize_, &placedPos_);
    return placed_;
}

void WorldText::Draw(Renderer& r, const Camera& cam) {
    float size = placedSize_;
    Vec2 pos = placedPos_;
    if (!std::exchange(placed_, false) && !Place(cam, &size, &pos)) return;
    const float k = cam.PixelsPerUnit();
    TextDraw d;
    d.text = text;
    float w = size * (float(text.size()) + 2);
    d.box = {pos.x - w / 2, pos.y - size, w, size * 2};
    d.fontSize = size;
    d.color = color;
    d.outlineColor = outlineColor;
    d.outlineWidth = outlineWidth * k;
    r.DrawText(d);
}

namespace WorldRender {
void Draw(Renderer& r, SceneObject* skipSubtree) {
    Camera* cam = Camera::main();
    if (!cam) return;
    static std::vector<Item> items;
    items.clear();
    Collect(&Scene::Root(), skipSubtree, *cam, items);
    // The tree order settles every tie, so a plain sort gives the stable order, without the merge
    // buffer a stable sort of thousands allocates each frame.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.y != b.y) return a.y > b.y;
        return a.order < b.order;
    });
    // Sorted, the drawables lie in no order in memory: fetch a few ahead, and their objects.
    constexpr size_t kDrawableAhead = 8, kObjectAhead = 4;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kDrawableAhead < n) __builtin_prefetch(items[i + kDrawableAhead].d);
        if (i + kObjectAhead < n) __builtin_prefetch(items[i + kObjectAhead].d->gameObject());
        items[i].d->Draw(r, *cam);
    }
}
}  // namespace WorldRender
