// The named materials of the game and the global shader values they read.
//
// Built in (a designer adds more with Add):
//   "Default"  alpha blending, darkened by the global value "_GlobalDarkness"
//   "Additive" additive blending (glows, sparks); not darkened, so lights stay lit at night
//   "Flash"    the picture's shape in the renderer's flat colour (coloured flashes)
//   "Hit"      the shape in flat white whatever the renderer's colour (its opacity is kept):
//              the white flash of a unit that takes a hit
//   "Silhouette" the shape in flat black, kept opacity (locked heroes, cut-outs)
//   "Shadow"   the shape in translucent black (tint 0, 0, 0, 0.35)
//   "Tint"     a cold blue tint (0.55, 0.75, 1), e.g. for slowed or frozen mobs while an
//              ability runs; darkened like "Default"
// A material of one's own can fade its tint with a global value (Material::tintAmountBy), so
// one SetGlobalShaderValue call fades every picture that uses it.
// Materials live as long as the library, so a `const Material*` stays valid for that long.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Material.h"

namespace sg::platform {

class MaterialLibrary {
public:
    static constexpr const char* kGlobalDarkness = "_GlobalDarkness";

    MaterialLibrary();
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    /// The material with this name, or nullptr.
    const Material* Find(std::string_view name) const;
    /// The material with this name, or "Default" when there is none.
    const Material& Get(std::string_view name) const;
    const Material& Default() const { return *_default; }
    /// Adds a material, or replaces the one with the same name in place (same address).
    const Material& Add(Material material);

    /// A named float every material can read; unset values read as 0.
    void SetGlobalShaderValue(std::string_view name, float value);
    float GlobalShaderValue(std::string_view name) const;

    /// Changes whenever a global value or a material changes (shading caches compare it).
    uint64_t Version() const { return _version; }

private:
    // Look-ups by string_view without building a std::string: they run for every picture.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    std::deque<Material> _materials;  // stable addresses
    NameMap<Material*> _byName;
    NameMap<float> _globals;
    const Material* _default = nullptr;
    uint64_t _version;
};

}  // namespace sg::platform
