// World: owns every scene object, runs the frame loop, the clocks, routines, trigger physics,
// deferred destroys and scene loading.
//
// Frame order of Step():
//   1. clocks advance (game time = real step x time scale)
//   2. Input-phase systems (input devices, UI pointer events)
//   3. Start of every component that became live since the last frame
//   4. Update of every live component
//   5. routines whose wait is over resume
//   6. Late-phase systems (tweens, animation)
//   7. trigger entries (OnTriggerEnter on both objects)
//   8. deferred destroys that are due
//   9. a pending scene load
//  10. Draw-phase systems (renderer)
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Notification.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace sg::platform {

enum class FramePhase { Input, Late, Draw };

/// A world-wide service that takes part in the frame (input, tweens, rendering...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(World& world, FramePhase phase) {}
};

/// One entry of the scene list: a name and the code that fills the scene.
struct SceneDefinition {
    std::string name;
    std::function<void(World&)> build;
};

class World {
public:
    explicit World(uint64_t seed = 0x5eed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---------------------------------------------------------------------------
    /// Creates an empty, active object under `parent` (or at the root).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Builds a fresh copy of `tmpl` under `parent`. `beforeAwake` runs once the whole tree exists
    /// and before any component's Awake (the DI container injects collaborators there).
    SceneObject& Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr,
                             const std::function<void(SceneObject&)>& beforeAwake = {});
    SceneObject& Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                             SceneObject* parent,
                             const std::function<void(SceneObject&)>& beforeAwake = {});
    /// Destroys the object (and its children) at the end of this frame, or `delay` game-seconds
    /// later. Destroying twice is harmless.
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    /// Keeps a root object alive across scene loads.
    void KeepAlive(SceneObject& object);
    /// Root objects (no parent), in creation order. The world keeps them listed as they come
    /// and go, so this costs the roots, not every object.
    std::vector<SceneObject*> Roots() const;
    /// First object with this name anywhere, or nullptr. Slow: for set-up code and tests.
    SceneObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto* r : Roots())
            if (auto* c = r->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : Roots())
            for (auto* c : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    size_t ObjectCount() const { return _objects.size() - _holes; }

    // --- frame ------------------------------------------------------------------------------
    /// Runs one frame of `realDelta` seconds (the headless runner steps 1/60 s).
    void Step(float realDelta = 1.f / 60.f);
    /// Steps fixed frames until `seconds` of real time have passed.
    void RunFor(float seconds, float step = 1.f / 60.f);
    const Time& GetTime() const { return _time; }
    float TimeScale() const { return _time.timeScale; }
    void SetTimeScale(float s) { _time.timeScale = s < 0 ? 0 : s; }
    Random& Rng() { return _random; }

    // --- scenes -----------------------------------------------------------------------------
    void SetSceneList(std::vector<SceneDefinition> scenes) { _scenes = std::move(scenes); }
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    const SceneDefinition& SceneAt(int index) const {
        return _scenes.at(static_cast<size_t>(index));
    }
    /// Loads the scene at `index` at the end of the frame: every object not kept alive is
    /// destroyed, the scene is built, then SceneLoaded is raised with the index.
    void LoadScene(int index);
    /// Loads at once (start-up and tests).
    void LoadSceneNow(int index);
    int CurrentScene() const { return _currentScene; }
    int PendingScene() const { return _pendingScene; }
    Notification<int> SceneLoaded;

    // --- systems ----------------------------------------------------------------------------
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto sys = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *sys;
        const void* key = &kSystemKey<T>;
        auto it = std::find_if(_systemsByType.begin(), _systemsByType.end(),
                               [key](const auto& e) { return e.first == key; });
        if (it != _systemsByType.end())
            it->second = sys.get();
        else
            _systemsByType.emplace_back(key, sys.get());
        _systems.push_back(std::move(sys));
        return ref;
    }
    /// The system of exactly type T, or nullptr. A handful of systems and look-ups every frame
    /// (the UI asks for the renderer's viewport per rect): a short scan of addresses beats
    /// hashing type names.
    template <class T>
    T* FindSystem() const {
        const void* key = &kSystemKey<T>;
        for (const auto& [type, system] : _systemsByType)
            if (type == key) return static_cast<T*>(system);
        return nullptr;
    }
    template <class T>
    T& System() {
        if (auto* s = FindSystem<T>()) return *s;
        return AddSystem<T>();
    }

    Physics2D& Physics() { return _physics; }

    // --- routines (used by Component) ---------------------------------------------------------
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    int CountRoutines(const Component& owner) const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    struct RoutineEntry {
        Component* owner;
        std::unique_ptr<Routine::Task> task;
        Routine::Handle root;
    };
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };

    void Register(std::unique_ptr<SceneObject> object);
    void Initialize(SceneObject& root);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunDestroys();
    /// Frees what died since the last call: only the dead are visited.
    void FreeDead();
    /// The list of roots follows creation, parenting and destruction.
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void CompactRoots();
    void EnqueueLive(Component& c);
    void DequeueLive(Component& c);
    bool Ready(const RoutineWait& w) const;
    void DestroyRoutine(RoutineEntry& e);

    Time _time;
    Random _random;
    uint32_t _nextId = 1;
    // Every object, in creation order; freed ones leave null holes until FreeDead closes them.
    std::vector<std::unique_ptr<SceneObject>> _objects;
    size_t _holes = 0;
    // Roots in creation (id) order; removed ones leave null holes, closed once they are many.
    std::vector<SceneObject*> _roots;
    size_t _rootHoles = 0;
    uint32_t _rootsTailId = 0;  // the highest id ever listed: every root listed has one up to it
    std::vector<SceneObject*> _dead;                            // destroyed, not yet freed
    std::vector<Ref<SceneObject>> _deadComponentOwners;         // lost a component, not yet swept
    double _nextDue = std::numeric_limits<double>::infinity();  // earliest pending destroy
    std::vector<Component*> _live;                              // live components, update order
    std::vector<Component*> _pendingStart;
    std::vector<RoutineEntry> _routines;
    std::vector<PendingDestroy> _destroys;
    std::vector<SceneDefinition> _scenes;
    int _currentScene = -1;
    int _pendingScene = -1;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    template <class T>
    static inline const char kSystemKey = 0;
    std::vector<std::pair<const void*, WorldSystem*>> _systemsByType;
    Physics2D _physics;
    bool _tearingDown = false;
    bool _liveDirty = false;
    uint64_t _treeClock = 0;       // last stamp handed out by SceneObject::MarkTreeChanged
    uint64_t _transformClock = 1;  // last stamp handed out by Transform::Touch
};

}  // namespace sg::platform
