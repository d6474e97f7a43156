/*
 * Implements the link port over in-memory tables so tests can drive the client without the
 * operating system. Window lookups consult `faults.windows`. Atoms and named mappings are
 * reference-counted in maps, and handles point to mappings by id. `SendMessageTimeoutA` asks the
 * `ServerCore` when a message is taken up, moves the virtual clock by the wait or the time-out,
 * and serves the block of the mapping named by the atom. A message that began a server pause is
 * kept in `held_` and carried out by `serveHeld`, which the atom-delete, unmap, send and `Sleep`
 * calls run first. Every call is appended to `calls_` so tests can check the order.
 */
#include "sim/InProcessLinkPort.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace hf::sim {

namespace {

constexpr std::uint32_t ErrorNotEnoughMemory = 8;
constexpr std::uint32_t ErrorInvalidHandle = 6;
constexpr std::uint32_t FirstRegisteredMessage = 0xC1A0;

// Compares names ignoring ASCII case, so "abc" and "ABC" share one atom. Lengths are checked
// first, which also keeps `std::equal` inside `b`. The unsigned char cast keeps `toupper` defined
// for bytes above 0x7F.
bool sameAtomName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Gives a printable form for the call records, so a null name is recorded as "(null)".
std::string text(const char* s) { return s ? s : "(null)"; }

}  // namespace

InProcessLinkPort::InProcessLinkPort(ServerCore& core, hf::testing::VirtualClock& clock)
    : core_(core), clock_(clock) {}

InProcessLinkPort::~InProcessLinkPort() = default;

bool InProcessLinkPort::windowExists(WindowHandle window) const {
    // Only the two known handles can exist, and `faults.windows` decides which of them do; any
    // other handle is reported missing.
    switch (faults.windows) {
        case ServerWindows::None: return false;
        case ServerWindows::UipcOnly: return window == UipcWindow;
        case ServerWindows::Fs98Only: return window == Fs98Window;
        case ServerWindows::Both: return window == UipcWindow || window == Fs98Window;
    }
    return false;
}

WindowHandle InProcessLinkPort::FindWindowExA(const char* className) {
    calls_.push_back("FindWindowExA(" + text(className) + ")");
    const std::string name = text(className);
    const WindowHandle window = name == "UIPCMAIN" ? UipcWindow
                                : name == "FS98MAIN" ? Fs98Window
                                                     : 0;
    // A known class name still yields 0 when `faults.windows` says that window is absent, and an
    // unknown name always yields 0.
    return window != 0 && windowExists(window) ? window : 0;
}

std::uint32_t InProcessLinkPort::RegisterWindowMessageA(const char* name) {
    calls_.push_back("RegisterWindowMessageA(" + text(name) + ")");
    // The call is recorded before the failure checks, so the call list also shows failed attempts.
    if (faults.registerMessageFails || !name) return 0;
    // Numbers are handed out in registration order: the first name gets `FirstRegisteredMessage`,
    // the second one more. Registering a name again returns its earlier number, because
    // `try_emplace` does not overwrite.
    auto [it, added] = messages_.try_emplace(
        name, FirstRegisteredMessage + static_cast<std::uint32_t>(messages_.size()));
    // Only this name's number is treated as the IPC request by `SendMessageTimeoutA`. Other sends
    // are answered as ignored.
    if (it->first == "FSASMLIB:IPC") ipcMessage_ = it->second;
    return it->second;
}

std::uint16_t InProcessLinkPort::GlobalAddAtomA(const char* name) {
    calls_.push_back("GlobalAddAtomA(" + text(name) + ")");
    // Recorded before the failure checks, so `atomNames` lists every attempt, including failed and
    // null ones.
    atomNames_.push_back(text(name));
    if (faults.atomFails || !name) return 0;
    // An existing atom whose name matches in any case gains a reference and is returned. Each
    // successful `GlobalAddAtomA` therefore needs its own `GlobalDeleteAtom`.
    for (auto& [atom, entry] : atoms_) {
        if (sameAtomName(entry.name, name)) {
            ++entry.references;
            return atom;
        }
    }
    // New atoms count up from `nextAtom_`, and deleted numbers are not reused.
    const std::uint16_t atom = nextAtom_++;
    atoms_[atom] = {name, 1};
    return atom;
}

void InProcessLinkPort::GlobalDeleteAtom(std::uint16_t atom) {
    // A due held message is served first, while its atom can still lead to the mapping by name.
    serveHeld(clock_.nowMs());
    calls_.push_back("GlobalDeleteAtom");
    auto it = atoms_.find(atom);
    // The atom is erased when its last reference goes; an unknown atom is ignored.
    if (it != atoms_.end() && --it->second.references <= 0) atoms_.erase(it);
}

InProcessLinkPort::Mapping* InProcessLinkPort::mappingByName(const std::string& name) {
    for (auto& [id, mapping] : mappings_)
        if (mapping.name == name) return &mapping;
    return nullptr;
}

