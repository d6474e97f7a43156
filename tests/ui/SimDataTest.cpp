// Decoding the simulator's values, and the message block of ShowSimMessage.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ProgramFixture.h"
#include "deck/SimData.h"
#include "host/PathText.h"

namespace hf {
namespace {

TEST(SimData, PairsDecodeAsOneSigned64BitNumber) {
    // One unit of a high half, and of an angle, in degrees.
    EXPECT_DOUBLE_EQ(DecodeLatitude(0, 1), 8.998425275576774e-06);
    EXPECT_DOUBLE_EQ(DecodeLongitude(0, 1), 8.381903171539307e-08);
    EXPECT_DOUBLE_EQ(DecodeAngle(1), 8.381903171539307e-08);
    // The low half is an unsigned fraction: 0x80000000 is half a unit above, never below.
    EXPECT_DOUBLE_EQ(DecodeLatitude(0x80000000u, 0), 0.5 * LatitudeScale);
    EXPECT_DOUBLE_EQ(DecodeLatitude(0, 1111750), 1111750 * LatitudeScale);
    EXPECT_DOUBLE_EQ(DecodeLatitude(0x80000000u, -1), -0.5 * LatitudeScale);
    // 0xC0000000 / 2^32 is 0.75, so hi 1 gives 1.75. In the next case hi -2 plus 0.25 gives -1.75.
    EXPECT_DOUBLE_EQ(DecodeLongitude(0xC0000000u, 1), 1.75 * AngleScale);
    EXPECT_DOUBLE_EQ(DecodeLongitude(0x40000000u, -2), -1.75 * AngleScale);
    // Altitude needs no scale: 0x40000000 / 2^32 = 0.25 metres above 30.
    EXPECT_DOUBLE_EQ(DecodeAltitude(0x40000000, 30), 30.25);
    EXPECT_DOUBLE_EQ(DecodeAltitude(0x80000000u, 30), 30.5);
    EXPECT_DOUBLE_EQ(DecodeAltitude(0xB3333333u, 19), 19.0 + 0xB3333333u / 4294967296.0);
    // A negative 16-bit raw value gives a westward variation of about -10 degrees; zero is exactly
    // zero.
    EXPECT_NEAR(DecodeMagVar(-1820), -9.997, 0.001);
    EXPECT_EQ(DecodeMagVar(0), 0.0);
    // A quarter of the 32-bit range is a quarter turn. The signed value 0xC0000000 is -0x40000000,
    // so it gives -90.
    EXPECT_DOUBLE_EQ(DecodeAngle(0x40000000), 90.0);
    EXPECT_DOUBLE_EQ(DecodeAngle(static_cast<std::int32_t>(0xC0000000u)), -90.0);
    // A negative true heading wraps up by 360. The variation is then subtracted: -2 - (-5) = 3.
    EXPECT_DOUBLE_EQ(MagneticHeading(-90.0, 0.0), 270.0);
    EXPECT_DOUBLE_EQ(MagneticHeading(-2.0, -5.0), 3.0);
    EXPECT_DOUBLE_EQ(MagneticHeading(359.0, -5.0), 364.0);  // no reduction at 360 or more
    // Height above ground is 1600 - 76 = 1524.
    EXPECT_DOUBLE_EQ(HeightAboveGround(1600.0, 76), 1524.0);
}

class ShowSimMessageTest : public hf::testing::ProgramTest {
protected:
    // The link must be open before the form exists, so that ShowSimMessage can reach the
    // simulator.
    void SetUp() override {
        std::uint32_t code;
        ASSERT_TRUE(LinkOpen(0, code));
        form = std::make_unique<TFormMain>(host, timers, view);
    }
    // Returns the bytes of the last write to the message block, or an empty string when nothing
    // was written.
    std::string block() const {
        const auto writes = core.writesTo(offsets::MessageText);
        if (writes.empty()) return {};
        return std::string(writes.back().bytes.begin(), writes.back().bytes.end());
    }
};

TEST_F(ShowSimMessageTest, SendsTheFirstHundredCharactersZeroPaddedWithTheSeconds) {
    struct Case {
        std::size_t length;
        std::size_t sent;
    };
    // 150 letters are cut to 100, and exactly 100 are kept whole. 37 pass through, and an empty
    // text still sends a block. Each call is one exchange: a 128-byte block, zero after the text,
    // plus the seconds.
    for (const Case c : {Case{150, 100}, Case{100, 100}, Case{37, 37}, Case{0, 0}}) {
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
        const std::size_t exchanges = core.exchangeCount();
        form->ShowSimMessage(text, 6);
        EXPECT_EQ(core.exchangeCount(), exchanges + 1) << c.length;
        const std::string sent = block();
        ASSERT_EQ(sent.size(), 128u);
        EXPECT_EQ(sent.substr(0, c.sent), text.substr(0, c.sent)) << c.length;
        EXPECT_EQ(sent.substr(c.sent), std::string(128 - c.sent, '\0')) << c.length;
        EXPECT_EQ(core.peek<std::uint16_t>(offsets::MessageSeconds), 6);
    }
}

// The simulator shows single- or double-byte text in the system's code page: a letter the
// code page lacks arrives as its nearest plain letter, or "?", never as bytes of another
// code page.
struct MessageCase {
    unsigned codePage;
    const char* text;   // as the program holds it
    const char* shown;  // the same, as the simulator shows it
};

class MessageCodePageTest : public ShowSimMessageTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageCodePageTest, TheSimulatorGetsTheSystemsCodePageAndWholeCharacters) {
    const MessageCase& c = GetParam();
    host.setCodePage(c.codePage);
    // EncodeExactly gives the bytes the simulator should see, so the check compares them with
    // their terminating zero.
    const std::string shown = EncodeExactly(host.Text(), c.shown).value();
    form->ShowSimMessage(c.text, 3);
    EXPECT_EQ(block().substr(0, shown.size() + 1), shown + '\0');

