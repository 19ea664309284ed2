// The two notification cards.
#include "game_scene/CardMotion.h"
#include "game_scene/GameNotification.h"
#include "game_scene/GamePlayNotification.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg {

// Moves two kinds of card with a tween sequence that each card stores and that ends by destroying
// the card's own object. One builds its sequence whenever it is enabled and may slow the whole
// world during the slide in; the other builds it once, at its start. Texts are handed in from
// outside, and SetTexts has to come before SetText, which writes only to text objects already set.
void GameNotification::SetCard(platform::UiImage* image, platform::Text* text) {
    _notificationImage = image;
    _text = text;
}

void GameNotification::OnEnable() {
    if (_isActiveTimeSlow) GetWorld().SetTimeScale(0.5f);
    // A card enabled again drops the run still under way, so two sequences never pull at the same
    // x.
    _actionSequence.Kill();
    _actionSequence = platform::MakeSequence(*this);
    _actionSequence.Append(TweenCardAxis(Object(), 0, 0, 0.25f));
    // Not tied to the slow-down flag: the scale becomes 1 here even when the card left it alone.
    _actionSequence.AppendCallback([this] { GetWorld().SetTimeScale(1); });
    _actionSequence.Append(TweenCardAxis(Object(), 0, 2000, 0.5f));
    _actionSequence.AppendCallback([this] { GetWorld().Destroy(&Object()); });
}

void GamePlayNotification::SetTexts(platform::Text* upTitle, platform::Text* downTitle,
                                    platform::Text* value) {
    _upTitle = upTitle;
    _downTitle = downTitle;
    _valueText = value;
}

void GamePlayNotification::SetText(const std::string& upTitleTranslasion,
                                   const std::string& downTitleTranslasion,
                                   const std::string& value) {
    // Without a localisation the translation name itself is shown.
    auto translate = [this](const std::string& name) {
        return _localization ? _localization->GetText(name) : name;
    };
    if (auto* t = _upTitle.Get()) t->SetText(translate(upTitleTranslasion));
    if (auto* t = _downTitle.Get()) t->SetText(translate(downTitleTranslasion));
    if (auto* t = _valueText.Get()) t->SetText(value);
}

void GamePlayNotification::Start() {
    _sequence = platform::MakeSequence(*this);
    _sequence.Append(platform::TweenScale(Object(), 0, 0.1f));
    _sequence.Append(platform::TweenScale(Object(), 1, 1));
    _sequence.AppendInterval(1);
    _sequence.Append(TweenCardAxis(Object(), 1, 100, 0.5f).SetEase(platform::Ease::BackIn));
    _sequence.AppendCallback([this] { GetWorld().Destroy(&Object()); });
}

}  // namespace sg
