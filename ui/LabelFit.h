// A label of fixed size that wraps its text at blanks: whether a text fits its lines, and a
// folder inside a text shortened in its middle until the text fits, so that the words after
// a long folder (a verb, a file's name, a reason) stay in view.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// The width in pixels of a text drawn on one line.
using LineWidth = std::function<int(std::string_view text)>;

// The lines of a text in a box this wide, broken as a word-wrapping label breaks them: as
// many words on a line as fit, the blanks at a break dropped, and a word wider than the box
// broken between its letters.
std::vector<std::string> WrapLines(std::string_view text, int width, const LineWidth& measure);

bool FitsLines(std::string_view text, int width, int lines, const LineWidth& measure);

// The folder with only `keep` of its characters: its start and its end with "..." between
// them, most of them from the end (the folder the pilot chose is named last).
std::string CutMiddle(std::string_view folder, std::size_t keep);

// The text with every appearance of the folder cut in the middle, as little as makes the
// text fit; as much as can be cut when nothing makes it fit.
std::string ShortenFolderToFit(std::string_view text, std::string_view folder,
                               const std::function<bool(std::string_view)>& fits);

}  // namespace hf
