/*
 * Picks a font and line breaks for a caption in a fixed box, given a width measure per font and
 * each font's line height. WrapAtBlanks packs blank-separated words greedily. CaptionLines takes
 * its lines and hands each line still too wide to Hyphenated, which splits it between characters
 * by dynamic programming. ChooseCaptionFont tries the fonts in three passes and checks each
 * candidate's lines for width and total height. Both wrapping routines call the measure once per
 * candidate text, so their cost follows the measure's.
 */
#include "ui/CaptionFit.h"

#include <algorithm>

#include "host/PathText.h"

namespace hf {

namespace {

// The word in pieces that fit the width, each but the last with a hyphen; of the ways to
// break it into the fewest pieces, the one whose widest piece is narrowest. Empty when not
// even one letter and a hyphen fit.
std::vector<std::string> Hyphenated(std::string_view word, int width, std::size_t font,
                                    const FontTextWidth& measure) {
    // Byte offsets where StartsCharacter holds, plus the end, bound the letters, so a piece never
    // splits inside one; letters counts them.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (StartsCharacter(word, at)) starts.push_back(at);
    }
    starts.push_back(word.size());
    const std::size_t letters = starts.size() - 1;
    const auto piece = [&](std::size_t from, std::size_t to) {
        std::string text(word.substr(starts[from], starts[to] - starts[from]));
        if (to < letters) text.push_back('-');
        return text;
    };
    // best[i]: the fewest pieces for the letters from i on, then the narrowest widest piece.
    struct Way {
        std::size_t pieces = 0;
        int widest = 0;
        std::size_t next = 0;
    };
    std::vector<Way> best(letters + 1);
    // Fills best from the end back: best[letters] is the empty rest with no pieces, and a start
    // from which no run fits keeps pieces at the maximum and is skipped as a successor. Only a
    // strictly better way replaces the chosen one. Example with 10 px per letter and hyphen, width
    // 40, "abcde": two pieces are fewest; "a-"+"bcde" and "abc-"+"de" each peak at 40, "ab-"+"cde"
    // at 30, so it wins.
    for (std::size_t from = letters; from-- > 0;) {
        Way chosen{std::numeric_limits<std::size_t>::max(), 0, 0};
        for (std::size_t to = from + 1; to <= letters; ++to) {
            const int wide = measure(font, piece(from, to));
            // Once a piece from this start is too wide, no longer piece from the same start is
            // tried.
            if (wide > width) break;
            if (best[to].pieces == std::numeric_limits<std::size_t>::max()) continue;
            const Way way{best[to].pieces + 1, std::max(wide, best[to].widest), to};
            if (way.pieces < chosen.pieces || (way.pieces == chosen.pieces && way.widest < chosen.widest)) {
                chosen = way;
            }
        }
        best[from] = chosen;
    }
    std::vector<std::string> pieces;
    // An empty word, or one with no split at all, gives no pieces, and the caller then keeps the
    // word whole.
    if (letters == 0 || best[0].pieces == std::numeric_limits<std::size_t>::max()) return pieces;
    for (std::size_t at = 0; at < letters; at = best[at].next) pieces.push_back(piece(at, best[at].next));
    return pieces;
}

}  // namespace

std::vector<std::string> WrapAtBlanks(std::string_view caption, int width, std::size_t font,
                                      const FontTextWidth& measure) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < caption.size()) {
        // Every space is skipped, so leading, trailing and repeated blanks vanish and words are
        // rejoined with exactly one; only ' ' counts as a blank.
        if (caption[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(caption.find(' ', at), caption.size());
        const std::string_view word = caption.substr(at, end - at);
        std::string joined;
        if (!lines.empty()) {
            joined = lines.back();
            joined.push_back(' ');
            joined.append(word);
        }
        // The first word, and any word that would make the line too wide, starts a new line, even
        // when that word alone exceeds the width.
        if (!lines.empty() && measure(font, joined) <= width) {
            lines.back() = std::move(joined);
        } else {
            lines.emplace_back(word);
        }
        at = end;
    }
    return lines;
}

std::vector<std::string> CaptionLines(std::string_view caption, int width, std::size_t font,
                                      const FontTextWidth& measure) {
    std::vector<std::string> lines;
    for (std::string& line : WrapAtBlanks(caption, width, font, measure)) {
        std::vector<std::string> pieces;
        // Only a line over the width is split; with a measure that grows with the text, that is a
        // lone word. An empty result keeps the word whole and too wide.
        if (measure(font, line) > width) pieces = Hyphenated(line, width, font, measure);
        if (pieces.empty()) {
            lines.push_back(std::move(line));
        } else {
            lines.insert(lines.end(), pieces.begin(), pieces.end());
        }
    }
    return lines;
}

std::size_t ChooseCaptionFont(std::string_view caption, int roomWidth, int roomHeight,
                              const std::vector<int>& lineHeights, const FontTextWidth& measure,
                              std::size_t readableFonts) {
    // With no fonts, font 0 is returned without measuring anything.
    if (lineHeights.empty()) return 0;
    const std::size_t readable = std::min(readableFonts, lineHeights.size());
    const auto fits = [&](std::size_t font, const std::vector<std::string>& lines) {
        const bool narrow = std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return measure(font, line) <= roomWidth;
        });
        // The product is taken in long long so that many lines times a line height cannot overflow
        // int. An empty caption has no lines and fits, so font 0 wins.
        return narrow && static_cast<long long>(lines.size()) * lineHeights[font] <= roomHeight;
    };
    const auto wholeWords = [&](std::size_t font) {
        return fits(font, WrapAtBlanks(caption, roomWidth, font, measure));
    };
    // Example: lineHeights {20, 16, 12}, readableFonts 2, a box 40 px high: fonts 0 and 1 each
    // hold at most two lines. Only when neither holds the words whole is hyphenation tried in
    // them, before font 2.
    for (std::size_t font = 0; font < readable; ++font) {
        if (wholeWords(font)) return font;
    }
    for (std::size_t font = 0; font < readable; ++font) {
        if (fits(font, CaptionLines(caption, roomWidth, font, measure))) return font;
    }
    // Fonts past the readable ones are tried with whole words only, never hyphenated.
    for (std::size_t font = readable; font < lineHeights.size(); ++font) {
        if (wholeWords(font)) return font;
    }
    // When nothing fits, the last font is returned even though the caption overflows.
    return lineHeights.size() - 1;
}

}  // namespace hf
