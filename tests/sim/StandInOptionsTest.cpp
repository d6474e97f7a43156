// The command line of fsstandin.exe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/StandInOptions.h"

using hf::sim::parseStandInOptions;

// --poke 0x0AEC=2:2 writes the value 2 two bytes wide, and 0x0B78=40 gives no width. The --text
// value splits at its first '=', so the title keeps its own "Jet = fast".
TEST(StandInOptions, ParsesEveryOptionAndAppliesItToTheCore) {
    const std::vector<std::string> args = {
        "--class", "both", "--version", "0x19980005", "--sim", "7", "--reply", "2",
        "--delay-ms", "2500", "--poke", "0x0AEC=2:2", "--poke", "0x0B78=40",
        "--text", "0x3D00=Jet = fast", "--log", "Z:\\x\\log.jsonl", "--quit-after", "0",
        "--scenario", "Z:\\s\\hooked-approach.txt", "--trace", "Z:\\x\\trace.csv",
        "--signal-dir", "Z:\\tmp\\signals"};
    std::string error;
    auto o = parseStandInOptions(args, error);
    ASSERT_TRUE(o) << error;
    // "--class both" sets both window flags at once.
    EXPECT_TRUE(o->uipcWindow);
    EXPECT_TRUE(o->fs98Window);
    EXPECT_EQ(o->delayMs, 2500u);
    EXPECT_EQ(o->logPath, "Z:\\x\\log.jsonl");
    EXPECT_EQ(o->quitAfterSeconds, 0u);
    EXPECT_EQ(o->scenarioPath, "Z:\\s\\hooked-approach.txt");
    EXPECT_EQ(o->tracePath, "Z:\\x\\trace.csv");
    EXPECT_EQ(o->signalDir, "Z:\\tmp\\signals");

    hf::sim::ServerCore core;
    // Filling all four bytes first shows how wide the poke writes: 0xFFFFFFFF becomes 0xFFFF0002,
    // so only the low two bytes take the value 2.
    core.poke<std::uint32_t>(0x0AEC, 0xFFFFFFFF);
    hf::sim::applyStandInOptions(*o, core);
    EXPECT_EQ(core.peek<std::uint32_t>(0x3304), 0x19980005u);
    // The --sim value 7 arrives in the low half of this word, and the expectation fixes the high
    // half as 0xFADE.
    EXPECT_EQ(core.peek<std::uint32_t>(0x3308), 0xFADE0007u);
    EXPECT_EQ(core.replyOverride, 2u);
    EXPECT_EQ(core.peek<std::uint32_t>(0x0AEC), 0xFFFF0002u);  // two bytes only
    EXPECT_EQ(core.peek<std::uint32_t>(0x0B78), 40u);
    // Twelve zeroed bytes hold the ten letters and a terminator, so EXPECT_STREQ stops inside the
    // buffer.
    std::array<char, 12> title{};
    core.peekBytes(0x3D00, title.data(), title.size());
    EXPECT_STREQ(title.data(), "Jet = fast");
}

TEST(StandInOptions, RefusesBadArguments) {
    // Each case fails on its own. The causes are an unknown class or option, a missing value,
    // trailing letters, a sign, and a value past 16 bits (--sim, a poke offset). Others are a
    // value past 32 bits (--reply), a value too big for its poke width, a width of 3, a poke
    // without '=', and the trace path given.
    const std::vector<std::vector<std::string>> bad = {
        {"--class", "FS2004"}, {"--version"},          {"--version", "12abc"},
        {"--version", "-1"},   {"--sim", "0x10000"},   {"--poke", "0x10000=1"},
        {"--poke", "0x100=256:1"}, {"--poke", "0x100=1:3"}, {"--poke", "0x100"},
        {"--frobnicate", "1"}, {"--reply", "0x100000000"}, {"--trace", "t.csv"},
        {"--scenario"}};
    for (const auto& args : bad) {
        std::string error;
        // Every refusal must also fill error; args[0] names the failing case in the test output.
        EXPECT_FALSE(parseStandInOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(StandInOptions, TheMessageLinesCodePageIsTheSystemsUnlessNamed) {
    std::string error;
    // Without --codepage the value stays empty, 932 is kept as given, and 0 is refused.
    EXPECT_EQ(parseStandInOptions(std::vector<std::string>{}, error)->codePage, std::nullopt);
    EXPECT_EQ(parseStandInOptions(std::vector<std::string>{"--codepage", "932"}, error)->codePage, 932u);
    EXPECT_FALSE(parseStandInOptions(std::vector<std::string>{"--codepage", "0"}, error));
}

TEST(StandInOptions, ParsesAStallingServer) {
    std::string error;
    const std::vector<std::string> pause = {"--stall-when", "pause", "--pause-ms", "25000",
                                            "--pause-at", "0x0840"};
    auto o = parseStandInOptions(pause, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->stall.when, "pause");
    EXPECT_EQ(o->stall.pauseMs, 25000u);
    EXPECT_FALSE(o->stall.pauseForGood);
    EXPECT_EQ(o->stall.pauseAt, 0x0840u);

    // The word "never" stands in for a millisecond count and sets pauseForGood.
    o = parseStandInOptions(std::vector<std::string>{"--pause-ms", "never"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->stall.pauseForGood);
    o = parseStandInOptions(std::vector<std::string>{"--timed-out-tries", "9"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->stall.timedOutTries, 9);

    // A pause length that is neither a number nor "never" is refused. So are --pause-at without
    // --pause-ms, a pause offset past 16 bits, and 10 tries where 9 passes.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--pause-ms", "soon"}, {"--pause-at", "0x0840"},
          {"--pause-ms", "1", "--pause-at", "0x10000"}, {"--timed-out-tries", "10"}}) {
        EXPECT_FALSE(parseStandInOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}
