// Profiles that are not what they seem: FIFOs, devices, oversized files, links to other users'
// files, lock files left behind, and temporary files of killed saves.
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"
#include "tests/platform/prf/ProfileTestSupport.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProfileHostileFileTest : public ProfileDirectory {
protected:
    static struct stat StatusOf(const std::string& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info;
    }

    // Names in the directory other than the given ones.
    std::vector<std::string> OtherNames(const std::vector<std::string>& expected) const {
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(directory.path().toStdString())) {
            const std::string name = entry.path().filename().string();
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
                others.push_back(name);
            }
        }
        return others;
    }

    // The pid of a process that has ended.
    static pid_t EndedPid() {
        const pid_t child = ::fork();
        if (child == 0) {
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }
};

// A FIFO or a device at the profile's name opens nothing and never blocks.
TEST_F(ProfileHostileFileTest, AFifoOrADeviceIsNoProfile) {
    const std::string fifo = PathOf("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string device = PathOf("device.ini");
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    const std::string dangling = PathOf("dangling.ini");
    ASSERT_EQ(::symlink(PathOf("nirgends/Kavoli.ini").c_str(), dangling.c_str()), 0);
    for (const std::string& path : {fifo, device, dangling}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(PrfOpenProfile(0, path.c_str()), 0u);
        EXPECT_FALSE(IsProfileWritable(path.c_str()));
    }
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(dangling).st_mode));
}

// Above 8 MiB the profile is read (its values count) but never written.
TEST_F(ProfileHostileFileTest, AnOversizedProfileIsReadButNeverRewritten) {
    const std::string path = PathOf("Kavoli.ini");
    QByteArray text = "[Einstellung]\nPosition=#hex 03000000\n";
    const QByteArray comment = "; " + QByteArray(98, 'x') + "\n";
    while (text.size() <= (8 << 20)) {
        text += comment;
    }
    WriteBytes(path, text);
    EXPECT_FALSE(IsProfileWritable(path.c_str()));
    ProfileHandle profile(path);
    ASSERT_NE(profile, 0u);
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3);
    EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 4), FALSE);
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3);
    EXPECT_EQ(ReadBytes(path), text);
}

// A link to the user's own file stays a link; its target is rewritten, keeping its mode.
TEST_F(ProfileHostileFileTest, ALinkToTheUsersOwnFileStaysALink) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("echt"))));
    const std::string target = PathOf("echt/Kavoli.ini");
    WriteBytes(target, "; meine Einstellungen\n[Einstellung]\nPosition=#hex 03000000\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = PathOf("Kavoli.ini");
    ASSERT_EQ(::symlink("echt/Kavoli.ini", link.c_str()), 0);
    EXPECT_TRUE(IsProfileWritable(link.c_str()));
    {
        ProfileHandle profile(link);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 4), TRUE);
    }
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(ReadBytes(target), "; meine Einstellungen\n[Einstellung]\nPosition=#hex 04000000\n");
    EXPECT_EQ(StatusOf(target).st_mode & 07777, 0640u);
    EXPECT_EQ(OtherNames({"Kavoli.ini", "echt"}), std::vector<std::string>{});
}

// As root: a link to a file of another user is read and never written; a plain file of another
// user is saved with its owner kept.
TEST_F(ProfileHostileFileTest, FilesOfAnotherUserKeepTheirOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making a file of another user needs root";
    }
    const NobodyIds nobody = QueryNobody();
    const std::string foreign = PathOf("fremd.ini");
    const QByteArray text = "[Einstellung]\nPosition=#hex 03000000\n";
    WriteBytes(foreign, text);
    ASSERT_EQ(::chown(foreign.c_str(), nobody.uid, nobody.gid), 0);
    const std::string link = PathOf("Kavoli.ini");
    ASSERT_EQ(::symlink(foreign.c_str(), link.c_str()), 0);
    EXPECT_FALSE(IsProfileWritable(link.c_str()));
    {
        ProfileHandle profile(link);
        ASSERT_NE(profile, 0u);
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 4), FALSE);
    }
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(ReadBytes(foreign), text);
    EXPECT_EQ(StatusOf(foreign).st_uid, nobody.uid);

    const std::string users = PathOf("benutzer.ini");
    WriteBytes(users, text);
    ASSERT_EQ(::chown(users.c_str(), nobody.uid, nobody.gid), 0);
    ASSERT_EQ(::chmod(users.c_str(), 0604), 0);
    {
        ProfileHandle profile(users);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 5), TRUE);
    }
    EXPECT_EQ(ReadBytes(users), "[Einstellung]\nPosition=#hex 05000000\n");
    EXPECT_EQ(StatusOf(users).st_uid, nobody.uid);
    EXPECT_EQ(StatusOf(users).st_gid, nobody.gid);
    EXPECT_EQ(StatusOf(users).st_mode & 07777, 0604u);
}

