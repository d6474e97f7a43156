/*
 * Supplies the Windows-1252 code page object and the helpers that turn UTF-8 text into a code
 * page's bytes. Windows1252 hands out one static instance whose Decode and EncodeChar use the
 * conversions of host/PathText. EncodeExactly and EncodeShown walk the text character by character
 * through a CodePage's EncodeChar: the first fails when any character lacks a byte, the second
 * writes "?" for it. PlainCharacters also tries a plain form from the sorted PlainLetters table
 * before giving up. SortNames orders names by the SystemText's own comparison.
 */
#include "host/SystemText.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "host/PathText.h"

namespace hf {

namespace {

// One row of the table: a code point and the UTF-8 text that stands for it, which may be more than
// one character and still needs encoding.
struct PlainLetter {
    char32_t From;
    const char* To;  // UTF-8
};

// Letters with marks to their base letter, ligatures and typographic punctuation to plain
// ones; sorted by character.
constexpr PlainLetter PlainLetters[] = {
    {0x00A0, " "}, {0x00AB, "\""}, {0x00AD, "-"}, {0x00B7, "."},
    {0x00BB, "\""}, {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"},
    {0x00C3, "A"}, {0x00C4, "A"}, {0x00C5, "A"}, {0x00C6, "AE"},
    {0x00C7, "C"}, {0x00C8, "E"}, {0x00C9, "E"}, {0x00CA, "E"},
    {0x00CB, "E"}, {0x00CC, "I"}, {0x00CD, "I"}, {0x00CE, "I"},
    {0x00CF, "I"}, {0x00D0, "D"}, {0x00D1, "N"}, {0x00D2, "O"},
    {0x00D3, "O"}, {0x00D4, "O"}, {0x00D5, "O"}, {0x00D6, "O"},
    {0x00D7, "x"}, {0x00D8, "O"}, {0x00D9, "U"}, {0x00DA, "U"},
    {0x00DB, "U"}, {0x00DC, "U"}, {0x00DD, "Y"}, {0x00DE, "Th"},
    {0x00DF, "ss"}, {0x00E0, "a"}, {0x00E1, "a"}, {0x00E2, "a"},
    {0x00E3, "a"}, {0x00E4, "a"}, {0x00E5, "a"}, {0x00E6, "ae"},
    {0x00E7, "c"}, {0x00E8, "e"}, {0x00E9, "e"}, {0x00EA, "e"},
    {0x00EB, "e"}, {0x00EC, "i"}, {0x00ED, "i"}, {0x00EE, "i"},
    {0x00EF, "i"}, {0x00F0, "d"}, {0x00F1, "n"}, {0x00F2, "o"},
    {0x00F3, "o"}, {0x00F4, "o"}, {0x00F5, "o"}, {0x00F6, "o"},
    {0x00F8, "o"}, {0x00F9, "u"}, {0x00FA, "u"}, {0x00FB, "u"},
    {0x00FC, "u"}, {0x00FD, "y"}, {0x00FE, "th"}, {0x00FF, "y"},
    {0x0100, "A"}, {0x0101, "a"}, {0x0102, "A"}, {0x0103, "a"},
    {0x0104, "A"}, {0x0105, "a"}, {0x0106, "C"}, {0x0107, "c"},
    {0x0108, "C"}, {0x0109, "c"}, {0x010A, "C"}, {0x010B, "c"},
    {0x010C, "C"}, {0x010D, "c"}, {0x010E, "D"}, {0x010F, "d"},
    {0x0110, "D"}, {0x0111, "d"}, {0x0112, "E"}, {0x0113, "e"},
    {0x0114, "E"}, {0x0115, "e"}, {0x0116, "E"}, {0x0117, "e"},
    {0x0118, "E"}, {0x0119, "e"}, {0x011A, "E"}, {0x011B, "e"},
    {0x011C, "G"}, {0x011D, "g"}, {0x011E, "G"}, {0x011F, "g"},
    {0x0120, "G"}, {0x0121, "g"}, {0x0122, "G"}, {0x0123, "g"},
    {0x0124, "H"}, {0x0125, "h"}, {0x0126, "H"}, {0x0127, "h"},
    {0x0128, "I"}, {0x0129, "i"}, {0x012A, "I"}, {0x012B, "i"},
    {0x012C, "I"}, {0x012D, "i"}, {0x012E, "I"}, {0x012F, "i"},
    {0x0130, "I"}, {0x0131, "i"}, {0x0132, "IJ"}, {0x0133, "ij"},
    {0x0134, "J"}, {0x0135, "j"}, {0x0136, "K"}, {0x0137, "k"},
    {0x0138, "k"}, {0x0139, "L"}, {0x013A, "l"}, {0x013B, "L"},
    {0x013C, "l"}, {0x013D, "L"}, {0x013E, "l"}, {0x013F, "L"},
    {0x0140, "l"}, {0x0141, "L"}, {0x0142, "l"}, {0x0143, "N"},
    {0x0144, "n"}, {0x0145, "N"}, {0x0146, "n"}, {0x0147, "N"},
    {0x0148, "n"}, {0x0149, "n"}, {0x014A, "N"}, {0x014B, "n"},
    {0x014C, "O"}, {0x014D, "o"}, {0x014E, "O"}, {0x014F, "o"},
    {0x0150, "O"}, {0x0151, "o"}, {0x0152, "OE"}, {0x0153, "oe"},
    {0x0154, "R"}, {0x0155, "r"}, {0x0156, "R"}, {0x0157, "r"},
    {0x0158, "R"}, {0x0159, "r"}, {0x015A, "S"}, {0x015B, "s"},
    {0x015C, "S"}, {0x015D, "s"}, {0x015E, "S"}, {0x015F, "s"},
    {0x0160, "S"}, {0x0161, "s"}, {0x0162, "T"}, {0x0163, "t"},
    {0x0164, "T"}, {0x0165, "t"}, {0x0166, "T"}, {0x0167, "t"},
    {0x0168, "U"}, {0x0169, "u"}, {0x016A, "U"}, {0x016B, "u"},
    {0x016C, "U"}, {0x016D, "u"}, {0x016E, "U"}, {0x016F, "u"},
    {0x0170, "U"}, {0x0171, "u"}, {0x0172, "U"}, {0x0173, "u"},
    {0x0174, "W"}, {0x0175, "w"}, {0x0176, "Y"}, {0x0177, "y"},
    {0x0178, "Y"}, {0x0179, "Z"}, {0x017A, "z"}, {0x017B, "Z"},
    {0x017C, "z"}, {0x017D, "Z"}, {0x017E, "z"}, {0x0385, "\u00A8"},
    {0x0386, "\u0391"}, {0x0388, "\u0395"}, {0x0389, "\u0397"}, {0x038A, "\u0399"},
    {0x038C, "\u039F"}, {0x038E, "\u03A5"}, {0x038F, "\u03A9"}, {0x0390, "\u03B9"},
    {0x03AA, "\u0399"}, {0x03AB, "\u03A5"}, {0x03AC, "\u03B1"}, {0x03AD, "\u03B5"},
    {0x03AE, "\u03B7"}, {0x03AF, "\u03B9"}, {0x03B0, "\u03C5"}, {0x03CA, "\u03B9"},
    {0x03CB, "\u03C5"}, {0x03CC, "\u03BF"}, {0x03CD, "\u03C5"}, {0x03CE, "\u03C9"},
    {0x03D3, "\u03D2"}, {0x03D4, "\u03D2"}, {0x0400, "\u0415"}, {0x0401, "\u0415"},
    {0x0403, "\u0413"}, {0x0407, "\u0406"}, {0x040C, "\u041A"}, {0x040D, "\u0418"},
    {0x040E, "\u0423"}, {0x0419, "\u0418"}, {0x0439, "\u0438"}, {0x0450, "\u0435"},
    {0x0451, "\u0435"}, {0x0453, "\u0433"}, {0x0457, "\u0456"}, {0x045C, "\u043A"},
    {0x045D, "\u0438"}, {0x045E, "\u0443"}, {0x2002, " "}, {0x2003, " "},
    {0x2009, " "}, {0x2010, "-"}, {0x2011, "-"}, {0x2013, "-"},
    {0x2014, "-"}, {0x2018, "'"}, {0x2019, "'"}, {0x201A, ","},
    {0x201B, "'"}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},
    {0x2022, "*"}, {0x2026, "..."}, {0x202F, " "}, {0x2032, "'"},
    {0x2033, "\""}, {0x2039, "<"}, {0x203A, ">"}, {0x20AC, "EUR"},
    {0x2212, "-"},
};

// Decode cannot fail, since every byte has a character; EncodeChar gives at most one byte.
class Windows1252CodePage final : public CodePage {
public:
    unsigned Number() const override { return 1252; }
    std::string Decode(std::string_view bytes) const override { return Cp1252ToUtf8(bytes); }
    std::optional<std::string> EncodeChar(char32_t c) const override {
        const std::optional<char> byte = UnicodeToCp1252(c);
        return byte ? std::optional<std::string>(std::string(1, *byte)) : std::nullopt;
    }
};

}  // namespace

// Binary search on From, so PlainLetters must stay sorted by character; lower_bound finds the
// first row not below c, which counts only when From equals c. An empty view means there is no
// plain form.
std::string_view PlainForm(char32_t c) {
    const auto found = std::lower_bound(std::begin(PlainLetters), std::end(PlainLetters), c,
                                        [](const PlainLetter& row, char32_t value) { return row.From < value; });
    return found != std::end(PlainLetters) && found->From == c ? found->To : std::string_view();
}

// A function-local static: the language initialises it once, on the first call, and it lives to
// the end of the run, so callers may keep the reference.
const CodePage& Windows1252() {
    static const Windows1252CodePage codePage;
    return codePage;
}

// Returns nullopt at the first character without an encoding, so a partial result is never handed
// back; empty text yields an empty string.
std::optional<std::string> EncodeExactly(const CodePage& codePage, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<std::string> bytes = codePage.EncodeChar(NextUtf8(text, at));
        if (!bytes) return std::nullopt;
        out += *bytes;
    }
    return out;
}

