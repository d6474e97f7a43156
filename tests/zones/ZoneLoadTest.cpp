// The zone files of the program's folder: which sections are read, which zones are valid,
// the load-failure log, the error path and the change of zone file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZonesFixture.h"

namespace hf::testing {
namespace {

// The exact caption shown when no zone is valid; it is used both after a start or reset and after
// picking a file.
constexpr const char* NoValidZones = "Selected .dat file contains no valid catch zones.  Program stopped.";

// Every file begins with a comment and an [Other] section holding a CarrierIdent, so each case
// also checks that only ZoneNN sections count; the sections follow in the order given.
std::string Zones(std::initializer_list<std::string> sections) {
    std::string text = "; a comment\r\n[Other]\r\nCarrierIdent=not a zone\r\n";
    for (const std::string& section : sections) text += section;
    return text;
}

// For example, CountLabel(3, 5) gives "# of cable zones: 3 out of 5": valid zones loaded out of
// zone sections read.
std::string CountLabel(int loaded, int found) {
    return "# of cable zones: " + std::to_string(loaded) + " out of " + std::to_string(found);
}

class ZoneLoadTest : public ZonesTest {
protected:
    // The start stopped at the zone load: no link, no zone timers, nothing enabled.
    void expectStoppedAtLoad(const std::string& reason) {
        EXPECT_EQ(form->lblConnectionInfo.Caption(), reason);
        // A null ViewBase means the link to the simulator is closed.
        EXPECT_EQ(Link().ViewBase, nullptr);
        for (const TTimer* timer :
             {&form->tmrCheckForCatch, &form->tmrFindNearest, &form->tmrIsCatchCheckNeeded}) {
            EXPECT_FALSE(scheduled(*timer)) << timer->Name();
        }
        EXPECT_FALSE(form->cmbDatFile.Enabled());
        EXPECT_FALSE(form->pgMain.Enabled());
    }
};

struct FileCase {
    const char* name;
    std::string text;
    std::string expectedCount;  // empty: the start stops with "no valid zones"
};

TEST_F(ZoneLoadTest, SectionsAreReadInNumberOrderUntilTheFirstGap) {
    std::string hundred;
    // Only n below 10 is padded, giving Zone01 to Zone09, then Zone10 to Zone99, then Zone100 with
    // three digits.
    for (int n = 1; n <= 100; ++n) {
        hundred += ZoneSection("Zone" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    }
    // Reading stops at the first missing or empty ZoneNN, so Zone05 is never read after a gap or
    // after an empty Zone04. A file that starts at Zone02, or that uses one digit, has no valid
    // zone. substr(10) drops ten characters, the length of "[Zone02]\r\n", so that section's
    // remaining keys complete the lower-case section. In the last case Zone101 is read but
    // invalid, giving 100 out of 101, while Zone010 is never counted.
    const std::vector<FileCase> cases = {
        {"gap after three", Zones({ZoneSection("Zone01"), ZoneSection("Zone02"), ZoneSection("Zone03"),
                                   ZoneSection("Zone05")}),
         CountLabel(3, 3)},
        {"empty section ends the reading",
         Zones({ZoneSection("Zone01"), ZoneSection("Zone02"), ZoneSection("Zone03"),
                "[Zone04]\r\n; nothing here\r\n", ZoneSection("Zone05")}),
         CountLabel(3, 3)},
        {"first section Zone02", Zones({ZoneSection("Zone02")}), ""},
        {"one digit", Zones({ZoneSection("Zone1"), ZoneSection("Zone2")}), ""},
        {"letter case of names", "[zONE01]\r\ncarrierident=X\r\n" + ZoneSection("Zone02").substr(10),
         CountLabel(1, 1)},
        {"Zone100 after Zone99, Zone010 never", hundred + ZoneSection("Zone010") +
                                                    ZoneSection("Zone101", {{"CarrierIdent", ""}}),
         CountLabel(100, 101)},
        {"empty file", "", ""},
    };
    // The first case starts the program, and later cases reset it; the reset reads the rewritten
    // zone file again.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("Hookfast.dat", c.text);
        if (!form) {
            startProgram();
        } else {
            form->actResetProgram.Execute();
        }
        // An empty expected count marks a stopped start, and the count label must then stay empty.
        if (c.expectedCount.empty()) {
            expectStoppedAtLoad(NoValidZones);
            EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption(), "");
        } else {
            EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption(), c.expectedCount);
            EXPECT_TRUE(form->cmbDatFile.Enabled());
        }
    }
}