    // Cut after 100 characters, or before the one that would pass byte 126: whole
    // characters and a zero after them.
    std::string script;
    while (ShownLength(script, host.Text()) < 120) script += c.shown;
    // The script holds at least 120 characters, so the cut must happen. What arrives is a prefix
    // of the script. It is either exactly 100 characters, or the next character's bytes and a zero
    // would no longer fit in 128 bytes.
    form->ShowSimMessage(script, 3);
    const std::string sent = block();
    const std::size_t end = sent.find('\0');
    ASSERT_LE(end, 127u);
    const std::string received = host.Text().Decode(sent.substr(0, end));
    EXPECT_TRUE(script.starts_with(received)) << received;
    const std::size_t characters = ShownLength(received, host.Text());
    const std::string next(FirstShownCharacters(script, characters + 1, host.Text()).substr(received.size()));
    EXPECT_TRUE(characters == 100 || end + EncodeExactly(host.Text(), next).value().size() > 127) << characters;
}

const MessageCase MessageCases[] = {
    {1250, "\u0141\u00F3d\u017A caf\u00E9 \u00F1 \u0416", "\u0141\u00F3d\u017A caf\u00E9 n ?"},  // Łódź café ñ Ж
    {1251, "\u041A\u0443\u0437\u043D\u0435\u0446\u043E\u0432 caf\u00E9 \u00F1 \u201C\u201D",
     "\u041A\u0443\u0437\u043D\u0435\u0446\u043E\u0432 cafe n \u201C\u201D"},                      // Кузнецов
    {1252, "Cl\u00E9menceau \u0141\u00F3d\u017A \u0416", "Cl\u00E9menceau L\u00F3dz ?"},
    {1253, "\u0386\u03BB\u03C6\u03B1 caf\u00E9 \u0416", "\u0386\u03BB\u03C6\u03B1 cafe ?"},       // Άλφα
    {932, "\u8D64\u57CE caf\u00E9 \u0141 \u00DF", "\u8D64\u57CE cafe L ss"},                         // 赤城
    {936, "\u8FBD\u5B81 caf\u00E9 \u0141\u00DF", "\u8FBD\u5B81 caf\u00E9 Lss"},                     // 辽宁
};

// Names each instance after its code page, for example cp932.
std::string MessageCaseName(const ::testing::TestParamInfo<MessageCase>& info) {
    return "cp" + std::to_string(info.param.codePage);
}

INSTANTIATE_TEST_SUITE_P(Systems, MessageCodePageTest, ::testing::ValuesIn(MessageCases), MessageCaseName);

TEST_F(ShowSimMessageTest, ADoubleByteCharacterIsNeverSplit) {
    host.setCodePage(932);
    // 99 single bytes and a kanji: 100 characters in 101 bytes. 70 kanji: 63 fit before
    // the zero that ends the block.
    form->ShowSimMessage(std::string(99, 'A') + "\u8D64B", 3);
    // The kanji takes bytes 99 and 100 and the zero follows at 101; "B" would be a 101st
    // character.
    EXPECT_EQ(block().substr(99, 3), EncodeExactly(host.Text(), "\u8D64").value() + '\0');
    std::string kanji;
    for (int i = 0; i < 70; ++i) kanji += "\u8D64";
    form->ShowSimMessage(kanji, 3);
    // 63 kanji of two bytes fill bytes 0 to 125 and the zero sits at 126. In UTF-8 each kanji is
    // three bytes, hence 63 * 3.
    EXPECT_EQ(block().find('\0'), 126u);
    EXPECT_EQ(host.Text().Decode(block().substr(0, 126)), kanji.substr(0, 63 * 3));
}

TEST_F(ShowSimMessageTest, ExchangeReadsTypedValuesInOneGoAndStopsAtTheFirstRefusal) {
    core.poke<std::uint32_t>(offsets::LatitudeLo, 0x80000000u);
    core.poke<std::int32_t>(offsets::LatitudeHi, -1);
    core.poke<std::int16_t>(offsets::MagVar, -1820);
    core.poke<double>(offsets::ForwardSpeed, 202.68);
    std::uint32_t lo = 0;
    std::int32_t hi = 7;
    std::int16_t magVar = 0;
    double speed = 0;
    const std::size_t exchanges = core.exchangeCount();
    SimExchange exchange;
    // Reads and writes queue on one SimExchange. Process sends them all in a single exchange and
    // fills each target by its own type.
    exchange.Read(offsets::LatitudeLo, lo).Read(offsets::LatitudeHi, hi);
    exchange.Read(offsets::MagVar, magVar).Read(offsets::ForwardSpeed, speed);
    ASSERT_TRUE(exchange.Process());
    EXPECT_EQ(core.exchangeCount(), exchanges + 1);
    EXPECT_DOUBLE_EQ(DecodeLatitude(lo, hi), -0.5 * LatitudeScale);
    EXPECT_EQ(magVar, -1820);
    EXPECT_EQ(speed, 202.68);

    // With the link closed, Process fails with LinkNotOpen before any exchange. No target is
    // filled, and the queued write of Smoke goes nowhere.
    LinkClose();
    SimExchange closed;
    double unchanged = 1.5;
    closed.Read(offsets::ForwardSpeed, unchanged).Write(offsets::Smoke, std::int16_t{1});
    EXPECT_FALSE(closed.Process());
    EXPECT_EQ(closed.code, LinkNotOpen);
    EXPECT_EQ(unchanged, 1.5);
}

TEST_F(ShowSimMessageTest, ShowsNothingWhenTheLinkIsClosed) {
    LinkClose();
    // A closed link means no exchange and no message at all, not an empty one.
    const std::size_t exchanges = core.exchangeCount();
    form->ShowSimMessage("Hookfast deactivated", 8);
    EXPECT_EQ(core.exchangeCount(), exchanges);
    EXPECT_TRUE(core.messages().empty());
}

}  // namespace
}  // namespace hf
