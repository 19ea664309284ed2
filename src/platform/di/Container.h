// Composition container: binds interfaces to implementations and hands collaborators to the
// components it creates or is given.
//
//   container.Bind<ISaveService>().To<SaveService>().FromNewTemplateCopy(saveTemplate).AsSingle().NonLazy();
//   container.Bind<IEnemyFactory>().To<EnemyFactory>().FromNewTemplateCopy(t).AsSingle();   // lazy
//   container.Bind<IAbilityFactory>().To<AbilityFactory>().FromNewTemplateCopy(t).AsTransient();
//   container.Bind<ILocationService>().FromInstance(sceneLocationService);
//
// Components receive collaborators by implementing IInjectable; the container calls InjectFrom
// on every such component of an object tree it instantiates, after the tree exists and before
// any Awake (so Construct runs first, as the game's components expect). Scene containers have
// the project container as parent; Resolve looks upward when a type is not bound locally.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"

namespace sg::platform::di {

class Container;

/// Implemented by components that take collaborators through Construct(...).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(Container& container) = 0;
};

enum class Lifetime { Single, Transient };

class Container {
    struct Binding {
        std::function<void*(Container&)> make;  // returns the interface pointer as void*
        Lifetime lifetime = Lifetime::Single;
        bool nonLazy = false;
        void* instance = nullptr;
        std::shared_ptr<LifeToken> life;  // the instance's object; a dead one is made again
        std::string name;
    };

public:
    template <class I>
    class BindingBuilder {
    public:
        BindingBuilder(Container& c, Binding& b) : _c(c), _b(b) {}

        /// Implementation type (a component deriving from I) used by the From* sources.
        template <class Impl>
        BindingBuilder& To() {
            static_assert(std::is_base_of_v<I, Impl>);
            _findImpl = [](SceneObject& root) -> I* {
                return root.GetComponentInChildren<Impl>(true);
            };
            return *this;
        }
        /// Each instance comes from a new copy of `tmpl`. Single bindings keep the copy alive
        /// across scene loads when the container is the project container.
        BindingBuilder& FromNewTemplateCopy(ObjectTemplate tmpl, SceneObject* parent = nullptr) {
            auto find = _findImpl ? _findImpl : [](SceneObject& root) -> I* {
                return root.GetComponentInChildren<I>(true);
            };
            Container* self = &_c;
            _b.make = [self, tmpl = std::move(tmpl), parent, find](Container&) -> void* {
                SceneObject& obj = self->Instantiate(tmpl, parent);
                if (self->_keepAliveInstances) self->_world.KeepAlive(obj);
                I* impl = find(obj);
                self->_lastLife = impl ? obj.Token() : nullptr;
                return impl;
            };
            return *this;
        }
        BindingBuilder& FromInstance(I* instance) {
            _b.make = [instance](Container&) -> void* { return instance; };
            return *this;
        }
        /// The implementation component found on (or under) an object already in the scene.
        BindingBuilder& FromComponentOn(SceneObject& object) {
            auto find = _findImpl ? _findImpl : [](SceneObject& root) -> I* {
                return root.GetComponentInChildren<I>(true);
            };
            Ref<SceneObject> ref(object);
            Container* self = &_c;
            _b.make = [self, ref, find](Container&) -> void* {
                SceneObject* o = ref.Get();
                self->_lastLife = o ? o->Token() : nullptr;
                return o ? find(*o) : nullptr;
            };
            return *this;
        }
        BindingBuilder& FromMethod(std::function<I*(Container&)> method) {
            _b.make = [method = std::move(method)](Container& c) -> void* { return method(c); };
            return *this;
        }
        BindingBuilder& AsSingle() {
            _b.lifetime = Lifetime::Single;
            return *this;
        }
        BindingBuilder& AsTransient() {
            _b.lifetime = Lifetime::Transient;
            return *this;
        }
        /// Created when the installers finish (ResolveNonLazy), not at the first request.
        BindingBuilder& NonLazy() {
            _b.nonLazy = true;
            return *this;
        }

    private:
        Container& _c;
        Binding& _b;
        std::function<I*(SceneObject&)> _findImpl;
    };

    explicit Container(World& world, Container* parent = nullptr)
        : _world(world), _parent(parent), _keepAliveInstances(parent == nullptr) {}

    World& GetWorld() const { return _world; }
    Container* Parent() const { return _parent; }
    /// Whether template copies made by single bindings survive scene loads (project scope).
    void SetKeepAliveInstances(bool keep) { _keepAliveInstances = keep; }

    template <class I>
    BindingBuilder<I> Bind() {
        Binding& b = _bindings[std::type_index(typeid(I))];
        b = Binding{};
        b.name = typeid(I).name();
        _order.push_back(std::type_index(typeid(I)));
        return BindingBuilder<I>(*this, b);
    }
    template <class I>
    bool HasBinding(bool includeParents = true) const {
        if (_bindings.count(std::type_index(typeid(I)))) return true;
        return includeParents && _parent && _parent->HasBinding<I>();
    }

    /// The bound instance, or nullptr (with a log line) when nothing is bound.
    template <class I>
    I* Resolve() {
        return static_cast<I*>(ResolveRaw(std::type_index(typeid(I)), typeid(I).name()));
    }

    /// The bound instance of an optional collaborator: nullptr, without a log line, when nothing
    /// is bound (a component placed in a scene that does without it).
    template <class I>
    I* TryResolve() {
        return HasBinding<I>() ? Resolve<I>() : nullptr;
    }

    /// Creates every non-lazy binding, in the order the bindings were declared.
    void ResolveNonLazy();

    /// Instantiates a template and injects every IInjectable component of the new tree before
    /// any of them wakes up.
    SceneObject& Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                             SceneObject* parent);
    /// Injects every IInjectable component of an existing tree (scene set-up).
    void InjectTree(SceneObject& root);

    /// Where resolution problems go (defaults to stderr).
    std::function<void(const std::string&)> onError;

private:
    void* ResolveRaw(std::type_index type, const char* name);
    void* Create(Binding& b);

    World& _world;
    Container* _parent;
    bool _keepAliveInstances;
    std::unordered_map<std::type_index, Binding> _bindings;
    std::vector<std::type_index> _order;
    std::shared_ptr<LifeToken> _lastLife;
    int _resolveDepth = 0;
};

/// Declares bindings of one concern; the game's installers implement it.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace sg::platform::di
