#include "sim/StandInOptions.h"

#include <cerrno>
#include <cstdlib>

namespace hf::sim {

namespace {

// Base 0 accepts decimal, 0x hexadecimal and, with a leading zero, octal. A leading sign is
// refused up front because strtoull would otherwise turn "-1" into a huge value instead of
// failing. Trailing characters, overflow and values above 32 bits give nullopt, so "0x1FFFFFFFF"
// fails.
std::optional<std::uint32_t> number(const std::string& text) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// "OFFSET=REST": the offset must fit the 64 KiB memory.
bool splitAssignment(const std::string& text, std::uint32_t& offset, std::string& rest) {
    // The first '=' splits the text, so "0x3380=a=b" keeps "a=b" as the rest.
    const auto eq = text.find('=');
    if (eq == std::string::npos) return false;
    const auto off = number(text.substr(0, eq));
    if (!off || *off >= OffsetMemorySize) return false;
    offset = *off;
    rest = text.substr(eq + 1);
    return true;
}

std::optional<StandInPoke> poke(const std::string& text) {
    StandInPoke p;
    std::string rest;
    if (!splitAssignment(text, p.offset, rest)) return std::nullopt;
    std::uint32_t size = 4;
    // The size suffix is taken after the last colon, so "0x0BC8=1:2" gives size 2 and value 1,
    // stored as bytes 01 00.
    if (const auto colon = rest.rfind(':'); colon != std::string::npos) {
        const auto s = number(rest.substr(colon + 1));
        if (!s || (*s != 1 && *s != 2 && *s != 4)) return std::nullopt;
        size = *s;
        rest.resize(colon);
    }
    const auto value = number(rest);
    // A value must fit its size: 256 with size 1 gives 256 >> 8 = 1 and is refused. The size < 4
    // guard also keeps the shift below 32 bits.
    if (!value || (size < 4 && *value >> (8 * size) != 0)) return std::nullopt;
    // Bytes are stored low byte first.
    for (std::uint32_t i = 0; i < size; ++i)
        p.bytes.push_back(static_cast<std::uint8_t>(*value >> (8 * i)));
    return p;
}

// Text is stored byte for byte with a terminating zero added, so an empty text pokes a single zero
// byte.
std::optional<StandInPoke> textPoke(const std::string& text) {
    StandInPoke p;
    std::string rest;
    if (!splitAssignment(text, p.offset, rest)) return std::nullopt;
    p.bytes.assign(rest.begin(), rest.end());
    p.bytes.push_back(0);
    return p;
}

// The options of a stalling server; false when the flag is not one of them.
bool stallOption(const std::string& flag, const std::string& value, StandInStall& stall,
                 bool& bad) {
    // Only the numeric stall flags can set `bad`; --stall-when accepts any value. The caller
    // starts `bad` as false.
    if (flag == "--stall-when") {
        stall.when = value;
    } else if (flag == "--pause-ms") {
        const auto n = number(value);
        // "never" still leaves pauseMs engaged, at 0, so the later check that --pause-at needs
        // --pause-ms accepts a pause that never ends.
        stall.pauseForGood = value == "never";
        bad = !n && !stall.pauseForGood;
        stall.pauseMs = n ? *n : 0;
    } else if (flag == "--pause-at") {
        const auto n = number(value);
        bad = !n || *n >= OffsetMemorySize;
        stall.pauseAt = n;
    } else if (flag == "--timed-out-tries") {
        const auto n = number(value);
        // K may be 0 to 9.
        bad = !n || *n > 9;
        stall.timedOutTries = n ? static_cast<int>(*n) : 0;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<StandInOptions> parseStandInOptions(std::span<const std::string> args,
                                                  std::string& error) {
    StandInOptions o;
    // Every flag consumes the next argument as its value, so a flag in last place is an error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            error = "missing value after " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        auto bad = [&] {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        };
        // Stall flags are tried first; `wrong` reports a value their helper refused.
        if (bool wrong = false; stallOption(flag, value, o.stall, wrong)) {
            if (wrong) return bad();
        } else if (flag == "--codepage") {
            const auto n = number(value);
            if (!n || *n == 0) return bad();
            o.codePage = *n;
        } else if (flag == "--class") {
            // The comma operator sets both window flags in one branch.
            if (value == "FS98MAIN") o.uipcWindow = false, o.fs98Window = true;
            else if (value == "UIPCMAIN") o.uipcWindow = true, o.fs98Window = false;
            else if (value == "both") o.uipcWindow = true, o.fs98Window = true;
            else return bad();
        } else if (flag == "--version" || flag == "--sim" || flag == "--sim-word" ||
                   flag == "--reply" || flag == "--delay-ms" || flag == "--quit-after" ||
                   flag == "--hotkey-slots") {
            const auto n = number(value);
            if (!n) return bad();
            if (flag == "--version") o.serverVersion = *n;
            else if (flag == "--sim") {
                // The index must fit 16 bits before it is tagged, so 8 gives 0xFADE0008. --sim and
                // --sim-word both write simulatorWord, and whichever comes later wins.
                if (*n > 0xFFFF) return bad();
                o.simulatorWord = SimulatorTag | *n;
            } else if (flag == "--sim-word") o.simulatorWord = *n;
            else if (flag == "--reply") o.reply = *n;
            else if (flag == "--delay-ms") o.delayMs = *n;
            else if (flag == "--hotkey-slots") o.hotKeySlots = *n;
            else o.quitAfterSeconds = *n;
        } else if (flag == "--poke" || flag == "--text") {
            // Pokes accumulate in command-line order, while a repeated scalar flag keeps only its
            // last value.
            auto p = flag == "--poke" ? poke(value) : textPoke(value);
            if (!p) return bad();
            o.pokes.push_back(std::move(*p));
        } else if (flag == "--log") {
            o.logPath = value;
        } else if (flag == "--ready-file") {
            o.readyFile = value;
        } else if (flag == "--stop-file") {
            o.stopFile = value;
        } else if (flag == "--scenario") {
            o.scenarioPath = value;
        } else if (flag == "--trace") {
            o.tracePath = value;
        } else if (flag == "--signal-dir") {
            o.signalDir = value;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // These rules are checked after the loop, so the order of the flags does not matter.
    if (o.stall.pauseAt && !o.stall.pauseMs) {
        error = "--pause-at needs --pause-ms";
        return std::nullopt;
    }
    if (!o.tracePath.empty() && o.scenarioPath.empty()) {
        error = "--trace needs --scenario: only a flight has a trace";
        return std::nullopt;
    }
    return o;
}

// Only these core fields are set here; the window, delay, file and stall options are not read.
void applyStandInOptions(const StandInOptions& options, ServerCore& core) {
    core.setServerVersion(options.serverVersion);
    core.setSimulatorWord(options.simulatorWord);
    core.setHotKeySlotCount(options.hotKeySlots);
    core.replyOverride = options.reply;
    for (const auto& p : options.pokes) core.pokeBytes(p.offset, p.bytes.data(), p.bytes.size());
}

}  // namespace hf::sim