// A lock left by a killed saver (empty and a second old, or naming a process that is gone) is
// taken over at once; a live one holds the change, which a later retry saves.
TEST_F(ProfileHostileFileTest, LocksLeftBehindAreTakenOverAndHeldChangesAreNotLost) {
    const std::string path = PathOf("Kavoli.ini");
    const std::string lock = path + ".lock";
    ProfileHandle profile(path);

    WriteBytes(lock, "");
    const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, lock.c_str(), old, 0), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 1), TRUE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(ReadBytes(path).indexOf("Position=#hex 01000000"), -1);
    EXPECT_FALSE(fs::exists(lock));

    WriteBytes(lock, QByteArray::number(EndedPid()) + "\nkavoli\n\n");
    EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 2), TRUE);
    EXPECT_NE(ReadBytes(path).indexOf("Position=#hex 02000000"), -1);

    // Held by a process that runs: the write waits no more than a moment and is kept.
    WriteBytes(lock, QByteArray::number(::getppid()) + "\nkavoli\n\n");
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 3), TRUE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_TRUE(HasPendingProfileWrites());
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3);
    EXPECT_NE(ReadBytes(path).indexOf("Position=#hex 02000000"), -1);
    SavePendingProfileWrites();
    EXPECT_TRUE(HasPendingProfileWrites()) << "still locked";
    ASSERT_TRUE(fs::remove(lock));
    SavePendingProfileWrites();
    EXPECT_FALSE(HasPendingProfileWrites());
    EXPECT_NE(ReadBytes(path).indexOf("Position=#hex 03000000"), -1);
}

// Temporary files of saves killed halfway (this version's, named with a pid that is gone, and
// earlier versions', a minute old) go at the next open; others' files stay.
TEST_F(ProfileHostileFileTest, StaleTemporaryFilesOfKilledSavesAreRemovedAtTheNextOpen) {
    const std::string dead = ".Kavoli.ini.kavoli-" + std::to_string(EndedPid()) + "-AbC123";
    const std::string alive = ".Kavoli.ini.kavoli-" + std::to_string(::getppid()) + "-AbC123";
    const std::vector<std::string> names = {
        dead, alive, "Kavoli.ini.x7Yz9Q", "Kavoli.ini.neu0Q", "Kavoli.ini.bak", "notiz.txt"};
    for (const std::string& name : names) {
        WriteBytes(PathOf(name), "halb");
    }
    const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf("Kavoli.ini.x7Yz9Q").c_str(), old, 0), 0);
    ProfileHandle profile(PathOf("Kavoli.ini"));
    ASSERT_NE(profile, 0u);
    auto left = OtherNames({"Kavoli.ini"});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{alive, "Kavoli.ini.bak", "Kavoli.ini.neu0Q", "notiz.txt"}));
}

// As an ordinary user (as root: a child that became nobody) a read-only profile and a
// read-only directory bind.
TEST_F(ProfileHostileFileTest, AReadOnlyProfileBindsAnOrdinaryUser) {
    const std::string path = PathOf("Kavoli.ini");
    const QByteArray text = "[Einstellung]\nPosition=#hex 03000000\n";
    WriteBytes(path, text);
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    HandOverToNobody({directory.path().toStdString()});
    RunAsOrdinaryUser([&] {
        EXPECT_FALSE(IsProfileWritable(path.c_str()));
        ProfileHandle profile(path);
        ASSERT_NE(profile, 0u);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 4), FALSE);
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3);
    });
    EXPECT_EQ(ReadBytes(path), text);
}

} // namespace
