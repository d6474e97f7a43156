// Profile files on systems of other code pages: an ANSI file is text in the system's code
// page, a UTF-16 file Unicode on any system; what the program writes comes back as it was,
// and a text an ANSI file cannot hold is refused rather than written as something else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "deck/Profile.h"
#include "host/PathText.h"
#include "testing/TestFiles.h"
#include "testing/TestSystemText.h"

namespace hf {
namespace {

// A system, a name in its script and one its code page lacks.
struct Script {
    unsigned CodePage;
    const char* Native;
    const char* Foreign;
};

constexpr Script Scripts[] = {
    {1250, "\u0141\u00F3d\u017A Gda\u0144sk", "\u0410\u0434\u043C\u0438\u0440\u0430\u043B"},        // Łódź Gdańsk, Адмирал
    {1251, "\u0410\u0434\u043C\u0438\u0440\u0430\u043B \u041A\u0443\u0437\u043D\u0435\u0446\u043E\u0432",
     "\u0386\u03BB\u03C6\u03B1"},                                                                        // Адмирал Кузнецов, Άλφα
    {1252, "Cl\u00E9menceau", "\u0141\u00F3d\u017A"},                                                  // Clémenceau, Łódź
    {1253, "\u0386\u03BB\u03C6\u03B1 \u03A9\u03BC\u03AD\u03B3\u03B1", "\u0416\u0443\u043A"},           // Άλφα Ωμέγα, Жук
    {932, "\u8D64\u57CE \u30AB\u30AC", "\u0141\u00F3d\u017A"},                                         // 赤城 カガ, Łódź
    {936, "\u8FBD\u5B81\u8230", "\u0141\u00F3d\u017A"},                                                // 辽宁舰, Łódź
};

std::string Utf16LE(std::string_view utf8) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : Utf8ToUtf16(utf8)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class CodePageProfileTest : public ::testing::TestWithParam<Script> {
protected:
    const Script& script = GetParam();
    const testing::TestSystemText system{script.CodePage};
    TempFolder folder;
    testing::TestFiles files;
    const std::string path = folder.File("Hookfast.INI");

    std::string Encoded(std::string_view text) const { return EncodeExactly(system, text).value(); }
    void Put(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
    std::string Get() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(CodePageProfileTest, AnAnsiFileIsTextInTheSystemsCodePage) {
    const std::string native(script.Native);
    const std::string before = "; " + Encoded(native) + "\r\n[Zone01]\r\nCarrierIdent= " + Encoded(native) + " \r\n";
    Put(before);
    Profile file(path, files, system);
    EXPECT_EQ(file.ReadString("Zone01", "CarrierIdent", ""), native);

    file.WriteStrings({{"General", "LastDatFileUsed", native + ".dat"}});
    EXPECT_EQ(Get(), before + "\r\n[General]\r\nLastDatFileUsed=" + Encoded(native) + ".dat\r\n");
    EXPECT_EQ(Profile(path, files, system).ReadString("General", "LastDatFileUsed", ""), native + ".dat");

    // A letter the code page lacks cannot be kept: the write fails and the file stays.
    const std::string kept = Get();
    EXPECT_THROW(file.WriteStrings({{"General", "LastDatFileUsed", std::string(script.Foreign) + ".dat"}}),
                 ProfileWriteError);
    EXPECT_EQ(Get(), kept);
}

TEST_P(CodePageProfileTest, AUtf16FileIsUnicodeAndStaysUtf16) {
    const std::string text = std::string(script.Native) + " " + script.Foreign;
    const std::string before = "[Zone01]\r\nCarrierIdent=" + text + "\r\n";
    Put(Utf16LE(before));
    Profile file(path, files, system);
    EXPECT_EQ(file.ReadString("Zone01", "CarrierIdent", ""), text);

    file.WriteStrings({{"General", "LastDatFileUsed", std::string(script.Foreign) + ".dat"}});
    EXPECT_EQ(Get(), Utf16LE(before + "\r\n[General]\r\nLastDatFileUsed=" + script.Foreign + ".dat\r\n"));
}

std::string ScriptName(const ::testing::TestParamInfo<Script>& info) {
    return "cp" + std::to_string(info.param.CodePage);
}

INSTANTIATE_TEST_SUITE_P(Systems, CodePageProfileTest, ::testing::ValuesIn(Scripts), ScriptName);

}  // namespace
}  // namespace hf
