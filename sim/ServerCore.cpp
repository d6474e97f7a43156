/*
 * Simulates the server side of the block protocol over an offset memory array. `serveBlock` walks
 * the client's read and write records, copies memory into read records and applies writes, then
 * records an exchange, writes a JSON-lines entry and, when the message duration was written, a
 * shown message. `arrive` decides when a message is taken up, covering an armed pause and a number
 * of timed-out tries. `setFault` stops replies, forces a reply, or refuses blocks touching an
 * offset. Hot-key slots and the version handshake share the same memory, and test hooks run before
 * serving, on writes and after serving.
 */
#include "sim/ServerCore.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "sim/JsonText.h"

namespace hf::sim {

namespace {

// Uses `memcpy`, so unaligned record fields inside the block load without undefined behaviour, in
// native byte order.
std::uint32_t loadU32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

constexpr std::uint32_t ReadId = 1;
constexpr std::uint32_t WriteId = 2;
constexpr std::size_t ReadHeader = 16;
constexpr std::size_t WriteHeader = 12;

// True when a well-formed record of the kind (ReadId or WriteId) in the block covers the offset.
bool BlockHolds(const std::uint8_t* block, std::size_t size, std::uint32_t kind, std::uint32_t offset) {
    // Walks records the same way `serveBlock` does, but stops with false at the terminator, an
    // unknown id or a malformed record, so records after one never count.
    std::size_t pos = 0;
    while (pos + 4 <= size) {
        const std::uint32_t id = loadU32(block + pos);
        const std::size_t header = id == ReadId ? ReadHeader : id == WriteId ? WriteHeader : 0;
        if (header == 0 || pos + header > size) return false;
        const std::uint32_t start = loadU32(block + pos + 4);
        const std::uint32_t n = loadU32(block + pos + 8);
        if (n > size - pos - header) return false;
        // Writing the test as `offset - start < n` avoids the overflow `start + n` could hit, and
        // a zero-size record covers nothing. For example, start 0x3300 with n 4 covers 0x3300 to
        // 0x3303.
        if (id == kind && start <= offset && offset - start < n) return true;
        pos += header + n;
    }
    return false;
}

}  // namespace

ServerCore::ServerCore() {
    setServerVersion(DefaultServerVersion);
    setSimulator(DefaultSimulator);
    setHotKeySlotCount(DefaultHotKeySlots);
}

void ServerCore::pokeBytes(std::uint32_t offset, const void* data, std::size_t size) {
    // A write running past the end of memory is clipped, and a start beyond the end writes
    // nothing.
    if (offset >= OffsetMemorySize) return;
    const std::size_t n = std::min<std::size_t>(size, OffsetMemorySize - offset);
    std::memcpy(memory_.data() + offset, data, n);
}

void ServerCore::peekBytes(std::uint32_t offset, void* data, std::size_t size) const {
    auto* out = static_cast<std::uint8_t*>(data);
    // The output is zeroed first, so bytes past the end of memory read as zero.
    std::memset(out, 0, size);
    if (offset >= OffsetMemorySize) return;
    const std::size_t n = std::min<std::size_t>(size, OffsetMemorySize - offset);
    std::memcpy(out, memory_.data() + offset, n);
}

void ServerCore::setServerVersion(std::uint32_t version) { poke(ServerVersionOffset, version); }

void ServerCore::setSimulator(std::uint16_t index) {
    setSimulatorWord(SimulatorTag | index);
}

void ServerCore::setSimulatorWord(std::uint32_t raw) { poke(SimulatorWordOffset, raw); }

std::uint16_t ServerCore::libraryVersion() const { return libraryVersion_; }

void ServerCore::setHotKeySlotCount(std::uint32_t count) {
    poke(HotKeySlotCountOffset, count);
}

std::vector<std::uint32_t> ServerCore::takenHotKeySlots() const {
    std::vector<std::uint32_t> taken;
    const auto count = peek<std::uint32_t>(HotKeySlotCountOffset);
    // Stops at the slot count or the end of memory, whichever comes first, and skips empty (zero)
    // slots.
    for (std::uint32_t i = 0; i < count && HotKeySlotsOffset + 4 * i + 4 <= OffsetMemorySize; ++i) {
        if (const auto value = peek<std::uint32_t>(HotKeySlotsOffset + 4 * i); value != 0)
            taken.push_back(value);
    }
    return taken;
}

bool ServerCore::blockTouches(const std::uint8_t* block, std::size_t size, std::uint32_t offset) {
    return BlockHolds(block, size, ReadId, offset) || BlockHolds(block, size, WriteId, offset);
}

// Only the low 24 bits are compared. Every matching slot gets its top byte replaced by 1. The
// one-byte counter rises once per press however many slots matched, wrapping from 255 to 0.
bool ServerCore::pressHotKey(std::uint32_t keyDefinition) {
    const auto count = peek<std::uint32_t>(HotKeySlotCountOffset);
    bool matched = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t slot = HotKeySlotsOffset + 4 * i;
        if (slot + 4 > OffsetMemorySize) break;
        const auto value = peek<std::uint32_t>(slot);
        if (value != 0 && (value & 0x00FFFFFF) == (keyDefinition & 0x00FFFFFF)) {
            poke<std::uint32_t>(slot, (value & 0x00FFFFFF) | 0x01000000);
            matched = true;
        }
    }
    if (matched) {
        poke<std::uint8_t>(HotKeyCounterOffset,
                           static_cast<std::uint8_t>(peek<std::uint8_t>(HotKeyCounterOffset) + 1));
        logNote("hotkey", hexWord(keyDefinition));
    }
    return matched;
}