void InProcessLinkPort::createForeignMapping(const std::string& name) {
    // An existing name is left alone. A foreign mapping has one handle that is never closed, so
    // `dropIfUnused` never removes it and later creates by that name report `ErrorAlreadyExists`.
    if (mappingByName(name)) return;
    Mapping m{name, std::vector<std::uint8_t>(0x8000), 0, 0};
    m.handles = 1;  // held by the other process, never given back here
    mappings_.emplace(nextMapping_++, std::move(m));
}

ObjectHandle InProcessLinkPort::CreateFileMappingA(std::uint32_t sizeLow, const char* name) {
    calls_.push_back("CreateFileMappingA(" + std::to_string(sizeLow) + "," + text(name) + ")");
    // A zero size fails the same way as an allocation failure, with `ErrorNotEnoughMemory`.
    if (faults.mappingFails || sizeLow == 0) {
        lastError_ = ErrorNotEnoughMemory;
        return 0;
    }
    // A null name makes an unnamed mapping, which never matches an existing one, so each unnamed
    // create gets a fresh buffer.
    const std::string key = name ? name : "";
    if (faults.mappingExists && !key.empty()) createForeignMapping(key);

    std::uint32_t id = 0;
    // Opening an existing named mapping keeps its current size, whatever `sizeLow` asks for.
    for (auto& [mid, mapping] : mappings_)
        if (!key.empty() && mapping.name == key) id = mid;
    if (id != 0) {
        lastError_ = ErrorAlreadyExists;
    } else {
        id = nextMapping_++;
        mappings_.emplace(id, Mapping{key, std::vector<std::uint8_t>(sizeLow), 0, 0});
        lastError_ = 0;
    }
    // Each returned handle holds one count on the mapping, whether the mapping was created or
    // opened.
    ++mappings_.at(id).handles;
    // Handles step by 4 from 0x100 and are never reused, so a closed handle stays invalid.
    const ObjectHandle handle = nextHandle_;
    nextHandle_ += 4;
    handles_[handle] = id;
    return handle;
}

void* InProcessLinkPort::MapViewOfFile(ObjectHandle mapping) {
    calls_.push_back("MapViewOfFile");
    auto it = handles_.find(mapping);
    // `viewFails` wins and reports not-enough-memory. Otherwise an unknown or closed handle gives
    // `ErrorInvalidHandle`.
    if (faults.viewFails || it == handles_.end()) {
        lastError_ = faults.viewFails ? ErrorNotEnoughMemory : ErrorInvalidHandle;
        return nullptr;
    }
    Mapping& m = mappings_.at(it->second);
    ++m.views;
    // Every view of a mapping returns the same buffer address, which is how `UnmapViewOfFile`
    // finds the mapping again.
    return m.bytes.data();
}

void InProcessLinkPort::UnmapViewOfFile(void* view) {
    // A due held message is served while the view's bytes still exist.
    serveHeld(clock_.nowMs());
    calls_.push_back("UnmapViewOfFile");
    // The mapping is found by buffer address. A pointer that matches no mapped view is ignored.
    for (auto& [id, mapping] : mappings_) {
        if (mapping.views > 0 && mapping.bytes.data() == view) {
            --mapping.views;
            // The mapping is erased only when no handles and no views remain.
            dropIfUnused(id);
            return;
        }
    }
}

void InProcessLinkPort::CloseHandle(ObjectHandle handle) {
    calls_.push_back("CloseHandle");
    auto it = handles_.find(handle);
    // An unknown or already closed handle is ignored.
    if (it == handles_.end()) return;
    const std::uint32_t id = it->second;
    handles_.erase(it);
    --mappings_.at(id).handles;
    dropIfUnused(id);
}

void InProcessLinkPort::dropIfUnused(std::uint32_t mappingId) {
    auto it = mappings_.find(mappingId);
    // The foreign mapping's handle count never reaches zero, so it is never erased here.
    if (it != mappings_.end() && it->second.handles <= 0 && it->second.views <= 0)
        mappings_.erase(it);
}

