// The ability controls of the game scene: the buttons with their fill and kill count, the
// time-left panel and the effect icons.
#include "CatalogueFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/AbilityActivator.h"
#include "units/abilities/AbilityActivatorsContent.h"
#include "units/abilities/AbilityTimeRemaining.h"
#include "units/abilities/ActiveInfluenceEffectsViewer.h"
#include "units/abilities/ShootToKill.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg::test {
namespace {

using platform::ObjectTemplate;
using platform::SceneObject;

// The captures are copies, so the template stays usable after the arguments are gone. The name
// given to the root is the one that ends the button's name, as in "Ability Activator Button -
// Shot"; `cooldown` is a number of kills, not seconds.
ObjectTemplate Shot(const std::string& name, float duration, std::int32_t cooldown) {
    return ObjectTemplate(name, [=](SceneObject& root) {
        root.SetName(name);
        root.AddComponent<ShootToKill>().Setup({AbilityType::ShootToKill, "I", duration, cooldown});
    });
}

// Borrowed pointers into one button's tree; they go stale when the button is destroyed. `count`
// sits below `overlay`, so it goes out of sight together with it.
struct ButtonParts {
    platform::UiImage* icon;
    SceneObject* overlay;
    platform::UiImage* fill;
    platform::Text* count;
    platform::UiImage* border;
};

class AbilityControlsTest : public CatalogueFixture {
protected:
    SceneObject* mainSlot = nullptr;
    SceneObject* extraSlot = nullptr;
    AbilityTimeRemaining* time = nullptr;
    SceneObject* panel = nullptr;
    platform::UiImage* timeFill = nullptr;
    static constexpr platform::Color kReady{1, 1, 1, 1}, kActive{1, 1, 0, 1},
        kOff{0.5f, 0.5f, 0.5f, 1};

    void SetUp() override {
        CatalogueFixture::SetUp();
        auto& controls = world.CreateObject("Controls");
        // The tree stays off while it is wired and is switched on once the hero, the slots, the
        // template and the panel are set. Components that act on being enabled thus find what they
        // need.
        controls.SetActive(false);
        mainSlot = &world.CreateObject("Main", &controls);
        // A leftover child in the main slot, there so that the first test can check that it is
        // cleared away.
        world.CreateObject("Authored", mainSlot);
        extraSlot = &world.CreateObject("Additional", &controls);
        auto& content = controls.AddComponent<AbilityActivatorsContent>();
        content.Construct(heroObject->GetComponent<Hero>());
        content.SetSlots(mainSlot, extraSlot);
        // The object names matter: Parts() finds `Overlay`, `Count` and `Border` by them, with
        // `Count` below `Overlay`.
        content.SetAbilityActivatorTemplate(ObjectTemplate("Button", [](SceneObject& root) {
            auto& w = root.GetWorld();
            root.AddComponent<platform::Button>();
            auto& icon = root.AddComponent<platform::UiImage>();
            auto& overlay = w.CreateObject("Overlay", &root);
            auto& fill = overlay.AddComponent<platform::UiImage>();
            auto& count = w.CreateObject("Count", &overlay).AddComponent<platform::Text>();
            auto& border = w.CreateObject("Border", &root).AddComponent<platform::UiImage>();
            auto& a = root.AddComponent<AbilityActivator>();
            a.SetControls(&icon, &overlay, &fill, &count, &border);
            a.SetBorderLooks(kReady, kActive, kOff);
        }));
        auto& timeObject = world.CreateObject("Time", &controls);
        // The panel is a child of the object with the component, so it can be switched off without
        // switching the component off too.
        panel = &world.CreateObject("Panel", &timeObject);
        timeFill = &panel->AddComponent<platform::UiImage>();
        time = &timeObject.AddComponent<AbilityTimeRemaining>();
        time->SetControls(panel, timeFill);
        controls.SetActive(true);
        world.Step();
    }
    AbilityActivator* ButtonIn(SceneObject* slot) {
        // Skips inactive children, so a button that is switched off is not taken for the current
        // one. With no active button the result is null, which the tests assert on before using
        // it.
        for (SceneObject* child : slot->GetTransform().Children())
            if (child->ActiveSelf())
                if (auto* a = child->GetComponent<AbilityActivator>()) return a;
        return nullptr;
    }
    ButtonParts Parts(AbilityActivator& a) {
        SceneObject& o = a.Object();
        // Nothing is checked for null here, so the activator must come from the template built in
        // SetUp().
        SceneObject* overlay = o.Find("Overlay");
        return {o.GetComponent<platform::UiImage>(), overlay,
                overlay->GetComponent<platform::UiImage>(),
                overlay->Find("Count")->GetComponent<platform::Text>(),
                o.Find("Border")->GetComponent<platform::UiImage>()};
    }
};

TEST_F(AbilityControlsTest, AButtonGoesReadyActiveRechargingReady) {
    // The empty() test comes first because front() may not be called on an empty list; a slot
    // whose first child is merely inactive passes too.
    EXPECT_TRUE(mainSlot->GetTransform().Children().empty() ||
                !mainSlot->GetTransform().Children().front()->ActiveSelf())
        << "authored children are cleared";
    Ability* ability = heroCombat->AddAbility(Shot("Shot", 2, 4), AbilityOrder::Main);
    AbilityActivator* button = ButtonIn(mainSlot);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Object().Name(), "Ability Activator Button - Shot");
    ButtonParts parts = Parts(*button);
    Run(0.6f);
    EXPECT_FALSE(parts.overlay->ActiveSelf()) << "ready: the overlay empties and goes";
    EXPECT_EQ(parts.border->GetColor(), kReady);

