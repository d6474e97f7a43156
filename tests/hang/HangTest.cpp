// A simulator that pauses, hangs or answers slowly at any exchange of any handler, of a reset
// and of the close, through the whole window in virtual time. A pause of up to 35 s is ridden
// out: every exchange that waiting without a budget would make is made, the program operates
// again wherever that road reconnects, and the close gives every hot-key slot back. A hung
// simulator freezes no handler for more than 45 s and holds the close no more than 50 s after
// its last answer, the settings saved whole. A slow one keeps the same bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CatapultFixture.h"
#include "TableRows.h"
#include "deck/SimData.h"
#include "lang/HFastResourceStrings.h"
#include "lang/ResultCodeTexts.h"

namespace hf {
namespace {

constexpr std::int64_t TryMs = 2000 + 100;
constexpr std::uint32_t Half = 4194304;
constexpr int NoBudget = 1 << 20;  // waiting as if there were no budget

class HangTest;

struct HangRow : hf::testing::Row {
    void (HangTest::*arrange)();  // brings the program into the state
    void (HangTest::*run)();      // the handler, as its timer, control or action runs it
};

class HangTest : public hf::testing::CatapultTest,
                 public ::testing::WithParamInterface<HangRow> {
public:
    // --- the states -----------------------------------------------------------------------
    void operating() { startReady(); }
    void armed() {
        startReady();
        armByHand();
    }
    void armedAndMovedOff() {
        armed();
        placeAtCorner(0.01, 0.01);
    }
    void launching() {
        armed();
        setBrake(0);
        setThrottle(16383);
        watchTick();
        ASSERT_TRUE(form->tmrAccel.Enabled());
        core.poke(offsets::ForwardSpeed, 50.0);
        core.clearRecords();
    }
    void arresting(double speed) {
        startReady();
        form->tmrDecel.SetEnabled(true);
        core.poke(offsets::ForwardSpeed, speed);
        core.clearRecords();
    }
    void braking() { arresting(150.0); }
    void stopped() { arresting(0.0); }
    void fueling(int tanks) {
        startReady();
        core.poke<std::int32_t>(offsets::AltitudeHi, 3000);
        for (int tank = 0; tank < 6; ++tank) {
            core.poke<std::uint32_t>(offsets::Tanks[tank].Capacity, tank < tanks ? 100 : 0);
            core.poke<std::uint32_t>(offsets::Tanks[tank].Level, Half);
        }
        form->actFuelLoad.Execute();
        ASSERT_TRUE(form->FuelLoadActive);
        core.clearRecords();
    }
    void fuelingThreeTanks() { fueling(3); }
    void fuelingSixTanks() { fueling(6); }
    void disabledWithReminders() {
        startReady();
        form->chkbxShowDisableReminders.SetChecked(true);
        form->btnManualDisable.Click();
        ASSERT_TRUE(form->btnManualDisable.Down());
        core.clearRecords();
    }
    void automaticArming() {
        startReady();
        form->chkbxAutoCatArming.SetChecked(true);
        core.clearRecords();
    }
    void nearAZone() {
        startReady();
        form->NearestZoneDistance = 1.0;  // the last search saw the zone farther away
        setFlight(0, 16383, 200.0);
        core.clearRecords();
    }
    void notStarted() {}
    void resetKeyPressed() {
        startReady();
        ASSERT_TRUE(core.pressHotKey(0x00010100 + 0x7A + form->KeyComboBase));  // F11
    }

    // --- the handlers -----------------------------------------------------------------------
    void fire(TTimer& timer) { timer.OnTimer()(&timer); }
    void pollTick() { fire(form->tmrKeystroke); }
    void launchWatchTick() { fire(form->tmrLaunchCheck); }
    void strokeTick() { fire(form->tmrAccel); }
    void arrestTick() { fire(form->tmrDecel); }
    void fuelTick() { fire(form->tmrFuelOps); }
    void heartbeatTick() { fire(form->tmrFindNearest); }
    void autoArmingTick() { fire(form->tmrAutoCatArmCheck); }
    void gateTick() { fire(form->tmrIsCatchCheckNeeded); }
    void resetAction() { form->actResetProgram.Execute(); }
    void statusAction() { form->actShowStatus.Execute(); }
    void firstStart() { startProgram(); }
    void close() { form->Close(); }

    // --- the simulator --------------------------------------------------------------------
    // The state of the row, with no settings file yet (the stops that follow write it), every
    // hot-key slot free and the server answering at once.
    void arrange() {
        core.pauseAtExchange(0, std::nullopt);
        core.setTimedOutTries(0);
        core.onServed = {};
        LinkSetWaitBudget(NoBudget);  // the arrangement waits as long as it needs
        for (std::uint32_t slot = 0; slot < 56; ++slot) core.poke(0x3210 + 4 * slot, 0u);
        (this->*GetParam().arrange)();
        std::filesystem::remove(settingsPath());
        core.clearRecords();
        port.clearRecords();
        LinkSetWaitBudget(budget);
        lastAnswerMs = clock.nowMs();
        core.onServed = [this] { lastAnswerMs = clock.nowMs(); };
    }

    struct Cost {
        std::int64_t ms;
        int sends;
    };
    template <class F>
    Cost measure(F&& action) {
        const std::int64_t start = clock.nowMs();
        const int sends = port.sendCount();
        action();
        return {clock.nowMs() - start, port.sendCount() - sends};
    }
    Cost runRow() {
        return measure([this] { (this->*GetParam().run)(); });
    }
    bool closes() const { return GetParam().run == &HangTest::close; }
    // The row, then the close unless the row is the close.
    struct Outcome {
        Cost row;
        Cost close;
        bool operating;
        std::string connection;
        std::vector<std::vector<hf::sim::SimRecord>> exchanges;
        std::size_t slotsHeld;
        std::int64_t closeEndsAfterLastAnswerMs;
    };
    Outcome runAndClose() {
        Outcome o{};
        o.row = runRow();
        o.operating = form->cmbDatFile.Enabled();
        o.connection = form->lblConnectionInfo.Caption();
        if (!closes()) o.close = measure([this] { form->Close(); });
        o.closeEndsAfterLastAnswerMs = clock.nowMs() - lastAnswerMs;
        o.exchanges = core.exchanges();
        o.slotsHeld = slotsHeld();
        return o;
    }
    std::size_t slotsHeld() const {
        std::size_t held = 0;
        for (std::uint32_t slot = 0; slot < 56; ++slot) held += core.peek<std::uint32_t>(0x3210 + 4 * slot) != 0;
        return held;
    }
    // How many exchanges the row and the close make with the simulator answering.
    std::size_t exchangesAnswered() {
        arrange();
        runAndClose();
        return core.exchangeCount();
    }

    std::filesystem::path settingsPath() const { return folder.path() / "Hookfast.INI"; }
    // The keys of the settings file, as "Section/Key".
    std::vector<std::string> settingsKeys() const {
        std::ifstream in(settingsPath(), std::ios::binary);
        std::vector<std::string> keys;
        std::string section;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > 2 && line.front() == '[') {
                section = line.substr(1, line.size() - 2);
            } else if (const auto eq = line.find('='); eq != std::string::npos) {
                keys.push_back(section + "/" + line.substr(0, eq));
            }
        }
        return keys;
    }
    // A stop ran and saved the settings whole, unless no start had completed.
    void expectSettingsWhole(bool wereOperating) {
        if (wereOperating || GetParam().run != &HangTest::firstStart) {
            EXPECT_EQ(settingsKeys(), AllSettingsKeys);
        } else {
            EXPECT_FALSE(std::filesystem::exists(settingsPath()));
        }
    }

