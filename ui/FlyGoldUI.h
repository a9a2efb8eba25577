#pragma once
#include "platform/Behaviour.h"

/// One coin of a group flying to a gold counter.
class FlyGoldUI : public Behaviour {
public:
    Vec2 dir;
    float fiytime = 0;
    Vec2 endpos;
    float speed = 0;
    RectF targetPos;

    void Awake() override;
    void Update() override;
    void SetTarget(const RectF& target, int i);
    static void RegisterTemplate();

private:
    Routine TakeTarget();
    Vec2 Position() const;
    void SetPosition(Vec2 p);
    float lifeLeft_ = 1e9f;
};
