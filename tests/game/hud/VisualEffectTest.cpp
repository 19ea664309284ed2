// Effect objects by kind, hit numbers with the unit's colour flash, the announcements, the hit
// and heal flashes and the ability tint.
#include "HudFixture.h"

#include <algorithm>
#include <set>

#include "core/GameSceneEvents.h"
#include "game_scene/BossHasComeScreenEffect.h"
#include "game_scene/BossHasDefeatScreenEffect.h"
#include "game_scene/Lighting.h"
#include "game_scene/NewLocationHasOpenScreenEffect.h"
#include "game_scene/OverlayFilterHandler.h"
#include "game_scene/ScreenEffectService.h"
#include "game_scene/ScreenFlash.h"
#include "game_scene/VisualEffect.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/UnitState.h"
#include "units/hero/HeroState.h"

namespace sg::test {
namespace {

using platform::Color;
using platform::ObjectTemplate;
using platform::SceneObject;
using platform::Vec3;

// Checks the visual feedback of the game scene. The Effects tests drive a VisualEffect directly or
// through its static hooks and read back pooled objects, flying texts, sprite colours and the
// alpha of the scene light. The Announcements tests build a ScreenEffectService from templates and
// watch the time scale, fill amounts and child objects while the world is stepped. Blows on the
// hero and ability changes arrive as global events, so those tests fill in a shared event object
// and broadcast it. Style makes texts that can be told apart by their left part.
platform::FloatingNumberTemplate Style(std::string left) {
    platform::FloatingNumberTemplate t;
    t.leftText = std::move(left);
    return t;
}

// Sets up one VisualEffect with a lifetime of 1 s and a separate text for each outcome. Only
// MobDead and MobExplosion get an object template; the tests rely on Poison and PoisonExplosion
// having none.
class Effects : public HudFixture {
protected:
    Effects() {
        auto& holder = world.CreateObject("VisualEffect");
        effects = &holder.AddComponent<VisualEffect>();
        effects->SetLifetime(1);
        effects->SetDamageHitEffect(Style("dmg "));
        effects->SetHealHitEffect(Style("heal "));
        auto block = Style("BLOCK");
        block.enableNumber = false;
        effects->SetBlockTextEffect(block);
        auto boom = Style("BOOM");
        boom.enableNumber = false;
        effects->SetBoomTextEffect(boom);
        auto shot = Style("");
        shot.enableNumber = false;
        effects->SetShotTextEffect(shot);
        puff = ObjectTemplate("Puff", [](SceneObject&) {});
        effects->SetEffectTemplate(EffectType::MobDead, puff);
        effects->SetEffectTemplate(EffectType::MobExplosion,
                                   ObjectTemplate("Blast", [](SceneObject&) {}));
        auto& light = world.CreateObject("Lighting");
        flash =
            &world.CreateObject("FlashLighting", &light).AddComponent<platform::SpriteRenderer>();
        // The light starts fully transparent, because LightFlashes takes any alpha above 0 as a
        // flash.
        flash->SetColor({1, 1, 1, 0});
        light.AddComponent<Lighting>().SetFlashLightingImage(flash);
    }
    /// Whether the scene's light is flashing a few frames later; lets the flash die out after.
    bool LightFlashes() {
        // The sample is taken about 0.13 s in. The half second that follows keeps one case's flash
        // from being counted in the next.
        Frames(8);
        const bool flashing = flash->GetColor().a > 0.f;
        Frames(30);
        return flashing;
    }
    // Without a UnitState the object still has a picture, which shows that the state decides
    // whether a hit colours it.
    SceneObject& Unit(bool withState = true) {
        auto& unit = world.CreateObject("Mob");
        unit.GetTransform().SetLocalPosition({2, 1, 0});
        if (withState) unit.AddComponent<UnitState>();
        unit.AddComponent<platform::SpriteRenderer>();
        return unit;
    }
    VisualEffect* effects = nullptr;
    ObjectTemplate puff;
    platform::SpriteRenderer* flash = nullptr;
};

TEST_F(Effects, HitNumbersShowTheAmountAndFlashTheUnitForAQuarterSecond) {
    struct Case {
        float value;
        const char* shown;
        Color flash;
    };
    const Color white = Color::White();
    // The sign picks the outcome and is then left out of the text: -3 gives "dmg 3" in a red flash
    // and 2 gives "heal 2" in a green one. Zero counts as a block, which shows its word without a
    // number and leaves the colour alone.
    for (const Case& c : {Case{-3, "dmg 3", {1, 0, 0, 1}}, Case{2, "heal 2", {0, 1, 0, 1}},
                          Case{0, "BLOCK", white}, Case{-1.5f, "dmg 1.5", {1, 0, 0, 1}}}) {
        SceneObject& unit = Unit();
        auto* picture = unit.GetComponent<platform::SpriteRenderer>();
        effects->HitDamageEffect(unit, c.value);
        EXPECT_EQ(FlyingTexts().back(), c.shown) << c.value;
        EXPECT_EQ(picture->GetColor(), c.flash) << c.value;
        Frames(14);
        EXPECT_EQ(picture->GetColor(), c.flash) << c.value << ": still flashing at 0.23 s";
        // Together with the 14 frames above this makes 16, about 0.27 s, just past the quarter
        // second.
        Frames(2);
        EXPECT_EQ(picture->GetColor(), white) << c.value;
        Frames(60);
    }
    SceneObject& prop = Unit(false);
    effects->HitDamageEffect(prop, -1);
    EXPECT_EQ(prop.GetComponent<platform::SpriteRenderer>()->GetColor(), white)
        << "only units flash";

    SceneObject& doomed = Unit();
    effects->HitDamageEffect(doomed, -1);
    // The unit goes while its colour reset is still pending. The 20 frames, about 0.33 s, run past
    // the moment the reset is due.
    world.Destroy(&doomed);
    Frames(20);  // the reset finds no picture and does nothing
}

TEST_F(Effects, TheHerosNumbersRiseFromAboveHisCapNotFromHisFace) {
    SceneObject& mob = Unit();
    effects->HitDamageEffect(mob, -3);
    const float overMob = Flying().back()->WorldPosition().y;
    auto& hero = world.CreateObject("Hero");
    hero.GetTransform().SetLocalPosition({2, 1, 0});  // where the mob stood
    hero.AddComponent<HeroState>();
    hero.AddComponent<platform::SpriteRenderer>();
    effects->HitDamageEffect(hero, -3);
    // Both units stand at the same spot, so the extra height comes from the hero alone. The check
    // asks for 70% of HERO_NUMBER_HEIGHT, not the full value.
    EXPECT_GT(Flying().back()->WorldPosition().y,
              overMob + VisualEffect::HERO_NUMBER_HEIGHT * 0.7f);
}

TEST_F(Effects, EffectObjectsByKindLiveTheirLifetimeInThePool) {
    auto& parent = world.CreateObject("Parent");
    SceneObject* a = effects->InstantiateEffect({1, 2, 0}, EffectType::MobDead, &parent, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform().Parent(), &parent);
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{1, 2, 0}));
    // Without a parent the object hangs under the effects object. The last argument decides
    // whether the lifetime applies to it.
    SceneObject* kept = effects->InstantiateEffect({}, EffectType::MobDead, nullptr, false);
    EXPECT_EQ(kept->GetTransform().Parent(), &effects->Object());
    // The lifetime of 1 s is 60 frames, so two more are enough for a to be returned.
    Frames(62);
    EXPECT_FALSE(a->ActiveSelf()) << "back in the pool after its lifetime";
    EXPECT_TRUE(kept->ActiveSelf()) << "not destructible: it stays";
    EXPECT_EQ(effects->InstantiateEffect({}, EffectType::MobDead, nullptr, true), a) << "reused";

