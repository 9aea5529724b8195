// Runs the kavoli-text executable as scripts do and checks what it prints and returns.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One finished run as the tests see it. status keeps -1 when std::system itself fails, so such a
// run can't be mistaken for the tool's own 0, 1 or 2.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that does not exist gives the empty string, because nothing can be inserted from an
// unopened stream. A command that never wrote its error file therefore looks the same as one that
// printed no errors.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text in single quotes for bash. Appended piece by piece: g++ 12 takes a quote put in front
// of a temporary string for overlapping copies (-Wrestrict) when it inlines that.
std::string SingleQuoted(const std::string& text) {
    // The text goes in unescaped, so it must not hold a single quote itself; that would end the
    // quoting early in the shell.
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

// The build without the window system leaves the profile services, and --settings, out.
constexpr bool toolReadsSettings = KAVOLI_TEXT_READS_SETTINGS != 0;

// Gives each test a folder of its own, which serves as the tool's configuration home and also
// holds the captured output, the captured errors and any files the test writes. RunTool runs a
// single command through the system shell; RunShell runs a bash script for tests that need pipes,
// timeouts or a redirected output.
class KavoliTextRun : public ::testing::Test {
protected:
    // Without the settings, --settings is refused with one line and status 2, and the test of
    // what it reads stops there.
    bool SettingsLeftOut() {
        // With the settings built in this costs no run. Without them the refusal is checked here
        // and the caller must leave its test at once, since the rest would only meet that same
        // refusal.
        if (toolReadsSettings) {
            return false;
        }
        const ToolRun run = RunTool("--settings");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kavoli-text: --settings needs the build with the clock\n");
        return true;
    }

    void SetUp() override {
        // The random number keeps two test processes that run at the same time apart, and the test
        // name tells which test a leftover folder belongs to.
        directory = std::filesystem::temp_directory_path() /
                    ("kavoli-text-test-" + std::to_string(std::random_device{}()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    // Also runs after a failed ASSERT or a skip in the test body, so the folder goes in those
    // cases too.
    void TearDown() override { std::filesystem::remove_all(directory); }

    // environment: assignments put before the command, e.g. "TZ=CET-1CES"; arguments are quoted
    // by the caller.
    ToolRun RunTool(const std::string& arguments, const std::string& environment = "") {
        // Both files are emptied by the redirection at the start of a run, so a test may call this
        // repeatedly and each result holds only its own run's text.
        const auto out = directory / "out";
        const auto err = directory / "err";
        // env first drops the inherited TZ and then applies the assignments from left to right, so
        // a TZ in environment still reaches the tool, and a test that gives none runs without a
        // zone whatever the developer's shell has set. KAVOLI_DRIVES is emptied and the
        // configuration home is moved into the test folder for the same reason.
        const std::string command = "env -u TZ KAVOLI_DRIVES= XDG_CONFIG_HOME='" +
                                    directory.string() + "' " + environment + " '" +
                                    KAVOLI_TEXT_PATH + "' " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status with the exit code in its second byte: exit code 2
        // comes back as 512, and 512 >> 8 is 2. The mask keeps that one byte.
        run.status = raw >= 0 ? (raw >> 8) & 0xFF : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    // Runs a bash command line in which TOOL stands for kavoli-text, with the same environment;
    // its standard error goes to run.err when the command sends it to ERR.
    ToolRun RunShell(std::string commandLine) {
        const auto err = directory / "err";
        // The paths are put in already quoted, so a test writes bare TOOL and ERR and must not put
        // quotes around them.
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"TOOL", SingleQuoted(KAVOLI_TEXT_PATH)},
              {"ERR", SingleQuoted(err.string())}}) {
            // The search goes on behind the inserted value, not inside it. A tool path that
            // contains TOOL itself would otherwise be replaced again and again without end.
            for (auto at = commandLine.find(name); at != std::string::npos;
                 at = commandLine.find(name, at + value.size())) {
                commandLine.replace(at, name.size(), value);
            }
        }
        const auto out = directory / "out";
        const auto script = directory / "command.sh";
        // pipefail makes a pipeline report a failure of the tool even when the last command, such
        // as head, succeeds. The output redirection is put behind the whole text and so belongs to
        // its last command or group; a test with several commands has to arrange them with that in
        // mind. The temporary stream is closed at the end of this statement, before bash reads the
        // script.
        std::ofstream(script) << "set -o pipefail\n"
                              << commandLine << " >'" << out.string() << "'\n";
        const std::string command = "env -u TZ KAVOLI_DRIVES= XDG_CONFIG_HOME='" +
                                    directory.string() + "' bash '" + script.string() + "'";
        const int raw = std::system(command.c_str());
        ToolRun run;
        run.status = raw >= 0 ? (raw >> 8) & 0xFF : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    // Creates missing parent folders and replaces an existing file, so a test can change a
    // configuration file between two runs. Binary mode keeps the bytes as given, including "\r\n".
    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Set by SetUp before the test body and removed with all its contents by TearDown.
    std::filesystem::path directory;
};

// The holiday name stands in the place of the weekday, and the blanks at both ends and the double
// blank are part of the default format. In the leap year 2020, 24 December is day 366 - 7 = 359.
// The nine seconds are given but the default format does not show them.
TEST_F(KavoliTextRun, PrintsTheDefaultClockTextOfAGivenMoment) {
    const ToolRun run = RunTool("--date 2020-12-24 --time 17:05:09");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, " Heiligabend, 24. Dezember 2020 17:05  52. Woche 359. Tag \n");
    EXPECT_EQ(run.err, "");
}

// A phase on the start date itself counts as the first line. The ten lines run through the four
// phases in their fixed order and into the next year, so both the start and the change from
// December to January are covered. Fields are separated by tabs.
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

// Pins both edges to the second. 7200 is 02:00:00 on the last Sunday of March: that second still
// counts as standard time and the next one as daylight time. 10800 is 03:00:00 on the last Sunday
// of October, which still belongs to daylight time. Without TZ there is no rule and the answer is
// -1.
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
    // Only the zone name is compared, because no time is given and the minutes behind the slash
    // depend on when the test runs.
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
        // Must stop the test here: for an empty text size() - 1 wraps round to npos, which is also
        // what find returns when there is no newline, so the next check would pass without any
        // message.
        ASSERT_FALSE(run.err.empty()) << arguments;
        // The first newline being the last character means exactly one line, properly ended.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
    }
}

