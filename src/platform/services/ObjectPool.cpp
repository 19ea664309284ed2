// The effect object pool.
#include "platform/services/ObjectPool.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenSystem.h"

namespace sg::platform {
namespace {

// A parked effect must not keep fading or moving: its next user starts from a clean look.
void KillTweensOfTree(TweenSystem& tweens, SceneObject& object) {
    tweens.KillTweensOf(object);
    for (auto& c : object.Components()) tweens.KillTweensOf(*c);
    for (SceneObject* child : object.GetTransform().Children()) KillTweensOfTree(tweens, *child);
}

}  // namespace

// Finds the template's slot or adds one. It answers an index, not a reference, because a later
// push_back may move the slots in memory. The unit scale is a placeholder until Spawn has built
// the first copy.
size_t ObjectPool::SlotOf(const ObjectTemplate& tmpl) {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].tmpl == tmpl) return i;
    _slots.push_back(Slot{tmpl, {1, 1, 1}, {}});
    return _slots.size() - 1;
}

SceneObject& ObjectPool::Spawn(const ObjectTemplate& tmpl, Vec3 position, SceneObject* parent) {
    SceneObject* under = parent ? parent : &Object();
    const size_t slotIndex = SlotOf(tmpl);
    SceneObject* reused = nullptr;
    {
        auto& free = _slots[slotIndex].free;
        // A parked object may have been destroyed while it waited, so dead references are thrown
        // away until a live one turns up or the list is empty.
        while (!free.empty() && !reused) {
            reused = free.back().Get();
            free.pop_back();
        }
    }
    SceneObject* object = reused;
    if (reused) {
        // The parent comes first, because rotation and scale are local to it and the world
        // position must be worked out under it. Activation follows placement, so components wake
        // up in the right spot.
        reused->SetParent(under);
        Transform& t = reused->GetTransform();
        t.SetLocalEulerAngles({});
        t.SetLocalScale(_slots[slotIndex].scale);
        t.SetPosition(position);
        reused->SetActive(true);
        if (_onReuse) _onReuse(*reused);
    } else {
        object = &GetWorld().Instantiate(tmpl, position, 0, under);
        // Noted from the fresh copy before the caller can resize it; a later reuse restores this
        // scale.
        _slots[slotIndex].scale = object->GetTransform().LocalScale();
        ++_created;
    }
    // Each hand-out gets its own serial, which ties a delayed return to this use of the object and
    // not to a later one.
    _leases.push_back(Lease{object, slotIndex, ++_serial});
    return *object;
}

void ObjectPool::Despawn(SceneObject& object, float delay) {
    const auto lease = std::find_if(_leases.begin(), _leases.end(),
                                    [&](const Lease& l) { return l.object.Get() == &object; });
    if (lease == _leases.end()) {
        for (const Slot& slot : _slots)
            for (const auto& parked : slot.free)
                if (parked.Get() == &object) return;
        GetWorld().Destroy(&object, delay);
        return;
    }
    // The lease stays until the return falls due, so the object still counts as in use. At game
    // time 10 a delay of 0.5 is due at 10.5.
    if (delay > 0) {
        _returns.push_back(Return{lease->object, lease->serial, GetWorld().GetTime().time + delay});
        return;
    }
    Park(static_cast<size_t>(lease - _leases.begin()));
}

void ObjectPool::Park(size_t leaseIndex) {
    // Taken as a copy, because the erase below invalidates the element.
    const Lease lease = _leases[leaseIndex];
    _leases.erase(_leases.begin() + static_cast<std::ptrdiff_t>(leaseIndex));
    SceneObject* object = lease.object.Get();
    if (!object) return;
    if (auto* tweens = GetWorld().FindSystem<TweenSystem>()) KillTweensOfTree(*tweens, *object);
    object->SetActive(false);
    object->SetParent(&Object());
    auto& free = _slots[lease.slot].free;
    // Dead references go before the size is compared, or they would use up places under _maxFree
    // and live objects would be destroyed instead of parked.
    std::erase_if(free, [](const Ref<SceneObject>& r) { return !r; });
    if (static_cast<int>(free.size()) < _maxFree)
        free.push_back(object);
    else
        GetWorld().Destroy(object);
}

void ObjectPool::Update() {
    std::erase_if(_leases, [](const Lease& l) { return !l.object; });
    if (_returns.empty()) return;
    const double now = GetWorld().GetTime().time;
    // Parking can only shrink the lists, so collect the due returns first.
    std::vector<Return> due;
    std::erase_if(_returns, [&](const Return& r) {
        if (!r.object) return true;
        if (r.due > now) return false;
        due.push_back(r);
        return true;
    });
    for (const Return& r : due) {
        // Searched afresh for each return, since Park erases from _leases and shifts the indexes.
        // If an object was leased as 4, parked and leased again as 7, a return holding 4 matches
        // nothing.
        const auto lease = std::find_if(_leases.begin(), _leases.end(), [&](const Lease& l) {
            return l.serial == r.serial && l.object == r.object;
        });
        if (lease != _leases.end()) Park(static_cast<size_t>(lease - _leases.begin()));
    }
}

// Only looks, unlike SlotOf: asking about an unknown template answers 0 and adds no slot.
int ObjectPool::FreeCount(const ObjectTemplate& tmpl) const {
    for (const Slot& slot : _slots)
        if (slot.tmpl == tmpl)
            return static_cast<int>(
                std::count_if(slot.free.begin(), slot.free.end(),
                              [](const auto& r) { return r.Get() != nullptr; }));
    return 0;
}

int ObjectPool::InUseCount() const {
    return static_cast<int>(std::count_if(
        _leases.begin(), _leases.end(), [](const Lease& l) { return l.object.Get() != nullptr; }));
}

}  // namespace sg::platform
