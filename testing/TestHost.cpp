/*
 * Provides the HostServices that native tests run against. Files are listed and checked in a real
 * folder, time and sleeps run on a VirtualClock, and the wave player only records. Windows-style,
 * possibly relative paths from the program go through resolve. resolve passes them through the
 * files' short-path table, turns backslashes into slashes and joins relative paths to the working
 * directory. The test-chosen code page decides which names a listing shows and which wave paths a
 * volume without short names refuses. Sleeps, listings and wave actions are recorded for the test
 * to check.
 */
#include "testing/TestHost.h"

#include <stdexcept>

#include "host/DateTime.h"
#include "host/FileMask.h"
#include "host/PathText.h"

namespace hf::testing {

namespace fs = std::filesystem;

namespace {

// The u8string is copied byte for byte, so the result is UTF-8 whatever the platform's narrow
// encoding is.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path FromUtf8(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

// The ANSI calls' MAX_PATH, the terminating zero included.
constexpr std::size_t AnsiPathLimit = 260;

}  // namespace

class TestWavePlayer final : public hf::WavePlayer {
public:
    explicit TestWavePlayer(TestHost& host) : host_(host) {}

    // The open is recorded before any check, so failed opens appear in waveEvents too.
    // failingWaves is matched against the path as given, before the file's existence is checked.
    void Open(const std::string& path) override {
        record("open", path);
        const fs::path full = host_.resolve(path);
        if (host_.failingWaves.count(path) != 0) {
            throw std::runtime_error("The specified device cannot play this file");
        }
        if (!fs::exists(full)) throw std::runtime_error("The specified file was not found");
        const std::optional<std::string> ansi = hf::EncodeExactly(host_.Text(), Utf8(full));
        // The path is refused if the code page cannot write it exactly or if it needs 260 bytes or
        // more. This applies only on a volume without short names.
        if (!host_.volumeHasShortNames && (!ansi || ansi->size() >= AnsiPathLimit)) {
            throw hf::UnreachablePath("no short form of " + path);
        }
        path_ = path;
    }
    void Play(bool wait) override {
        if (path_.empty()) throw std::runtime_error("The device is not open");
        record(wait ? "play-wait" : "play", path_);
        // Waiting goes through Sleep, so the clip length both advances the virtual clock and
        // appears in `sleeps`.
        if (wait) host_.Sleep(host_.clipLengthMs);
    }
    void Close() override {
        // Closing a player that is not open records nothing.
        if (path_.empty()) return;
        record("close", path_);
        path_.clear();
    }

private:
    void record(const char* action, const std::string& path) {
        host_.waveEvents.push_back({action, path, host_.clock_.nowMs()});
    }

    TestHost& host_;
    std::string path_;
};

TestHost::TestHost(VirtualClock& clock, fs::path programFolder)
    : clock_(clock), folder_(std::move(programFolder)) {
    // The working directory is captured once from the real current path; afterwards only
    // SetWorkingDirectory changes it.
    workingDirectory_ = Utf8(fs::current_path());
}

void TestHost::Sleep(std::uint32_t ms) {
    sleeps.push_back(ms);
    clock_.advance(ms);
}

void TestHost::Randomize() {
    // Without fixedSeed the seed follows the virtual clock. At 1000 ms it is 1000 * 7919 + 1 =
    // 7919001, truncated to 32 bits.
    random_.Seed(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(clock_.nowMs() * 7919 + 1));
}

std::string TestHost::ProgramFilePath() { return Utf8(folder_ / "Hookfast.exe"); }

std::string TestHost::programFolderText() const { return Utf8(folder_ / ""); }

void TestHost::setShortName(const std::string& longName, const std::string& shortName) {
    shortNames_[longName] = shortName;
    // The folder-qualified short path maps to the long one, so a path given in short form resolves
    // to the real file through files.realPath.
    files.shortPaths[programFolderText() + shortName] = programFolderText() + longName;
}

hf::FileListing TestHost::ListFiles(const std::string& folder, const std::string& mask) {
    // The counter also counts listings of unreadable folders.
    ++listings;
    hf::FileListing listing;
    std::error_code error;
    fs::directory_iterator entries(FromUtf8(folder), error);
    if (error) {
        listing.Unreadable = true;
        return listing;
    }
    for (const auto& entry : entries) {
        const std::string name = Utf8(entry.path().filename());
        if (!entry.is_regular_file() || name.starts_with(".") || !hf::MatchesMask(name, mask)) continue;
        std::optional<std::string> shown;
        // A name is shown as itself if the code page can write it exactly. Otherwise its short
        // name is used if one was set, and failing both it is only counted as Unnamed.
        if (hf::EncodeExactly(Text(), name)) shown = name;
        if (!shown && shortNames_.count(name) != 0) shown = shortNames_.at(name);
        if (shown) {
            listing.Names.push_back(std::move(*shown));
        } else {
            ++listing.Unnamed;
        }
    }
    // Names are sorted by the system text's rules only after all entries are collected.
    hf::SortNames(Text(), listing.Names);
    return listing;
}

fs::path TestHost::resolve(const std::string& path) const {
    // The program names files the Windows way ("Ops_Sounds\\clip.wav"); relative names are
    // taken against the working directory, as the system does.
    std::string native = files.realPath(path);
    // Backslashes become slashes so the native filesystem reads the path.
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    const fs::path given = FromUtf8(native);
    return given.is_absolute() ? given : FromUtf8(workingDirectory_) / given;
}

bool TestHost::FileExists(const std::string& path) { return fs::is_regular_file(resolve(path)); }


std::unique_ptr<hf::WavePlayer> TestHost::CreateWavePlayer() {
    return std::make_unique<TestWavePlayer>(*this);
}

std::string TestHost::ShortDateText(double dateTime) { return hf::PlainDateText(dateTime); }
std::string TestHost::LongTimeText(double dateTime) { return hf::PlainTimeText(dateTime); }

}  // namespace hf::testing