TEST_F(KavoliTextRun, HelpPrintsUsage) {
    const ToolRun run = RunTool("--help");
    EXPECT_EQ(run.status, 0);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(run.out.rfind("Usage:", 0), 0U);
    EXPECT_NE(run.out.find("--dst-at"), std::string::npos);
}

// The dry run of the daylight-saving switch against hand-worked years.
TEST_F(KavoliTextRun, SwitchesPrintsEveryMoveOfAYear) {
    // An expected line holds the clock reading at which the move happens, the reading after it and
    // the new daylight state, separated by tabs.
    struct Case {
        const char* name;
        const char* tz;
        const char* arguments;
        const char* out;
    };
    // Moves come one second after the rule's time: 02:00:01 plus 3600 gives 03:00:01. With a shift
    // of 5430, which is 1:30:30, 02:00:01 becomes 03:30:31 and 03:00:01 goes back to 01:29:31. An
    // end near midnight sets the clock back into the day before, and passing midnight again must
    // not print a second move. In the window case the move forward would land at 0:30:01, behind
    // the end at 0:16:40, and no line is expected. Leaving out --dst gives the same moves as state
    // 0, while -1 gives none.
    const Case cases[] = {
        {"CET", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", "--switches 2026",
         "2026-03-29T02:00:01\t2026-03-29T03:00:01\t3600\n"
         "2026-10-25T03:00:01\t2026-10-25T02:00:01\t0\n"},
        {"EST, second Sunday of March to first of November", "EST5EDT,3,2,0,7200,11,1,0,7200,3600",
         "--switches 2024",
         "2024-03-10T02:00:01\t2024-03-10T03:00:01\t3600\n"
         "2024-11-03T02:00:01\t2024-11-03T01:00:01\t0\n"},
        // A rule that ends before it starts is never in force: daylight time ends at once.
        {"southern rule, state 3600", "AST-10ADT,10,1,0,7200,3,1,0,10800,3600",
         "--switches 2024 --dst 3600", "2024-01-01T00:00:00\t2023-12-31T23:00:00\t0\n"},
        {"southern rule, state 0", "AST-10ADT,10,1,0,7200,3,1,0,10800,3600", "--switches=2024", ""},
        {"start at 23:30", "CET-1CES,3,-1,0,84600,10,-1,0,10800,3600", "--switches 2024",
         "2024-03-31T23:30:01\t2024-04-01T00:30:01\t3600\n"
         "2024-10-27T03:00:01\t2024-10-27T02:00:01\t0\n"},
        {"end at 0:00", "EET-2EES,3,-1,0,0,10,-1,0,0,3600", "--switches 2024 --dst 0",
         "2024-03-31T00:00:01\t2024-03-31T01:00:01\t3600\n"
         "2024-10-27T00:00:01\t2024-10-26T23:00:01\t0\n"},
        {"end at 0:30", "EET-2EES,3,-1,0,0,10,-1,0,1800,3600", "--switches 2024",
         "2024-03-31T00:00:01\t2024-03-31T01:00:01\t3600\n"
         "2024-10-27T00:30:01\t2024-10-26T23:30:01\t0\n"},
        {"window from 23:30 to 0:16:40", "CET-1CES,3,0,25,84600,3,0,26,1000,3600",
         "--switches 2024", ""},
        {"shift of 1:30:30", "CET-1CES,3,-1,0,7200,10,-1,0,10800,5430", "--switches 2024",
         "2024-03-31T02:00:01\t2024-03-31T03:30:31\t5430\n"
         "2024-10-27T03:00:01\t2024-10-27T01:29:31\t0\n"},
        {"stale daylight state on 1 January", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600",
         "--dst=3600 --switches 2024",
         "2024-01-01T00:00:00\t2023-12-31T23:00:00\t0\n"
         "2024-03-31T02:00:01\t2024-03-31T03:00:01\t3600\n"
         "2024-10-27T03:00:01\t2024-10-27T02:00:01\t0\n"},
        {"switching off", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", "--switches 2024 --dst -1",
         ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.arguments, std::string("TZ=") + c.tz);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
    }
}

