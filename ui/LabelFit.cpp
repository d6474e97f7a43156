/*
 * Breaks a text into the lines a fixed-width word-wrapping label would show, using the caller's
 * width measure, and shortens a folder named in a text until the text fits. WrapLines does the
 * breaking and FitsLines counts its lines; ShortenFolderToFit searches for the longest CutMiddle
 * cut whose text the caller's test accepts.
 */
#include "ui/LabelFit.h"

#include <algorithm>

#include "host/PathText.h"

namespace hf {

namespace {

// Moves at least one byte forward, then on to the next position StartsCharacter accepts, so a
// break never falls inside a character.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    do {
        ++at;
    } while (!StartsCharacter(text, at));
    return at;
}

// The first non-blank position at or after `at`, or the text's size.
std::size_t EndOfBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, int width, const LineWidth& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Whole words while they fit; the blanks before a word go with it.
        std::size_t end = start;
        while (end < text.size()) {
            // The next word ends at the first blank after its leading blanks, or at the text's
            // end; e.g. with "ab cd" fitting but "ab cd ef" not, the line is "ab cd" and the next
            // starts at "ef".
            const std::size_t wordEnd = std::min(text.find(' ', EndOfBlanks(text, end)), text.size());
            if (measure(text.substr(start, wordEnd - start)) > width) break;
            end = wordEnd;
        }
        if (end == start) {
            // The first word alone is too wide: as many of its letters as fit, at least one.
            const std::size_t first = EndOfBlanks(text, start);
            // Taking one character before measuring makes every pass advance start, so the outer
            // loop ends even when no letter fits.
            end = first < text.size() ? NextCharacter(text, first) : text.size();
            while (end < text.size() && text[end] != ' ') {
                const std::size_t next = NextCharacter(text, end);
                if (measure(text.substr(start, next - start)) > width) break;
                end = next;
            }
            lines.emplace_back(text.substr(start, end - start));
            start = end;
        } else {
            lines.emplace_back(text.substr(start, end - start));
            // The blanks at the break are dropped: the next line starts at the following word.
            start = EndOfBlanks(text, end);
        }
    }
    return lines;
}

bool FitsLines(std::string_view text, int width, int lines, const LineWidth& measure) {
    // Widening the count to long long lets it compare with a signed int, so a negative line count
    // never fits.
    return static_cast<long long>(WrapLines(text, width, measure).size()) <= lines;
}

std::string CutMiddle(std::string_view folder, std::size_t keep) {
    // A cut that saves nothing leaves the folder whole.
    if (keep + 3 >= folder.size()) return std::string(folder);
    // E.g. a 20-character folder kept to 9: head 3, tail 14, giving its first 3 characters, "...",
    // and its last 6.
    std::size_t head = keep / 3;
    std::size_t tail = folder.size() - (keep - head);
    while (!StartsCharacter(folder, head)) --head;
    while (!StartsCharacter(folder, tail)) ++tail;
    std::string cut(folder.substr(0, head));
    cut.append("...").append(folder.substr(tail));
    return cut;
}

std::string ShortenFolderToFit(std::string_view text, std::string_view folder,
                               const std::function<bool(std::string_view)>& fits) {
    if (folder.empty() || text.find(folder) == std::string_view::npos || fits(text)) {
        return std::string(text);
    }
    const auto withFolder = [&](std::size_t keep) {
        const std::string cut = CutMiddle(folder, keep);
        std::string out;
        std::size_t at = 0;
        for (std::size_t found; (found = text.find(folder, at)) != std::string_view::npos;
             at = found + folder.size()) {
            out.append(text.substr(at, found - at)).append(cut);
        }
        out.append(text.substr(at));
        return out;
    };
    // The most of the folder that still fits.
    std::size_t low = 0;
    std::size_t high = folder.size();
    while (low < high) {
        // Rounding the middle up keeps the search moving when low and high are one apart; the
        // search takes every shorter cut to fit once a longer one does.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(withFolder(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // When no cut fits, low stays 0 and a folder longer than three characters becomes just "...".
    return withFolder(low);
}

}  // namespace hf