void ServerCore::setFault(const ServerFault& fault) {
    // Setting the same fault again changes nothing and logs nothing.
    if (fault == fault_) return;
    fault_ = fault;
    switch (fault.kind) {
        case ServerFault::Kind::None: logNote("fault", "none"); break;
        case ServerFault::Kind::NoReply: logNote("fault", "no-reply"); break;
        case ServerFault::Kind::Reply: logNote("fault", "reply " + std::to_string(fault.value)); break;
        case ServerFault::Kind::RefuseRead: logNote("fault", "refuse-read " + hexWord(fault.value)); break;
        case ServerFault::Kind::RefuseWrite: logNote("fault", "refuse-write " + hexWord(fault.value)); break;
    }
}

bool ServerCore::answering() {
    // The hook runs first, so a test can change the fault just before it is read.
    if (beforeServe) beforeServe();
    return fault_.kind != ServerFault::Kind::NoReply;
}

// `atExchange` counts from the next serve: 1 pauses the next arrival, 2 the arrival after one more
// serve, and 0 disarms. An empty `ms` makes the pause last for good.
void ServerCore::pauseAtExchange(std::size_t atExchange, std::optional<std::int64_t> ms) {
    pauseArmed_ = atExchange > 0;
    pauseAtServed_ = served_ + (atExchange > 0 ? atExchange - 1 : 0);
    pauseMs_ = ms;
    paused_ = false;
    pauseEnd_.reset();
}

// The miss count restarts here and after each serve, so every run of sends following a serve
// misses `k` times again.
void ServerCore::setTimedOutTries(int k) {
    timedOutTries_ = k;
    missedTries_ = 0;
}

ServerCore::Arrival ServerCore::arrive(std::int64_t nowMs) {
    // The checks run in order: armed pause, ongoing pause, then missed tries. With a 3000 ms pause
    // armed at 10000, that arrival gets `takenUpAt` 13000 and `startsPause`. An arrival at 12000
    // gets 13000 without the flag, and one at 13000 ends the pause and is taken up at once unless
    // tries remain to be missed.
    if (pauseArmed_ && served_ == pauseAtServed_) {
        pauseArmed_ = false;
        paused_ = true;
        if (pauseMs_) pauseEnd_ = nowMs + *pauseMs_;
        logNote("pause", pauseMs_ ? std::to_string(*pauseMs_) + " ms" : "for good");
        return {pauseEnd_, true};
    }
    if (paused_ && (!pauseEnd_ || nowMs < *pauseEnd_)) return {pauseEnd_, false};
    paused_ = false;
    if (missedTries_ < timedOutTries_) {
        ++missedTries_;
        return {std::nullopt, false};
    }
    return {nowMs, false};
}

