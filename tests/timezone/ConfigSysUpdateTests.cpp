/*
 * Runs UpdateConfigSysTz on a temporary directory that stands for the boot drive, and checks what
 * each run leaves behind: the files, the TZ variable and the message box. The fixture answers the
 * boxes with OK and collects them in boxes, which has to be cleared between two updates of one
 * test. Failures are brought about through the drive, by a ready function that says no, by
 * permissions, by links or by something at config.sys that is not a regular file. The start-up
 * side, ApplyBootConfigTz, is called where such files or leftover temporary files matter to it.
 */
#include "platform/cp/BootConfig.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/pm/PmMessageBox.h"
#include "platform/pm/PmSeam.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TemporaryDrive.h"
#include "timezone/ConfigSysUpdate.h"
#include "timezone/TzRule.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* oldRule = "EST5EDT,4,1,0,7200,10,-1,0,7200,3600";
constexpr const char* newRule = "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600";
// The lower-case "set tz=kept" is no rule line and has to survive the rewrite. The rule line
// stands in the middle, so newConfig also shows that the new one moves to the end.
const std::string oldConfig = "REM Start\r\nSET TZ=EST5EDT,4,1,0,7200,10,-1,0,7200,3600\r\n"
                              "LIBPATH=.;C:\\OS2\\DLL\r\nset tz=kept\r\n";
const std::string newConfig =
    std::string("REM Start\r\nLIBPATH=.;C:\\OS2\\DLL\r\nset tz=kept\r\nSET TZ=") + newRule;

constexpr ULONG errorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;
constexpr ULONG informationStyle = MB_OK | MB_INFORMATION | MB_MOVEABLE;
const std::string noBackupText = "Es konnte kein Backup der Config.sys durchgeführt werden.\n"
                                 "TZ-Variable muß händisch eingegeben werden.";

std::string UpdatedText(const std::string& backupName) {
    return "Die Config.sys wurde unter \"" + backupName +
           "\" gesichert.\n\nBitte starten Sie den Rechner neu um die Einstellungen dem ganzen "
           "System zur Verfügung zu stellen!";
}

// The name as it lies on the drive, without the "C:\" that the box shows: 7 gives config.007. With
// three digits it takes 10 characters and the closing zero, which fit into the 16.
std::string BackupFileName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "config.%03d", number);
    return name;
}

// Holds copies, because the answer function gets string views that need not outlive the call.
struct ShownBox {
    std::string text;
    std::string caption;
    ULONG style = 0;
};

class ConfigSysUpdateTest : public ::testing::Test {
protected:
    PmSeam AnswerBoxes() {
        PmSeam fake;
        fake.messageBoxAnswer = [this](std::string_view text, std::string_view caption,
                                       ULONG style) -> std::optional<ULONG> {
            boxes.push_back({std::string(text), std::string(caption), style});
            // This value comes back to the caller of UpdateConfigSysTz, which is why the first
            // test expects MBID_OK from it.
            return MBID_OK;
        };
        return fake;
    }

    // One box with the text and style, titled "Kavoli".
    void ExpectOneBox(const std::string& text, ULONG style) const {
        // Stops this helper before boxes[0] is read when no box was shown. An ASSERT leaves only
        // the function it stands in, so the calling test goes on.
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, "Kavoli");
        EXPECT_EQ(boxes[0].style, style);
    }

    // Needs a drive whose config.sys was written with oldConfig. The names are compared in order
    // and as a whole, so a leftover temporary file shows, and a backup made before the failure has
    // to be listed.
    void ExpectNothingChanged(const std::vector<std::string>& names) const {
        EXPECT_EQ(drive.Read("config.sys"), oldConfig);
        EXPECT_EQ(drive.Names(), names);
        EXPECT_EQ(DosScanEnv("TZ"), oldRule);
    }

    TemporaryDrive drive;
    std::vector<ShownBox> boxes;
    // Declared after boxes because the installed function writes to boxes through this: members
    // are destroyed in reverse order, so boxes is still there as long as pm is.
    PmSeamOverride pm{AnswerBoxes()};
    // The old rule is in force when a test begins, so a failed update can be told from a
    // successful one by TZ alone.
    ScopedEnvironmentVariable tz{"TZ", std::string(oldRule)};
};

