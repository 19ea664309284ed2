// The frame loop, object lifetime, routines and scene loading.
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

namespace sg::platform {

namespace detail {
double CurrentGameTime(World* w) {
    return w ? w->GetTime().time : 0;
}
double CurrentRealTime(World* w) {
    return w ? w->GetTime().realTime : 0;
}
uint64_t CurrentFrame(World* w) {
    return w ? w->GetTime().frameCount : 0;
}
}  // namespace detail

World::World(uint64_t seed) : _random(seed) {}

// Callbacks run first, while objects, routines and systems still exist. Coroutine frames go next,
// before the objects their locals may refer to, and systems go last.
World::~World() {
    _tearingDown = true;
    for (auto* root : Roots()) DestroyNow(*root);
    for (auto& r : _routines)
        if (r.root) r.root.destroy();
    _routines.clear();
    _objects.clear();
    _systems.clear();
}

// --- objects -------------------------------------------------------------------------------

namespace {
// A depth rather than a flag, because a template's build may itself call Instantiate; only the
// outermost call activates the tree.
thread_local int g_buildDepth = 0;  // >0 while a template builds its tree
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref._id = _nextId++;
    ref._slot = static_cast<int>(_objects.size());
    _objects.push_back(std::move(obj));
    AddRoot(ref);
    if (parent) ref.SetParent(parent);
    if (g_buildDepth == 0) {
        ref._initialized = true;
        ref.RefreshActivation();
    }
    return ref;
}

SceneObject& World::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent,
                                const std::function<void(SceneObject&)>& beforeAwake) {
    ++g_buildDepth;
    SceneObject& root = CreateObject(tmpl.Name().empty() ? "Object" : tmpl.Name(), parent);
    try {
        tmpl.Build(root);
    } catch (...) {
        // The depth must come back down on failure too, or each later CreateObject on this thread
        // would leave its object uninitialized.
        --g_buildDepth;
        throw;
    }
    --g_buildDepth;
    if (beforeAwake) beforeAwake(root);
    // In a nested call the depth is still above zero here: beforeAwake has run for the inner root,
    // but activation is left to the outer call.
    if (g_buildDepth == 0) Initialize(root);
    return root;
}

SceneObject& World::Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                                SceneObject* parent,
                                const std::function<void(SceneObject&)>& beforeAwake) {
    ++g_buildDepth;
    SceneObject& root = CreateObject(tmpl.Name().empty() ? "Object" : tmpl.Name(), parent);
    try {
        tmpl.Build(root);
    } catch (...) {
        --g_buildDepth;
        throw;
    }
    // Placed before beforeAwake and Initialize, so both the callback and Awake see the final
    // position and rotation.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    --g_buildDepth;
    if (beforeAwake) beforeAwake(root);
    if (g_buildDepth == 0) Initialize(root);
    return root;
}

// Flags the whole tree before the single activation pass from the root, so that pass meets no
// uninitialized child. The explicit stack avoids recursion, and visiting order doesn't matter as
// only a flag is set.
void World::Initialize(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_initialized = true;
        for (auto* c : o->_transform._children) stack.push_back(c);
    }
    root.RefreshActivation();
}

void World::Destroy(SceneObject* object, float delay) {
    if (!object || object->_destroyed) return;
    const double due = delay > 0 ? _time.time + delay : -std::numeric_limits<double>::infinity();
    _nextDue = std::min(_nextDue, due);
    if (delay <= 0) {
        if (object->_destroyPending) return;
        object->_destroyPending = true;
    }
    _destroys.push_back({Ref<SceneObject>(object), {}, due});
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->_destroyed) return;
    const double due = delay > 0 ? _time.time + delay : -std::numeric_limits<double>::infinity();
    _nextDue = std::min(_nextDue, due);
    _destroys.push_back({{}, Ref<Component>(component), due});
}

// Climbs to the root because LoadSceneNow checks the flag on roots only; the whole tree is then
// kept.
void World::KeepAlive(SceneObject& object) {
    SceneObject* root = &object;
    while (root->_transform._parent) root = root->_transform._parent;
    root->_keepAlive = true;
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(_roots.size() - _rootHoles);
    for (SceneObject* o : _roots)
        if (o && !o->_destroyed) out.push_back(o);
    return out;
}

