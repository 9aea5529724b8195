// Runs the kavoli-text executable as scripts do and checks what it prints and returns.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class KavoliTextRun : public ::testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("kavoli-text-test-" + std::to_string(std::rand()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // environment: assignments put before the command, e.g. "TZ=CET-1CES"; arguments are quoted
    // by the caller.
    ToolRun RunTool(const std::string& arguments, const std::string& environment = "") {
        const auto out = directory / "out";
        const auto err = directory / "err";
        const std::string command = "env -u TZ KAVOLI_DRIVES= XDG_CONFIG_HOME='" +
                                    directory.string() + "' " + environment + " '" +
                                    KAVOLI_TEXT_PATH + "' " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        ToolRun run;
        run.status = raw >= 0 ? (raw >> 8) & 0xFF : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    std::filesystem::path directory;
};

TEST_F(KavoliTextRun, PrintsTheClockTextOfTheWorkedExample) {
    const ToolRun run = RunTool("--date 2020-12-24 --time 17:05:09");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, " Heiligabend, 24. Dezember 2020 17:05  52. Woche 359. Tag \n");
    EXPECT_EQ(run.err, "");
}

TEST_F(KavoliTextRun, PrintsMoonPhasesAcrossTheYearEnd) {
    const ToolRun run = RunTool("--moon --date 2003-12-23 --count 10");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2003-12-23\tNeumond\tDienstag, 23. Dez 2003\n"
                       "2003-12-30\tErstes Viertel\tDienstag, 30. Dez 2003\n"
                       "2004-01-07\tVollmond\tMittwoch, 07. Jan 2004\n"
                       "2004-01-15\tLetztes Viertel\tDonnerstag, 15. Jan 2004\n"
                       "2004-01-21\tNeumond\tMittwoch, 21. Jan 2004\n"
                       "2004-01-29\tErstes Viertel\tDonnerstag, 29. Jan 2004\n"
                       "2004-02-06\tVollmond\tFreitag, 06. Feb 2004\n"
                       "2004-02-13\tLetztes Viertel\tFreitag, 13. Feb 2004\n"
                       "2004-02-20\tNeumond\tFreitag, 20. Feb 2004\n"
                       "2004-02-28\tErstes Viertel\tSamstag, 28. Feb 2004\n");
}

TEST_F(KavoliTextRun, PrintsTheDaylightShiftUnderTz) {
    const std::string rule = "TZ=CET-1CES,3,-1,0,7200,10,-1,0,10800,3600";
    EXPECT_EQ(RunTool("--dst-at 2024-03-31T02:00:00", rule).out, "0\n");
    EXPECT_EQ(RunTool("--dst-at 2024-03-31T02:00:01", rule).out, "3600\n");
    EXPECT_EQ(RunTool("--dst-at 2024-10-27T03:00:00", rule).out, "3600\n");
    EXPECT_EQ(RunTool("--dst-at 2024-10-27T03:00:01", rule).out, "0\n");
    EXPECT_EQ(RunTool("--dst-at 2024-07-01T12:00:00").out, "-1\n");
}

TEST_F(KavoliTextRun, ReadsTzAndDrivesForTheirCodes) {
    const ToolRun zone =
        RunTool("--dst 3600 '%T/%M'", "TZ=CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    EXPECT_EQ(zone.out.substr(0, 4), "CES/");
    const ToolRun noDrive = RunTool("'%LQ|%L'");
    EXPECT_EQ(noDrive.out, "Q|\n");
    const ToolRun drive = RunTool("'%LC'");
    EXPECT_EQ(drive.status, 0);
    EXPECT_NE(drive.out.find('.'), std::string::npos) << drive.out;
}

TEST_F(KavoliTextRun, BadArgumentsPrintOneLineAndExitWithTwo) {
    for (const std::string arguments :
         {"--bogus", "--date 2023-02-29", "--date 2024-13-01", "--time 25:00:00",
          "--moon --count 0", "--moon --count 100000", "--capacity 65536"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        ASSERT_FALSE(run.err.empty()) << arguments;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
    }
}

TEST_F(KavoliTextRun, HelpPrintsUsage) {
    const ToolRun run = RunTool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage:", 0), 0U);
    EXPECT_NE(run.out.find("--dst-at"), std::string::npos);
}

// Standard output that takes nothing: a full device, and a pipe whose reader has gone (with
// SIGPIPE ignored, as many callers run it, the write fails with EPIPE).
TEST_F(KavoliTextRun, AWriteErrorIsSaidOnStandardErrorWithStatusOne) {
    const auto err = directory / "err";
    const auto status = directory / "status";
    const std::string tool =
        std::string("'") + KAVOLI_TEXT_PATH + "' --moon --count 1000 2>'" + err.string() + "'";
    const std::string full = tool + " >/dev/full; echo $? >'" + status.string() + "'";
    ASSERT_EQ(std::system(full.c_str()), 0);
    EXPECT_EQ(ReadFile(status), "1\n");
    EXPECT_EQ(ReadFile(err),
              "kavoli-text: cannot write to standard output: No space left on device\n");

    // The reader ends at once; the writer starts well after that.
    const std::string closed = "(sleep 1; " + tool + "; echo $? >'" + status.string() + "') | true";
    ASSERT_EQ(std::system(closed.c_str()), 0);
    EXPECT_EQ(ReadFile(status), "1\n");
    EXPECT_EQ(ReadFile(err), "kavoli-text: cannot write to standard output: Broken pipe\n");
}

TEST_F(KavoliTextRun, MoonPhasesStopAtTheYear9999) {
    const ToolRun run = RunTool("--moon --date 9999-12-20 --count 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "9999-12-23\tLetztes Viertel\tDonnerstag, 23. Dez 9999\n"
                       "9999-12-30\tNeumond\tDonnerstag, 30. Dez 9999\n");
    EXPECT_EQ(run.err, "kavoli-text: no moon phases after the year 9999\n");
}

} // namespace