TEST_F(KavoliTextRun, SwitchesWithoutARuleOrWithBadArgumentsExitsWithTwo) {
    const std::string rule = "TZ=CET-1CES,3,-1,0,7200,10,-1,0,10800,3600";
    // First the zones that give no full rule: no TZ, names without numbers, and four numbers out
    // of nine. Then, under a complete rule, a missing year, the years just outside 1 to 9999, a
    // state that is no number, an option that does not go with --switches, and --switches given
    // twice.
    const std::pair<std::string, std::string> runs[] = {
        {"--switches 2024", ""},
        {"--switches 2024", "TZ=CET-1CES"},
        {"--switches 2024", "TZ=CET-1CES,3,-1,0,7200"},
        {"--switches", rule},
        {"--switches 0", rule},
        {"--switches 10000", rule},
        {"--switches 2024 --dst one", rule},
        {"--switches 2024 --date 2024-01-01", rule},
        {"--switches 2024 --switches 2025", rule},
    };
    for (const auto& [arguments, environment] : runs) {
        const ToolRun run = RunTool(arguments, environment);
        EXPECT_EQ(run.status, 2) << arguments << ' ' << environment;
        EXPECT_EQ(run.out, "") << arguments;
        ASSERT_FALSE(run.err.empty()) << arguments;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
    }
    EXPECT_NE(RunTool("--help").out.find("--switches YYYY"), std::string::npos);
}

// Standard output that takes nothing: a full device, and a pipe whose reader has gone (with
// SIGPIPE ignored, as many callers run it, the write fails with EPIPE).
TEST_F(KavoliTextRun, AWriteErrorIsSaidOnStandardErrorWithStatusOne) {
    const auto err = directory / "err";
    const auto status = directory / "status";
    // The error redirection is part of the shared text, so both command lines below fill the same
    // file and each check must read it before the next run overwrites it.
    const std::string tool =
        std::string("'") + KAVOLI_TEXT_PATH + "' --moon --count 1000 2>'" + err.string() + "'";
    // The tool's exit code is saved through echo, because std::system returns only the status of
    // the last command. The ASSERT on 0 says that the shell line worked, not that the tool
    // succeeded.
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

// Five phases are asked for and two still fit into the year. They stay on standard output, and the
// shortfall is reported with status 1, not the 2 of bad arguments, because the request itself was
// valid.
TEST_F(KavoliTextRun, MoonPhasesStopAtTheYear9999) {
    const ToolRun run = RunTool("--moon --date 9999-12-20 --count 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "9999-12-23\tLetztes Viertel\tDonnerstag, 23. Dez 9999\n"
                       "9999-12-30\tNeumond\tDonnerstag, 30. Dez 9999\n");
    EXPECT_EQ(run.err, "kavoli-text: no moon phases after the year 9999\n");
}

TEST_F(KavoliTextRun, FollowPrintsEachSecondOnceAndEndsQuietlyWhenTheReaderGoes) {
    // head leaves after three lines; the next line meets a closed pipe.
    const ToolRun run = RunShell("timeout 20 TOOL --follow '%S' 2>ERR | head -n 3");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::vector<int> seconds;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.size(), 2U) << run.out;
        seconds.push_back(std::stoi(line));
    }
    ASSERT_EQ(seconds.size(), 3U) << run.out;
    // Exactly one more than the line before means that no second was printed twice or skipped. The
    // remainder lets the run cross a full minute: 59 is followed by 0.
    EXPECT_EQ(seconds[1], (seconds[0] + 1) % 60) << run.out;
    EXPECT_EQ(seconds[2], (seconds[1] + 1) % 60) << run.out;
}

