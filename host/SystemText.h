// Text at the edges of the program. Inside, every text is UTF-8: the edition tables, the
// zone files' texts and names, the settings and the paths. Where a text leaves or enters
// in the system's ANSI code page (profile files, the simulator's message line and aircraft
// title, the load-failure log) it is converted with the system's code page, and names are
// compared and sorted with the system's rules for the pilot's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// A single- or double-byte ANSI code page.
class CodePage {
public:
    virtual ~CodePage() = default;
    virtual unsigned Number() const = 0;
    // Code-page bytes as UTF-8, as the system converts them.
    virtual std::string Decode(std::string_view bytes) const = 0;
    // One character as its one or two bytes; none when the code page has no such character
    // (never a look-alike).
    virtual std::optional<std::string> EncodeChar(char32_t c) const = 0;
};

// The system's code page and its rules for names.
class SystemText : public CodePage {
public:
    // The same name without regard to letter case, as the system's comparison sees it.
    virtual bool SameName(std::string_view a, std::string_view b) const = 0;
    // The order of a listing: by the system's collation without regard to case; names that
    // compare the same there keep a fixed order.
    virtual bool NameBefore(std::string_view a, std::string_view b) const = 0;
};

// Windows-1252 (Western Europe): its conversions without the system.
const CodePage& Windows1252();

// UTF-8 in the code page when it writes every character exactly.
std::optional<std::string> EncodeExactly(const CodePage& codePage, std::string_view text);
// UTF-8 in the code page for a reader: "?" for each character it lacks.
std::string EncodeShown(const CodePage& codePage, std::string_view text);
// UTF-8 as the characters a reader of the code page sees, each as its bytes: a letter the
// code page lacks becomes its nearest plain letter ("é" -> "e" on a Russian system, "ł" ->
// "l"), a typographic quote or dash its plain one; what has none becomes "?".
std::vector<std::string> PlainCharacters(const CodePage& codePage, std::string_view text);

// A letter without its marks, a ligature or typographic sign in plain letters ("é" -> "e",
// "ł" -> "l", "ß" -> "ss", "–" -> "-"), as UTF-8; empty when it has no plainer form.
std::string_view PlainForm(char32_t c);

// Sorts names in the order of a listing.
void SortNames(const SystemText& text, std::vector<std::string>& names);

}  // namespace hf
