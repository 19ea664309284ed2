// Object template: a named recipe that builds a fresh object tree each time it is instantiated.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sg::platform {

class SceneObject;

/// Builds components and children on the root it is given. Templates are values: copy freely.
class ObjectTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder build)
        : _name(std::move(name)), _build(std::make_shared<Builder>(std::move(build))) {}

    const std::string& Name() const { return _name; }
    bool Valid() const { return _build != nullptr; }
    void Build(SceneObject& root) const {
        if (_build) (*_build)(root);
    }
    bool operator==(const ObjectTemplate& o) const { return _build == o._build; }

private:
    std::string _name;
    std::shared_ptr<Builder> _build;
};

}  // namespace sg::platform
