// How the clock tells an installation from a build or portable folder, where each keeps its
// files, the autostart entry's Exec quoting and the refusal of native Wayland.
#include "platform/cp/InstallLayout.h"
#include "platform/cp/MachineSeam.h"
#include "platform/prf/ProfileAccess.h"
#include "platform/services/BeepModuleLoader.h"
#include "settings/SettingsProfile.h"
#include "shell/AutostartEntry.h"
#include "shell/ClockCommandLine.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A temporary folder stands in for the file system around the program. Only the executable's path
// is replaced in the machine seam, and the configuration folder is moved into the same temporary
// folder, so the user's own settings are not touched.
class InstalledLayoutTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const {
        return directory.filePath(QString::fromStdString(name)).toStdString();
    }
    bool Exists(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(PathOf(name)));
    }
    void MakeFolder(const std::string& name) const {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails again further down.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf(name))));
    }
    static MachineSeam ExecutableAt(const std::string& executablePath) {
        MachineSeam seam = RealMachineSeam();
        // The path is captured by copy, as the function is called after the argument is gone.
        seam.executablePath = [executablePath] { return executablePath; };
        return seam;
    }
    // The profile is closed between writing and reading, and each opening looks up the path anew.
    // The value is found again only if both openings reach the same file and the closing left it
    // there.
    static bool StoreAndFindAgain() {
        const HINI first = OpenSettingsProfile(0, "Kavoli.ini");
        const BOOL written = WriteProfileLong(first, "Einstellung", "Position", 3);
        PrfCloseProfile(first);
        const HINI second = OpenSettingsProfile(0, "Kavoli.ini");
        const auto read = QueryProfileLong(second, "Einstellung", "Position");
        PrfCloseProfile(second);
        // The value read is an optional, so a missing key compares unequal to 3 and needs no check
        // of its own.
        return written == TRUE && read == 3;
    }

    QTemporaryDir directory;
    // Must stay below the directory member: members are initialised in the order they are
    // declared, and PathOf reads the directory.
    ScopedEnvironmentVariable configHome{"XDG_CONFIG_HOME", PathOf("config")};
};

TEST_F(InstalledLayoutTest, AnInstalledClockNeverWritesIntoItsPrefix) {
    // A writable bin folder (as for root) with the prefix's data folder beside it.
    MakeFolder("usr/bin");
    MakeFolder("usr/share/kavoli");
    MachineSeamOverride seam(ExecutableAt(PathOf("usr/bin/kavoli")));
    EXPECT_EQ(QueryProgramLayout(), ProgramLayout::Installed);
    // Paths are compared as text, so the "/../" has to stay unresolved here.
    EXPECT_EQ(QueryProgramDataDirectory(), PathOf("usr/bin") + "/../share/kavoli/");
    const std::string modules = QueryProgramModuleDirectory();
    // Searching backwards from position 0 tests for a prefix. Together with the ending checked
    // next, this leaves the folders in between open.
    EXPECT_EQ(modules.rfind(PathOf("usr/bin") + "/../", 0), 0U) << modules;
    EXPECT_TRUE(modules.ends_with("/kavoli/")) << modules;
    EXPECT_EQ(BeepModulePath(), modules + "libkavoli-beep.so");

    EXPECT_EQ(QuerySettingsProfilePath("Kavoli.ini"), PathOf("config") + "/kavoli/Kavoli.ini");
    // The test never makes the "config" folder, so storing succeeds only if the missing folders
    // are made on the way.
    EXPECT_TRUE(StoreAndFindAgain());
    EXPECT_TRUE(Exists("config/kavoli/Kavoli.ini"));
    EXPECT_FALSE(Exists("usr/bin/Kavoli.ini"));
    EXPECT_FALSE(Exists("usr/share/kavoli/Kavoli.ini"));
}

TEST_F(InstalledLayoutTest, BuildAndPortableFoldersKeepTheirFilesBesideTheExecutable) {
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        std::vector<std::string> files;
    };
    // An installation needs a folder share/kavoli next to bin. The first two cases have nothing of
    // that name, with or without a help file; the third has a plain file there, which does not
    // count.
    const std::vector<Case> cases = {
        {"build folder", {"build/bin"}, {}},
        {"portable folder with its help", {"build/bin"}, {"build/bin/Kavoli.hlp"}},
        {"share/kavoli that is a file", {"build/bin", "build/share"}, {"build/share/kavoli"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new root, so a folder or file left by one can't change the layout found
        // for the next.
        QTemporaryDir root;
        const auto at = [&root](const std::string& name) {
            return root.filePath(QString::fromStdString(name)).toStdString();
        };
        for (const auto& folder : c.folders) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(at(folder))));
        }
        for (const auto& file : c.files) {
            // Opening for writing creates the file empty; its presence is all that matters.
            QFile made(QString::fromStdString(at(file)));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        MachineSeamOverride seam(ExecutableAt(at("build/bin/kavoli")));
        EXPECT_EQ(QueryProgramLayout(), ProgramLayout::BesideExecutable) << c.what;
        EXPECT_EQ(QueryProgramDataDirectory(), at("build/bin") + "/") << c.what;
        EXPECT_EQ(QueryProgramModuleDirectory(), at("build/bin") + "/") << c.what;
        EXPECT_EQ(BeepModulePath(), at("build/bin/libkavoli-beep.so")) << c.what;
        EXPECT_EQ(QuerySettingsProfilePath("Kavoli.ini"), at("build/bin/Kavoli.ini")) << c.what;
    }
    // With an empty first argument the answer is the layout beside the executable, whatever the
    // second one says.
    EXPECT_EQ(DetectProgramLayout("", "../share/kavoli"), ProgramLayout::BesideExecutable);
}

