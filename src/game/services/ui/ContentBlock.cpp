// Base of the shop's sections.
#include "services/ui/ContentBlock.h"

#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/Audio.h"
#include "services/ISaveService.h"
#include "services/ui/ICardFactory.h"

namespace sg {

namespace {

// Gives shop sections their shared base: services taken from the container, a scroll position that
// can be reset, UI sounds and translated text. InjectFrom gathers the services and passes them to
// Construct, which stores them and marks the block as constructed. An unbound service is left
// null, so code using one has to check it.
template <class T>
T* Optional(platform::di::Container& container) {
    return container.TryResolve<T>();
}

}  // namespace

void ContentBlock::InjectFrom(platform::di::Container& container) {
    Services services;
    services.saveService = Optional<ISaveService>(container);
    services.gameContentService = Optional<IGameContentService>(container);
    services.resourceStorageService = Optional<IResourceStorageService>(container);
    services.preferences = Optional<platform::IPreferenceStore>(container);
    services.cardFactory = Optional<ICardFactory>(container);
    services.localization = Optional<platform::LocalizationPackage>(container);
    // Construct is virtual, so a section that overrides it also gets its own set-up when the
    // container injects it.
    Construct(services);
}

void ContentBlock::Construct(const Services& services) {
    _services = services;
    // Set even when some or all of the services are null: HasServices tells that Construct ran,
    // not that a given pointer can be used.
    _constructed = true;
}

void ContentBlock::SetBlockScrollbar(platform::ScrollRect* scroll) {
    _blockScrollbar = scroll;
}

void ContentBlock::ScrollToStart() {
    if (auto* scroll = _blockScrollbar.Get()) scroll->SetNormalizedPosition({0, 1});
}

void ContentBlock::PlayUI(const platform::AudioClipPtr& clip) {
    if (Audio* audio = Audio::Instance()) audio->PlayUIAudioSource(clip);
}

std::string ContentBlock::Translate(const std::string& translationName) const {
    // Without a localization package the translation name itself is returned, so the text shows
    // the key rather than nothing.
    return _services.localization ? _services.localization->GetText(translationName)
                                  : translationName;
}

}  // namespace sg
