// Built-in materials, look-up and global shader values.
#include "platform/render/MaterialLibrary.h"

#include <algorithm>
#include <cmath>

namespace sg::platform {

namespace {
// Versions are unique across libraries, so a material shaded against another library (or
// copied into one) never mistakes that library's version for its own.
uint64_t NextVersion() {
    // Starts at 1 because a new material's cached version is 0, so its first Shade call always
    // works out the multiplier.
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Color Material::Shade(Color color, const MaterialLibrary& globals) const {
    // The multiplier is cached in the material and reused until the library's version moves on, so
    // the name look-ups below don't run for every picture.
    if (_multiplierVersion != globals.Version()) {
        Color t = tint;
        if (!tintAmountBy.empty()) {
            const float k = std::clamp(globals.GlobalShaderValue(tintAmountBy), 0.f, 1.f);
            // White leaves a colour unchanged when multiplied, so fading starts there. A tint
            // channel of 0.55 at amount 0.5 becomes 0.775.
            t = Color::Lerp(Color::White(), tint, k);
        }
        if (!darkenBy.empty()) {
            // A darkness of 0.3 keeps 0.7 of red, green and blue. Alpha is left alone, so a
            // darkened picture keeps its opacity.
            const float keep = 1 - std::clamp(globals.GlobalShaderValue(darkenBy), 0.f, 1.f);
            t.r *= keep;
            t.g *= keep;
            t.b *= keep;
        }
        _multiplier = t;
        _multiplierVersion = globals.Version();
    }
    if (!usesRendererColor)
        return {_multiplier.r, _multiplier.g, _multiplier.b, color.a * _multiplier.a};
    return {color.r * _multiplier.r, color.g * _multiplier.g, color.b * _multiplier.b,
            color.a * _multiplier.a};
}

MaterialLibrary::MaterialLibrary() : _version(NextVersion()) {
    auto make = [this](const char* name, BlendMode blend, bool flat, Color tint,
                       const char* darken) {
        Material m;
        m.name = name;
        m.blend = blend;
        m.flat = flat;
        m.tint = tint;
        m.darkenBy = darken;
        return &Add(std::move(m));
    };
    // The fallback that Get returns. Replacing "Default" later assigns into the same object, so
    // this pointer stays valid.
    _default = make("Default", BlendMode::Alpha, false, Color::White(), kGlobalDarkness);
    make("Additive", BlendMode::Additive, false, Color::White(), "");
    make("Flash", BlendMode::Alpha, true, Color::White(), "");
    make("Shadow", BlendMode::Alpha, true, {0, 0, 0, 0.35f}, "");
    make("Tint", BlendMode::Alpha, false, {0.55f, 0.75f, 1.f, 1.f}, kGlobalDarkness);
    Material hit;
    hit.name = "Hit";
    hit.flat = true;
    hit.usesRendererColor = false;
    Add(hit);
    // Copied from "Hit" to inherit the flat shape and the ignored renderer colour; only the name
    // and the black tint differ.
    Material silhouette = hit;
    silhouette.name = "Silhouette";
    silhouette.tint = Color::Black();
    silhouette.darkenBy = "";
    Add(std::move(silhouette));
}

const Material* MaterialLibrary::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const Material& MaterialLibrary::Get(std::string_view name) const {
    const Material* m = Find(name);
    return m ? *m : *_default;
}

const Material& MaterialLibrary::Add(Material material) {
    // A fresh version on each Add makes every cached multiplier stale, including one that came
    // along inside a copied material.
    _version = NextVersion();
    if (auto it = _byName.find(material.name); it != _byName.end()) {
        *it->second = std::move(material);
        return *it->second;
    }
    // Growing a deque at its end doesn't move its elements, so the pointers in _byName and those
    // held by callers stay valid. The key is read from m because the parameter has been moved
    // from.
    Material& m = _materials.emplace_back(std::move(material));
    _byName[m.name] = &m;
    return m;
}

void MaterialLibrary::SetGlobalShaderValue(std::string_view name, float value) {
    if (!std::isfinite(value)) value = 0;  // a NaN would blacken or whiten every picture
    auto it = _globals.find(name);
    if (it == _globals.end()) {
        _globals.emplace(std::string(name), value);
    } else if (it->second == value) {
        // Leaves the version alone, so setting the same value every frame doesn't force materials
        // to be shaded again.
        return;
    } else {
        it->second = value;
    }
    _version = NextVersion();
}

float MaterialLibrary::GlobalShaderValue(std::string_view name) const {
    auto it = _globals.find(name);
    // Zero is the neutral value: no darkening for darkenBy, and no tint for tintAmountBy.
    return it == _globals.end() ? 0.f : it->second;
}

}  // namespace sg::platform