    EXPECT_EQ(effects->InstantiateEffect({}, EffectType::Poison, nullptr, true), nullptr)
        << "no template, nothing";
    EXPECT_NE(effects->InstantiateEffect({}, EffectType::MobExplosion, nullptr, true), nullptr);
    EXPECT_EQ(FlyingTexts().back(), "BOOM");
    EXPECT_EQ(effects->InstantiateEffect({}, EffectType::PoisonExplosion, nullptr, true), nullptr);
    EXPECT_EQ(FlyingTexts().back(), "BOOM") << "the boom shows even without the blast template";

    // Shot texts have no effect object, so the call returns null and just a word flies up. The
    // word varies, and 40 calls must bring up all four and no other. If the four were equally
    // likely, a run would miss one about 4 times in 100,000.
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(effects->InstantiateEffect({}, EffectType::PopUpShotTextEffect, nullptr, true),
                  nullptr);
        seen.insert(FlyingTexts().back());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"BANG!", "POW!", "CRASH!", "BAM!"}));
}

TEST_F(Effects, MobAndPoisonExplosionsFlashTheScenesLight) {
    struct Case {
        EffectType type;
        bool flashes;
    };
    // The kind decides about the light, not the template: MobDead has a template and leaves it
    // dark, while PoisonExplosion has none and still flashes.
    for (const Case c :
         {Case{EffectType::MobDead, false}, Case{EffectType::Poison, false},
          Case{EffectType::MobExplosion, true}, Case{EffectType::PoisonExplosion, true}}) {
        effects->InstantiateEffect({}, c.type, nullptr, true);
        EXPECT_EQ(LightFlashes(), c.flashes) << static_cast<int>(c.type);
    }
}

