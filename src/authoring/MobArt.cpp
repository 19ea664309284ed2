// The mobs' pictures.
#include "authoring/MobArt.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/render/SpriteLibrary.h"

namespace sg::authoring {

namespace {

/// How a kind is drawn: a body, and what it carries on it.
struct Look {
    int width, height;       // pixels; 100 pixels make a world unit
    const char* body;        // main colour
    const char* shade;       // darker colour for legs, stripes and outline
    bool wings = false;
    int legs = 0;            // pairs
    bool shell = false;
    bool glow = false;
    bool horns = false;
};

Look LookOf(MobType type) {
    switch (type) {
        case MobType::YellowButterfly: return {90, 80, "#f4d03f", "#8a6d0b", true};
        case MobType::GreenButterfly: return {90, 80, "#7bd389", "#2f7a3b", true};
        case MobType::Centipedes: return {150, 60, "#c0603a", "#6e2f17", false, 5};
        case MobType::GreenMosquito: return {80, 70, "#8fbf4a", "#3f5e1a", true, 2};
        case MobType::Snail: return {120, 90, "#d9b48f", "#7b5230", false, 0, true};
        case MobType::GraySpider: return {100, 80, "#8c8c8c", "#3d3d3d", false, 4};
        case MobType::SwampMonster: return {170, 170, "#4f7d4a", "#233b20", false, 0, false, false, true};
        case MobType::FireFly: return {70, 60, "#ff8c2e", "#8a3b00", true, 0, false, true};
        case MobType::Wisp: return {70, 90, "#bfe9ff", "#4d8fb3", false, 0, false, true};
        case MobType::GreenSpider: return {100, 80, "#5fbf3f", "#245a16", false, 4};
        case MobType::ForestBoss: return {280, 260, "#6d4c2f", "#2f1f10", false, 3, false, false, true};
    }
    return {80, 80, "#ff00ff", "#000000"};
}

}  // namespace

std::string MobSvg(MobType type) {
    const Look k = LookOf(type);
    const double w = k.width, h = k.height, cx = w / 2, cy = h / 2;
    const double rx = w * (k.wings ? 0.22 : 0.4), ry = h * (k.wings ? 0.2 : 0.32);
    std::string s = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">)",
        k.width, k.height, k.width, k.height);
    if (k.glow)
        s += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}" opacity="0.35"/>)", cx, cy,
                         h * 0.48, k.body);
    if (k.wings) {
        s += fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="{}" opacity="0.85" )"
                         R"(stroke="{}" stroke-width="3"/>)",
                         cx - w * 0.18, cy - h * 0.18, w * 0.2, h * 0.28, k.body, k.shade);
        s += fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="{}" opacity="0.85" )"
                         R"(stroke="{}" stroke-width="3"/>)",
                         cx + w * 0.12, cy - h * 0.2, w * 0.18, h * 0.26, k.body, k.shade);
    }
    for (int i = 0; i < k.legs; ++i) {
        const double x = cx - rx * 0.8 + (k.legs > 1 ? i * (1.6 * rx) / (k.legs - 1) : rx * 0.8);
        s += fmt::format(R"(<path d="M {} {} l {} {} M {} {} l {} {}" stroke="{}" )"
                         R"(stroke-width="4" stroke-linecap="round" fill="none"/>)",
                         x, cy, -w * 0.06, h * 0.4, x, cy, w * 0.06, -h * 0.36, k.shade);
    }
    if (k.shell)
        s += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}" stroke="{}" stroke-width="5"/>)"
                         R"(<path d="M {} {} a 14 14 0 1 1 14 14" stroke="{}" stroke-width="4" )"
                         R"(fill="none"/>)",
                         cx - w * 0.1, cy - h * 0.08, h * 0.36, k.body, k.shade, cx - w * 0.1,
                         cy - h * 0.08, k.shade);
    s += fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="{}" stroke="{}" )"
                     R"(stroke-width="4"/>)",
                     k.shell ? cx + w * 0.25 : cx, k.shell ? cy + h * 0.22 : cy,
                     k.shell ? w * 0.22 : rx, k.shell ? h * 0.14 : ry, k.body, k.shade);
    if (k.horns)
        s += fmt::format(R"(<path d="M {} {} l {} {} l {} {} Z M {} {} l {} {} l {} {} Z" )"
                         R"(fill="{}"/>)",
                         cx - rx * 0.5, cy - ry * 0.8, -w * 0.08, -h * 0.22, w * 0.16, h * 0.1,
                         cx + rx * 0.5, cy - ry * 0.8, w * 0.08, -h * 0.22, -w * 0.16, h * 0.1,
                         k.shade);
    // Eyes look right, towards where the mob is heading.
    const double ex = (k.shell ? cx + w * 0.38 : cx + rx * 0.55), ey = k.shell ? cy + h * 0.16 : cy - ry * 0.25;
    const double er = std::max(4.0, h * 0.07);
    s += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#ffffff"/>)"
                     R"(<circle cx="{}" cy="{}" r="{}" fill="#1b1b1b"/>)",
                     ex, ey, er, ex + er * 0.35, ey, er * 0.5);
    s += "</svg>";
    return s;
}

void RegisterMobArt(platform::SpriteLibrary& sprites) {
    for (std::int32_t i = 0; i < MOB_TYPE_COUNT; ++i) {
        const std::string name = "mobs/" + std::string(ToString(static_cast<MobType>(i)));
        if (!sprites.Has(name)) sprites.Register(name, MobSvg(static_cast<MobType>(i)));
    }
    if (!sprites.Has("mobs/Spit"))
        sprites.Register("mobs/Spit",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="24" )"
                         R"(viewBox="0 0 36 24"><ellipse cx="20" cy="12" rx="15" ry="9" )"
                         R"(fill="#9bd14b" stroke="#3f5e1a" stroke-width="3"/></svg>)");
    if (!sprites.Has("mobs/SpiderSilk"))
        sprites.Register("mobs/SpiderSilk",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="400" )"
                         R"(viewBox="0 0 6 400"><rect x="2" width="2" height="400" )"
                         R"(fill="#e8e8e8" opacity="0.8"/></svg>)");
}

}  // namespace sg::authoring