void World::AddRoot(SceneObject& object) {
    if (object._rootSlot >= 0 || object._destroyed) return;
    // A new object has the highest id yet and goes last. An older one made a root again goes
    // back to its place in creation order, which is rare enough to close the holes first.
    if (object._id > _rootsTailId) {
        object._rootSlot = static_cast<int>(_roots.size());
        _roots.push_back(&object);
        _rootsTailId = object._id;
        return;
    }
    CompactRoots();
    const auto at = std::lower_bound(_roots.begin(), _roots.end(), object._id,
                                     [](const SceneObject* o, uint32_t id) { return o->_id < id; });
    const auto from = static_cast<size_t>(at - _roots.begin());
    _roots.insert(at, &object);
    for (size_t i = from; i < _roots.size(); ++i) _roots[i]->_rootSlot = static_cast<int>(i);
}

void World::RemoveRoot(SceneObject& object) {
    const auto slot = static_cast<size_t>(object._rootSlot);
    if (object._rootSlot < 0 || slot >= _roots.size() || _roots[slot] != &object) return;
    _roots[slot] = nullptr;
    object._rootSlot = -1;
    if (++_rootHoles * 4 >= _roots.size() + 64) CompactRoots();
}

void World::CompactRoots() {
    if (_rootHoles == 0) return;
    size_t kept = 0;
    for (SceneObject* o : _roots) {
        if (!o) continue;
        o->_rootSlot = static_cast<int>(kept);
        _roots[kept++] = o;
    }
    _roots.resize(kept);
    _rootHoles = 0;
}

SceneObject* World::FindObject(std::string_view name) const {
    for (auto& o : _objects)
        if (o && !o->_destroyed && o->_name == name) return o.get();
    return nullptr;
}

void World::DestroyNow(SceneObject& object) {
    if (object._destroyed) return;
    // Deactivate the whole subtree first so every OnDisable runs before any OnDestroy.
    const bool wasActive = object._activeSelf;
    object._activeSelf = false;
    if (object._initialized) object.RefreshActivation();
    object._activeSelf = wasActive;
    // Until it is marked destroyed below, the object answers as it did before (its OnDestroy
    // calls may ask).
    object.CacheActivity();
    auto children = object._transform._children;
    for (auto* child : children) DestroyNow(*child);
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._awoken && !c._destroyed) {
            c._destroyed = true;
            object.ForgetLookups();
            c.OnDestroy();
        }
        c._destroyed = true;
        StopRoutines(c);
    }
    object.ForgetLookups();
    for (auto& c : object._components) c->MarkDead();
    if (auto* parent = object._transform._parent) std::erase(parent->_transform._children, &object);
    RemoveRoot(object);
    object._transform._parent = nullptr;
    object._destroyed = true;
    object.MarkDead();
    _dead.push_back(&object);
}

void World::DestroyComponentNow(Component& c) {
    if (c._destroyed) return;
    if (c._live) {
        c._live = false;
        DequeueLive(c);
        StopRoutines(c);
        c.OnDisable();
    }
    if (c._awoken) c.OnDestroy();
    c._destroyed = true;
    if (c._owner) {
        c._owner->ForgetLookups();
        _deadComponentOwners.push_back(Ref<SceneObject>(c._owner));
    }
    c.MarkDead();
}

// --- frame ---------------------------------------------------------------------------------

void World::Step(float realDelta) {
    // Written as a negated comparison so that NaN fails it too. A negative, NaN or infinite step
    // becomes 0: the frame still runs and counts, but the clocks stand still.
    if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
    _time.unscaledDeltaTime = realDelta;
    // With a scale of 0.5, a real step of 0.02 s moves game time by 0.01 s.
    _time.deltaTime = realDelta * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.realTime += realDelta;
    ++_time.frameCount;

    RunSystems(FramePhase::Input);
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunSystems(FramePhase::Late);
    _physics.Step();
    RunDestroys();
    if (_pendingScene >= 0) {
        // Cleared before loading, so a LoadScene call made while the scene is being built is kept
        // for the next frame.
        const int index = std::exchange(_pendingScene, -1);
        LoadSceneNow(index);
    }
    RunSystems(FramePhase::Draw);
}

