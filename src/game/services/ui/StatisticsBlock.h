// The menu's statistics panel: a row per mob kind the player has killed (picture, kills, name)
// and the total of mobs killed.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizationPackage;
class SceneObject;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class IGameContentService;
class ISaveService;

/// One row of the block.
class StatisticPanel : public platform::Component {
public:
    struct Parts {
        platform::UiImage* iconImage = nullptr;
        platform::Text* valueText = nullptr;
        platform::Text* nameText = nullptr;
    };
    void SetParts(const Parts& parts);
    void Set(const std::string& sprite, std::int32_t kills, const std::string& name);

private:
    platform::Ref<platform::UiImage> _iconImage;
    platform::Ref<platform::Text> _valueText;
    platform::Ref<platform::Text> _nameText;
};

/// Rebuilt on every activation from the content's ordinary mob kinds, in list order; kinds the
/// player has not killed yet get no row.
class StatisticsBlock : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(IGameContentService* gameContentService, ISaveService* saveService,
                   platform::LocalizationPackage* localization);
    void InjectFrom(platform::di::Container& container) override;
    void SetStatisticPanelTemplate(platform::ObjectTemplate row) { _statisticPanelTemplate = row; }
    void SetContent(platform::SceneObject* content);
    void SetTotalMobKillAmountText(platform::Text* text);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    platform::ObjectTemplate _statisticPanelTemplate;
    platform::Ref<platform::SceneObject> _content;
    platform::Ref<platform::Text> _totalMobKillAmountText;
    IGameContentService* _gameContentService = nullptr;
    ISaveService* _saveService = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
};

/// "PLAYER ID: " and the save service's player id, on the label of its object, on activation.
class PlayerIDViewer : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(ISaveService* saveService) { _saveService = saveService; }
    void InjectFrom(platform::di::Container& container) override;

protected:
    void OnEnable() override;

private:
    ISaveService* _saveService = nullptr;
};

}  // namespace sg