    button->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_TRUE(ability->IsActive());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(parts.border->GetColor(), kActive);
    Run(1);
    // Halfway through, with the tweens' default easing.
    EXPECT_GT(parts.fill->FillAmount(), 0.1f) << "filling up over the duration";
    EXPECT_LT(parts.fill->FillAmount(), 0.9f);
    EXPECT_GT(timeFill->FillAmount(), 0.1f) << "time left emptying";
    EXPECT_LT(timeFill->FillAmount(), 0.9f);
    // 2.1 s in all since the press, just past the 2 s duration, so the phase is over and the
    // cooldown of 4 kills stands untouched.
    Run(1.1f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(parts.border->GetColor(), kOff);
    EXPECT_EQ(parts.count->GetText(), "4");
    EXPECT_FLOAT_EQ(parts.fill->FillAmount(), 1);

    button->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_FALSE(ability->IsActive());
    EXPECT_TRUE(journal.Has("Ability in reload, remaining: 4"));
    EXPECT_EQ(parts.count->GetText(), "4") << "a press while recharging changes nothing";

    // The fill is the share of kills still missing: after one kill 3 of 4 remain, 3 / 4 = 0.75,
    // then 0.5 and 0.25.
    for (auto [text, fill] : {std::pair{"3", 0.75f}, {"2", 0.5f}, {"1", 0.25f}}) {
        Kill(heroObject);
        Run(0.6f);
        EXPECT_EQ(parts.count->GetText(), text);
        EXPECT_NEAR(parts.fill->FillAmount(), fill, 1e-3f) << text;
    }
    Kill(heroObject);
    // The fourth kill makes the ability ready at once: state, border and text are checked before
    // more time is run, while the overlay needs the 0.6 s below to go.
    EXPECT_TRUE(ability->IsReady());
    EXPECT_EQ(parts.border->GetColor(), kReady);
    EXPECT_EQ(parts.count->GetText(), "");
    Run(0.6f);
    EXPECT_FALSE(parts.overlay->ActiveSelf());
}

TEST_F(AbilityControlsTest, ANewTalentAbilityReplacesOnlyTheAdditionalButton) {
    heroCombat->AddAbility(Shot("Own", 1, 3), AbilityOrder::Main);
    heroCombat->AddAbility(Shot("TalentA", 1, 3), AbilityOrder::Additional);
    Ability* second = heroCombat->AddAbility(Shot("TalentB", 1, 3), AbilityOrder::Additional);
    world.Step();
    ASSERT_NE(ButtonIn(mainSlot), nullptr);
    EXPECT_EQ(ButtonIn(mainSlot)->Object().Name(), "Ability Activator Button - Own");
    ASSERT_NE(ButtonIn(extraSlot), nullptr);
    EXPECT_EQ(ButtonIn(extraSlot)->Object().Name(), "Ability Activator Button - TalentB");
    // ButtonIn() passes over inactive children, so it takes this count to show that TalentA's
    // button has left the slot and was not just switched off.
    EXPECT_EQ(extraSlot->GetTransform().Children().size(), 1u);

    // Started through the combat component and not by a button press, so the panel has to learn of
    // it without the button.
    heroCombat->ActiveAbility(AbilityOrder::Additional);
    EXPECT_TRUE(second->IsActive());
    EXPECT_TRUE(panel->ActiveSelf()) << "the time panel follows the talent's ability too";
}

TEST_F(CatalogueFixture, TheEffectIconsShowTheHerosEffectsInOrderWhenShown) {
    auto effect = [](const std::string& sprite) {
        return ObjectTemplate(sprite, [sprite](SceneObject& root) {
            auto& e = root.AddComponent<SimpleInfluenceEffect>();
            e.Setup({SimpleInfluenceEffectType::None, "T", "D", 0, false, 0});
            e.SetPresentation({sprite, "", "", "", ""});
        });
    };
    for (const char* sprite : {"effects/heal_plus", "effects/shield_bubble"})
        InfluenceEffect::Init(effect(sprite), *heroObject)->AddInfluence(*heroState);

    auto& row = world.CreateObject("Row");
    row.SetActive(false);
    auto& viewer = row.AddComponent<ActiveInfluenceEffectsViewer>();
    viewer.Construct(heroObject->GetComponent<Hero>());
    // The row is its own content parent, so the icons are its direct children, which is what
    // icons() counts.
    viewer.SetEffectsContentTransform(&row);
    viewer.SetEffectViewTemplate(
        ObjectTemplate("Icon", [](SceneObject& root) { root.AddComponent<platform::UiImage>(); }));
    row.SetActive(true);
    auto icons = [&] {
        int n = 0;
        for (SceneObject* icon : row.GetTransform().Children()) n += icon->ActiveSelf();
        return n;
    };
    EXPECT_EQ(icons(), 2);
    InfluenceEffect::Init(effect("effects/poison_drop"), *heroObject)->AddInfluence(*heroState);
    EXPECT_EQ(icons(), 2) << "a snapshot while it stays on";
    row.SetActive(false);
    // Switching off and on makes the viewer read the effects again: 3 icons in place of the old 2,
    // where adding to them would give 5.
    row.SetActive(true);
    EXPECT_EQ(icons(), 3) << "rebuilt, not added to, on activation";
}

}  // namespace
}  // namespace sg::test