TEST_F(Effects, MobsAndUnitsReachTheEffectsThroughTheirHooks) {
    EXPECT_EQ(IFloatingNumbers::Current(), effects);
    EXPECT_EQ(IMobVisualEffects::Current(), effects);
    // The caller uses only the interface and its own MobEffectType. The call must still end at the
    // template registered for EffectType::MobDead, which is Puff.
    IMobVisualEffects::Current()->InstantiateMobEffect(MobEffectType::MobDead, {3, 0, 0}, nullptr);
    EXPECT_NE(world.FindObject("Puff"), nullptr);
    // The hooks must be cleared when the component goes, or callers would reach a destroyed object
    // through Current().
    world.Destroy(&effects->Object());
    Frames(1);
    EXPECT_EQ(IFloatingNumbers::Current(), nullptr);
    EXPECT_EQ(IMobVisualEffects::Current(), nullptr);
}

// --- announcements -------------------------------------------------------------------------

template <class T>
ObjectTemplate BossAnnouncement(const char* name) {
    // One builder serves both boss effects, since they take the same four pictures and a main
    // text.
    return ObjectTemplate(name, [](SceneObject& root) {
        auto& effect = root.AddComponent<T>();
        auto image = [&](const char* n) {
            return &root.GetWorld().CreateObject(n, &root).AddComponent<platform::UiImage>();
        };
        // C++ leaves the order in which these arguments are evaluated open, so the children may be
        // created in any order. Each picture still lands in its own slot.
        effect.SetPictures(image("Bg"), image("B1"), image("B2"), image("B3"));
        effect.SetMainText(
            &root.GetWorld().CreateObject("Text", &root).AddComponent<platform::Text>());
    });
}

// The service is null until a test calls Build, so that call comes first in each test.
class Announcements : public HudFixture {
protected:
    void Build(std::vector<ObjectTemplate> templates) {
        auto& object = world.CreateObject("ScreenEffects");
        // The object stays inactive until the templates are set, so the service already has them
        // when it is switched on.
        object.SetActive(false);
        service = &object.AddComponent<ScreenEffectService>();
        service->SetScreenEffectTemplates(std::move(templates));
        object.SetActive(true);
    }
    /// Real seconds until the announcement hides itself, checking the slowed time meanwhile.
    float PlayOut(ScreenEffect& effect) {
        float seconds = 0;
        // The limit of 20 s ends the loop if the announcement fails to hide itself; the caller's
        // length check then reports it.
        while (effect.Object().ActiveSelf() && seconds < 20) {
            EXPECT_FLOAT_EQ(world.TimeScale(), 0.25f) << "at " << seconds;
            world.Step(0.05f);
            seconds += 0.05f;
        }
        return seconds;
    }
    ScreenEffectService* service = nullptr;
};