// Each bound changes one key of Zone01 while Zone02 stays valid: a valid Zone01 gives 2 out of 2,
// an invalid one 1 out of 2. A nullopt value means the key is left out. Height must lie between 0
// and 5, both excluded. Deck altitude runs from 0 to 29999. Heading must be at least 0 and below
// 360. Latitude ±90 and longitude ±180 are rejected. Numbers take a point, an exponent, a sign and
// surrounding blanks, but not a comma.
TEST_F(ZoneLoadTest, EachBoundAndEachMissingKeyDecidesValidity) {
    struct Bound {
        const char* key;
        std::optional<std::string> value;
        bool valid;
    };
    const std::vector<Bound> bounds = {
        {"CableCatchZoneHeightInFeet", "5", false},    {"CableCatchZoneHeightInFeet", "4.98", true},
        {"CableCatchZoneHeightInFeet", "0", false},    {"DeckAltInFeet", "0", true},
        {"DeckAltInFeet", std::nullopt, false},        {"DeckAltInFeet", "29999", true},
        {"DeckAltInFeet", "30000", false},             {"RunwayHeadingInDegreesMag", "0", true},
        {"RunwayHeadingInDegreesMag", "360", false},   {"RunwayHeadingInDegreesMag", "-0.5", false},
        {"FrontRightCornerLat", "90", false},          {"BackLeftCornerLat", "-90", false},
        {"FrontLeftCornerLon", "180", false},          {"BackRightCornerLon", "-180", false},
        {"FrontRightCornerLat", "32,600335", false},   {"FrontRightCornerLat", "3.2600335E1", true},
        {"FrontRightCornerLat", " +32.6 ", true},      {"CarrierIdent", std::nullopt, false},
        {"CarrierIdent", "", false},                   {"BackLeftCornerLon", "", false},
    };
    // The program starts once, and each bound is loaded by a reset.
    startProgram();
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(std::string(bound.key) + "=" + bound.value.value_or("(missing)"));
        writeFile("Hookfast.dat", Zones({ZoneSection("Zone01", {{bound.key, bound.value}}),
                                         ZoneSection("Zone02", {{"CarrierIdent", "Second"}})}));
        form->actResetProgram.Execute();
        EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption(), CountLabel(bound.valid ? 2 : 1, 2));
        ASSERT_TRUE(form->CatchZones);
        // The valid zone always comes last, so a rejected Zone01 never shifts it or takes its
        // place.
        EXPECT_EQ(form->CatchZones->back().CarrierIdent, "Second");
    }
}

TEST_F(ZoneLoadTest, FailedZonesAreLoggedAndTheValidOnesKeepTheirOrder) {
    const ZoneKeys tooHigh = {{"CableCatchZoneHeightInFeet", "5"}};
    writeFile("Hookfast.dat",
              Zones({ZoneSection("Zone01", {{"CarrierIdent", "One"}}), ZoneSection("Zone02", tooHigh),
                     ZoneSection("Zone03", {{"CarrierIdent", "Three"}}),
                     ZoneSection("Zone04", {{"DeckAltInFeet", std::nullopt}}),
                     ZoneSection("Zone05", {{"CarrierIdent", "Five"}})}));
    startProgram();
    // The time is read right after the start, so the log's time line can be rebuilt with the
    // host's own date and time formats.
    const double now = host.Now();

    EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption(), CountLabel(3, 5));
    ASSERT_EQ(form->CatchZones->size(), 3u);
    EXPECT_EQ((*form->CatchZones)[0].CarrierIdent, "One");
    EXPECT_EQ((*form->CatchZones)[1].CarrierIdent, "Three");
    EXPECT_EQ((*form->CatchZones)[2].CarrierIdent, "Five");
    // The deck altitude is stored as feet divided by 3.2808, i.e. in metres; the section's 63 feet
    // become about 19.20.
    EXPECT_NEAR((*form->CatchZones)[0].DeckAlt, 63 / 3.2808, 1e-12);
    // The layout is a header, the file's path, the run time, a blank line, one line per failed
    // zone numbered with two digits, a blank line and the trailer.
    EXPECT_EQ(readFile("HFastDatLoadErrorLog.txt"),
              "HFast .dat load failure log for file : \r\n"
              "  " + path("Hookfast.dat") + "\r\n"
              "Run/Reset time: " + host.ShortDateText(now) + "  " + host.LongTimeText(now) + "\r\n"
              "\r\n"
              "  -- Failed to load Zone #02.\r\n"
              "  -- Failed to load Zone #04.\r\n"
              "\r\n"
              "Verify that the failed zones contain all the required data fields\r\n"
              "and that the values fall within acceptable ranges.  See HFast*.txt.\r\n");

    // A file whose zones are all invalid writes no log: the earlier one stays.
    const std::string earlier = readFile("HFastDatLoadErrorLog.txt");
    writeFile("Hookfast.dat", Zones({ZoneSection("Zone01", tooHigh), ZoneSection("Zone02", tooHigh)}));
    form->actResetProgram.Execute();
    expectStoppedAtLoad(NoValidZones);
    EXPECT_EQ(readFile("HFastDatLoadErrorLog.txt"), earlier);
}

