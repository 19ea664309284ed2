// Composition container: resolution, lifetimes and injection of instantiated trees.
#include "platform/di/Container.h"

#include <cstdio>

namespace sg::platform::di {

// Turns a bound type into a raw pointer and injects dependencies into object trees. A binding here
// hides one in the parent; when none is found up the chain, the last container reports it and the
// result is null. Create runs the binding's factory, which gets this container and can resolve
// further types from it.
void* Container::ResolveRaw(std::type_index type, const char* name) {
    auto it = _bindings.find(type);
    if (it == _bindings.end()) {
        if (_parent) return _parent->ResolveRaw(type, name);
        const std::string msg = std::string("nothing is bound to ") + name;
        if (onError)
            onError(msg);
        else
            std::fprintf(stderr, "%s\n", msg.c_str());
        return nullptr;
    }
    Binding& b = it->second;
    // A Single whose life marker says it is gone is made anew instead of being returned.
    if (b.lifetime == Lifetime::Single && b.instance && (!b.life || b.life->alive))
        return b.instance;
    return Create(b);
}

void* Container::Create(Binding& b) {
    // A binding without a factory gives null with no report.
    if (!b.make) return nullptr;
    if (++_resolveDepth > 64) {  // a binding that needs itself would recurse for ever
        --_resolveDepth;
        const std::string msg = "circular binding while creating " + b.name;
        if (onError)
            onError(msg);
        else
            std::fprintf(stderr, "%s\n", msg.c_str());
        return nullptr;
    }
    // Cleared first so that a marker from an earlier creation is not stored with this instance.
    _lastLife.reset();
    void* made = b.make(*this);
    --_resolveDepth;
    if (b.lifetime == Lifetime::Single) {
        b.instance = made;
        b.life = _lastLife;
    }
    return made;
}

void Container::ResolveNonLazy() {
    // Iterates over a copy, since a factory may add bindings during the loop.
    const auto order = _order;
    for (const auto& type : order) {
        auto it = _bindings.find(type);
        if (it == _bindings.end() || !it->second.nonLazy) continue;
        Binding& b = it->second;
        if (b.lifetime == Lifetime::Single && b.instance) continue;
        Create(b);
    }
}

void Container::InjectTree(SceneObject& root) {
    for (auto* injectable : root.GetComponentsInChildren<IInjectable>(true))
        injectable->InjectFrom(*this);
}

SceneObject& Container::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
    // Injection is passed as a callback, so it runs when the world calls it with the new root.
    return _world.Instantiate(tmpl, parent, [this](SceneObject& root) { InjectTree(root); });
}

SceneObject& Container::Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                                    SceneObject* parent) {
    return _world.Instantiate(tmpl, position, rotation, parent,
                              [this](SceneObject& root) { InjectTree(root); });
}

}  // namespace sg::platform::di