// Never fails: each character without an encoding becomes "?", so a path with one such letter
// comes out with "?" in its place.
std::string EncodeShown(const CodePage& codePage, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        out += codePage.EncodeChar(NextUtf8(text, at)).value_or("?");
    }
    return out;
}

// One entry per character shown, each holding that character's bytes: the direct encoding, else
// the plain form's characters, else "?"; a plain form of two letters adds two entries.
std::vector<std::string> PlainCharacters(const CodePage& codePage, std::string_view text) {
    std::vector<std::string> out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextUtf8(text, at);
        if (std::optional<std::string> bytes = codePage.EncodeChar(c)) {
            out.push_back(std::move(*bytes));
            continue;
        }
        const std::string_view plainText = PlainForm(c);
        // The whole plain form is checked first, so it is used only when every character of it
        // encodes, which lets the loop below dereference EncodeChar without a check.
        if (plainText.empty() || !EncodeExactly(codePage, plainText)) {
            out.emplace_back("?");
            continue;
        }
        // Each character of the plain form is one character on the screen.
        for (std::size_t from = 0; from < plainText.size();) {
            out.push_back(*codePage.EncodeChar(NextUtf8(plainText, from)));
        }
    }
    return out;
}

// std::sort needs NameBefore to be a strict weak ordering; names that compare equal may end up in
// either order, as the sort is not stable.
void SortNames(const SystemText& text, std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [&text](const std::string& a, const std::string& b) { return text.NameBefore(a, b); });
}

}  // namespace hf