TEST_F(ConfigSysUpdateTest, RewritesConfigSysAndPutsTheRuleInForceAtOnce) {
    drive.Write("config.sys", oldConfig);
    EXPECT_EQ(UpdateConfigSysTz(newRule), MBID_OK);

    ExpectOneBox(UpdatedText("C:\\config.000"), informationStyle);
    EXPECT_EQ(drive.Read("config.000"), oldConfig);
    EXPECT_EQ(drive.Read("config.sys"), newConfig);
    EXPECT_EQ(drive.Names(), (std::vector<std::string>{"config.000", "config.sys"}));
    EXPECT_EQ(DosScanEnv("TZ"), newRule);
    TzRule rule;
    // ReadTzRule is given no text, so the name CET and the end at 10800 seconds (3:00) show that
    // this process already works with the new rule.
    EXPECT_EQ(ReadTzRule(rule), 1);
    EXPECT_EQ(rule.stdName, "CET");
    EXPECT_EQ(rule.endSecond, 10800);

    // A second update backs the rewritten file up under the next number and replaces the rule
    // line that the first one wrote.
    boxes.clear();
    UpdateConfigSysTz(oldRule);
    ExpectOneBox(UpdatedText("C:\\config.001"), informationStyle);
    EXPECT_EQ(drive.Read("config.001"), newConfig);
    EXPECT_EQ(drive.Read("config.sys"),
              std::string("REM Start\r\nLIBPATH=.;C:\\OS2\\DLL\r\nset tz=kept\r\nSET TZ=") +
                  oldRule);
    EXPECT_EQ(DosScanEnv("TZ"), oldRule);
}

