// Zone-file names on systems of other languages: the remembered file is found by the
// system's own comparison (another letter case matches, a look-alike does not), the list
// is in the system's order, and zone and settings files in the code page or in UTF-16 read
// as the pilot wrote them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZonesFixture.h"
#include "host/PathText.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

struct NamesCase {
    unsigned codePage;
    std::vector<std::string> files;  // besides Hookfast.dat
    std::string remembered;          // LastDatFileUsed
    std::string chosen;
    std::vector<std::string> order;  // the list, Hookfast.dat included
};

class CodePageZonesTest : public ZonesTest {
protected:
    fs::path file(const std::string& name) const { return folder.path() / fs::path(std::u8string(name.begin(), name.end())); }
    void put(const std::string& name, const std::string& bytes) const { std::ofstream(file(name), std::ios::binary) << bytes; }
    std::string get(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string ansi(const std::string& text) { return EncodeExactly(host.Text(), text).value(); }
    static std::string Stem(const std::string& name) { return name.substr(0, name.rfind('.')); }
    static std::string Utf16LE(const std::string& utf8) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : Utf8ToUtf16(utf8)) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }
};

class NamesTest : public CodePageZonesTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(NamesTest, TheRememberedFileIsFoundByTheSystemsRulesAndTheListIsInItsOrder) {
    const NamesCase& c = GetParam();
    host.setCodePage(c.codePage);
    for (const std::string& name : c.files) {
        put(name, ansi(ZoneSection("Zone01", {{"CarrierIdent", Stem(name)}})));
    }
    const std::string settings = "[General]\r\nLastDatFileUsed=" + ansi(c.remembered) + "\r\n";
    put("Hookfast.INI", settings);
    startProgram();
    EXPECT_EQ(form->cmbDatFile.Items(), c.order);
    EXPECT_EQ(form->cmbDatFile.Text(), c.chosen);
    ASSERT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
    EXPECT_EQ(form->CatchZones->front().CarrierIdent, Stem(c.chosen));
    EXPECT_EQ(get("Hookfast.INI"), settings);  // the choice was found: nothing written

    form->Close();
    EXPECT_NE(get("Hookfast.INI").find("LastDatFileUsed=" + ansi(c.chosen) + "\r\n"), std::string::npos);
}

const NamesCase NamesCases[] = {
    // Polish: ł is a letter of its own after l.
    {1250, {"\u0142\u00F3d\u017A.dat", "lodz.dat", "zebra.dat"}, "\u0141\u00D3D\u0179.DAT", "\u0142\u00F3d\u017A.dat",
     {"Hookfast.dat", "lodz.dat", "\u0142\u00F3d\u017A.dat", "zebra.dat"}},
    // Russian: ё goes with е, capitals with their small letters.
    {1251,
     {"\u0430\u0440\u0431\u0443\u0437.dat", "\u0411\u0435\u0442\u0430.dat", "\u0415\u043B\u043A\u0430.dat",
      "\u0401\u043B\u043A\u0430.dat", "\u0427\u0430\u0439\u043A\u0430.dat", "\u042F\u0441\u0435\u043D\u044C.dat"},
     "\u0451\u041B\u041A\u0410.DAT", "\u0401\u043B\u043A\u0430.dat",
     {"Hookfast.dat", "\u0430\u0440\u0431\u0443\u0437.dat", "\u0411\u0435\u0442\u0430.dat", "\u0415\u043B\u043A\u0430.dat",
      "\u0401\u043B\u043A\u0430.dat", "\u0427\u0430\u0439\u043A\u0430.dat", "\u042F\u0441\u0435\u043D\u044C.dat"}},
    {1252, {"Zone.dat", "Zon\u00E9.dat"}, "ZON\u00C9.DAT", "Zon\u00E9.dat", {"Hookfast.dat", "Zone.dat", "Zon\u00E9.dat"}},
    // Greek: άλφα and όλφα are two names (the same byte apart as Ü and ü in Windows-1252).
    {1253, {"\u03AC\u03BB\u03C6\u03B1.dat", "\u03CC\u03BB\u03C6\u03B1.dat"}, "\u038C\u039B\u03A6\u0391.DAT",
     "\u03CC\u03BB\u03C6\u03B1.dat", {"Hookfast.dat", "\u03AC\u03BB\u03C6\u03B1.dat", "\u03CC\u03BB\u03C6\u03B1.dat"}},
    // Japanese and Chinese: second bytes in the range of ASCII letters do not fold.
    {932, {"\u30AB\u30AC.dat", "\u30CB\u30CC.dat"}, "\u30CB\u30CC.DAT", "\u30CB\u30CC.dat",
     {"Hookfast.dat", "\u30AB\u30AC.dat", "\u30CB\u30CC.dat"}},
    {936, {"\u8FBD\u5B81.dat", "\u8FBD\u5B87.dat"}, "\u8FBD\u5B87.DAT", "\u8FBD\u5B87.dat",
     {"Hookfast.dat", "\u8FBD\u5B81.dat", "\u8FBD\u5B87.dat"}},
};

std::string NamesCaseName(const ::testing::TestParamInfo<NamesCase>& info) {
    return "cp" + std::to_string(info.param.codePage);
}

INSTANTIATE_TEST_SUITE_P(Systems, NamesTest, ::testing::ValuesIn(NamesCases), NamesCaseName);

// A zone file saved as UTF-16 by an editor shows its carrier whole in the window and reaches
// the simulator in the code page; a UTF-16 settings file's name is matched and the file
// stays UTF-16.
TEST_F(CodePageZonesTest, Utf16ZoneAndSettingsFilesReadAsUnicode) {
    host.setCodePage(1251);
    const std::string carrier = "\u0410\u0434\u043C\u0438\u0440\u0430\u043B \u041A\u0443\u0437\u043D\u0435\u0446\u043E\u0432";
    const std::string zones = "\u0410\u0434\u043C\u0438\u0440\u0430\u043B.dat";  // Адмирал.dat
    put(zones, Utf16LE(ZoneSection("Zone01", {{"CarrierIdent", carrier}})));
    put("Hookfast.INI", Utf16LE("[General]\r\nLastDatFileUsed=\u0430\u0434\u043C\u0438\u0440\u0430\u043B.DAT\r\n"));
    startProgram();
    ASSERT_EQ(form->cmbDatFile.Text(), zones);
    EXPECT_EQ(form->CatchZones->front().CarrierIdent, carrier);
    bool announced = false;
    for (const auto& [text, seconds] : messages()) {
        if (host.Text().Decode(text).find("\"" + carrier + "\"") != std::string::npos) announced = true;
    }
    EXPECT_TRUE(announced);

    form->Close();
    const std::string settings = get("Hookfast.INI");
    EXPECT_EQ(settings.rfind(Utf16LE("[General]\r\nLastDatFileUsed=" + zones + "\r\n"), 0), 0u);
}

}  // namespace
}  // namespace hf::testing
