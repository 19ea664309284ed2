// The "boss has come" announcement.
#pragma once

#include "game_scene/BossScreenEffect.h"

namespace sg {

/// Backdrops grow in one after another under the text, then shrink away. With D = _mainDelay
/// the whole announcement lasts 8.75·D seconds of real time.
class BossHasComeScreenEffect : public BossScreenEffect {
protected:
    void BuildAnimation(platform::Sequence& sequence) override;
};

}  // namespace sg
