// Built-in materials, look-up and global shader values.
#include "platform/render/MaterialLibrary.h"

#include <algorithm>

namespace sg::platform {

Color Material::Shade(Color color, const MaterialLibrary& globals) const {
    Color t = tint;
    if (!tintAmountBy.empty()) {
        const float k = std::clamp(globals.GlobalShaderValue(tintAmountBy), 0.f, 1.f);
        t = Color::Lerp(Color::White(), tint, k);
    }
    Color c{color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
    if (!darkenBy.empty()) {
        const float keep = 1 - std::clamp(globals.GlobalShaderValue(darkenBy), 0.f, 1.f);
        c.r *= keep;
        c.g *= keep;
        c.b *= keep;
    }
    return c;
}

MaterialLibrary::MaterialLibrary() {
    auto make = [this](const char* name, BlendMode blend, bool flat, Color tint, const char* darken) {
        Material m;
        m.name = name;
        m.blend = blend;
        m.flat = flat;
        m.tint = tint;
        m.darkenBy = darken;
        return &Add(std::move(m));
    };
    _default = make("Default", BlendMode::Alpha, false, Color::White(), kGlobalDarkness);
    make("Additive", BlendMode::Additive, false, Color::White(), "");
    make("Flash", BlendMode::Alpha, true, Color::White(), "");
    make("Shadow", BlendMode::Alpha, true, {0, 0, 0, 0.35f}, "");
    make("Tint", BlendMode::Alpha, false, {0.55f, 0.75f, 1.f, 1.f}, kGlobalDarkness);
}

const Material* MaterialLibrary::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const Material& MaterialLibrary::Get(std::string_view name) const {
    const Material* m = Find(name);
    return m ? *m : *_default;
}

const Material& MaterialLibrary::Add(Material material) {
    if (auto it = _byName.find(material.name); it != _byName.end()) {
        *it->second = std::move(material);
        return *it->second;
    }
    Material& m = _materials.emplace_back(std::move(material));
    _byName[m.name] = &m;
    return m;
}

void MaterialLibrary::SetGlobalShaderValue(std::string_view name, float value) {
    _globals[std::string(name)] = value;
}

float MaterialLibrary::GlobalShaderValue(std::string_view name) const {
    auto it = _globals.find(std::string(name));
    return it == _globals.end() ? 0.f : it->second;
}

}  // namespace sg::platform
