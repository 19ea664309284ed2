// The "boss defeated" announcement.
#pragma once

#include "game_scene/BossScreenEffect.h"

namespace sg {

/// The backdrops fill in one after another under the text and empty again; 5.75·D seconds of
/// real time in all (the sum of its steps). The backdrops keep their own opacity: a fill of 0
/// is what hides them, so their filling is what the player sees.
class BossHasDefeatScreenEffect : public BossScreenEffect {
protected:
    void BuildAnimation(platform::Sequence& sequence) override;
};

}  // namespace sg
