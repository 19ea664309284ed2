// What one kind of floating text looks like and how it moves: the designer's recipe for damage,
// heal, block, shot and notice numbers.
#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace sg::platform {

/// Shown text = left text, number and right text, as words: a space goes between two parts
/// unless one already has it, the left part ends with an opening mark ("¡Nivel") or either side
/// is Chinese (which writes no spaces), so "Level" 2 "reached!" reads "Level 2 reached!" and
/// "等级" 2 "达成！" reads "等级2达成！". A side with a translation name shows the current
/// language's text of that name (the package's localisation), otherwise its literal text. A
/// text that must hug the number ("+", "x") is drawn by a part of its own, not by this join.
///
/// Motion over `lifetime` seconds (game time unless `realTime`): the text rises `riseDistance`
/// world units with a gentle arrival, pops in from `punchScale` to 1 over the first
/// `punchTime`, fades in over `fadeInTime` and out over the last `fadeOutTime`. Each spawn is
/// nudged by a random offset within +-`spread` so numbers of a burst do not sit on each other.
struct FloatingNumberTemplate {
    std::string name;
    std::string leftText;
    std::string leftTranslationName;
    std::string rightText;
    std::string rightTranslationName;
    /// False: the number is never shown (texts such as "BLOCK" or "BANG!").
    bool enableNumber = true;
    /// Decimal places at most; trailing zeros are dropped (3 -> "3", 2.5 -> "2.5").
    int digits = 1;

    Color color = Color::White();
    /// A dark rim drawn behind the text (four copies nudged by `outlineWidth` canvas units), so
    /// it reads over any background; no rim while its alpha is 0.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 3;
    int fontSize = 44;
    bool bold = true;
    Vec2 size{600, 120};  // canvas units of the text box

    float lifetime = 0.9f;
    float riseDistance = 0.8f;
    float fadeInTime = 0.08f;
    float fadeOutTime = 0.35f;
    float punchScale = 1.4f;
    float punchTime = 0.15f;
    Vec2 offset{0, 0.4f};  // world units from the spawn point
    Vec2 spread{0.15f, 0.08f};
    bool realTime = false;
};

}  // namespace sg::platform