void World::RunFor(float seconds, float step) {
    // Rounds because a float quotient can land just under a whole number, and truncation would
    // then drop a frame. 0.5 s in steps of 0.1 gives 5 frames.
    const int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) Step(step);
}

void World::RunSystems(FramePhase phase) {
    // Indexed because a system may add another during its phase, as System<T>() does on first use;
    // the newcomer then takes part in the same phase.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnPhase(*this, phase);
}

void World::EnqueueLive(Component& c) {
    if (!c._noUpdate) {
        c._updateSlot = static_cast<int>(_live.size());
        _live.push_back(&c);
    }
    if (!c._started) _pendingStart.push_back(&c);
}

// Nulls the entries instead of erasing them, because this may be called from an Update while
// RunUpdates walks the list. The gaps are closed at the end of RunUpdates.
void World::DequeueLive(Component& c) {
    if (c._updateSlot >= 0 && static_cast<size_t>(c._updateSlot) < _live.size() &&
        _live[c._updateSlot] == &c)
        _live[c._updateSlot] = nullptr;
    std::replace(_pendingStart.begin(), _pendingStart.end(), &c, static_cast<Component*>(nullptr));
    c._updateSlot = -1;
    _liveDirty = true;
}

// Works in rounds: components that go live during one batch form the next. After 16 rounds the
// rest wait for the next frame, so an endless chain of spawns can't hang it; until then RunUpdates
// skips them.
void World::RunStarts() {
    // Start may create objects whose components also need their Start this frame.
    for (int guard = 0; guard < 16 && !_pendingStart.empty(); ++guard) {
        auto batch = std::move(_pendingStart);
        _pendingStart.clear();
        for (Component* c : batch) {
            if (!c || !c->_live || c->_started) continue;
            // Set before the call, so a component that disables and re-enables itself inside Start
            // isn't queued again.
            c->_started = true;
            c->Start();
        }
    }
}

void World::RunUpdates() {
    const size_t n = _live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (!c || !c->_started) continue;
        c->Update();
        if (c->_noUpdate && _live[i] == c) {
            // Nothing to do every frame: it leaves the list (and comes back to nothing).
            _live[i] = nullptr;
            c->_updateSlot = -1;
            _liveDirty = true;
        }
    }
    if (_liveDirty) {
        std::erase(_live, nullptr);
        for (size_t i = 0; i < _live.size(); ++i) _live[i]->_updateSlot = static_cast<int>(i);
        _liveDirty = false;
    }
}

// --- routines ------------------------------------------------------------------------------

void World::StartRoutine(Component& owner, Routine routine) {
    RoutineEntry e;
    e.owner = &owner;
    // Allocated separately so its address holds when _routines grows; the promise keeps a raw
    // pointer to it.
    e.task = std::make_unique<Routine::Task>();
    e.root = routine.Release();
    e.task->leaf = e.root;
    e.task->world = this;
    e.root.promise().task = e.task.get();
    Routine::Handle root = e.root;
    _routines.push_back(std::move(e));
    const size_t index = _routines.size() - 1;
    // Runs the routine up to its first wait inside this call, not on the next frame.
    root.resume();
    // The routine may have stopped itself or its owner while running; find it again by handle.
    if (index < _routines.size() && _routines[index].root == root && root.done()) {
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& ex) {
                std::fprintf(stderr, "routine failed: %s\n", ex.what());
            } catch (...) {
                std::fprintf(stderr, "routine failed\n");
            }
        }
        // A null owner marks the entry as finished; RunRoutines destroys the frame.
        _routines[index].owner = nullptr;
    }
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : _routines)
        if (r.owner == &owner) r.owner = nullptr;  // frames are freed once nothing runs them
}

int World::CountRoutines(const Component& owner) const {
    int n = 0;
    for (auto& r : _routines) n += r.owner == &owner;
    return n;
}