std::uint32_t ServerCore::serveBlock(std::uint8_t* block, std::size_t size) {
    // A refused block still counts as served, which moves the pause trigger and clears missed
    // tries.
    ++served_;
    missedTries_ = 0;
    if (beforeServe) beforeServe();
    // A refused block is not touched: nothing is read or written, and an empty exchange is
    // recorded.
    if (fault_.kind == ServerFault::Kind::NoReply ||
        (fault_.kind == ServerFault::Kind::RefuseRead && BlockHolds(block, size, ReadId, fault_.value)) ||
        (fault_.kind == ServerFault::Kind::RefuseWrite && BlockHolds(block, size, WriteId, fault_.value))) {
        exchanges_.emplace_back();
        if (log_) {
            *log_ << "{\"t\":" << nowMs() << ",\"exchange\":" << exchanges_.size()
                  << ",\"reply\":" << ReplyBadBlock << ",\"refused\":true,\"records\":[]}\n";
            log_->flush();
        }
        return ReplyBadBlock;
    }
    std::vector<SimRecord> records;
    std::string recordLog;
    bool messageShown = false;
    bool bad = false;
    std::size_t pos = 0;

    auto logRecord = [&](const char* op, std::uint32_t offset, const std::uint8_t* data,
                         std::uint32_t n) {
        if (!recordLog.empty()) recordLog += ',';
        recordLog += "{\"op\":\"";
        recordLog += op;
        recordLog += "\",\"offset\":\"" + hexWord(offset) + "\",\"size\":" + std::to_string(n) +
                     ",\"data\":\"" + hexBytes({data, n}) + "\"}";
    };

    // Records run until an id of 0. Running off the end or hitting an unknown id marks the block
    // bad, but the records before it have already taken effect.
    while (true) {
        if (pos + 4 > size) {  // no terminator inside the block
            bad = true;
            break;
        }
        const std::uint32_t id = loadU32(block + pos);
        if (id == 0) break;
        const std::size_t header = id == ReadId ? ReadHeader : id == WriteId ? WriteHeader : 0;
        if (header == 0 || pos + header > size) {
            bad = true;
            break;
        }
        const std::uint32_t offset = loadU32(block + pos + 4);
        const std::uint32_t n = loadU32(block + pos + 8);
        // Written as a subtraction, so a huge size cannot wrap the sum past the check; `pos +
        // header <= size` already holds here.
        if (n > size - pos - header) {
            bad = true;
            break;
        }
        std::uint8_t* data = block + pos + header;
        if (id == ReadId) {
            // Parts of a read beyond memory come back as zero bytes.
            peekBytes(offset, data, n);
            records.push_back({SimRecord::Read, offset, n});
            logRecord("read", offset, data, n);
        } else {
            records.push_back({SimRecord::Write, offset, n});
            logRecord("write", offset, data, n);
            applyWrite(offset, {data, n}, messageShown);
        }
        pos += header + n;
    }

    // Reply precedence: a Reply fault first, then `replyOverride`, then `ReplyBadBlock` for a
    // malformed block, otherwise `ReplyServed`.
    const std::uint32_t reply = fault_.kind == ServerFault::Kind::Reply ? fault_.value
                                : replyOverride                          ? *replyOverride
                                : bad                                    ? ReplyBadBlock
                                                                         : ReplyServed;
    exchanges_.push_back(std::move(records));
    if (log_) {
        *log_ << "{\"t\":" << nowMs() << ",\"exchange\":" << exchanges_.size()
              << ",\"reply\":" << reply << (bad ? ",\"bad\":true" : "") << ",\"records\":["
              << recordLog << "]}\n";
    }
    if (messageShown) {
        // The text is read after all of this block's writes, so text and duration written together
        // show the new text. The text ends at the first zero byte or fills the whole field.
        SimMessage m;
        std::array<char, MessageTextSize> text{};
        peekBytes(MessageTextOffset, text.data(), text.size());
        m.text.assign(text.begin(), std::find(text.begin(), text.end(), '\0'));
        m.seconds = peek<std::uint16_t>(MessageSecondsOffset);
        m.timeMs = nowMs();
        if (log_) {
            *log_ << "{\"t\":" << m.timeMs << ",\"message\":\"" << jsonEscape(messageDecoder_(m.text))
                  << "\",\"seconds\":" << m.seconds << "}\n";
        }
        messages_.push_back(std::move(m));
    }
    if (log_) log_->flush();
    // Runs after the exchange, message and log are complete, so the hook sees this serve fully
    // recorded.
    if (onServed) onServed();
    return reply;
}

void ServerCore::applyWrite(std::uint32_t offset, std::span<const std::uint8_t> bytes,
                            bool& messageShown) {
    // The version words are the server's own: the client's library version written to
    // 0x330A is kept aside and the simulator's tag in the same bytes stays as it is.
    const std::uint64_t end = std::uint64_t{offset} + bytes.size();
    // Computing `end` in 64 bits keeps `offset + size` from wrapping. A write overlapping the span
    // from the server version to the end of the library version word leaves memory unchanged. Only
    // a write starting exactly at `LibraryVersionOffset` with at least 2 bytes stores its first
    // two bytes.
    const bool handshake = offset < LibraryVersionOffset + 2 && end > ServerVersionOffset;
    if (handshake) {
        if (offset == LibraryVersionOffset && bytes.size() >= 2)
            std::memcpy(&libraryVersion_, bytes.data(), 2);
    } else {
        pokeBytes(offset, bytes.data(), bytes.size());
    }
    // Every write is recorded, including handshake writes that left memory unchanged. A write
    // covering even one byte of the duration field shows the message.
    writes_.push_back({offset, {bytes.begin(), bytes.end()}, nowMs()});
    // The simulator shows the text at 0x3380 when the client sets its duration.
    if (offset <= MessageSecondsOffset && MessageSecondsOffset < offset + std::uint64_t{bytes.size()})
        messageShown = true;
    if (onWrite) onWrite(offset, bytes);
}

// Matches only writes that start exactly at `offset`, not writes that merely overlap it.
std::vector<SimWrite> ServerCore::writesTo(std::uint32_t offset) const {
    std::vector<SimWrite> out;
    std::copy_if(writes_.begin(), writes_.end(), std::back_inserter(out),
                 [offset](const SimWrite& w) { return w.offset == offset; });
    return out;
}

// Memory, fault, pause state and the served count stay as they are.
void ServerCore::clearRecords() {
    messages_.clear();
    writes_.clear();
    exchanges_.clear();
}

void ServerCore::logNote(const std::string& event, const std::string& detail) {
    // Does nothing without a log. Each note is one JSON object on its own line, and an empty
    // detail leaves that field out.
    if (!log_) return;
    *log_ << "{\"t\":" << nowMs() << ",\"event\":\"" << jsonEscape(event) << "\"";
    if (!detail.empty()) *log_ << ",\"detail\":\"" << jsonEscape(detail) << "\"";
    *log_ << "}\n";
    log_->flush();
}

}  // namespace hf::sim