TEST_F(Announcements, BossAnnouncementsSlowTheGameForTheirLengthInRealTime) {
    Build({BossAnnouncement<BossHasComeScreenEffect>("BossHasCome"),
           BossAnnouncement<BossHasDefeatScreenEffect>("BossHasDefeat")});
    auto* come = service->Find(typeid(BossHasComeScreenEffect));
    ASSERT_NE(come, nullptr);
    EXPECT_FALSE(come->Object().ActiveSelf()) << "ready, hidden";
    EXPECT_EQ(world.TimeScale(), 1.f) << "building did not play it";

    EXPECT_EQ(service->Spawn<BossHasComeScreenEffect>(), come);
    world.Step(0.05f);
    // Steps are in real seconds: 8.75 s on screen at quarter speed are about 2.19 s of game time.
    // The 0.05 taken off is the step made before PlayOut starts counting, and the tolerance covers
    // two steps.
    EXPECT_NEAR(PlayOut(*come), 8.75f - 0.05f, 0.1f);
    EXPECT_EQ(world.TimeScale(), 1.f);

    auto* defeat = service->Spawn<BossHasDefeatScreenEffect>();
    ASSERT_NE(defeat, nullptr);
    world.Step(0.05f);
    EXPECT_NEAR(PlayOut(*defeat), 5.75f - 0.05f, 0.1f);
    EXPECT_EQ(world.TimeScale(), 1.f);

    come = service->Spawn<BossHasComeScreenEffect>();  // shown again: from the start
    // After 3 s of 8.75 the game is still slowed, so the early Despawn has to restore the speed
    // itself. The 8 s that follow run past the point where the full showing would have ended, and
    // the scale must not change again.
    world.RunFor(3);
    EXPECT_EQ(world.TimeScale(), 0.25f);
    come->Despawn();  // hidden early (a scene change): normal speed comes back
    EXPECT_EQ(world.TimeScale(), 1.f);
    world.RunFor(8);
    EXPECT_EQ(world.TimeScale(), 1.f);
    EXPECT_EQ(service->Spawn<NewLocationHasOpenScreenEffect>(), nullptr) << "no template";
}

TEST_F(Announcements, NewLocationFillsItsBackdropsOnGameTimeAndStaysUp) {
    ObjectTemplate location("NewLocation", [](SceneObject& root) {
        auto& effect = root.AddComponent<NewLocationHasOpenScreenEffect>();
        auto& w = root.GetWorld();
        effect.SetBackdrops(&w.CreateObject("B1", &root).AddComponent<platform::UiImage>(),
                            &w.CreateObject("B2", &root).AddComponent<platform::UiImage>());
    });
    Build({location});
    auto* effect = service->Spawn<NewLocationHasOpenScreenEffect>();
    ASSERT_NE(effect, nullptr);
    auto* b1 = world.FindObject("B1")->GetComponent<platform::UiImage>();
    auto* b2 = world.FindObject("B2")->GetComponent<platform::UiImage>();
    EXPECT_EQ(b1->FillAmount(), 0.f);
    // Counted from the start, the checks fall at 0.7 s (still empty), 2.65 s (full), 3.65 s (still
    // full) and 5.35 s (empty again).
    world.RunFor(0.7f);
    EXPECT_EQ(b1->FillAmount(), 0.f) << "the opening pause";
    world.RunFor(1.95f);
    EXPECT_EQ(b1->FillAmount(), 1.f);
    EXPECT_EQ(b2->FillAmount(), 1.f);
    world.RunFor(1);
    EXPECT_EQ(b2->FillAmount(), 1.f) << "the pause before emptying";
    world.RunFor(1.7f);
    EXPECT_EQ(b1->FillAmount(), 0.f);
    EXPECT_EQ(b2->FillAmount(), 0.f);
    EXPECT_TRUE(effect->Object().ActiveSelf());
}

TEST_F(Announcements, ATemplateWithoutItsComponentStopsTheBuildingWithAnError) {
    // The sink has to be in place before Build, because the error is logged while the effects are
    // being built. Building stops at the broken template, so the good one after it is not
    // available either.
    platform::MemoryLogSink log;
    platform::ScopedLogSink scoped(log);
    Build({ObjectTemplate("Broken", [](SceneObject&) {}),
           BossAnnouncement<BossHasComeScreenEffect>("BossHasCome")});
    EXPECT_TRUE(log.Contains("Screen effect missing for [Broken] object"));
    EXPECT_EQ(service->Spawn<BossHasComeScreenEffect>(), nullptr);
}