bool World::Ready(const RoutineWait& w) const {
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return _time.frameCount > w.frame;
        case RoutineWait::Kind::GameTime:
            return _time.time >= w.until - 1e-9;
        case RoutineWait::Kind::RealTime:
            return _time.realTime >= w.until - 1e-9;
        case RoutineWait::Kind::Predicate:
            return !w.pred || w.pred();
        case RoutineWait::Kind::Child:
            return false;
    }
    return false;
}

void World::RunRoutines() {
    // Routines started during this pass have already run their first stretch in StartRoutine, so
    // they wait for the next frame.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (!_routines[i].owner) continue;
        Routine::Task* task = _routines[i].task.get();
        Routine::Handle leaf = task->leaf;
        if (!Ready(leaf.promise().wait)) continue;
        // Copied before resuming, as the routine may start others and move the entries. The root
        // decides whether the routine is over; a finished leaf alone does not.
        Routine::Handle root = _routines[i].root;
        leaf.resume();
        if (root.done()) {
            if (root.promise().error) std::fprintf(stderr, "routine failed with an exception\n");
            for (auto& r : _routines)
                if (r.root == root) r.owner = nullptr;
        }
    }
    // Free the frames of finished and stopped routines.
    for (auto& r : _routines)
        if (!r.owner && r.root) {
            // Done after the loop, when none of these frames is still executing. Clearing the
            // handle marks the entry for removal.
            r.root.destroy();
            r.root = {};
        }
    std::erase_if(_routines, [](const RoutineEntry& r) { return !r.root; });
}

// --- destroys and scenes --------------------------------------------------------------------

void World::RunDestroys() {
    if (_destroys.empty() || _nextDue > _time.time) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    _nextDue = std::numeric_limits<double>::infinity();
    for (auto& d : _destroys) {
        if (d.due <= _time.time) {
            due.push_back(std::move(d));
        } else {
            _nextDue = std::min(_nextDue, d.due);
            later.push_back(std::move(d));
        }
    }
    _destroys = std::move(later);
    for (auto& d : due) {
        if (auto* o = d.object.Get()) DestroyNow(*o);
        if (auto* c = d.component.Get()) DestroyComponentNow(*c);
    }
    FreeDead();
}

void World::FreeDead() {
    // Components destroyed on their own leave their (living) objects' lists.
    for (auto& owner : _deadComponentOwners)
        if (SceneObject* o = owner.Get(); o && !o->_destroyed)
            std::erase_if(o->_components,
                          [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
    _deadComponentOwners.clear();
    if (_dead.empty()) return;
    // Dead objects leave holes that are closed in one pass, keeping creation order, once they
    // are a good share of the list: each object is moved a bounded number of times on average.
    for (SceneObject* o : _dead) {
        const auto slot = static_cast<size_t>(o->_slot);
        if (o->_slot >= 0 && slot < _objects.size() && _objects[slot].get() == o) {
            _objects[slot].reset();
            ++_holes;
        }
    }
    _dead.clear();
    if (_holes * 4 < _objects.size() + 64) return;
    size_t kept = 0;
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i]) continue;
        _objects[i]->_slot = static_cast<int>(kept);
        if (kept != i) _objects[kept] = std::move(_objects[i]);
        ++kept;
    }
    _objects.resize(kept);
    _holes = 0;
}

// Only records the index, since loading frees objects at once and the caller may be one of them.
// The last valid request in a frame wins.
void World::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        std::fprintf(stderr, "scene index %d is not in the scene list\n", index);
        return;
    }
    _pendingScene = index;
}

void World::LoadSceneNow(int index) {
    if (index < 0 || index >= SceneCount()) return;
    // A load of this scene requested earlier in the frame is the one happening now.
    if (_pendingScene == index) _pendingScene = -1;
    for (auto* root : Roots())
        if (!root->_keepAlive) DestroyNow(*root);
    FreeDead();
    _currentScene = index;
    if (_scenes[static_cast<size_t>(index)].build) _scenes[static_cast<size_t>(index)].build(*this);
    SceneLoaded.Raise(index);
}

}  // namespace sg::platform
