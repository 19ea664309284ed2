// Particles: emission rate and bursts, expiry, a fixed pool, one-shot clean-up, spaces.
#include <gtest/gtest.h>

#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"

using namespace sg::platform;

namespace {

ParticleSettings Steady(float rate, float lifetime) {
    ParticleSettings s;
    s.emissionRate = rate;
    s.lifetime = {lifetime, lifetime};
    s.speed = {0, 0};
    return s;
}

TEST(ParticleSystem, EmitsAtTheRateAndBurstsAndExpiresByLifetime) {
    World w;
    ParticleSettings s = Steady(30, 0.5f);
    s.bursts = {{0.25f, 7}};
    s.duration = 1;
    auto& ps = w.CreateObject("fx").AddComponent<ParticleSystem>(s);
    w.RunFor(0.2f);  // 6 from the rate
    EXPECT_EQ(ps.ParticleCount(), 6);
    w.RunFor(0.1f);  // 3 more and the burst
    EXPECT_EQ(ps.ParticleCount(), 16);
    w.RunFor(0.5f);  // lifetime 0.5 s: only the last 0.5 s of emission remains, burst gone
    EXPECT_NEAR(ps.ParticleCount(), 15, 1);
    w.RunFor(0.5f);  // the second cycle fires the burst again at 1.25 s
    EXPECT_GT(ps.ParticleCount(), 15 + 5);
}

TEST(ParticleSystem, PoolNeverGrowsAndCapsAtMaxParticles) {
    World w;
    ParticleSettings s = Steady(1000, 0.3f);
    s.maxParticles = 50;
    auto& ps = w.CreateObject("fx").AddComponent<ParticleSystem>(s);
    const size_t capacity = ps.PoolCapacity();
    const auto* storage = ps.Particles().data();
    EXPECT_EQ(capacity, 50u);
    for (int i = 0; i < 300; ++i) {
        w.Step();
        ASSERT_LE(ps.ParticleCount(), 50);
    }
    EXPECT_EQ(ps.ParticleCount(), 50);
    EXPECT_EQ(ps.PoolCapacity(), capacity);
    EXPECT_EQ(ps.Particles().data(), storage);  // the same storage all along
}

TEST(ParticleSystem, OneShotStopsEmittingAndDestroysItsObjectWhenDone) {
    World w;
    ParticleSettings s = Steady(0, 0.5f);
    s.looping = false;
    s.duration = 0.2f;
    s.bursts = {{0, 12}};
    s.destroyOnFinish = true;
    auto& obj = w.CreateObject("blast");
    Ref<ParticleSystem> ps = &obj.AddComponent<ParticleSystem>(s);
    w.Step();
    EXPECT_EQ(ps->ParticleCount(), 12);
    w.RunFor(0.3f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    w.RunFor(0.3f);
    EXPECT_FALSE(ps);  // destroyed with its object
    EXPECT_EQ(w.FindObject("blast"), nullptr);
}

TEST(ParticleSystem, StopPlayAndGameTimeFreeze) {
    World w;
    auto& ps = w.CreateObject("rain").AddComponent<ParticleSystem>(Steady(60, 10));
    w.RunFor(0.5f);
    const int n = ps.ParticleCount();
    ps.Stop();
    w.RunFor(0.5f);
    EXPECT_EQ(ps.ParticleCount(), n);  // stopped: no new ones, old ones live on
    ps.Play();
    w.SetTimeScale(0);
    w.RunFor(0.5f);
    EXPECT_EQ(ps.ParticleCount(), n);  // paused game: frozen
    w.SetTimeScale(1);
    w.RunFor(0.5f);
    EXPECT_GT(ps.ParticleCount(), n);
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(ParticleSystem, MovesUnderGravityInWorldOrLocalSpace) {
    World w;
    NullRenderDevice dev;
    auto& rs = w.AddSystem<RenderSystem>(&dev, "/nonexistent");
    w.CreateObject("Camera").AddComponent<Camera>();
    ParticleSettings s = Steady(0, 10);
    s.looping = false;
    s.bursts = {{0, 1}};
    s.speed = {2, 2};
    s.direction = 0;  // +x
    s.gravity = {0, -10};
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.startSize = 1;
    s.endSize = 3;
    auto& worldObj = w.CreateObject("world");
    auto& inWorld = worldObj.AddComponent<ParticleSystem>(s);
    s.space = ParticleSpace::Local;
    auto& localObj = w.CreateObject("local");
    auto& inLocal = localObj.AddComponent<ParticleSystem>(s);
    w.Step(0.5f);  // emitted at the origin this frame
    w.Step(0.5f);
    const Vec2 p = inWorld.WorldPosition(inWorld.Particles().at(0));
    EXPECT_NEAR(p.x, 1, 1e-4f);      // 2 units/s for 0.5 s
    EXPECT_NEAR(p.y, -2.5f, 1e-4f);  // v = -5 after gravity, 0.5 s
    worldObj.GetTransform().SetLocalPosition({3, 0, 0});
    localObj.GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_NEAR(inWorld.WorldPosition(inWorld.Particles()[0]).x, 1, 1e-4f);  // stays behind
    EXPECT_NEAR(inLocal.WorldPosition(inLocal.Particles()[0]).x, 4, 1e-4f);  // moves along

    w.Step(0);
    EXPECT_EQ(rs.LastFrameStats().particles, 2);
    const Quad& q = dev.LastFrame().back();
    EXPECT_NEAR(q.size.y, (1 + 2 * 0.05f) * 100, 1e-2f);  // 0.5 s of a 10 s life: size 1.1
    EXPECT_NEAR(q.color.r, 0.95f, 1e-4f);
    EXPECT_NEAR(q.color.a, 0.95f, 1e-4f);
}

}  // namespace