    int budget = 20;
    std::int64_t lastAnswerMs = 0;

    static const std::vector<std::string> AllSettingsKeys;
};

const std::vector<std::string> HangTest::AllSettingsKeys = {
    "General/LastDatFileUsed",
    "General/LastLeft",
    "General/LastTop",
    "General/ShowRemindersWhenDisabled",
    "General/SpecialSoundHandling",
    "General/PlayBattleDamageSounds",
    "General/PlayOpsSounds",
    "General/TimingResolutionFactor",
    "General/KeystrokeCompatibilityOption",
    "General/VerticalToolbarLeft",
    "General/VerticalToolbarTop",
    "CableOps/CableCatchAccelFactor",
    "CableOps/ShowCablesActiveMsg",
    "CableOps/DetectTrapsIfTailhookExtended",
    "CableOps/AddLateralVelocityWhenTrappingAnywhere",
    "CatapultOps/CatapultAccelFactor",
    "CatapultOps/CatapultSpeedCutoffKnots",
    "CatapultOps/CatapultHoldFactor",
    "CatapultOps/UseAircraftSmoke",
    "CatapultOps/AutoCatArming",
    "CatapultOps/ShowCatArmDisarmMsgs",
    "FuelOps/TransferRateIndex",
};

const HangRow HangRows[] = {
    {{"hot-key poll, idle"}, &HangTest::operating, &HangTest::pollTick},
    {{"launch watch disarms a catapult moved off"}, &HangTest::armedAndMovedOff,
     &HangTest::launchWatchTick},
    {{"mid-stroke"}, &HangTest::launching, &HangTest::strokeTick},
    {{"mid-arrest braking with special sound"}, &HangTest::braking, &HangTest::arrestTick},
    {{"arrest end with special sound"}, &HangTest::stopped, &HangTest::arrestTick},
    {{"fuel step 3 tanks"}, &HangTest::fuelingThreeTanks, &HangTest::fuelTick},
    {{"fuel step 6 tanks"}, &HangTest::fuelingSixTanks, &HangTest::fuelTick},
    {{"heartbeat reminder then search"}, &HangTest::disabledWithReminders,
     &HangTest::heartbeatTick},
    {{"automatic arming check then flight status"}, &HangTest::automaticArming,
     &HangTest::autoArmingTick},
    {{"trap gate then its reset"}, &HangTest::nearAZone, &HangTest::gateTick},
    {{"status line"}, &HangTest::operating, &HangTest::statusAction},
    {{"reset"}, &HangTest::operating, &HangTest::resetAction},
    {{"reset key in the poll"}, &HangTest::resetKeyPressed, &HangTest::pollTick},
    {{"first start"}, &HangTest::notStarted, &HangTest::firstStart},
    {{"close"}, &HangTest::operating, &HangTest::close},
};