TEST_F(ConfigSysUpdateTest, TakesTheFirstFreeBackupNumber) {
    struct NumberingCase {
        const char* title;
        std::vector<int> present;
        int expected;
    };
    // Every number from 0 to 99, for the case in which no name is free.
    std::vector<int> all(100);
    for (int i = 0; i < 100; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    // The lowest missing number counts, not the one after the highest: with 000 and 002 present
    // the backup becomes config.001. When none is missing, the last one, 099, is overwritten.
    const std::vector<NumberingCase> cases{
        {"none", {}, 0},
        {"000 and 001", {0, 1}, 2},
        {"gap", {0, 2}, 1},
        {"only later ones", {1, 2, 3}, 0},
        {"all hundred: 099 is replaced", all, 99},
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A drive of its own for each case, so that the backups of one case take no numbers in the
        // next. The update works on this one while it exists, not on the fixture's drive.
        TemporaryDrive numbered;
        numbered.Write("config.sys", oldConfig);
        for (const int number : c.present) {
            // Longer than config.sys, so that appending or a partial overwrite would show.
            numbered.Write(BackupFileName(number),
                           "older backup " + std::to_string(number) + std::string(500, '.'));
        }
        // The cases share the fixture's boxes, and ExpectOneBox accepts exactly one.
        boxes.clear();
        UpdateConfigSysTz(newRule);
        ExpectOneBox(UpdatedText("C:\\" + BackupFileName(c.expected)), informationStyle);
        EXPECT_EQ(numbered.Read(BackupFileName(c.expected)), oldConfig);
        EXPECT_EQ(numbered.Read("config.sys"), newConfig);
        // The older backups that were not chosen must keep their content to the last byte.
        for (const int number : c.present) {
            if (number != c.expected) {
                EXPECT_EQ(numbered.Read(BackupFileName(number)),
                          "older backup " + std::to_string(number) + std::string(500, '.'));
            }
        }
        // A run adds config.sys and one backup to the names already present. A replaced 099 is
        // already among them, so the full case has 100 + 1 names.
        EXPECT_EQ(numbered.Names().size(), c.present.size() + (c.expected == 99 ? 1U : 2U));
    }
}

// A name that exists but does not open as a file is taken all the same: no older backup is
// replaced while a free number is left.
TEST_F(ConfigSysUpdateTest, SkipsANameThatIsADirectory) {
    drive.Write("config.sys", oldConfig);
    fs::create_directory(drive.Path("config.000"));
    UpdateConfigSysTz(newRule);
    ExpectOneBox(UpdatedText("C:\\config.001"), informationStyle);
    EXPECT_EQ(drive.Read("config.001"), oldConfig);
    EXPECT_TRUE(fs::is_directory(drive.Path("config.000")));
}

TEST_F(ConfigSysUpdateTest, EndsAnUnendedLastLineInTheFilesOwnStyle) {
    drive.Write("config.sys", "REM a\nREM b");
    UpdateConfigSysTz(newRule);
    EXPECT_EQ(drive.Read("config.sys"), std::string("REM a\nREM b\nSET TZ=") + newRule);
    // The backup holds the bytes as they were, still without the line end that the rewritten file
    // gets after "REM b".
    EXPECT_EQ(drive.Read("config.000"), "REM a\nREM b");
}

TEST_F(ConfigSysUpdateTest, WithoutABackupNothingChanges) {
    struct CopyFailure {
        const char* title;
        // A plain function pointer, so the lambdas can capture nothing. They reach oldConfig all
        // the same because it is a namespace-scope variable.
        void (*prepare)(TemporaryDrive& drive);
    };
    constexpr CopyFailure failures[]{
        {"config.sys missing", [](TemporaryDrive&) {}},
        {"config.sys is a directory",
         [](TemporaryDrive& d) { fs::create_directory(d.Path("config.sys")); }},
        {"boot drive not ready",
         [](TemporaryDrive& d) {
             d.Write("config.sys", oldConfig);
             d.ready = [] { return false; };
         }},
    };
    for (const CopyFailure& failure : failures) {
        SCOPED_TRACE(failure.title);
        TemporaryDrive failing;
        failure.prepare(failing);
        // The cases begin with different contents (nothing, a directory, a file), so each is
        // compared with its own state before the run.
        const auto namesBefore = failing.Names();
        const auto configBefore = failing.Read("config.sys");
        boxes.clear();
        UpdateConfigSysTz(newRule);
        ExpectOneBox(noBackupText, errorStyle);
        failing.ready = [] { return true; };
        EXPECT_EQ(failing.Names(), namesBefore);
        EXPECT_EQ(failing.Read("config.sys"), configBefore);
        EXPECT_EQ(DosScanEnv("TZ"), oldRule);
    }
}

TEST_F(ConfigSysUpdateTest, WithoutABackupInAReadOnlyDirectoryNothingChanges) {
    drive.Write("config.sys", oldConfig);
    // As root the part that needs the permissions to bind runs as nobody.
    HandOverToNobody({drive.Directory()});
    RunAsOrdinaryUser([&] {
        // The update has to meet a directory it cannot write to. Where permissions do not bind, it
        // would succeed and the expectations below would not fit, so the test stops here.
        ASSERT_FALSE(IgnoresDirectoryPermissions(drive.Directory()));
        UpdateConfigSysTz(newRule);
        MakeWritable(drive.Directory());
        ExpectOneBox(noBackupText, errorStyle);
        ExpectNothingChanged({"config.sys"});
    });
}

// The drive goes away right after the backup was made (a pulled medium, say): config.sys cannot
// be rewritten, and the box says so and names the backup instead of reporting success.
TEST_F(ConfigSysUpdateTest, BackupMadeButNoRewriteKeepsConfigSysAndTheEnvironment) {
    drive.Write("config.sys", oldConfig);
    drive.Write("config.000", "older backup");
    const std::string backupPath = drive.Path("config.001");
    // The older backup takes config.000, so the new one becomes config.001, and its appearance
    // switches the drive off. The copy thus succeeds, and the next question whether the drive is
    // ready gets a no. The path is captured by value, so the function depends on no local
    // variable.
    drive.ready = [backupPath] { return !fs::exists(backupPath); };

    UpdateConfigSysTz(newRule);
    drive.ready = [] { return true; };
    // Only the C: name is expected here, without the real path that the box adds in brackets when
    // the drive itself is still ready.
    ExpectOneBox("Die Config.sys konnte nicht geändert werden und ist unverändert.\n"
                 "Eine Sicherung liegt unter \"C:\\config.001\".\n"
                 "TZ-Variable muß händisch eingegeben werden.",
                 errorStyle);
    EXPECT_EQ(drive.Read("config.001"), oldConfig);
    ExpectNothingChanged({"config.000", "config.001", "config.sys"});
}

// The directory turns read-only right after the backup was made: the backup can be read, but
// config.sys cannot be replaced. The box names the backup with its real file.
TEST_F(ConfigSysUpdateTest, BackupMadeButConfigSysNotReplaceableKeepsIt) {
    drive.Write("config.sys", oldConfig);
    // As root the part that needs the permissions to bind runs as nobody.
    HandOverToNobody({drive.Directory()});
    RunAsOrdinaryUser([&] {
        ASSERT_FALSE(IgnoresDirectoryPermissions(drive.Directory()));
        // The backup has to succeed first, so the directory is writable when the update begins;
        // the ready function below takes the permission away in the middle of it.
        MakeWritable(drive.Directory());
        const std::string directory = drive.Directory();
        // Called from within the update, which makes it the place to change the directory between
        // two steps. It answers true even then, so the failure comes from the permissions and not
        // from a missing drive.
        drive.ready = [directory] {
            if (fs::exists(directory + "/config.000")) {
                // Takes away only the owner's write permission. Reading and searching remain, so
                // the backup can still be opened.
                fs::permissions(directory, fs::perms::owner_write, fs::perm_options::remove);
            }
            return true;
        };

        UpdateConfigSysTz(newRule);
        // Removing a file needs write permission on its directory, so the permission is given back
        // before the test ends.
        MakeWritable(drive.Directory());
        ExpectOneBox("Die Config.sys konnte nicht geändert werden und ist unverändert.\n"
                     "Eine Sicherung liegt unter \"C:\\config.000\" (" +
                         drive.Path("config.000") +
                         ").\n"
                         "TZ-Variable muß händisch eingegeben werden.",
                     errorStyle);
        EXPECT_EQ(drive.Read("config.000"), oldConfig);
        ExpectNothingChanged({"config.000", "config.sys"});
    });
}

TEST_F(ConfigSysUpdateTest, RefusesARuleWithAControlCharacter) {
    drive.Write("config.sys", oldConfig);
    // The first rule shows what is at stake: its line break would put a line of its own, SET
    // PATH=x, into config.sys. The last one contains the line separator U+2028, three bytes in
    // UTF-8.
    for (const char* rule :
         {"CET-1CES\nSET PATH=x", "CET-1CES,3,-1,0,7200\r", "CET\t-1", "CET\xe2\x80\xa8-1CES"}) {
        SCOPED_TRACE(rule);
        boxes.clear();
        UpdateConfigSysTz(rule);
        ExpectOneBox("Die Zeitzonenangabe enthält ein Steuerzeichen und wurde nicht übernommen.\n"
                     "Die Config.sys ist unverändert.",
                     errorStyle);
        // The list has no config.000: a refused rule leaves no backup behind either.
        ExpectNothingChanged({"config.sys"});
    }
}

TEST_F(ConfigSysUpdateTest, ReturnsTheAnswerOfTheBox) {
    drive.Write("config.sys", oldConfig);
    PmSeam enter;
    enter.messageBoxAnswer = [](std::string_view, std::string_view, ULONG) -> std::optional<ULONG> {
        return MBID_ENTER;
    };
    // Laid over the fixture's own override. As a local variable it is destroyed before the
    // fixture's members, so the two are undone in reverse order.
    const PmSeamOverride answer(enter);
    EXPECT_EQ(UpdateConfigSysTz(newRule), MBID_ENTER);
}

// A config.sys that is a link to the user's own file stays a link; its target is rewritten.
TEST_F(ConfigSysUpdateTest, ALinkedConfigSysStaysALink) {
    fs::create_directory(drive.Path("echt"));
    drive.Write("echt/config.sys", oldConfig);
    // Mode 0640 is set explicitly so that a target replaced by a new file with other permissions
    // would show in the check below.
    fs::permissions(drive.Path("echt/config.sys"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link's target is relative and is resolved from the directory that holds the link.
    fs::create_symlink("echt/config.sys", drive.Path("config.sys"));
    UpdateConfigSysTz(newRule);
    ExpectOneBox(UpdatedText("C:\\config.000"), informationStyle);
    EXPECT_TRUE(fs::is_symlink(drive.Path("config.sys")));
    EXPECT_EQ(drive.Read("echt/config.sys"), newConfig);
    EXPECT_EQ(fs::status(drive.Path("echt/config.sys")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(drive.Read("config.000"), oldConfig);
    // The backup lies beside the link, not in echt beside the target.
    EXPECT_EQ(drive.Names(), (std::vector<std::string>{"config.000", "config.sys", "echt"}));
}

// As root: a link to a file of another user is never written through; the box says so.
TEST_F(ConfigSysUpdateTest, ALinkToAnotherUsersFileIsNotRewritten) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making a file of another user needs root";
    }
    const NobodyIds nobody = QueryNobody();
    drive.Write("fremd.sys", oldConfig);
    ASSERT_EQ(::chown(drive.Path("fremd.sys").c_str(), nobody.uid, nobody.gid), 0);
    fs::create_symlink("fremd.sys", drive.Path("config.sys"));
    UpdateConfigSysTz(newRule);
    ASSERT_EQ(boxes.size(), 1U);
    // With position 0, rfind can match only at the very start, so this checks how the text begins
    // and leaves the rest open.
    EXPECT_EQ(boxes[0].text.rfind("Die Config.sys konnte nicht geändert werden", 0), 0U);
    EXPECT_TRUE(fs::is_symlink(drive.Path("config.sys")));
    EXPECT_EQ(drive.Read("fremd.sys"), oldConfig);
    struct stat info {};
    ASSERT_EQ(::stat(drive.Path("fremd.sys").c_str(), &info), 0);
    // The owner is checked as well as the content: a new file put in the old one's place by root
    // would belong to root.
    EXPECT_EQ(info.st_uid, nobody.uid);
    EXPECT_EQ(DosScanEnv("TZ"), oldRule);
}

// A FIFO or a device at config.sys is no config.sys: neither start-up nor the update blocks on
// it or reads it, and nothing is backed up or changed.
TEST_F(ConfigSysUpdateTest, AFifoOrADeviceIsNoConfigSys) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so code
    // that simply read config.sys would hang here rather than fail.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "/dev/zero");
        // Finds nothing in the first round, which is no error. In the second it clears the FIFO
        // away, since a link cannot be made over an existing name.
        fs::remove(drive.Path("config.sys"));
        if (fifo) {
            ASSERT_EQ(::mkfifo(drive.Path("config.sys").c_str(), 0644), 0);
        } else {
            fs::create_symlink("/dev/zero", drive.Path("config.sys"));
        }
        ApplyBootConfigTz();
        EXPECT_EQ(DosScanEnv("TZ"), oldRule);
        boxes.clear();
        UpdateConfigSysTz(newRule);
        ExpectOneBox(noBackupText, errorStyle);
        // Neither a backup nor a temporary file may have been added.
        EXPECT_EQ(drive.Names(), std::vector<std::string>{"config.sys"});
        EXPECT_EQ(DosScanEnv("TZ"), oldRule);
    }
}

// Start-up removes what a rewrite killed halfway left: this version's temporary files of a
// process that is gone, and those of earlier versions once a minute old.
TEST_F(ConfigSysUpdateTest, StartUpRemovesTemporaryFilesOfKilledRewrites) {
    // The child ends at once and is waited for, which gives a process number that was real but no
    // longer belongs to a running process.
    const pid_t ended = ::fork();
    if (ended == 0) {
        // Leaves without static destructors, exit handlers or flushing of streams, all of which
        // the child holds as copies of the test process's.
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(ended, &status, 0);
    const std::string dead = ".config.sys.kavoli-" + std::to_string(ended) + "-Qw3rt7";
    // Process 1 runs as long as the system does, so the file that carries its number must stay.
    const std::string alive =
        ".config.sys.kavoli-" + std::to_string(::getpid() == 1 ? 2 : 1) + "-Qw3rt7";
    drive.Write("config.sys", oldConfig);
    for (const std::string& name :
         {dead, alive, std::string(".kavoli-Ab12Cd"), std::string(".kavoli-Ef34Gh")}) {
        drive.Write(name, "halb");
    }
    // The first entry leaves the access time alone; the second puts the modification time 120
    // seconds back, beyond the minute. The other file of this kind has just been written and is
    // therefore too young to go.
    const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, drive.Path(".kavoli-Ab12Cd").c_str(), old, 0), 0);
    ApplyBootConfigTz();
    // Two rules meet here. The file of the ended process goes although it is new, because its name
    // carries a process number; the names without one are judged by their age.
    EXPECT_EQ(drive.Names(), (std::vector<std::string>{alive, ".kavoli-Ef34Gh", "config.sys"}));
}

} // namespace