std::uintptr_t InProcessLinkPort::SendMessageTimeoutA(WindowHandle window, std::uint32_t message,
                                                      std::uintptr_t wParam, std::intptr_t,
                                                      std::uint32_t timeoutMs,
                                                      std::uintptr_t* reply) {
    calls_.push_back("SendMessageTimeoutA");
    // Counted before any check, so `sendCount` also includes sends to missing windows.
    ++sends_;
    if (!windowExists(window)) {
        lastError_ = ErrorInvalidWindowHandle;
        return 0;
    }
    // Client-side failures come first. `failSends` counts down once per send, so 3 fails three
    // sends and lets the fourth through, while `hung` fails them all. The clock moves by the
    // time-out only when `failedSendWaits` is set.
    if (faults.hung || faults.failSends > 0) {
        if (faults.failSends > 0) --faults.failSends;
        if (faults.failedSendWaits) clock_.advance(timeoutMs);
        lastError_ = faults.lastErrorAfterFailedSend;
        return 0;
    }
    if (!core_.answering()) {  // the server's window hangs: the send waits out its time-out
        clock_.advance(timeoutMs);
        lastError_ = ErrorTimeout;
        return 0;
    }
    // A held message from an earlier pause is served before this one when its time has come.
    serveHeld(clock_.nowMs());
    // Any message but the registered IPC number succeeds with reply 0 and never reaches the core.
    // Message 0 is excluded because `ipcMessage_` is 0 until the name is registered.
    if (message == 0 || message != ipcMessage_) {
        if (reply) *reply = 0;  // what the window procedure gives for a message it ignores
        return 1;
    }
    const std::int64_t now = clock_.nowMs();
    const hf::sim::ServerCore::Arrival arrival = core_.arrive(now);
    // Because the comparison is >=, with a 2000 ms time-out a take-up at now+2000 times out, while
    // one at now+1999 is served after the clock moves 1999 ms. An empty `takenUpAt` means the
    // server never takes the message up.
    if (!arrival.takenUpAt || *arrival.takenUpAt - now >= std::int64_t{timeoutMs}) {
        // Not taken up in time. A message that began a pause is carried out when it ends;
        // the others are dropped when their sender gives up, as the system does.
        if (arrival.startsPause && arrival.takenUpAt) held_ = Held{wParam, *arrival.takenUpAt};
        clock_.advance(timeoutMs);
        lastError_ = ErrorTimeout;
        return 0;
    }
    clock_.advance(*arrival.takenUpAt - now);
    serveHeld(clock_.nowMs());  // the pause's first message goes first
    const std::uintptr_t value = serveAtom(wParam);
    if (reply) *reply = value;
    return 1;
}

// `wParam` is read as an atom. Values above 0xFFFF are refused by the range check, since the cast
// alone would wrap them onto a real atom. A missing atom or mapping serves nothing and gives 0.
// The scribble hook edits the block after the core has served it and before the sender sees it.
std::uintptr_t InProcessLinkPort::serveAtom(std::uintptr_t wParam) {
    std::uintptr_t value = 0;  // what the window procedure gives for a message it ignores
    auto atom = atoms_.find(static_cast<std::uint16_t>(wParam));
    if (wParam <= 0xFFFF && atom != atoms_.end()) {
        if (Mapping* m = mappingByName(atom->second.name)) {
            ++served_;
            value = core_.serveBlock(m->bytes.data(), m->bytes.size());
            if (faults.scribble) faults.scribble(m->bytes);
        }
    }
    return value;
}

void InProcessLinkPort::serveHeld(std::int64_t untilMs) {
    // Example: with a message held for 5000, `Sleep(1000)` at 4500 moves the clock to 5000, serves
    // the message, and `Sleep` then advances the remaining 500 ms.
    if (!held_ || held_->atMs > untilMs) return;
    if (clock_.nowMs() < held_->atMs) clock_.advance(held_->atMs - clock_.nowMs());
    const Held held = *held_;
    // The held message is cleared before serving, so it is carried out at most once.
    held_.reset();
    const std::size_t before = core_.exchangeCount();
    serveAtom(held.atom);
    // Stores the new exchange's record count, or 0 when no exchange was added because the atom or
    // mapping was gone.
    lateServes_.push_back(core_.exchangeCount() > before ? core_.exchanges().back().size() : 0);
}

void InProcessLinkPort::Sleep(std::uint32_t ms) {
    calls_.push_back("Sleep(" + std::to_string(ms) + ")");
    sleeps_.push_back(ms);
    const std::int64_t until = clock_.nowMs() + ms;
    serveHeld(until);
    // The clock always ends at the start time plus `ms`, whether or not a held message was served
    // on the way.
    clock_.advance(until - clock_.nowMs());
}

std::int64_t InProcessLinkPort::sleptMs() const {
    // Summed in 64 bits, so many long sleeps cannot overflow.
    return std::accumulate(sleeps_.begin(), sleeps_.end(), std::int64_t{0});
}

std::size_t InProcessLinkPort::liveAtoms() const { return atoms_.size(); }
std::size_t InProcessLinkPort::openHandles() const { return handles_.size(); }

std::size_t InProcessLinkPort::mappedViews() const {
    std::size_t n = 0;
    for (const auto& [id, m] : mappings_) n += static_cast<std::size_t>(m.views);
    return n;
}

// The held message is dropped and will never be served. The atom, mapping, handle and message
// tables stay, so `liveAtoms`, `openHandles` and `mappedViews` still report what is held.
void InProcessLinkPort::clearRecords() {
    held_.reset();
    lateServes_.clear();
    calls_.clear();
    atomNames_.clear();
    sleeps_.clear();
    sends_ = 0;
    served_ = 0;
}

}  // namespace hf::sim