TEST(AutostartEntry, ExecQuotesPathsAsDesktopEntriesNeedThem) {
    // A plain path stays bare, and a percent sign is doubled without bringing quotes. A space or
    // an apostrophe brings quotes but no backslash. The path a\b shows both levels: quoting turns
    // its backslash into two, and the key's value doubles those to four.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/usr/bin/kavoli", "/usr/bin/kavoli"},
        {"/home/anna/Uhr Programme/kavoli", "\"/home/anna/Uhr Programme/kavoli\""},
        {"/opt/100%/kavoli", "/opt/100%%/kavoli"},
        // Inside quotes ", `, $ and \ take a backslash, which the key's value doubles.
        {"/opt/$x/kavoli", "\"/opt/\\\\$x/kavoli\""},
        {"/opt/a\"b/kavoli", "\"/opt/a\\\\\"b/kavoli\""},
        {"/opt/a\\b/kavoli", "\"/opt/a\\\\\\\\b/kavoli\""},
        {"/opt/it's/kavoli", "\"/opt/it's/kavoli\""},
    };
    for (const auto& [path, exec] : cases) {
        EXPECT_EQ(QuoteExecPath(path), exec) << path;
    }
}

TEST(AutostartEntry, APathWithALineEndIsRefused) {
    QTemporaryDir config;
    ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config.path().toStdString());
    // An empty result means success, any other text is the error. The refused path comes first,
    // while no entry exists, so the next line shows that nothing was left behind.
    EXPECT_NE(WriteAutostartEntry("/opt/a\nb/kavoli"), "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(AutostartEntryPath())));
    EXPECT_EQ(WriteAutostartEntry("/usr/bin/kavoli"), "");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(AutostartEntryPath())));
    EXPECT_EQ(RemoveAutostartEntry(), "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(AutostartEntryPath())));
}

TEST(WindowSystemCheck, NativeWaylandIsRefusedAndX11Taken) {
    using Value = std::optional<std::string>;
    // An empty optional stands for a variable that is not set, "" for one set to nothing. The
    // check treats both alike for DISPLAY.
    struct Case {
        Value display, waylandDisplay, sessionType, platform;
        bool refused;
    };
    // A platform starting with "wayland" is refused even when DISPLAY is set. With no platform
    // chosen, a set DISPLAY is enough to go on; without it, either sign of a Wayland session leads
    // to refusal. Thus "wayland-0" with an empty DISPLAY is refused, but the same session with
    // "offscreen" is not.
    const std::vector<Case> cases = {
        {":0", std::nullopt, std::nullopt, std::nullopt, false}, // X11
        {":0", "wayland-0", "wayland", std::nullopt, false},     // XWayland
        {std::nullopt, "wayland-0", "wayland", std::nullopt, true},
        {std::nullopt, std::nullopt, "wayland", std::nullopt, true},
        {"", "wayland-0", std::nullopt, std::nullopt, true}, // DISPLAY empty
        {":0", "wayland-0", "wayland", "wayland", true},     // chosen as native Wayland
        {":0", std::nullopt, std::nullopt, "wayland-egl", true},
        {std::nullopt, "wayland-0", "wayland", "offscreen", false},      // another platform chosen
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false}, // no display: Qt says so
    };
    for (const Case& c : cases) {
        // All four variables are set in every round, so the session the tests run in can't
        // influence the outcome.
        ScopedEnvironmentVariable display("DISPLAY", c.display);
        ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", c.waylandDisplay);
        ScopedEnvironmentVariable session("XDG_SESSION_TYPE", c.sessionType);
        ScopedEnvironmentVariable platform("QT_QPA_PLATFORM", c.platform);
        const auto refusal = RefuseNativeWayland();
        EXPECT_EQ(refusal.has_value(), c.refused)
            << c.display.value_or("-") << " " << c.waylandDisplay.value_or("-") << " "
            << c.sessionType.value_or("-") << " " << c.platform.value_or("-");
        if (refusal) {
            // The refusal carries the message for the user, which has to name Wayland as the
            // reason.
            EXPECT_NE(refusal->find("Wayland"), std::string::npos) << *refusal;
        }
    }
}

} // namespace
