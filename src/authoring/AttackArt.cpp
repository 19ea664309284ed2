// The code-drawn swings and projectiles.
#include "authoring/AttackArt.h"

#include <fmt/format.h>

#include <map>

#include "platform/render/SpriteLibrary.h"

namespace sg::authoring {

namespace {

/// A blurred crescent, the trail a weapon leaves: `w` x `h` pixels, its outer edge bulging
/// towards +x. `inner` and `outer` are the two colours of the stroke (inner edge to tip).
std::string Crescent(int w, int h, const char* inner, const char* outer, float thickness,
                     const std::string& extra = "") {
    // The arcs run between two points at 5% and 95% of the height. For a 110 x 200 swing that is
    // 10 and 190, so `half` is 90; the margin leaves room for the white stroke at the ends.
    const float top = h * 0.05f, bottom = h * 0.95f, half = (bottom - top) / 2;
    // An arc's radius may not be smaller than half the distance it spans, or the SVG renderer
    // scales it up. The factor 1.05 stays just above that limit and gives nearly a half circle.
    const float outerR = half * 1.05f;
    // A larger radius makes the inner arc flatter, so more thickness means a fatter crescent. At
    // 110 x 200 with 0.45, the radii are 94.5 and about 137; the outer edge bulges about 66 pixels
    // and the inner about 34, leaving some 32 in the middle. A thickness of 0 would make both arcs
    // coincide and the fill vanish.
    const float innerR = outerR * (1.f + thickness);
    // The "~" in the raw string marks is needed because the text contains a bracket followed by a
    // quote, as in url(#s), which would end a plain raw string. The pivot's 0.12 matches the `x`
    // passed below, so the swing turns about the point midway between the crescent's ends; change
    // both together.
    return fmt::format(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" data-pivot="0.12 0.5" data-ppu="100">)~"
        R"~(<defs><linearGradient id="s" x1="0%" y1="0%" x2="100%" y2="0%">)~"
        R"~(<stop offset="0" stop-color="{inner}" stop-opacity="0.15"/>)~"
        R"~(<stop offset="0.6" stop-color="{inner}" stop-opacity="0.85"/>)~"
        R"~(<stop offset="1" stop-color="{outer}" stop-opacity="1"/></linearGradient></defs>)~"
        R"~(<path d="M {x} {top} A {R} {R} 0 0 1 {x} {bottom} A {r} {r} 0 0 0 {x} {top} Z" fill="url(#s)"/>)~"
        R"~(<path d="M {x} {top} A {R} {R} 0 0 1 {x} {bottom}" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3"/>)~"
        "{extra}</svg>",
        fmt::arg("w", w), fmt::arg("h", h), fmt::arg("inner", inner), fmt::arg("outer", outer),
        fmt::arg("x", w * 0.12f), fmt::arg("top", top), fmt::arg("bottom", bottom),
        fmt::arg("R", outerR), fmt::arg("r", innerR), fmt::arg("extra", extra));
}

// Wraps a body in the common SVG frame. The body goes in as an argument and is not read as a
// format string, so braces in it would do no harm. Gradient ids need to be unique only within one
// picture.
std::string Svg(int w, int h, const std::string& body, const char* pivot = "0.5 0.5") {
    return fmt::format(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}" data-pivot="{}" data-ppu="100">{}</svg>)~",
        w, h, w, h, pivot, body);
}

// Flies towards +x, with the faint trail at the left. The trail is drawn first and runs 8 pixels
// under the casing, which hides the join.
std::string Bullet() {
    return Svg(
        64, 22,
        R"~(<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">)~"
        R"~(<stop offset="0" stop-color="#ffe7a0"/><stop offset="1" stop-color="#b07a20"/></linearGradient></defs>)~"
        R"~(<rect x="0" y="8" width="30" height="6" rx="3" fill="#fff3c0" opacity="0.45"/>)~"
        R"~(<path d="M 22 3 H 48 Q 62 11 48 19 H 22 Z" fill="url(#b)" stroke="#6a4a10" stroke-width="1.5"/>)~");
}

std::string Arrow() {
    return Svg(
        120, 28,
        R"~(<rect x="14" y="12" width="84" height="4" rx="2" fill="#8a5a2b"/>)~"
        R"~(<path d="M 96 5 L 118 14 L 96 23 Z" fill="#c8d0d8" stroke="#55606a" stroke-width="1.5"/>)~"
        R"~(<path d="M 2 4 L 22 12 L 22 16 L 2 24 L 10 14 Z" fill="#d23c3c"/>)~");
}

std::string Pellets() {
    return Svg(
        60, 48,
        R"~(<g fill="#ffd27a" stroke="#8a5a10" stroke-width="1.5">)~"
        R"~(<circle cx="46" cy="24" r="7"/><circle cx="26" cy="10" r="6"/><circle cx="24" cy="38" r="6"/></g>)~"
        R"~(<path d="M 0 24 H 36" stroke="#fff3c0" stroke-opacity="0.4" stroke-width="4"/>)~");
}

// The body is formatted here first, then framed by Svg. The gradient's centre at 60% falls near x
// = 61 on the wide ellipse, close to the white core at 60, so the brightest part sits towards the
// front and the glow fades out behind it.
std::string Bolt(const char* core, const char* glow) {
    return Svg(
        96, 44,
        fmt::format(
            R"~(<defs><radialGradient id="g" cx="60%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff"/>)~"
            R"~(<stop offset="0.35" stop-color="{0}"/><stop offset="1" stop-color="{1}" stop-opacity="0"/></radialGradient></defs>)~"
            R"~(<ellipse cx="52" cy="22" rx="44" ry="20" fill="url(#g)"/>)~"
            R"~(<ellipse cx="60" cy="22" rx="22" ry="8" fill="#ffffff" opacity="0.9"/>)~",
            core, glow));
}

std::string FluxBolt() {
    return Svg(
        110, 48,
        R"~(<defs><radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#e8c8ff"/>)~"
        R"~(<stop offset="1" stop-color="#8a3cff" stop-opacity="0"/></radialGradient></defs>)~"
        R"~(<ellipse cx="60" cy="24" rx="50" ry="22" fill="url(#g)"/>)~"
        R"~(<polyline points="6,24 26,10 42,34 60,12 76,32 92,16 106,24" fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>)~"
        R"~(<polyline points="6,24 26,10 42,34 60,12 76,32 92,16 106,24" fill="none" stroke="#b46cff" stroke-width="2"/>)~");
}

// Drawn from back to front, so the body covers the ends of the flames. The fins mirror each other
// about y = 20, the middle of the picture.
std::string Rocket() {
    return Svg(
        130, 40,
        R"~(<path d="M 0 20 L 26 8 L 26 32 Z" fill="#ffb030" opacity="0.9"/>)~"
        R"~(<path d="M 8 20 L 26 13 L 26 27 Z" fill="#fff2a0"/>)~"
        R"~(<rect x="24" y="11" width="78" height="18" rx="4" fill="#d8dde2" stroke="#5a6068" stroke-width="2"/>)~"
        R"~(<path d="M 100 11 Q 128 20 100 29 Z" fill="#d23c3c" stroke="#7a1a1a" stroke-width="2"/>)~"
        R"~(<path d="M 30 11 L 22 2 L 44 11 Z M 30 29 L 22 38 L 44 29 Z" fill="#d23c3c"/>)~");
}

// The pivot is off centre because the fuse and spark take up the upper right. The cap is turned
// about its own middle, (56, 15), so moving the rectangle means moving that point too.
std::string CartoonBomb() {
    return Svg(
        80, 72,
        R"~(<circle cx="38" cy="40" r="28" fill="#22252a" stroke="#0a0b0d" stroke-width="2"/>)~"
        R"~(<ellipse cx="28" cy="30" rx="9" ry="6" fill="#ffffff" opacity="0.35"/>)~"
        R"~(<rect x="50" y="10" width="12" height="10" rx="2" fill="#55585e" transform="rotate(35 56 15)"/>)~"
        R"~(<path d="M 60 10 Q 68 2 74 6" fill="none" stroke="#a08050" stroke-width="3"/>)~"
        R"~(<circle cx="75" cy="6" r="5" fill="#ffd040"/><circle cx="75" cy="6" r="2.5" fill="#ffffff"/>)~",
        "0.45 0.45");
}

/// Four teeth along the swing's front make a bite out of a crescent.
std::string Teeth() {
    // A fragment with no SVG frame, passed to Crescent as `extra` and so drawn over the stroke.
    // The coordinates are fixed for the 100 x 170 bite; the middle two teeth sit 16 pixels further
    // right to follow the bulge.
    return R"~(<g fill="#fffaf0" stroke="#9a8a70" stroke-width="1">)~"
           R"~(<path d="M 40 30 l 14 8 l -14 6 Z"/><path d="M 56 62 l 14 8 l -14 6 Z"/>)~"
           R"~(<path d="M 56 102 l 14 8 l -14 6 Z"/><path d="M 40 134 l 14 8 l -14 6 Z"/></g>)~";
}

/// Three parallel claws for the wrist blades.
std::string Claws() {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        // Gives 30, 70 and 110, evenly spaced about the middle of the 140 high picture. The first
        // claw runs from (10, 30) to (110, 34), pulled upwards by the control point at (60, 16).
        const int y = 30 + i * 40;
        out += fmt::format(
            R"~(<path d="M 10 {} Q 60 {} 110 {}" fill="none" stroke="#e8f4ff" stroke-width="5" stroke-linecap="round"/>)~",
            y, y - 14, y + 4);
    }
    return Svg(120, 140, out, "0.1 0.5");
}

// The one table behind the three functions below, so a new picture needs just an entry here.
// Values are plain function pointers: painters with arguments are wrapped in lambdas, which may
// not capture anything. The table is made once, but a picture is drawn only when its painter is
// called.
const std::map<std::string, std::string (*)()>& Painters() {
    static const std::map<std::string, std::string (*)()> painters = {
        {"attacks/Swing", [] { return Crescent(110, 200, "#cfe6ff", "#ffffff", 0.45f); }},
        {"attacks/HeavySwing", [] { return Crescent(150, 260, "#ffb060", "#fff0c0", 0.25f); }},
        {"attacks/KnifeSlash", [] { return Crescent(90, 160, "#e0e8f0", "#ffffff", 0.7f); }},
        {"attacks/BladeArm", [] { return Crescent(110, 190, "#b8f0ff", "#ffffff", 0.8f); }},
        {"attacks/WristBlades", [] { return Claws(); }},
        {"attacks/WrenchSwing", [] { return Crescent(110, 190, "#b0b8c0", "#f0f4f8", 0.35f); }},
        {"attacks/MalletSwing", [] { return Crescent(140, 220, "#e0a060", "#fff0d0", 0.2f); }},
        {"attacks/Bite", [] { return Crescent(100, 170, "#ff9090", "#ffe0e0", 0.4f, Teeth()); }},
        {"attacks/TailSwipe", [] { return Crescent(150, 250, "#90e070", "#e8ffd8", 0.3f); }},
        {"attacks/Bullet", Bullet},
        {"attacks/Arrow", Arrow},
        {"attacks/Pellets", Pellets},
        {"attacks/PlasmaBolt", [] { return Bolt("#7af8ff", "#00a0ff"); }},
        {"attacks/FluxBolt", FluxBolt},
        {"attacks/Rocket", Rocket},
        {"attacks/CartoonBomb", CartoonBomb},
    };
    return painters;
}

}  // namespace

// The names come out in alphabetical order, as the map keeps them, and not in the order of the
// table.
std::vector<std::string> AttackArtNames() {
    std::vector<std::string> names;
    for (const auto& [name, paint] : Painters()) names.push_back(name);
    return names;
}

// An unknown name gives an empty string. A known one is drawn afresh on each call.
std::string AttackArtSvg(const std::string& name) {
    const auto it = Painters().find(name);
    return it == Painters().end() ? std::string() : it->second();
}

// A sprite already in the library under one of these names is kept, and its painter is not run.
// Pictures meant to replace the drawn ones must therefore be registered first, and a second call
// on the same library adds nothing.
void RegisterAttackArt(platform::SpriteLibrary& sprites) {
    for (const auto& [name, paint] : Painters())
        if (!sprites.Has(name)) sprites.Register(name, paint());
}

}  // namespace sg::authoring