// Whether `part` is `whole` with exchanges left out, in the same order.
bool Within(const std::vector<std::vector<hf::sim::SimRecord>>& part,
            const std::vector<std::vector<hf::sim::SimRecord>>& whole) {
    const auto same = [](const std::vector<hf::sim::SimRecord>& a,
                         const std::vector<hf::sim::SimRecord>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return x.kind == y.kind && x.offset == y.offset && x.size == y.size;
               });
    };
    std::size_t at = 0;
    for (const auto& exchange : whole) {
        if (at < part.size() && same(part[at], exchange)) ++at;
    }
    return at == part.size();
}

// A pause at each exchange of the row or the close, against the same pause met by waiting
// without a budget: nothing that road makes is left out, the program ends up operating where
// it does, and the close gives every slot back.
TEST_P(HangTest, APauseOfUpTo35SecondsAtAnyExchangeIsRiddenOut) {
    const std::size_t exchanges = exchangesAnswered();
    if (HasFatalFailure()) return;
    ASSERT_GE(exchanges, 1u);
    std::int64_t longestRow = 0;
    for (const std::int64_t pauseMs : {5000, 21500, 25000, 35000}) {
        for (std::size_t at = 1; at <= exchanges; ++at) {
            SCOPED_TRACE("pause of " + std::to_string(pauseMs) + " ms at exchange " +
                         std::to_string(at) + " of " + std::to_string(exchanges));
            budget = NoBudget;
            arrange();
            core.pauseAtExchange(at, pauseMs);
            const Outcome road = runAndClose();
            budget = 20;
            arrange();
            if (HasFatalFailure()) return;
            core.pauseAtExchange(at, pauseMs);
            const Outcome rule = runAndClose();
            EXPECT_TRUE(Within(road.exchanges, rule.exchanges));
            EXPECT_EQ(rule.operating, road.operating);
            EXPECT_EQ(rule.connection, road.connection);
            EXPECT_EQ(rule.slotsHeld, 0u);
            EXPECT_EQ(Link().ViewBase, nullptr);
            expectSettingsWhole(rule.operating || closes());
            longestRow = std::max({longestRow, rule.row.ms, rule.close.ms});
        }
    }
    RecordProperty("longest_freeze_ms", static_cast<int>(longestRow));
}

