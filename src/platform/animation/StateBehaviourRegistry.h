// The state behaviours that controller files may name, each with the factory that makes it.
// The game fills one registry at start-up and hands it to the controller loader.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/StateBehaviour.h"

namespace sg::platform {

class StateBehaviourRegistry {
public:
    void Register(std::string name, StateBehaviourFactory factory) {
        _factories[std::move(name)] = std::move(factory);
    }
    template <class T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    const StateBehaviourFactory* Find(std::string_view name) const {
        auto it = _factories.find(name);
        return it == _factories.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, StateBehaviourFactory, std::less<>> _factories;
};

}  // namespace sg::platform
