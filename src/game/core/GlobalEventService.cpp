// The process-wide event bus: typed game events raised to every listener of their exact class.
#include "core/GlobalEventService.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sg {

namespace {

using MethodKey = GlobalEventService::MethodKey;
using Thunk = GlobalEventService::Thunk;

/// Who a listener is: owner, member function, and the typed call that goes with them.
struct ListenerId {
    void* owner;
    MethodKey method;
    Thunk thunk;
    bool operator==(const ListenerId&) const = default;
};

struct ListenerIdHash {
    std::size_t operator()(const ListenerId& id) const noexcept {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the identity's bytes
        auto mix = [&h](const void* p, std::size_t n) {
            auto* b = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        mix(&id.owner, sizeof(id.owner));
        mix(id.method.data(), id.method.size());
        mix(&id.thunk, sizeof(id.thunk));
        return static_cast<std::size_t>(h);
    }
};

/// Stands for one registration in its class's list; converts the event and calls the listener.
struct Wrapper {
    ListenerId id;
    std::type_index type;
    std::shared_ptr<platform::LifeToken> life;  // set when the owner is an engine object
    std::uint64_t removedAt = 0;  // serial of the latest raise begun when it was removed; 0: live

    bool OwnerGone() const { return life && !life->alive; }
};

using WrapperList = std::vector<std::unique_ptr<Wrapper>>;

struct BusState {
    std::unordered_map<std::type_index, WrapperList> s_Events;
    std::unordered_map<ListenerId, Wrapper*, ListenerIdHash> s_EventLookups;
    std::uint64_t raiseSerial = 0;  // raises begun so far
    int raiseDepth = 0;             // raises now running (nested raises count each)
    bool needsCompaction = false;   // removals were deferred because a raise was running
};

// Never destroyed: components may still remove listeners while the process shuts down.
BusState& State() {
    static auto* state = new BusState();
    return *state;
}

void Compact(BusState& s) {
    for (auto it = s.s_Events.begin(); it != s.s_Events.end();) {
        std::erase_if(it->second, [](const std::unique_ptr<Wrapper>& w) { return w->removedAt; });
        it = it->second.empty() ? s.s_Events.erase(it) : std::next(it);
    }
    s.needsCompaction = false;
}

/// Takes `w` out of its list: at once between raises, deferred while a raise may still walk it.
void Unlist(BusState& s, Wrapper* w) {
    auto entry = s.s_Events.find(w->type);
    if (entry == s.s_Events.end()) return;
    if (s.raiseDepth > 0) {
        w->removedAt = s.raiseSerial;
        s.needsCompaction = true;
        return;
    }
    auto& list = entry->second;
    std::erase_if(list, [w](const std::unique_ptr<Wrapper>& p) { return p.get() == w; });
    if (list.empty()) s.s_Events.erase(entry);
}

struct RaiseScope {
    BusState& s;
    explicit RaiseScope(BusState& state) : s(state) { ++s.raiseDepth; }
    ~RaiseScope() {
        if (--s.raiseDepth == 0 && s.needsCompaction) Compact(s);
    }
};

}  // namespace

void GlobalEventService::Add(std::type_index type, void* owner, const MethodKey& method,
                             Thunk thunk, std::shared_ptr<platform::LifeToken> life) {
    BusState& s = State();
    ListenerId id{owner, method, thunk};
    if (auto found = s.s_EventLookups.find(id); found != s.s_EventLookups.end()) {
        if (!found->second->OwnerGone()) return;
        // A destroyed owner that never removed itself; a new object now lives at its address.
        Unlist(s, found->second);
        s.s_EventLookups.erase(found);
    }
    auto wrapper = std::make_unique<Wrapper>(Wrapper{id, type, std::move(life)});
    s.s_EventLookups.emplace(id, wrapper.get());
    s.s_Events[type].push_back(std::move(wrapper));
}

void GlobalEventService::Remove(std::type_index /*type*/, void* owner, const MethodKey& method,
                                Thunk thunk) {
    BusState& s = State();
    auto found = s.s_EventLookups.find(ListenerId{owner, method, thunk});
    if (found == s.s_EventLookups.end()) return;
    Unlist(s, found->second);
    s.s_EventLookups.erase(found);
}

void GlobalEventService::Broadcast(GameEvent& evt) {
    BusState& s = State();
    auto entry = s.s_Events.find(std::type_index(typeid(evt)));
    if (entry == s.s_Events.end()) return;
    // Map nodes keep their address when other classes get entries, and entries are only erased
    // once no raise runs, so this list outlives the walk; indexing copes with appends.
    WrapperList& list = entry->second;
    const std::size_t count = list.size();
    const std::uint64_t serial = ++s.raiseSerial;
    RaiseScope scope(s);
    for (std::size_t i = 0; i < count; ++i) {
        Wrapper* w = list[i].get();
        if (w->removedAt != 0 && w->removedAt < serial) continue;  // removed before this raise
        if (w->OwnerGone()) continue;
        w->id.thunk(w->id.owner, w->id.method, evt);
    }
}

void GlobalEventService::Clear() {
    BusState& s = State();
    s.s_EventLookups.clear();
    if (s.raiseDepth > 0) {
        for (auto& [type, list] : s.s_Events)
            for (auto& w : list)
                if (w->removedAt == 0) w->removedAt = s.raiseSerial;
        s.needsCompaction = true;
        return;
    }
    s.s_Events.clear();
}

std::size_t GlobalEventService::CountFor(std::type_index type) {
    BusState& s = State();
    auto entry = s.s_Events.find(type);
    if (entry == s.s_Events.end()) return 0;
    return static_cast<std::size_t>(std::count_if(
        entry->second.begin(), entry->second.end(),
        [](const std::unique_ptr<Wrapper>& w) { return w->removedAt == 0 && !w->OwnerGone(); }));
}

bool GlobalEventService::HasEntryFor(std::type_index type) {
    return State().s_Events.contains(type);
}

}  // namespace sg
