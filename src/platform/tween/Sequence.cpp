// Sequence building.
#include "platform/tween/Sequence.h"

#include "platform/log/PlatformLog.h"

namespace sg::platform {

Sequence::Sequence(std::shared_ptr<detail::SequenceNode> node) : Tween(std::move(node)) {}

// The downcast fits because the constructor accepts only a SequenceNode. An empty handle gives
// null, so callers check _node first.
detail::SequenceNode* Sequence::Seq() const {
    return static_cast<detail::SequenceNode*>(_node.get());
}

// Refuses the sequence itself, and a tween already nested, started or finished, so a tween is
// placed at most once.
bool Sequence::CanAdd(const Tween& tween) const {
    if (!_node || _node->started || _node->Done()) {
        PlatformLog::Error("tween: a sequence can only be built before it starts");
        return false;
    }
    auto* n = tween.Node().get();
    if (!n) return false;
    if (n == _node.get() || n->nested || n->started || n->Done()) {
        PlatformLog::Error("tween: only a fresh tween can go into a sequence");
        return false;
    }
    return true;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (!CanAdd(tween)) return *this;
    const auto& node = tween.Node();
    node->nested = true;
    // Must come before TotalDuration, which is infinite for endless loops and would push lastEnd
    // to infinity.
    if (node->loops < 0) node->loops = 1;
    const double at = atSeconds > 0 ? atSeconds : 0;
    Seq()->Insert({at, node, {}});
    Seq()->lastStart = at;
    Seq()->lastEnd = std::max(Seq()->lastEnd, at + node->TotalDuration());
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (!_node) return *this;
    const double at = Seq()->lastEnd;
    // Checked before Insert, which returns quietly on refusal; otherwise a rejected tween would
    // still move lastEnd.
    if (!CanAdd(tween)) return *this;
    Insert(static_cast<float>(at), tween);
    // Recomputed from the double, since Insert received the time rounded to float and the error
    // would add up over many appends.
    Seq()->lastEnd = at + tween.Node()->TotalDuration();
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!_node) return *this;
    const double at = Seq()->lastStart;
    const double end = Seq()->lastEnd;
    if (!CanAdd(tween)) return *this;
    Insert(static_cast<float>(at), tween);
    // A shorter joined tween must not pull the end back: joining 1 s at 2 when the end is 5 keeps
    // 5.
    Seq()->lastEnd = std::max(end, at + tween.Node()->TotalDuration());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!_node || _node->started) return *this;
    Seq()->lastEnd += seconds > 0 ? seconds : 0;
    // No item marks a pause, so the duration is extended here to make a trailing one count.
    Seq()->duration = std::max(Seq()->duration, Seq()->lastEnd);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!_node) return *this;
    return InsertCallback(static_cast<float>(Seq()->lastEnd), std::move(fn));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (!_node || _node->started || !fn) return *this;
    Seq()->Insert({atSeconds > 0 ? atSeconds : 0, nullptr, std::move(fn)});
    return *this;
}

}  // namespace sg::platform
