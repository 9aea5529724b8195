// Where the settings profile is opened: beside the executable, or in the configuration directory.
#include "platform/cp/MachineSeam.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/SettingsProfile.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// These tests open the settings profile with a faked executable path and check which file receives
// the data. Each test works in its own temporary directory, with XDG_CONFIG_HOME pointing to
// "config" inside it, so both possible places can be inspected. Most tests install a
// MachineSeamOverride, then store and reread a key, then look for the file on disk. The cases run
// from a writable program directory through unusable or read-only ones to no usable place at all,
// where the handle is 0.
class SettingsProfileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const {
        return directory.filePath(QString::fromStdString(name)).toStdString();
    }

    bool Exists(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(PathOf(name)));
    }

    // Runs as if the executable were at executablePath.
    static MachineSeam ExecutableAt(const std::string& executablePath) {
        MachineSeam seam;
        // Captures the path by value, because the function is called after ExecutableAt has
        // returned.
        seam.executablePath = [executablePath] { return executablePath; };
        return seam;
    }

    // Opens the profile, stores a key, closes it, and reads the key through a new opening.
    static bool StoreAndFindAgain() {
        const HINI first = OpenSettingsProfile(0, "Kavoli.ini");
        const BOOL written = WriteProfileLong(first, "Einstellung", "Position", 3);
        PrfCloseProfile(first);
        // A second opening must find the same file again, so the value has to survive the close
        // and both openings must choose the same place.
        const HINI second = OpenSettingsProfile(0, "Kavoli.ini");
        const auto read = QueryProfileLong(second, "Einstellung", "Position");
        PrfCloseProfile(second);
        return written == TRUE && read == 3;
    }

    // Must stay declared before configHome, whose initialiser calls PathOf and so reads this
    // member.
    QTemporaryDir directory;
    ScopedEnvironmentVariable configHome{"XDG_CONFIG_HOME", PathOf("config")};
};

TEST_F(SettingsProfileTest, TheProfileLivesBesideTheExecutable) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("apps"))));
    MachineSeamOverride seam(ExecutableAt(PathOf("apps/kavoli")));
    EXPECT_TRUE(StoreAndFindAgain());
    EXPECT_TRUE(Exists("apps/Kavoli.ini"));
    // The configuration directory must not even be created when the program's own directory
    // serves.
    EXPECT_FALSE(Exists("config"));
}

TEST_F(SettingsProfileTest, WithoutAWritableDirectoryTheConfigurationDirectoryServes) {
    const std::vector<std::string> executables = {
        PathOf("fehlt/kavoli"),                   // directory missing
        "kavoli",                                 // no directory at all
        "",                                       // path unreadable
        "/" + std::string(5000, 'a') + "/kavoli", // longer than any path
        PathOf("odd/kavoli"),                     // Kavoli.ini there is a directory
    };
    // A directory with the profile's name blocks the file although "odd" itself is writable.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("odd/Kavoli.ini"))));
    for (const std::string& executable : executables) {
        // Shortened, or the 5000-character path would flood the failure message.
        SCOPED_TRACE(executable.substr(0, 80));
        // Removes what the previous round wrote; otherwise its Kavoli.ini could satisfy the check
        // below.
        QDir(QString::fromStdString(PathOf("config"))).removeRecursively();
        MachineSeamOverride seam(ExecutableAt(executable));
        EXPECT_TRUE(StoreAndFindAgain());
        EXPECT_TRUE(Exists("config/kavoli/Kavoli.ini"));
    }
    // Falling back must not create the missing program directory.
    EXPECT_FALSE(Exists("fehlt"));
}

TEST_F(SettingsProfileTest, AReadOnlyDirectoryOrProfileIsLeftAlone) {
    const QString apps = QString::fromStdString(PathOf("apps"));
    ASSERT_TRUE(QDir().mkpath(apps));
    const QString besideExecutable = QString::fromStdString(PathOf("apps/Kavoli.ini"));
    {
        // The inner scope closes the file, so its contents are on disk before the permissions
        // change.
        QFile file(besideExecutable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Einstellung]\nPosition=#hex 04000000\n");
    }
    QFile::setPermissions(besideExecutable, QFileDevice::ReadOwner);
    // The execute right stays, since without it the names inside the directory could not be
    // reached at all.
    QFile::setPermissions(apps, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // As root the permissions bind only a child that became nobody.
    HandOverToNobody({directory.path().toStdString()});
    RunAsOrdinaryUser([&] {
        // Makes sure the permissions really bind this user; otherwise the test would prove
        // nothing. A failing ASSERT leaves only the lambda, so the permissions below are still
        // restored.
        ASSERT_FALSE(QFileInfo(apps).isWritable());
        MachineSeamOverride seam(ExecutableAt(PathOf("apps/kavoli")));
        EXPECT_TRUE(StoreAndFindAgain());
        EXPECT_TRUE(Exists("config/kavoli/Kavoli.ini"));
        QFile file(besideExecutable);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The existing profile must be unchanged byte for byte, although a Position was stored in
        // the meantime.
        EXPECT_EQ(file.readAll(), "[Einstellung]\nPosition=#hex 04000000\n");
    });
    // Deleting entries needs write permission on their directory, so the temporary directory could
    // not be cleaned up without this.
    QFile::setPermissions(apps,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(besideExecutable, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SettingsProfileTest, NowhereToWriteGivesNoProfileAndAllDefaults) {
    ScopedEnvironmentVariable home("HOME", std::nullopt);
    // With XDG_CONFIG_HOME unset the usual default is .config under HOME, so HOME has to be gone
    // too.
    configHome.Set(std::nullopt);
    MachineSeamOverride seam(ExecutableAt(PathOf("fehlt/kavoli")));
    const HINI profile = OpenSettingsProfile(0, "Kavoli.ini");
    EXPECT_EQ(profile, 0u);
    // Callers may go on with handle 0: writing reports FALSE and reading gives no value, which
    // leaves them their defaults.
    EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 3), FALSE);
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), std::nullopt);

    // A configuration home that is a file cannot hold the directory either.
    QFile file(QString::fromStdString(PathOf("datei")));
    // Opening for writing creates the file, which then stands where a directory is needed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    configHome.Set(PathOf("datei"));
    EXPECT_EQ(OpenSettingsProfile(0, "Kavoli.ini"), 0u);
}

TEST_F(SettingsProfileTest, OnlyAPlainFileNameIsOpened) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("apps"))));
    MachineSeamOverride seam(ExecutableAt(PathOf("apps/kavoli")));
    // The cast gives the null pointer the same type as the literals; a bare nullptr would keep the
    // list's element type from being deduced.
    for (const char* name :
         {static_cast<const char*>(nullptr), "", ".", "..", "../Kavoli.ini", "sub/Kavoli.ini"}) {
        EXPECT_EQ(OpenSettingsProfile(0, name), 0u) << (name ? name : "null");
    }
    // From "apps", the name "../Kavoli.ini" would have landed here.
    EXPECT_FALSE(Exists("Kavoli.ini"));
}

} // namespace