TEST_F(Announcements, HeroBlowsFlashTheScreenRedOrGreenOnlyWithBothOverlays) {
    Build({});
    auto overlay = [](const char* name) {
        return ObjectTemplate(name, [](SceneObject& root) {
            root.AddComponent<platform::UiImage>();
            root.AddComponent<ScreenFlash>().SetDuration(0.3f);
        });
    };
    // The event object is shared, so the value must be written before each broadcast; otherwise
    // listeners would see the one from the last blow.
    auto raise = [](float value) {
        GameSceneEvents::HeroAttackedEvent.DamageValue = value;
        GlobalEventService::Broadcast(GameSceneEvents::HeroAttackedEvent);
    };
    raise(-1);
    EXPECT_EQ(service->Object().GetTransform().ChildCount(), 0) << "no overlays set";
    service->SetOverlayTemplates(overlay("Hit"), overlay("Heal"));
    // Zero belongs to the hit side, so a blocked blow still shows the red overlay; only a positive
    // value shows the heal.
    for (auto [value, name] :
         {std::pair{-1.f, "Hit"}, std::pair{0.f, "Hit"}, std::pair{2.f, "Heal"}}) {
        raise(value);
        ASSERT_EQ(service->Object().GetTransform().ChildCount(), 1) << value;
        EXPECT_EQ(service->Object().GetTransform().GetChild(0)->Name(), name) << value;
        Frames(20);
        EXPECT_EQ(service->Object().GetTransform().ChildCount(), 0) << "the flash removed itself";
    }
    // A flurry of blows shows one wash at a time: each new one takes the place of the last.
    for (int blow = 0; blow < 3; ++blow) {
        raise(-1);
        Frames(2);
        EXPECT_EQ(service->Object().GetTransform().ChildCount(), 1) << blow;
    }
    // Two blows arrive with no frame between them. The second must still replace the first,
    // leaving Heal as the only child.
    raise(-1);
    raise(2);
    Frames(1);
    ASSERT_EQ(service->Object().GetTransform().ChildCount(), 1);
    EXPECT_EQ(service->Object().GetTransform().GetChild(0)->Name(), "Heal") << "the newest shows";
    // A flash lasts 0.3 s, or 18 frames, so 20 clear it. With a child left over, the zero count
    // below would not show that the inactive service ignored the blow.
    Frames(20);
    service->Object().SetActive(false);
    raise(-1);
    EXPECT_EQ(service->Object().GetTransform().ChildCount(), 0) << "only while active";
}

TEST_F(HudFixture, AbilityTintFadesToHalfWhileAnAbilityRunsAndBack) {
    platform::MaterialLibrary materials;
    auto& object = world.CreateObject("Tint");
    object.SetActive(false);
    auto* image = &object.AddComponent<platform::UiImage>();
    auto& tint = object.AddComponent<OverlayFilterHandler>();
    // The default material is set while the object is still inactive, so it is there when the
    // handler is switched on.
    tint.SetDefaultMaterial(&materials.Get("Tint"));
    object.SetActive(true);
    EXPECT_EQ(tint.CurrentMaterial(), &materials.Get("Tint"));
    EXPECT_EQ(image->GetColor().a, 0.f);

    auto& evt = GameSceneEvents::AbilityActivityStatusChangedEvent;
    evt.ActivityStatus = true;  // an ability without an overlay material of its own
    GlobalEventService::Broadcast(evt);
    // The fade must be finished within 0.55 s, and it stops at half alpha, so the scene stays
    // visible through the tint.
    world.RunFor(0.55f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    EXPECT_EQ(tint.CurrentMaterial(), &materials.Get("Tint")) << "keeps its current material";
    evt.ActivityStatus = false;
    GlobalEventService::Broadcast(evt);
    world.RunFor(0.55f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.f);
}

}  // namespace
}  // namespace sg::test
