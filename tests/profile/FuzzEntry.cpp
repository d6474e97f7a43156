/*
 * Runs one fuzz input through the profile reader, the zone loader and a single key write, and
 * reports the first property that does not hold. Exercise parses the bytes as a document and
 * checks they come back unchanged, loads catch zones from it and builds their log, then uses the
 * first byte to pick a section and key and the rest as a value to write. Each check goes through
 * Require, which throws Broken, and ExerciseProfileBytes turns that into the text it returns, or
 * null when every property held.
 */
#include "FuzzEntry.h"

#include "deck/Numbers.h"
#include "deck/Profile.h"
#include "deck/ZoneFile.h"
#include "host/AsciiCase.h"

#include <array>
#include <string>
#include <string_view>

namespace hf {

namespace {

// Carries the literal text passed to Require. It has its own type so that ExerciseProfileBytes
// catches only broken properties and lets any other exception pass through.
struct Broken {
    const char* What;
};

void Require(bool condition, const char* what) {
    if (!condition) {
        throw Broken{what};
    }
}

constexpr std::array<std::string_view, 6> Sections = {"General", "zone01", "Zone02", "CableOps", "ZONE03", "X"};
constexpr std::array<std::string_view, 6> Keys = {"CarrierIdent", "LastLeft", "DeckAltInFeet", "carrierident",
                                                  "RunwayHeadingInDegreesMag", "K"};

// What the reader trims: blanks, tabs, vertical tabs, form feeds and Ctrl-Z.
constexpr std::string_view Trimmed = " \t\v\f\x1A";

// Gives the value a reader should return for a written value, following the read rules that
// ProfileTest checks. It trims the Trimmed characters from both ends, removes one pair of matching
// quotes, and cuts the result at MaxValueLength. For example, " 'ab' " gives "ab", while "\"ab'"
// is kept as it is.
std::string_view Unquoted(std::string_view value) {
    while (!value.empty() && Trimmed.find(value.front()) != std::string_view::npos) {
        value.remove_prefix(1);
    }
    while (!value.empty() && Trimmed.find(value.back()) != std::string_view::npos) {
        value.remove_suffix(1);
    }
    // The size check keeps a lone quote as a one-character value. Only the outer pair is removed,
    // so "\"\"x\"\"" gives "\"x\"".
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value.substr(0, MaxValueLength);
}

}  // namespace

namespace {

void Exercise(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProfileDocument document(bytes);
    // A document that was only parsed must serialise back to exactly its input, whatever line
    // ends, marks or stray bytes it holds.
    Require(document.Bytes() == bytes, "an unchanged document gives back its bytes");

    ZoneLoad load;
    bool overflow = false;
    // An overflowing number ends the load early, so the zone that was being read at that moment is
    // neither kept nor failed.
    try {
        ReadCatchZones(document, 3.2808, load);
    } catch (const NumberOverflow&) {
        overflow = true;
    }
    for (const TCatchZoneData& zone : load.Zones) {
        Require(zone.IsValid(), "only valid zones are kept");
    }
    // Every zone counted in Found is either kept, failed, or is the single zone that was cut short
    // by the overflow.
    Require(static_cast<std::size_t>(load.Found) == load.Zones.size() + load.FailedZoneNumbers.size() + (overflow ? 1 : 0),
            "every zone read is kept or failed");
    const ZoneLogTexts texts{"T", "R", "F#", "V1", "V2"};
    const std::string log = BuildZoneLoadLog(texts, "p", "d", "t", load.FailedZoneNumbers, !overflow);
    Require(log.empty() == load.FailedZoneNumbers.empty(), "a log exactly when zones failed");
    Require(log.empty() || log.substr(log.size() - 2) == "\r\n", "the last log line ends in CRLF");

    // Write one key, named by the first byte, with a value from the rest of the input.
    if (size == 0) {
        return;
    }
    // The first byte chooses both names: for example, 20 gives section 20 % 6 = 2 ("Zone02") and
    // key (20 / 6) % 6 = 3 ("carrierident"). The key list holds two spellings of one name so that
    // case-blind matching is exercised.
    const std::string_view section = Sections[data[0] % Sections.size()];
    const std::string_view key = Keys[(data[0] / Sections.size()) % Keys.size()];
    // A text the program holds is UTF-8 that the file's code page writes.
    std::string value = Windows1252().Decode(bytes.substr(1, 64));
    for (char& c : value) {
        if (c == '\r' || c == '\n') {
            c = '.';
        }
    }
    // Takes a snapshot of all 36 section and key pairs before the write. "\x01none" marks a pair
    // the document lacks.
    std::array<std::string, Sections.size() * Keys.size()> before;
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        for (std::size_t k = 0; k < Keys.size(); ++k) {
            before[s * Keys.size() + k] = document.ReadString(Sections[s], Keys[k], "\x01none");
        }
    }
    // The write goes to a second document made from the same bytes, so that `document` still
    // answers with the old values.
    ProfileDocument written(bytes);
    written.Set(section, key, value);
    const ProfileDocument reread(written.Bytes());
    // The written bytes are parsed afresh. The value must read back as the reader would trim and
    // unquote it, not as it was passed in.
    Require(reread.ReadString(section, key, "\x01none") == Unquoted(value), "a written key reads back");
    for (std::size_t s = 0; s < Sections.size(); ++s) {
        for (std::size_t k = 0; k < Keys.size(); ++k) {
            const bool same = reread.ReadString(Sections[s], Keys[k], "\x01none") == before[s * Keys.size() + k];
            // Names compare in ASCII lower case, so a write to "CarrierIdent" may also change what
            // "carrierident" reads.
            const bool isWritten = AsciiLower(Sections[s]) == AsciiLower(section) && AsciiLower(Keys[k]) == AsciiLower(key);
            Require(same || isWritten, "a write leaves other keys alone");
        }
    }
}

}  // namespace

// Returns null when every property held. Exceptions other than a broken property reach the caller.
const char* ExerciseProfileBytes(const std::uint8_t* data, std::size_t size) {
    try {
        Exercise(data, size);
    } catch (const Broken& broken) {
        return broken.What;
    }
    return nullptr;
}

}  // namespace hf
