// Object templates by name: how content files refer to the objects the authoring code builds.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/ObjectTemplate.h"

namespace sg {

/// Content names templates ("Ashmo", "AshmoMeleeSwing"); the authoring code registers each one
/// under its name once at start-up and hands the catalogue to whoever turns names into objects
/// (the hero installer, the attack handlers). Registering a name again replaces its template.
class ObjectTemplateCatalog {
public:
    void Register(const platform::ObjectTemplate& tmpl) { _templates[tmpl.Name()] = tmpl; }
    /// The template with this name, or nullptr (an empty name finds nothing).
    const platform::ObjectTemplate* Find(std::string_view name) const {
        auto it = _templates.find(name);
        return it == _templates.end() ? nullptr : &it->second;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::map<std::string, platform::ObjectTemplate, std::less<>> _templates;
};

}  // namespace sg
