// Reads the size and sprite hints of an SVG document without rasterising it, so headless runs
// know every sprite's size and the sprite library can pick a raster size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace sg::platform {

/// What the root <svg> element says about the picture.
///
/// The size follows the rasteriser's rules: `width`/`height` in px (pt, pc, mm, cm and in are
/// converted at 96 dpi; a percentage is a share of the viewBox), falling back to the viewBox
/// size; a single given dimension takes the other from the viewBox aspect.
/// Two optional attributes of our own on the root element carry sprite settings authored with
/// the art: `data-pivot="x y"` (normalised, 0 0 = bottom-left) and `data-ppu="100"` (pixels
/// per world unit).
struct SvgInfo {
    Vec2 size{};
    std::optional<Vec2> pivot;
    std::optional<float> pixelsPerUnit;
};

/// Parses the root element; nullopt when there is no <svg> element or no positive size.
std::optional<SvgInfo> ParseSvgInfo(std::string_view svg);

/// Checks that the text is one whole XML document with an <svg> root: every tag, attribute
/// value, comment, CDATA section and processing instruction ends, every element is closed by its
/// own end tag, and nothing but white space follows the root. A picture cut short keeps its root
/// element (and so its size) but fails here. One linear pass, no tree is built: the start-up
/// runs it on every picture. Answers the first problem in a few words, or an empty text.
std::string SvgDocumentProblem(std::string_view svg);

}  // namespace sg::platform