// A simulator that stops answering for good at any exchange: the row and the close each
// freeze the window no more than 45 s, the close ends within 50 s of the last answer, the
// link is closed and the settings whole.
TEST_P(HangTest, AHungSimulatorIsLetGoAtAnyExchange) {
    const std::size_t exchanges = exchangesAnswered();
    if (HasFatalFailure()) return;
    std::int64_t longestRow = 0;
    std::int64_t longestClose = 0;
    std::int64_t latestEnd = 0;
    for (std::size_t at = 1; at <= exchanges; ++at) {
        SCOPED_TRACE("silent from exchange " + std::to_string(at) + " of " +
                     std::to_string(exchanges));
        arrange();
        if (HasFatalFailure()) return;
        core.pauseAtExchange(at, std::nullopt);
        const Outcome hung = runAndClose();
        EXPECT_LE(hung.row.ms, 45000);
        EXPECT_LE(hung.close.ms, 45000);
        EXPECT_LE(hung.closeEndsAfterLastAnswerMs, 50000);
        EXPECT_EQ(Link().ViewBase, nullptr);
        expectSettingsWhole(hung.operating || closes());
        longestRow = std::max(longestRow, hung.row.ms);
        longestClose = std::max(longestClose, hung.close.ms);
        latestEnd = std::max(latestEnd, hung.closeEndsAfterLastAnswerMs);
    }
    RecordProperty("longest_row_ms", static_cast<int>(longestRow));
    RecordProperty("longest_close_ms", static_cast<int>(longestClose));
    RecordProperty("close_end_after_last_answer_ms", static_cast<int>(latestEnd));
}

// A simulator that answers every exchange only after k of its tries timed out: no row waits
// more than 45 s on such tries, and the row and the close after it together end within 70 s.
// One that makes its exchanges wait up to three tries gets every slot back at the close,
// unless the row has left the link closed.
TEST_P(HangTest, ASlowSimulatorIsBoundedToo) {
    for (const int k : {1, 3, 9}) {
        SCOPED_TRACE("answers after " + std::to_string(k) + " timed-out tries");
        arrange();
        if (HasFatalFailure()) return;
        core.setTimedOutTries(k);
        const int servedBefore = port.servedCount();
        const Cost row = runRow();
        const int timedOut = row.sends - (port.servedCount() - servedBefore);
        EXPECT_LE(timedOut * TryMs, 45000);
        const bool operating = form->cmbDatFile.Enabled();
        const bool linkOpen = closes() || Link().ViewBase != nullptr;
        const Cost close = closes() ? Cost{} : measure([this] { form->Close(); });
        EXPECT_LE(row.ms + close.ms, 70000);
        EXPECT_EQ(Link().ViewBase, nullptr);
        expectSettingsWhole(operating || closes());
        if (k <= 3 && linkOpen) {
            EXPECT_EQ(slotsHeld(), 0u);
        }
        const std::string k_ = "k" + std::to_string(k) + "_";
        RecordProperty(k_ + "row_ms", static_cast<int>(row.ms));
        RecordProperty(k_ + "close_ms", static_cast<int>(close.ms));
        RecordProperty(k_ + "slots_held_after_close", static_cast<int>(slotsHeld()));
    }
}

INSTANTIATE_TEST_SUITE_P(States, HangTest, ::testing::ValuesIn(HangRows), hf::testing::RowName);

class HangResetTest : public hf::testing::CatapultTest {};

