// Sequence: a tween made of other tweens and callbacks laid out on a timeline. Tweens put in a
// sequence are driven by it (they no longer run on their own) and use its clock (game or real
// time); killing one of them only makes the sequence skip it (Kill(true) does not complete it). A
// sequence plays linearly: its ease setting is unused. Nested endless loops play once. Building
// must finish before the sequence starts to play.
#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace sg::platform {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceNode> node);

    /// After everything appended so far.
    Sequence& Append(const Tween& tween);
    /// Together with the last appended tween (same start time).
    Sequence& Join(const Tween& tween);
    /// At an absolute time of the timeline.
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// A pause after everything appended so far.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    detail::SequenceNode* Seq() const;
    bool CanAdd(const Tween& tween) const;
};

}  // namespace sg::platform
