// The load-failure log goes through the program's one file writer: replaced whole or left
// as it was, whatever the disk does, and a failure reaches the pilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "ZonesFixture.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

// The log's content before each start; a failed write must leave exactly these bytes, and a good
// write must leave none of them.
constexpr const char* EarlierLog = "an earlier log\r\n";

class LogFileTest : public ZonesTest {
protected:
    LogFileTest() {
        // The settings name the zone file already: the start writes nothing but the log.
        writeFile("Hookfast.INI", "[General]\r\nLastDatFileUsed=Hookfast.dat\r\n");
        // Zone02 has an empty CarrierIdent, which the zone load rejects, so every start has one
        // failed zone and therefore writes a log.
        writeFile("Hookfast.dat", ZoneSection("Zone01") + ZoneSection("Zone02", {{"CarrierIdent", ""}}));
        writeFile("HFastDatLoadErrorLog.txt", EarlierLog);
    }
    // Nothing in the folder but what the test put there.
    void expectNoTemporaryFile() const {
        // Only the top level is listed, which is all the fixture's folder holds; the writer's
        // temporary names carry a '~' (as in "HFastDatLoadErrorLog~000"), so any '~' is a
        // leftover.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find('~'), std::string::npos) << name;
        }
    }
};

// A named fault: the name goes to SCOPED_TRACE, and the function sets the fault on the host's file
// port, given the log's full path for faults keyed by file.
struct LogFault {
    const char* what;
    std::function<void(TestHost&, const std::string& logPath)> set;
};

TEST_F(LogFileTest, AFailedWriteLeavesTheEarlierLogWholeAndTellsThePilot) {
    const LogFault faults[] = {
        {"full disk", [](TestHost& h, const std::string&) { h.files.faults.diskFull = true; }},
        {"the replace refused", [](TestHost& h, const std::string&) { h.files.faults.replaceRefused = FileReplace::Failed; }},
        {"the log read-only", [](TestHost& h, const std::string& log) { h.files.faults.readOnly.insert(log); }},
        {"held open and not writable in place",
         [](TestHost& h, const std::string&) {
             // Held alone still lets the log through by writing in place (see the next test); with
             // overwriteFails as well, no way to write is left.
             h.files.faults.replaceRefused = FileReplace::Held;
             h.files.faults.overwriteFails = true;
         }},
    };
    for (const LogFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Clearing the faults and rewriting the earlier log keeps each case independent of the one
        // before it.
        host.files.faults = {};
        writeFile("HFastDatLoadErrorLog.txt", EarlierLog);
        fault.set(host, path("HFastDatLoadErrorLog.txt"));
        startProgram();
        // The caption is compared in the form the label shows it, so a long path is judged as
        // displayed rather than as raw text.
        EXPECT_EQ(form->lblConnectionInfo.Caption(),
                  asShownIn(form->lblConnectionInfo,
                            "Connection to FSUIPC OK, but...Cannot create file \"" + path("HFastDatLoadErrorLog.txt") +
                                "\" -- Is the file or its folder read-only?"));
        // A log that cannot be written stops the start, so the file list stays disabled.
        EXPECT_FALSE(form->cmbDatFile.Enabled());
        EXPECT_EQ(readFile("HFastDatLoadErrorLog.txt"), EarlierLog);
        expectNoTemporaryFile();
        form->Close();
    }
}

TEST_F(LogFileTest, TheLogReplacesTheEarlierOneWholeAlsoWhenAnotherProgramHoldsIt) {
    // The same outcome is expected whether or not another program holds the log open.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held open" : "free");
        host.files.faults = {};
        if (held) host.files.faults.replaceRefused = FileReplace::Held;
        writeFile("HFastDatLoadErrorLog.txt", EarlierLog);
        // Clearing the recorded calls leaves only this start's calls for the checks below.
        host.files.clearCalls();
        startProgram();
        EXPECT_TRUE(form->cmbDatFile.Enabled()) << form->lblConnectionInfo.Caption();
        const std::string log = readFile("HFastDatLoadErrorLog.txt");
        EXPECT_EQ(log.rfind("HFast .dat load failure log for file : \r\n", 0), 0u) << log;
        EXPECT_NE(log.find("  -- Failed to load Zone #02.\r\n"), std::string::npos);
        // The last line ends with a line break like every other line.
        EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
        expectNoTemporaryFile();
        // Through the file port: a temporary file on the disk first, then the replace.
        const auto& calls = host.files.calls();
        // The temporary file is created durably before the replace, so a crash between the two
        // steps leaves the earlier log intact.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "CreateDurably(HFastDatLoadErrorLog~000)"), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "Replace(HFastDatLoadErrorLog~000,HFastDatLoadErrorLog.txt)"),
                  calls.end());
        form->Close();
    }
}

}  // namespace
}  // namespace hf::testing
