/*
 * Drives particle emitters through a real scene at a fixed 60 frames a second and checks how many
 * particles live, for how long and where. MakeEmitter gives the tests one known setup, which they
 * adjust before playing it. Scene::Reset runs before and after each test, because the scene is
 * global. Repeatability is checked by hashing the particle state after two runs from the same
 * seed.
 */
#include "platform/Particles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Rng.h"
#include "platform/Scene.h"

namespace {
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Reset(); }
    void TearDown() override { Scene::Reset(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Scene::Tick(1 / 60.f, 1 / 60.f);
    }
    ParticleEmitter* MakeEmitter() {
        auto* e = Scene::Create("sparks")->AddComponent<ParticleEmitter>();
        e->playOnEnable = false;
        e->rate = 40;
        e->burstOnPlay = 5;
        e->loop = false;
        e->duration = 0.5f;
        e->lifetime = {0.3f, 0.6f};
        e->startSpeed = {1, 3};
        e->spread = 90;
        e->gravity = {0, -9.8f};
        e->rotationSpeed = {-90, 90};
        e->Stop(true);  // it played on being added
        return e;
    }
    // FNV-1a over the live particles' state.
    static uint64_t Hash(const ParticleEmitter& e) {
        uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < e.ParticleCount(); ++i) {
            const Particle& p = e.GetParticle(i);
            // Gathering the floats first means that only these fields are hashed, bit for bit. The
            // order of the particles counts too.
            float fields[] = {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.rotation, p.age, p.lifetime};
            unsigned char bytes[sizeof fields];
            std::memcpy(bytes, fields, sizeof fields);
            for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        }
        return h;
    }
    uint64_t RunSeeded(uint64_t seed) {
        Scene::Reset();
        // Seeded before the emitter is made, so random draws made while it is being added also
        // start from the same point in each run.
        Rng::Global().Seed(seed);
        ParticleEmitter* e = MakeEmitter();
        e->Play();
        RunFrames(20);
        EXPECT_GT(e->ParticleCount(), 5);
        return Hash(*e);
    }
};

TEST_F(ParticlesTest, SameSeedSameParticles) {
    uint64_t a = RunSeeded(7);
    EXPECT_EQ(RunSeeded(7), a);
    EXPECT_NE(RunSeeded(8), a);
}

TEST_F(ParticlesTest, EmitterDiesAfterDurationPlusLongestLifetime) {
    ParticleEmitter* e = MakeEmitter();
    EXPECT_FALSE(e->IsAlive());
    e->Play();
    EXPECT_EQ(e->ParticleCount(), 5) << "the play burst is out at once";
    RunFrames(30);  // 0.5 s: emission just ended
    EXPECT_FALSE(e->IsEmitting());
    EXPECT_TRUE(e->IsAlive());
    // Accepts 9 to 25 particles: 17 plus or minus 8. Lifetimes are random from 0.3 s up, so the
    // exact number of early deaths varies.
    EXPECT_NEAR(e->ParticleCount() + 0.0, 5 + 40 * 0.5 - 8, 8) << "about the rate's worth, minus the early dead";
    RunFrames(37);  // past 0.5 + 0.6 s
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticlesTest, ParticlesStayInWorldSpaceAndRespectTheCap) {
    ParticleEmitter* e = MakeEmitter();
    e->gravity = {};
    e->startSpeed = 0;
    e->maxParticles = 10;
    e->Burst(1000);
    EXPECT_EQ(e->ParticleCount(), 10);
    e->gameObject()->SetPosition(Vec2{5, 5});
    RunFrames(5);
    EXPECT_EQ(e->GetParticle(0).position, Vec2(0, 0)) << "moving the emitter leaves emitted particles behind";
}

TEST_F(ParticlesTest, SpeedZeroFreezesAndDisableClears) {
    ParticleEmitter* e = MakeEmitter();
    e->Play();
    e->speed = 0;
    // Two seconds pass, well beyond duration plus longest lifetime (1.1 s), so the burst survives
    // only if speed zero stops the emitter's clock as well as its particles.
    RunFrames(120);
    EXPECT_EQ(e->ParticleCount(), 5);
    EXPECT_TRUE(e->IsEmitting());
    e->gameObject()->SetActive(false);
    EXPECT_FALSE(e->IsAlive());
}
}  // namespace