// Zone01 loads and Zone02 fails and is logged; the overflow in Zone03 then ends the load, so
// Zone04 is never read.
TEST_F(ZoneLoadTest, ANumberTooLargeForADoubleEndsTheLoadWithWhatWasRead) {
    writeFile("Hookfast.dat",
              Zones({ZoneSection("Zone01"), ZoneSection("Zone02", {{"CarrierIdent", std::nullopt}}),
                     ZoneSection("Zone03", {{"DeckAltInFeet", "1e999"}}), ZoneSection("Zone04")}));
    startProgram();
    expectStoppedAtLoad(
        "Floating point overflow  Exception occurred during .dat file load.  Program halted.");
    ASSERT_TRUE(form->CatchZones);
    // Only Zone01, read before the overflow, is kept.
    EXPECT_EQ(form->CatchZones->size(), 1u);
    const std::string log = readFile("HFastDatLoadErrorLog.txt");
    EXPECT_NE(log.find("  -- Failed to load Zone #02.\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Verify"), std::string::npos);  // an incomplete load has no trailer
    form->Close();
    // Closing after the halted start leaves no temporary settings file behind.
    EXPECT_FALSE(exists("Hookfast.INI.tmp"));
}

TEST_F(ZoneLoadTest, TheFolderIsListedOncePerRunInOrderAndMustHoldAZoneFile) {
    writeFile("b.DAT", Zones({ZoneSection("Zone01")}));
    writeFile("A.dat", Zones({ZoneSection("Zone01")}));
    writeFile("notes.txt", "");
    startProgram();
    // Only names ending in .dat, in any letter case, are listed, sorted without regard to letter
    // case.
    EXPECT_EQ(form->cmbDatFile.Items(), (std::vector<std::string>{"A.dat", "b.DAT", "Hookfast.dat"}));
    EXPECT_EQ(form->cmbDatFile.Text(), "Hookfast.dat");
    EXPECT_EQ(host.WorkingDirectory(), host.programFolderText());

    // A file added after the start is not seen, because the folder is listed only once per run.
    writeFile("C.dat", Zones({ZoneSection("Zone01")}));
    form->actResetProgram.Execute();
    EXPECT_EQ(form->cmbDatFile.Items().size(), 3u);  // a reset does not list the folder again
    EXPECT_EQ(host.listings, 1);
}

TEST_F(ZoneLoadTest, AFolderWithoutZoneFilesStopsTheStart) {
    std::filesystem::remove(folder.path() / "Hookfast.dat");
    // A name that merely contains ".dat" does not count.
    writeFile("Hookfast.dat.bak", "");
    startProgram();
    EXPECT_EQ(form->lblConnectionInfo.Caption(), "Connection to FSUIPC OK, but...No .dat files found.");
    EXPECT_TRUE(form->cmbDatFile.Items().empty());
    EXPECT_FALSE(form->cmbDatFile.Enabled());
    // Unlike a failed zone load, a missing zone file leaves the link open.
    EXPECT_NE(Link().ViewBase, nullptr);  // the link stays open
}

TEST_F(ZoneLoadTest, LastDatFileUsedSelectsInAnyLetterCaseAndFallsBackToTheDefault) {
    writeFile("Carriers.dat", Zones({ZoneSection("Zone01"), ZoneSection("Zone02")}));
    const std::string settings = "[General]\r\nLastDatFileUsed=CARRIERS.DAT\r\n";
    writeFile("Hookfast.INI", settings);
    startProgram();
    // The remembered name matches whatever its letter case, and the list shows the file's real
    // name.
    EXPECT_EQ(form->cmbDatFile.Text(), "Carriers.dat");
    EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption(), CountLabel(2, 2));
    EXPECT_EQ(readFile("Hookfast.INI"), settings);  // a choice from the settings writes nothing

    form->Close();
    // Destroying the form makes the next startProgram build a fresh one; the listing counter is
    // restarted with it.
    form.reset();
    std::filesystem::remove(folder.path() / "Carriers.dat");
    writeFile("Hookfast.INI", "[general]\r\nlastdatfileused=Carriers.dat\r\n");
    host.listings = 0;
    startProgram();
    EXPECT_EQ(form->cmbDatFile.Text(), "Hookfast.dat");
    // Lower-case section and key names are still read; once the fallback to the default is taken,
    // the default is written back with the file's own spelling of the names.
    EXPECT_EQ(readFile("Hookfast.INI"), "[general]\r\nlastdatfileused=Hookfast.dat\r\n");
}

