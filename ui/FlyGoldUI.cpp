/*
 * Flies one gold coin from near the screen centre to a target, then destroys it. SetTarget aims
 * it, TakeTarget fixes its speed after a short wait, and Update moves it and counts down its life.
 */
#include "ui/FlyGoldUI.h"

#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace {
Vec2 RandomOffset() {
    return {float(Rng::Global().Range(-50, 50)), float(Rng::Global().Range(-50, 50))};
}
constexpr Vec2 kCentre{kDesignWidth / 2, kDesignHeight / 2};
}  // namespace

// Coins live in screen space: anchored at the parent's top-left, position = design pixels.
Vec2 FlyGoldUI::Position() const { return gameObject()->rect()->anchoredPosition; }
void FlyGoldUI::SetPosition(Vec2 p) { gameObject()->rect()->anchoredPosition = p; }

void FlyGoldUI::Awake() { SetPosition(kCentre + RandomOffset()); }

void FlyGoldUI::SetTarget(const RectF& target, int i) {
    targetPos = target;
    // Later coins leave later: from 0, coin 4 drops to -0.2, so it waits about 0.7 s and lives 1.2
    // s, which leaves half a second of flight.
    fiytime -= 0.05f * float(i);
    endpos = target.Center();
    lifeLeft_ = 1 - fiytime;
    SetPosition(kCentre + RandomOffset());
    StartRoutine(TakeTarget());
}

Routine FlyGoldUI::TakeTarget() {
    co_await WaitSeconds(0.1f);
    // Twice the distance per second covers the way in that half second: 600 px gives 1200 px/s.
    dir = (endpos - Position()) * 2;
    speed = dir.Length();
}

void FlyGoldUI::Update() {
    fiytime += Time::deltaTime;
    if (fiytime > 0.5f) {
        dir = (endpos - Position()) * 2;
        SetPosition(Position() + dir.Normalized() * speed * Time::deltaTime);
    }
    lifeLeft_ -= Time::deltaTime;
    if (lifeLeft_ <= 1e-4f) gameObject()->Destroy();
}

void FlyGoldUI::RegisterTemplate() {
    Templates::Register("FlyGoldUI", [] {
        auto root = std::make_unique<SceneObject>("FlyGoldUI");
        root->EnsureRect().Place({0, 0}, kCentre, {90, 90});
        UIBuild::AddImage(root.get(), "ui/gold")->raycastTarget = false;
        root->AddComponent<FlyGoldUI>();
        return root;
    });
}