TEST_F(KavoliTextRun, FollowWithoutChangesPrintsOneLine) {
    // "%J" changes only at the year's end: one line, and the rest of the run prints nothing.
    const ToolRun run = RunShell("{ timeout 3 TOOL --follow '%J' 2>ERR; test $? -eq 124; }");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

TEST_F(KavoliTextRun, SettingsGiveTheClocksFormatHolidayStateAndTz) {
    if (SettingsLeftOut()) {
        GTEST_SKIP() << "kavoli-text built without the settings";
    }
    // The holiday key is day and month, so 4.7 is 4 July. The format asks for the day or holiday
    // name, the zone name and the time, which shows in one line whether each setting arrived.
    WriteFile(directory / "ini" / "Kavoli.ini", "[Einstellung]\n"
                                                "InitStr=\"%F|%T|%H:%M\"\n"
                                                "Sommerzeit=#hex 100e0000\n"
                                                "[Feiertage]\n"
                                                "4.7=Unabhängigkeitstag\n");
    const std::string ini = SingleQuoted((directory / "ini" / "Kavoli.ini").string());
    // config.sys of drive C, in the configuration folder, with the last SET TZ line in force.
    WriteFile(directory / "kavoli" / "C" / "config.sys",
              "REM boot\r\nSET TZ=CET-1CES\r\nSET TZ=EST5EDT,4,1,0,7200,10,-1,0,7200,3600\r\n");

    // EDT in the result shows two things at once: the last SET TZ line won over the CET one, and
    // the stored state put daylight time in force without --dst.
    const ToolRun holiday = RunTool("--settings " + ini + " --date 2024-07-04 --time 12:30:00");
    EXPECT_EQ(holiday.status, 0) << holiday.err;
    EXPECT_EQ(holiday.out, "Unabhängigkeitstag|EDT|12:30\n");
    // Another day shows no user holiday; --dst wins over the stored state; --settings=FILE.
    EXPECT_EQ(RunTool("--settings=" + ini + " --date 2024-07-05 --time 08:00:00 --dst 0").out,
              "Freitag|EST|08:00\n");

    // Without a SET TZ line the inherited TZ stays (here none): %T is empty.
    WriteFile(directory / "kavoli" / "C" / "config.sys", "REM no zone\r\n");
    // The built-in holiday is still found beside the user's own list.
    EXPECT_EQ(RunTool("--settings " + ini + " --date 2024-12-24 --time 17:05:00").out,
              "Heiligabend||17:05\n");
}

TEST_F(KavoliTextRun, SettingsMisusedExitWithTwo) {
    if (SettingsLeftOut()) {
        GTEST_SKIP() << "kavoli-text built without the settings";
    }
    // The file has to exist, so that the refusals below that name it come from the combination of
    // options and not from a missing file.
    WriteFile(directory / "Kavoli.ini", "[Einstellung]\n");
    const std::string ini = SingleQuoted((directory / "Kavoli.ini").string());
    for (const std::string& arguments : std::vector<std::string>{
             "--settings " + ini + " '%H'",
             "--settings '" + (directory / "none.ini").string() + "'",
             "--settings= ", "--settings " + ini + " --moon",
             "--follow --dst-at 2024-01-01T00:00:00", "--follow --date 2024-01-01", "--follow=x"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << run.err;
    }
    // A file without the keys gives the clock's default format; reading makes no folder of
    // drive C and changes no file.
    EXPECT_EQ(RunTool("--settings " + ini + " --date 2020-12-24 --time 17:05:09").out,
              " Heiligabend, 24. Dezember 2020 17:05  52. Woche 359. Tag \n");
    EXPECT_FALSE(std::filesystem::exists(directory / "kavoli"));
    EXPECT_EQ(ReadFile(directory / "Kavoli.ini"), "[Einstellung]\n");
}

TEST_F(KavoliTextRun, WriteErrorsGiveOneLineAndStatusOne) {
    for (const std::string arguments :
         {"--date 2020-12-24", "--moon --count 3", "--follow '%S'", "--version", "--help"}) {
        // Only the tool writes to the full device; echo goes to the captured output, which is why
        // the exit code is read from run.out and run.status is left alone. The timeout bounds
        // --follow, which has no end of its own.
        const ToolRun run = RunShell("timeout 20 TOOL " + arguments + " >/dev/full 2>ERR; echo $?");
        EXPECT_EQ(run.out, "1\n") << arguments;
        // The reason behind the colon comes from the system, so only the fixed beginning is
        // compared.
        EXPECT_EQ(run.err.rfind("kavoli-text: cannot write to standard output: ", 0), 0U)
            << arguments << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << run.err;
    }
}

TEST_F(KavoliTextRun, VersionPrintsOneLine) {
    const ToolRun run = RunTool("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "kavoli-text (Kavoli V2.00)\n");
}

} // namespace