// The pilot's reset after the simulator stopped answering: the farewell and the first
// give-back wait out their tries, the rest of the stop, the new connection's handshake and
// the close send nothing more; the settings the stop wrote are whole.
TEST_F(HangResetTest, AResetWhileHungWaitsTwoExchangesTriesAndTheCloseNone) {
    startReady();
    const auto settings = folder.path() / "Hookfast.INI";
    std::filesystem::remove(settings);
    core.setFault({hf::sim::ServerFault::Kind::NoReply});
    std::int64_t start = clock.nowMs();
    int sends = port.sendCount();
    form->actResetProgram.Execute();
    EXPECT_EQ(port.sendCount() - sends, 20);
    EXPECT_GE(clock.nowMs() - start, 20 * TryMs);
    EXPECT_LE(clock.nowMs() - start, 20 * TryMs + 1000);
    EXPECT_EQ(form->lblConnectionInfo.Caption(),
              std::string(ResultCodeTexts[LinkTimedOut]) + " -- Is FS running?");
    EXPECT_TRUE(std::filesystem::exists(settings));
    EXPECT_FALSE(form->cmbDatFile.Enabled());

    start = clock.nowMs();
    sends = port.sendCount();
    form->Close();
    EXPECT_EQ(port.sendCount() - sends, 0);
    EXPECT_LE(clock.nowMs() - start, 250);  // the release's poll interval
}

// A close that is the first to meet the silence waits out two exchanges' tries, no more.
TEST_F(HangResetTest, ACloseThatFindsTheSilenceItselfWaitsTwoExchangesTries) {
    startReady();
    std::filesystem::remove(folder.path() / "Hookfast.INI");
    core.setFault({hf::sim::ServerFault::Kind::NoReply});
    const std::int64_t start = clock.nowMs();
    const int sends = port.sendCount();
    form->Close();
    EXPECT_EQ(port.sendCount() - sends, 20);
    EXPECT_LE(clock.nowMs() - start, 20 * TryMs + 250);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Hookfast.INI"));
}

// The gate's five-value read on the approach: a pause of 25 s makes it fail, and the reset it
// runs in the same tick gets its farewell answered when the simulator is back and operates
// again by itself. A pause longer than the tick may wait leaves the reset failed, and the
// message the simulator takes up after it carries nothing out: no farewell shows late.
TEST_F(HangResetTest, TheGatesResetAfterAPausedReadGetsThroughOrLeavesNothingBehind) {
    for (const std::int64_t pauseMs : {25000, 60000}) {
        SCOPED_TRACE(pauseMs);
        startReady();
        form->NearestZoneDistance = 1.0;  // the last search saw the zone farther away
        setFlight(0, 16383, 200.0);
        core.clearRecords();
        port.clearRecords();
        core.pauseAtExchange(3, pauseMs);  // the search's two exchanges, then the read
        const std::int64_t start = clock.nowMs();
        form->tmrIsCatchCheckNeeded.OnTimer()(&form->tmrIsCatchCheckNeeded);
        const std::int64_t tick = clock.nowMs() - start;
        const auto shown = messagesSince(start);
        const auto farewells = std::count(
            shown.begin(), shown.end(),
            std::pair<std::string, int>{std::string(rs::DisabledWhileResetting), 3});
        if (pauseMs == 25000) {
            EXPECT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
            EXPECT_GE(farewells, 1);
            EXPECT_LE(tick, 25000 + 2000);
        } else {
            EXPECT_FALSE(form->cmbDatFile.Enabled());
            EXPECT_EQ(farewells, 0);
            EXPECT_LE(tick, 20 * TryMs + 1000);
            clock.advance(pauseMs);  // the simulator is back, and takes the message up
            form->Close();
            for (std::size_t records : port.lateServes()) EXPECT_EQ(records, 0u);
            const auto after = messagesSince(start);
            EXPECT_EQ(std::count(after.begin(), after.end(),
                                 std::pair<std::string, int>{std::string(rs::DisabledWhileResetting), 3}),
                      0);
        }
        core.pauseAtExchange(0, std::nullopt);
        port.clearRecords();
    }
}

}  // namespace
}  // namespace hf
