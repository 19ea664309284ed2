// Rich-text mark-up of UI texts: <color=#rrggbb>, <color=#rrggbbaa>, <color=name> (optionally
// quoted), </color>, <b>, </b>. Tags nest; a colour or bold left open runs to the end.
//
// Malformed mark-up is shown literally, never dropped: an unknown tag (<i>, <size=3>), a colour
// that does not parse (<color=#12>, <color=pink-ish>), a closing tag with nothing open, or a '<'
// without '>' stays in the text as typed. This way a translation typo is visible on screen
// instead of silently eating words. Tag names and colour names are case-insensitive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace sg::platform {

/// A span of text in one style; `color` is empty where the text's own colour applies.
struct RichRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool operator==(const RichRun&) const = default;
};

/// Splits mark-up into styled runs (adjacent runs of the same style are merged).
std::vector<RichRun> ParseRichText(std::string_view text);
/// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, yellow, orange, purple,
/// gray/grey, white, black, cyan, magenta, brown, lime, navy, olive, silver, teal, maroon, aqua,
/// fuchsia, darkblue, lightblue).
std::optional<Color> ParseColorValue(std::string_view value);
/// The text with every recognised tag removed.
std::string StripRichText(std::string_view text);

}  // namespace sg::platform
