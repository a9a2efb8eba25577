/*
 * Builds the battle's object trees in code and registers the builder functions as templates.
 * BuildGamePanel makes the root, hangs the controllers and their parent nodes under it and hands
 * the player's part to BuildPlayer, which stores the pieces it creates in Player's fields.
 * BuildMapUnit makes one ground tile with its barriers. The wiring is raw pointers into the same
 * tree, so a node and the field that points to it have to change together.
 */
#include <string>

#include "battle/DropsController.h"
#include "battle/FxSprite.h"
#include "battle/GamePanel.h"
#include "battle/MapController.h"
#include "battle/MoveController.h"
#include "battle/Player.h"
#include "battle/PropsController.h"
#include "core/Dx_Config.h"
#include "enemies/EnemiesController.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/WorldRender.h"
#include "services/EffectsController.h"

namespace {
// The background adds 0.06 to both sizes, giving 0.96 by 0.19, so a centred fill leaves a rim of
// 0.03 all round.
constexpr float kHpBarWidth = 0.9f;
constexpr float kHpBarHeight = 0.13f;
// Sorting layers of the battle world.
constexpr int kLayerGround = -100;
constexpr int kLayerActors = 10;
constexpr int kLayerOverhead = 40;

// Barrier art and places on a tile, relative to its centre.
struct BarrierSpot {
    const char* sprite;
    Vec2 pos;
};
constexpr BarrierSpot kBarriers[] = {
    {"map/rock_0", {-3.6f, 2.4f}}, {"map/hedge_0", {3.2f, -2.9f}}, {"map/rock_1", {4.3f, 3.1f}}, {"map/hedge_1", {-4.4f, -3.3f}}};

SpriteRenderer* AddSprite(SceneObject* node, const std::string& sprite, Vec2 size, int order) {
    auto* sr = node->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = size;
    sr->sortingOrder = order;
    return sr;
}

// Makes an effect node that starts unseen because its renderer is off, while the node itself stays
// active: FxSprite::Play turns on the renderer, not the node, and FxSprite::Update has to run to
// hide it again. The animator gets no controller here; the first Play loads the set named in
// fx->set. Order 39 puts effects over the actors and under the health bar.
Animator* AddFx(SceneObject* parent, const std::string& name, float y) {
    SceneObject* node = parent->AddChild(name);
    node->localPosition = {0, y, 0};
    auto* sr = AddSprite(node, "", {1.4f, 1.4f}, kLayerOverhead - 1);
    sr->SetEnabled(false);
    auto* anim = node->AddComponent<Animator>();
    auto* fx = node->AddComponent<FxSprite>();
    fx->animator = anim;
    fx->sprite = sr;
    fx->set = "PlayerEffect";
    return anim;
}

void BuildPlayer(SceneObject* panel, GamePanel* gp) {
    SceneObject* body = panel->AddChild("player");
    body->tag = "Player";
    gp->playerNode = body;
    auto* player = body->AddComponent<Player>();
    gp->player = player;
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->mass = 5;
    player->rigidbody = rb;
    // The circle spans y 0 to 0.6 above the body's origin, so the player's position is the lowest
    // point of the collider, not its centre.
    auto* shape = body->AddComponent<CircleCollider2D>();
    shape->radius = 0.3f;
    shape->offset = {0, 0.3f};
    shape->SetLayer(PhysicsLayer::Player);

    SceneObject* figures = body->AddChild("playerparent");
    gp->playerparent = figures;
    player->playerParent = figures;
    // One entry per figure, so this table and the loop's count of 8 must change together; a ninth
    // figure would read past its end.
    static const float kBarHeights[] = {1.19f, 1.17f, 1.17f, 1.17f, 1.19f, 1.19f, 1.15f, 1.17f};
    for (int i = 0; i < 8; ++i) {
        SceneObject* f = figures->AddChild("figure_" + std::to_string(i));
        auto* skel = f->AddComponent<SkeletonAnimation>();
        skel->SetSkeleton("player_" + std::to_string(i));
        skel->sortingOrder = kLayerActors;
        skel->sortByY = true;
        skel->flashColor = Dx_Config::COLOR_PURPLE;
        // Figure 1 alone starts active. The bar nodes below start at 1.17, the same value as
        // kBarHeights[1], so they already fit it.
        f->SetActive(i == 1);
        player->playerFigureInfos.push_back({"player_" + std::to_string(i), skel, "walk", "idle", kBarHeights[i]});
    }
    // The plain picture shares the actors' layer and y sorting with the figures; its renderer
    // starts off, so it doesn't draw over the active figure.
    SceneObject* plain = body->AddChild("playerSprite");
    plain->localScale = {MoveController::playerSize, MoveController::playerSize, 1};
    player->playerSprite = AddSprite(plain, player->pepperMan, {1.8f, 0}, kLayerActors);
    player->playerSprite->pivot = {0.5f, 0.05f};
    player->playerSprite->sortByY = true;
    player->playerSprite->SetEnabled(false);

    SceneObject* ring = body->AddChild("hurtRing");
    ring->localPosition = {0, 0.55f, 0};
    player->hurtRing = AddSprite(ring, "fx/hurt_ring", {1.15f, 0}, kLayerOverhead - 2);
    ring->SetActive(false);
    player->animator_0 = AddFx(body, "hurt_0", 0.5f);
    player->animator_1 = AddFx(body, "hurt_1", 0.5f);
    player->animator_treat = AddFx(body, "treat", 0.5f);
    player->animator_LevelUp = AddFx(body, "levelUp", 0.5f);

    // Background and bar are siblings, so moving one leaves the other behind: a change of height
    // has to go to both hpBarBgTF and hpBarTF. The invincibility strip hangs under the bar and
    // follows it.
    SceneObject* barBg = body->AddChild("hpBarBg");
    barBg->localPosition = {0, 1.17f, 0};
    AddSprite(barBg, "fx/hpbar_bg", {kHpBarWidth + 0.06f, kHpBarHeight + 0.06f}, kLayerOverhead);
    player->hpBarBgTF = barBg;
    SceneObject* bar = body->AddChild("hpBar");
    bar->localPosition = {0, 1.17f, 0};
    SceneObject* fill = bar->AddChild("fill");
    fill->localPosition = {-kHpBarWidth / 2, 0, 0};
    player->HPBar = AddSprite(fill, "fx/hpbar_fill", {kHpBarWidth, kHpBarHeight}, kLayerOverhead + 1);
    // With the pivot on the left edge and the node at -0.45, a full fill reaches 0.45, and a
    // narrower one shrinks towards the left end instead of the middle.
    player->HPBar->pivot = {0, 0.5f};
    player->hpBarTF = bar;
    SceneObject* inv = bar->AddChild("invincible");
    inv->localPosition = {-kHpBarWidth / 2, -0.14f, 0};
    player->ui_invincibleTimeObj = inv;
    player->ui_invincibleTime = AddSprite(inv, "fx/invincible_fill", {kHpBarWidth, 0.07f}, kLayerOverhead + 1);
    player->ui_invincibleTime->pivot = {0, 0.5f};
    inv->SetActive(false);
}

std::unique_ptr<SceneObject> BuildGamePanel() {
    auto root = std::make_unique<SceneObject>("GamePanel");
    auto* gp = root->AddComponent<GamePanel>();
    gp->moveController = root->AddComponent<MoveController>();

    SceneObject* map = root->AddChild("map");
    gp->mapController = map->AddComponent<MapController>();
    gp->mapController->mapParent = map->AddChild("mapParent");

    SceneObject* drops = root->AddChild("drops");
    gp->dropsController = drops->AddComponent<DropsController>();
    // The controller's own node has to be the drops' parent: DropsController steps flying drops
    // and watches for moved ones only when dropsParent equals its gameObject. With a separate node
    // it would leave the stepping to the scene's walk and read every drop's position on each scan.
    gp->dropsController->dropsParent = drops;

    SceneObject* props = root->AddChild("props");
    gp->propsController = props->AddComponent<PropsController>();
    gp->propsController->propsParent = props;

    SceneObject* enemies = root->AddChild("enemies");
    gp->enemiesController = enemies->AddComponent<EnemiesController>();
    gp->enemiesController->enemyParent = enemies;

    BuildPlayer(root.get(), gp);

    gp->weaponParent = root->AddChild("weapons");
    gp->enemyBulletParent = root->AddChild("enemyBullets");
    SceneObject* effects = root->AddChild("effects");
    gp->effectParent = effects;
    gp->effectController = effects->AddComponent<EffectController>();
    return root;
}

// Builds one tile; MapController::Init lays out twenty of them. Barriers are children of the tile,
// so they move along when the grid shifts.
std::unique_ptr<SceneObject> BuildMapUnit() {
    auto root = std::make_unique<SceneObject>("MapUnit");
    // A hair larger than the step so neighbouring tiles never leave a seam between them.
    AddSprite(root.get(), "map/tile", {MapController::MapWidth + 0.03f, MapController::MapHeight + 0.03f}, kLayerGround);
    auto* unit = root->AddComponent<MapUnitCtrl>();
    for (const BarrierSpot& b : kBarriers) {
        SceneObject* node = root->AddChild("barrier");
        node->tag = "Barrier";
        node->localPosition = {b.pos.x, b.pos.y, 0};
        auto* sr = AddSprite(node, b.sprite, {1.2f, 1.2f}, kLayerActors);
        sr->sortByY = true;
        auto* box = node->AddComponent<BoxCollider2D>();
        // The box is smaller than the 1.2 art and sits a little low, spanning y -0.45 to 0.15
        // around the node. For the rock at (-3.6, 2.4) it covers x -4.1 to -3.1 and y 1.95 to
        // 2.55.
        box->size = {1.0f, 0.6f};
        box->offset = {0, -0.15f};
        box->SetLayer(PhysicsLayer::Barrier);
        // OnClearBarrier goes through this list, so a barrier not added here would stay standing
        // on boss levels.
        unit->barrierArr.push_back(node);
    }
    return root;
}
}  // namespace

// Stores builders, not objects, so this has to run before the first Instantiate of these names.
void GamePanel::RegisterTemplates() {
    Templates::Register("GamePanel", BuildGamePanel);
    Templates::Register("MapUnit", BuildMapUnit);
    DropsController::RegisterTemplates();
    PropsController::RegisterTemplates();
    EffectController::RegisterTemplates();
}
