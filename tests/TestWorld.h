#pragma once
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "platform/GameInput.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"

/// A fresh scene for each test, advanced with the real tick.
class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        GameInput::Reset();
        GameConfig::ResetRuntimeState();
        Log::ClearHistory();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Scene::Reset();
        Templates::Clear();  // a template this test registered must not leak into the next one
        Log::SetQuiet(false);
    }
    static void RunFrames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            GameInput::BeginTick();
            Scene::Tick(dt, dt);
        }
    }
    static void RunSeconds(float s) { RunFrames(int(s * 60.0f + 0.5f)); }
};
