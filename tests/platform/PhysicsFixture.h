#pragma once
#include <functional>

#include "TestWorld.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

/// A fresh scene with the game's physics installed; the scene's physics step is put back after.
class PhysicsFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Physics2D::Reset();
        savedStep_ = Scene::physicsStep;
        Physics2D::Install();
    }
    void TearDown() override {
        TestWorld::TearDown();
        Physics2D::Reset();
        Scene::physicsStep = savedStep_;
    }

private:
    std::function<void(float)> savedStep_;
};
