// The guide to zone files that ships with an edition, checked against that edition's text
// table (this file is built once per edition): the log's pointer finds it, Notepad reads it,
// its example is the shipped zone, and the program's texts it quotes are the ones the pilot
// sees.
#include "deck/Numbers.h"
#include "deck/Profile.h"
#include "deck/SimData.h"
#include "deck/ZoneFile.h"
#include "host/FileMask.h"
#include "host/PathText.h"
#include "host/SystemFiles.h"
#include "lang/HFastResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

std::string ReadGuide() {
    std::ifstream in(HF_ZONE_GUIDE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Found under the name the log gives, and read right by the Notepad of every Windows from XP
// on, whatever its code page: plain ASCII, or UTF-8 behind its byte-order mark; printable
// characters only, every line ended by CRLF.
TEST(ZoneGuide, MatchesTheLogsPointerAndReadsInNotepad) {
    std::smatch pointer;
    const std::string trailer(hf::rs::LogTrailer2);
    ASSERT_TRUE(std::regex_search(trailer, pointer, std::regex(R"((\S+)\.$)"))) << trailer;
    EXPECT_TRUE(hf::MatchesMask(std::filesystem::path(HF_ZONE_GUIDE).filename().string(), pointer[1].str()));

    std::string text = ReadGuide();
    ASSERT_FALSE(text.empty());
    const bool marked = text.starts_with(Utf8Bom);
    if (marked) text.erase(0, Utf8Bom.size());
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    EXPECT_TRUE(ascii || marked) << "letters beyond ASCII without the UTF-8 byte-order mark";
    // Well-formed UTF-8 comes back unchanged through UTF-16; any other byte turns into U+FFFD.
    const std::u16string wide = hf::Utf8ToUtf16(text);
    const std::string back = hf::Utf16ToUtf8(wide);
    ASSERT_TRUE(back == text) << "not UTF-8 from byte "
                              << std::mismatch(text.begin(), text.end(), back.begin(), back.end()).first - text.begin();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        const bool printable = c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c < 0xE000) &&
                               c != 0xFEFF && c != 0xFFFD;
        ASSERT_TRUE(printable || c == u'\r' || c == u'\n') << "character " << int(c) << " at " << i;
        if (c == u'\n') {
            ASSERT_TRUE(i > 0 && wide[i - 1] == u'\r') << "lone line feed at character " << i;
        }
        if (c == u'\r') {
            ASSERT_TRUE(i + 1 < wide.size() && wide[i + 1] == u'\n') << "lone CR at character " << i;
        }
    }
    EXPECT_TRUE(text.ends_with("\r\n"));
}

// The guide's example zone is a zone the program loads, and the one Hookfast.dat ships.
TEST(ZoneGuide, ItsExampleZoneLoadsAsTheShippedOne) {
    std::istringstream guide(ReadGuide());
    std::string example, line;
    bool inExample = false;
    while (std::getline(guide, line)) {
        if (line == "  [Zone01]\r") inExample = true;
        if (inExample && line == "\r") break;
        if (inExample) example += line.substr(2) + "\n";
    }
    ASSERT_FALSE(example.empty()) << "no example zone in the guide";
    hf::ZoneLoad fromGuide;
    hf::ReadCatchZones(hf::ProfileDocument(example), hf::FeetPerMetre, fromGuide);
    ASSERT_EQ(fromGuide.Zones.size(), 1u) << example;

    hf::SystemFiles files;
    const hf::Profile shipped(std::string(HF_ASSETS_DIR) + "/Hookfast.dat", files);
    hf::ZoneLoad fromFile;
    hf::ReadCatchZones(shipped.Document(), hf::FeetPerMetre, fromFile);
    ASSERT_FALSE(fromFile.Zones.empty());
    const auto fields = [](const hf::TCatchZoneData& z) {
        return std::tuple(z.CarrierIdent, z.DeckAlt, z.CatchZoneHeight, z.RunwayHeading, z.FrontRightLat,
                          z.FrontRightLon, z.FrontLeftLat, z.FrontLeftLon, z.BackRightLat, z.BackRightLon,
                          z.BackLeftLat, z.BackLeftLon);
    };
    EXPECT_EQ(fields(fromGuide.Zones[0]), fields(fromFile.Zones[0]));
}

// Blanks and line ends run together into one blank: the guide wraps a quote anywhere.
std::string Flowed(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\r' && c != '\n') {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The messages, captions and log the guide quotes, as this edition's program shows them: a
// guide that kept an old or another edition's wording sends the pilot looking for a text he
// never sees.
TEST(ZoneGuide, QuotesTheTextsThisEditionShows) {
    namespace rs = hf::rs;
    const std::string guide = ReadGuide();
    const std::string flowedGuide = Flowed(guide);
    // Composed as the program composes them; a label without its closing colon and blanks.
    const std::string quoted[] = {
        std::string(rs::ResetProgramAndConnection),
        std::string(rs::DetectTailhook),
        std::string(rs::CurrentMagVar.substr(0, rs::CurrentMagVar.find_last_not_of(": ") + 1)),
        std::string(rs::CableZonesCount) + "3 " + std::string(rs::OutOf) + " 5",
        std::string(rs::NoValidZones),
        std::string(hf::FloatOverflowMessage) + "  " + std::string(rs::DatLoadException),
        std::string(rs::NoDatFiles),
        std::string(rs::HookfastDatNotFound),
    };
    for (const std::string& text : quoted) {
        const std::string shown = Flowed(text);
        EXPECT_NE(flowedGuide.find(shown), std::string::npos) << "not quoted: " << shown;
    }

    // The example log, line for line as the program writes it, indented by two.
    const std::vector<std::string> failed = {"02", "04"};
    const std::string log =
        hf::BuildZoneLoadLog({rs::LogHeader, rs::LogRunResetTime, rs::LogFailedZone, rs::LogTrailer1, rs::LogTrailer2},
                             R"(C:\Hookfast\Carriers.dat)", "12/11/2026", "18:04:31", failed, true);
    std::string indented;
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = log.substr(at, end - at);
        indented += (line.empty() ? line : "  " + line) + "\r\n";
    }
    EXPECT_NE(guide.find(indented), std::string::npos) << "example log differs from:\n" << indented;
}

}  // namespace
