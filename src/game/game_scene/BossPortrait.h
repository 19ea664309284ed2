// The boss's picture and name on its announcement banner.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Graphic;
class LocalizationPackage;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

/// Each time the banner it sits on is shown, it shows the boss the boss spawner is fighting
/// (BossSpawner::CurrentBossEnemyData): that kind's picture and translated name. Without a
/// current boss the picture and name keep what they had. They fade in and out with the
/// banner's main text (`SetFadeWith`).
class BossPortrait : public platform::Component {
public:
    void Construct(platform::LocalizationPackage* localization) { _localization = localization; }
    void SetParts(platform::UiImage* picture, platform::Text* name) {
        _picture = picture;
        _name = name;
    }
    void SetFadeWith(platform::Graphic* text) { _fadeWith = text; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::UiImage> _picture;
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::Graphic> _fadeWith;
};

}  // namespace sg
