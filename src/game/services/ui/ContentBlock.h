// Base of the shop's hero and item sections: a scrolling row of cards, the purchase and use
// clips, and the services every section reads and changes content through.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class IPreferenceStore;
class LocalizationPackage;
class ScrollRect;
}  // namespace sg::platform

namespace sg {

class ICardFactory;
class IGameContentService;
class IResourceStorageService;
class ISaveService;

class ContentBlock : public platform::Component, public platform::di::IInjectable {
public:
    struct Services {
        ISaveService* saveService = nullptr;
        IGameContentService* gameContentService = nullptr;
        IResourceStorageService* resourceStorageService = nullptr;
        platform::IPreferenceStore* preferences = nullptr;
        ICardFactory* cardFactory = nullptr;
        platform::LocalizationPackage* localization = nullptr;
    };

    /// Everything from the container; what it has not bound stays empty.
    void InjectFrom(platform::di::Container& container) override;
    virtual void Construct(const Services& services);

    void SetBlockScrollbar(platform::ScrollRect* scroll);
    void SetBuyAudioClip(platform::AudioClipPtr clip) { _buyAudioClip = std::move(clip); }
    void SetUseAudioClip(platform::AudioClipPtr clip) { _useAudioClip = std::move(clip); }

    platform::ScrollRect* BlockScrollbar() const { return _blockScrollbar.Get(); }
    const platform::AudioClipPtr& BuyAudioClip() const { return _buyAudioClip; }
    const platform::AudioClipPtr& UseAudioClip() const { return _useAudioClip; }
    ICardFactory* CardFactory() const { return _services.cardFactory; }
    const Services& GetServices() const { return _services; }

protected:
    /// Whether Construct has run (a block activated before it waits for its first frame).
    bool HasServices() const { return _constructed; }
    /// The row back at its start, where the first card is.
    void ScrollToStart();
    /// `clip` on the sound service's UI source.
    static void PlayUI(const platform::AudioClipPtr& clip);
    std::string Translate(const std::string& translationName) const;

    Services _services;

private:
    platform::Ref<platform::ScrollRect> _blockScrollbar;
    platform::AudioClipPtr _buyAudioClip;
    platform::AudioClipPtr _useAudioClip;
    bool _constructed = false;
};

}  // namespace sg
