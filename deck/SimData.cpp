/*
 * Turns the simulator's raw fixed-point values into degrees and metres, and builds the 128-byte
 * message block in the system's code page. A message is sent as one exchange: the text is queued
 * first, then its display time, then both are processed, and the code of the first failing step is
 * returned.
 */
#include "deck/SimData.h"

#include <algorithm>

#include "host/PathText.h"
#include "ui/FormHookfast.h"

namespace hf {

double DecodeLatitude(std::uint32_t lo, std::int32_t hi) {
    // The fraction adds to the high half: hi 10 with lo 2^31 is 10.5 units, times LatitudeScale
    // degrees; the same pair as altitude is 10.5 metres.
    return hi * LatitudeScale + lo * LatitudeScale / FractionDivisor;
}

double DecodeLongitude(std::uint32_t lo, std::int32_t hi) {
    return hi * AngleScale + lo * AngleScale / FractionDivisor;
}

double DecodeAltitude(std::uint32_t lo, std::int32_t hi) {
    return lo / FractionDivisor + hi;
}

double DecodeAngle(std::int32_t raw) { return raw * AngleScale; }

// A raw 16384 is 16384 × 360 / 65536 = 90 degrees.
double DecodeMagVar(std::int16_t raw) { return raw * 360.0 / 65536.0; }

double MagneticHeading(double trueHeading, double magVar) {
    double heading = trueHeading - magVar;
    // True 5 with variation 10 gives -5, then 355.
    if (heading < 0.0) heading += 360.0;
    return heading;
}

double HeightAboveGround(double altitudeMetres, std::int16_t groundMetres) {
    return altitudeMetres - groundMetres;
}

std::array<char, 128> MessageBlock(std::string_view text, const CodePage& codePage) {
    std::array<char, 128> block{};
    std::size_t used = 0;
    std::size_t shown = 0;
    for (const std::string& character : PlainCharacters(codePage, text)) {
        // The test keeps byte 127 for the ending zero: with 126 bytes used, a two-byte character
        // (128 >= 128) stops the copy.
        if (shown == MessageTextLimit || used + character.size() >= block.size()) break;
        std::copy(character.begin(), character.end(), block.begin() + static_cast<std::ptrdiff_t>(used));
        used += character.size();
        ++shown;
    }
    return block;
}

std::size_t ShownLength(std::string_view text, const CodePage& codePage) {
    return PlainCharacters(codePage, text).size();
}

std::string_view FirstShownCharacters(std::string_view text, std::size_t limit, const CodePage& codePage) {
    std::size_t end = 0;
    // Steps one UTF-8 character at a time and stops before the first one whose shown characters
    // would pass the limit.
    for (std::size_t shown = 0; end < text.size();) {
        std::size_t next = end;
        NextUtf8(text, next);
        shown += ShownLength(text.substr(end, next - end), codePage);
        if (shown > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

void TFormMain::ShowSimMessage(std::string_view text, std::int16_t seconds) {
    SendSimMessage(text, seconds);
}

std::uint32_t TFormMain::SendSimMessage(std::string_view text, std::int16_t seconds) {
    const std::array<char, 128> block = MessageBlock(text, host_.Text());
    // When the text is refused, the seconds are not queued; ShowSimMessage drops the returned
    // code.
    std::uint32_t code = LinkOk;
    if (!LinkWrite(offsets::MessageText, static_cast<std::uint32_t>(block.size()), block.data(),
                   code)) {
        return code;
    }
    if (!LinkWrite(offsets::MessageSeconds, sizeof seconds, &seconds, code)) return code;
    LinkProcess(code);
    return code;
}

}  // namespace hf
