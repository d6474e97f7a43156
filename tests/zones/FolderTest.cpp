// A program folder named in any letters: the files are reached by their real names, the
// windows show them whole, and the load-failure log, a file in the code page, shows "?" for
// a letter the code page lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZonesFixture.h"
#include "host/PathText.h"
#include "ui/LabelFit.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

constexpr const char* Polish = "\xC5\x81\xC3\xB3" "d\xC5\xBA \xCE\xA9mega";        // Łódź Ωmega
constexpr const char* Cyrillic = "\xD0\x9F\xD0\xB8\xD0\xBB\xD0\xBE\xD1\x82";      // Пилот
constexpr const char* Western = "My Flight Sims \xC3\xA9 \xC3\xBC";               // é ü

class FolderTest : public ZonesTest {
protected:
    // The program's folder becomes a folder of that name (UTF-8) holding the shipped zone
    // file, and the sounds unless told otherwise.
    void useFolder(const std::string& name, bool withSounds = true) {
        program = folder.path() / Utf8Path(name);
        fs::create_directories(program);
        fs::copy_file(folder.path() / "Hookfast.dat", program / "Hookfast.dat");
        if (withSounds) {
            put("CableCatch.wav", "RIFF");
            put("Catapult.wav", "RIFF");
        }
        host.setProgramFolder(program);
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(program / Utf8Path(name), std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(program / Utf8Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string shownFolder() const { return host.programFolderText(); }

    fs::path program;
};

class AnyFolderTest : public FolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnyFolderTest, StartsOperationalFindsTheSoundsAndSavesTheSettings) {
    useFolder(GetParam());
    put("Hookfast.INI", "[General]\r\nLastDatFileUsed=Hookfast.dat\r\n[CatapultOps]\r\nUseAircraftSmoke=0\r\n");
    startProgram();
    EXPECT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
    EXPECT_EQ(form->lblNumOfCarriersLoaded.Caption().rfind("# of cable zones: ", 0), 0u);
    EXPECT_EQ(form->lblOtherStatus.Caption(), "Sound files found");
    EXPECT_EQ(host.WorkingDirectory(), host.programFolderText());
    ASSERT_FALSE(host.waveEvents.empty());
    EXPECT_EQ(host.waveEvents.front().path, host.programFolderText() + "CableCatch.wav");

    form->chkbxCatSmoke.SetChecked(true);
    form->Close();
    const std::string settings = get("Hookfast.INI");
    EXPECT_NE(settings.find("UseAircraftSmoke=1\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("LastLeft=300\r\n"), std::string::npos) << settings;
    EXPECT_EQ(host.errors, std::vector<std::string>{});
}

std::string FolderCaseName(const ::testing::TestParamInfo<const char*>& info) {
    const char* const names[] = {"Polish", "Cyrillic", "Western"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Folders, AnyFolderTest, ::testing::Values(Polish, Cyrillic, Western), FolderCaseName);

TEST_F(FolderTest, WindowsShowThePathWholeAndTheLogInTheCodePage) {
    useFolder(Polish, false);
    put("Hookfast.dat", ZoneSection("Zone01") + ZoneSection("Zone02", {{"CarrierIdent", ""}}));
    startProgram();
    const std::string shown = shownFolder();
    EXPECT_EQ(form->lblOtherStatus.Caption(),
              "   (" + shown + "CableCatch.wav not found)   (" + shown + "Catapult.wav not found)");
    // The log lies in the real folder; a plain editor reads its header in the code page.
    const std::string log = get("HFastDatLoadErrorLog.txt");
    const std::string logFolder = EncodeShown(host.Text(), shown);
    ASSERT_NE(logFolder.find("?\xF3" "d? ?mega"), std::string::npos) << logFolder;
    EXPECT_EQ(log.rfind("HFast .dat load failure log for file : \r\n  " + logFolder + "Hookfast.dat\r\n", 0), 0u)
        << log;

    // Copying the sounds in and resetting finds them by the real name.
    put("CableCatch.wav", "RIFF");
    put("Catapult.wav", "RIFF");
    form->actResetProgram.Execute();
    EXPECT_EQ(form->lblOtherStatus.Caption(), "Sound files found");
}

// Sound files that are there, in a folder whose name the device cannot be given (no short
// names on the volume), name the folder as the cause: they are not "not found".
TEST_F(FolderTest, SoundsOutOfTheDevicesReachNameTheFolderAsTheCause) {
    host.volumeHasShortNames = false;
    useFolder(Polish);
    startProgram();
    EXPECT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
    const std::string shown = shownFolder();
    EXPECT_EQ(form->lblOtherStatus.Caption(),
              asShownIn(form->lblOtherStatus, "   (" + shown + "CableCatch.wav cannot be opened -- rename the folder)"
                                              "   (" + shown + "Catapult.wav cannot be opened -- rename the folder)"));
}

// A zone file whose name the code page cannot write is offered by its short name, which
// opens it and which the settings can remember; one without a short name is left out.
TEST_F(FolderTest, ZoneFilesTheCodePageCannotNameAreListedByTheirShortNames) {
    useFolder(Polish);
    put("\xCE\xA9mega.dat", ZoneSection("Zone01", {{"CarrierIdent", "Omega"}}));             // Ωmega.dat
    put(std::string(Cyrillic) + ".dat", ZoneSection("Zone01", {{"CarrierIdent", "Pilot"}}));
    put("Zon\xC3\xA9.dat", ZoneSection("Zone01", {{"CarrierIdent", "Accented"}}));           // Zoné.dat
    host.setShortName("\xCE\xA9mega.dat", "MEGA~1.DAT");
    startProgram();
    ASSERT_EQ(form->cmbDatFile.Items(), (std::vector<std::string>{"Hookfast.dat", "MEGA~1.DAT", "Zon\xC3\xA9.dat"}));

    form->cmbDatFile.UserSelect(1);
    ASSERT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
    EXPECT_EQ(form->CatchZones->front().CarrierIdent, "Omega");
    form->cmbDatFile.UserSelect(2);
    ASSERT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
    EXPECT_EQ(form->CatchZones->front().CarrierIdent, "Accented");

    form->cmbDatFile.UserSelect(1);
    form->Close();
    EXPECT_NE(get("Hookfast.INI").find("LastDatFileUsed=MEGA~1.DAT\r\n"), std::string::npos);
    startProgram();
    EXPECT_EQ(form->cmbDatFile.Text(), "MEGA~1.DAT");
    EXPECT_EQ(form->CatchZones->front().CarrierIdent, "Omega");
}

TEST_F(FolderTest, NoListedZoneFileIsNamedForWhatStandsInTheWay) {
    // Zone files are there, but none can be named: not "No .dat files found".
    useFolder(Cyrillic);
    fs::remove(program / "Hookfast.dat");
    put(std::string(Cyrillic) + ".dat", ZoneSection("Zone01"));
    startProgram();
    EXPECT_EQ(form->lblConnectionInfo.Caption(),
              "Connection to FSUIPC OK, but...the .dat file names use letters outside the language for "
              "non-Unicode programs -- Rename them using the letters A to Z.");

    // A folder that cannot be read is named as the cause.
    form->Close();
    form.reset();
    LinkClose();
    host.setProgramFolder(folder.path() / Utf8Path(std::string(Polish) + " gone"));
    startProgram();
    EXPECT_EQ(form->lblConnectionInfo.Caption(),
              "Connection to FSUIPC OK, but...cannot read the folder " + shownFolder() +
                  " -- Check that it exists and that you have permission to read it.");
}

// Folders as long as real ones: the two status labels shorten the folder in its middle and
// keep each file's name, the reason and what to do in their two lines.
TEST_F(FolderTest, ALongFolderIsShortenedInItsMiddleNeverTheWordsAfterIt) {
    const std::string folders[] = {
        "Program Files/Microsoft Games/Microsoft Flight Simulator X/Hookfast_EN",
        std::string(Polish) + " " + Cyrillic + " Flight Simulator X Add-ons/Carrier Ops Hookfast 2.6 (NL)",
    };
    const auto fitsTwoLines = [this](const std::string& text) {
        return FitsLines(text, form->lblOtherStatus.Width(), 2,
                         [this](std::string_view line) { return form->MeasureText(form->lblOtherStatus, line); });
    };
    for (const std::string& name : folders) {
        SCOPED_TRACE(name);
        useFolder(name, false);
        startProgram();
        const std::string status = form->lblOtherStatus.Caption();
        EXPECT_TRUE(fitsTwoLines(status)) << status;
        EXPECT_EQ(status.rfind("   (" + shownFolder().substr(0, 4), 0), 0u) << status;
        const std::size_t cut = status.find("...");
        ASSERT_NE(cut, std::string::npos) << status;
        EXPECT_NE(status.find("CableCatch.wav not found)   (", cut), std::string::npos) << status;
        const std::string separator(1, shownFolder().back());  // "/" here, "\\" on Windows
        EXPECT_EQ(status.substr(status.size() - 24), separator + "Catapult.wav not found)") << status;
        form->Close();
        form.reset();
        LinkClose();

        // A folder that cannot be read: the folder goes in the middle, what to do stays.
        host.setProgramFolder(program / "gone");
        startProgram();
        const std::string connection = form->lblConnectionInfo.Caption();
        EXPECT_TRUE(fitsTwoLines(connection)) << connection;
        EXPECT_EQ(connection.rfind("Connection to FSUIPC OK, but...cannot read the folder ", 0), 0u) << connection;
        EXPECT_NE(connection.find("..."), connection.rfind("..."));  // the prefix's, and the cut
        EXPECT_NE(connection.find(separator + "gone" + separator +
                                  " -- Check that it exists and that you have permission to read it."),
                  std::string::npos)
            << connection;
        form->Close();
        form.reset();
        LinkClose();
    }
}

}  // namespace
}  // namespace hf::testing