TEST_F(ZoneLoadTest, NeitherTheNamedFileNorTheDefaultStopsTheSettingsLoad) {
    std::filesystem::remove(folder.path() / "Hookfast.dat");
    writeFile("Other.dat", Zones({ZoneSection("Zone01")}));
    writeFile("Hookfast.INI", "[CatapultOps]\r\nCatapultSpeedCutoffKnots=150\r\n");
    startProgram();
    EXPECT_EQ(form->lblConnectionInfo.Caption(),
              "Connection to FSUIPC OK, but...Hookfast.dat file not found.");
    // 120 is kept although the settings say 150, because the options come after the zone file and
    // the start stopped first.
    EXPECT_EQ(form->CatapultSpeedCutoff, 120);  // the options were not read
    // Index -1 means nothing is selected.
    EXPECT_EQ(form->cmbDatFile.ItemIndex(), -1);
}

TEST_F(ZoneLoadTest, PickingAnotherFileLoadsItWithoutANewConnection) {
    writeFile("Carriers.dat", Zones({ZoneSection("Zone01", {{"CarrierIdent", "Picked"}})}));
    writeFile("Broken.dat", Zones({ZoneSection("Zone01", {{"CarrierIdent", ""}})}));
    startProgram();
    form->tmrFuelOps.SetEnabled(true);
    // Catapult and fuel timers that are already running must survive a change of zone file.
    form->tmrLaunchCheck.SetEnabled(true);  // an armed catapult runs on
    const auto exchanges = core.exchangeCount();
    // The earlier time is one millisecond back, so a message sent in the current millisecond still
    // counts.
    const std::int64_t before = clock.nowMs() - 1;

    // Index 1 is Carriers.dat because the list is sorted: Broken.dat, Carriers.dat, Hookfast.dat.
    form->cmbDatFile.UserSelect(1);  // Carriers.dat
    EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption(), CountLabel(1, 1));
    EXPECT_EQ(form->CatchZones->front().CarrierIdent, "Picked");
    EXPECT_TRUE(form->cmbDatFile.Enabled());
    EXPECT_TRUE(form->pgMain.Enabled());
    EXPECT_TRUE(scheduled(form->tmrFindNearest));
    EXPECT_TRUE(scheduled(form->tmrLaunchCheck));
    EXPECT_EQ(messagesSince(before).front(), (std::pair<std::string, int>{"Hookfast enabled", 3}));
    // New exchanges go over the link that is already open, since the connection is not made again.
    EXPECT_GT(core.exchangeCount(), exchanges);
    // The busy cursor is switched on for the load and off again afterwards.
    EXPECT_EQ(host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(readFile("Hookfast.INI").find("Carriers"), std::string::npos);  // only the stop saves

    // Broken.dat's only zone has an empty CarrierIdent, so the pick stops everything and closes
    // the link.
    form->cmbDatFile.UserSelect(0);  // Broken.dat
    EXPECT_FALSE(form->cmbDatFile.Enabled());
    EXPECT_EQ(form->lblConnectionInfo.Caption(), NoValidZones);
    EXPECT_FALSE(scheduled(form->tmrFindNearest));
    EXPECT_EQ(Link().ViewBase, nullptr);

    // The reset loads the file the settings name, never the failed one.
    form->actResetProgram.Execute();
    EXPECT_EQ(form->cmbDatFile.Text(), "Hookfast.dat");
    EXPECT_TRUE(form->cmbDatFile.Enabled());
}

TEST_F(ZoneLoadTest, ALogThatCannotBeWrittenReachesTheCaller) {
    writeFile("Hookfast.dat", Zones({ZoneSection("Zone01"), ZoneSection("Zone02", {{"CarrierIdent", ""}})}));
    // A directory under the log's name means the log cannot be written.
    std::filesystem::create_directories(folder.path() / "HFastDatLoadErrorLog.txt");
    startProgram();
    EXPECT_EQ(form->lblConnectionInfo.Caption().rfind("Connection to FSUIPC OK, but...", 0), 0u);
    EXPECT_FALSE(form->cmbDatFile.Enabled());

    form->cmbDatFile.SetEnabled(true);  // as the user could reach it after a good start
    host.cursorChanges.clear();
    // After a good start the same failure is thrown to the caller instead of being shown; the
    // cursor is still restored and the zone timers stay off.
    EXPECT_THROW(form->cmbDatFile.UserSelect(0), std::runtime_error);
    EXPECT_EQ(host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(form->cmbDatFile.Enabled());
    EXPECT_FALSE(scheduled(form->tmrFindNearest));
}

}  // namespace
}  // namespace hf::testing
