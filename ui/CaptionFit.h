// A caption on a small button: drawn in the design font where it fits on one line, else in
// the largest of the readable fonts on offer in which it fits the button, broken into lines
// at its blanks. A word that no readable font holds on a line is broken with a hyphen in
// the largest readable font that then fits, rather than shrunk until nobody can read it.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// The width in pixels of a text in one of the fonts on offer (0 is the design font).
using FontTextWidth = std::function<int(std::size_t font, std::string_view text)>;

// The caption's lines in a box this wide: as many words on a line as fit, lines broken at
// blanks only. A word wider than the box stands on a line of its own.
std::vector<std::string> WrapAtBlanks(std::string_view caption, int width, std::size_t font,
                                      const FontTextWidth& measure);

// The caption's lines as drawn: broken at blanks, and a word wider than the box broken
// between its letters into pieces that fit, each but the last ending in a hyphen, the
// pieces as even as can be.
std::vector<std::string> CaptionLines(std::string_view caption, int width, std::size_t font,
                                      const FontTextWidth& measure);

// The font for the caption in a box of room pixels, from the fonts on offer (the design
// font, then smaller ones; the first readableFonts of them readable). lineHeights gives each
// font's line height. In order: the first readable font in which the caption's words fit
// whole; the first readable font in which its lines fit with a word broken; the first
// smaller font in which its words fit whole; else the last. A caption that fits the design
// font on one line keeps it.
std::size_t ChooseCaptionFont(std::string_view caption, int roomWidth, int roomHeight,
                              const std::vector<int>& lineHeights, const FontTextWidth& measure,
                              std::size_t readableFonts = std::numeric_limits<std::size_t>::max());

}  // namespace hf
