// A player of short clips the game shows full screen (the first launch's intro).
#pragma once

#include "platform/engine/Notification.h"

namespace sg::platform {

/// Prepare, then Play once prepared; EndReached is raised once per Play, when the clip has run
/// to its end or the player skipped it. A clip that fails to prepare never reads as prepared.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;
    virtual void Prepare() = 0;
    virtual bool IsPrepared() const = 0;
    /// Starts the clip from its beginning; does nothing unless prepared.
    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;
    /// Ends a playing clip now, as if it had reached its end.
    virtual void Skip() = 0;
    /// The clip's length in seconds of game time.
    virtual float Length() const = 0;
    virtual Notification<>& EndReached() = 0;
};

}  // namespace sg::platform
