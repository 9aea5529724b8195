/*
 * Exercises the file services that take names such as C:\config.sys, with a temporary directory in
 * the place of drive C and no directory for drive D. A name is first mapped to a path in that
 * directory; opening, copying and replacing then work on the file there. The tests prepare and
 * inspect the files through TemporaryDrive, so the services are not checked by means of
 * themselves. Listing the directory afterwards shows whether a refused or failed call left a stray
 * file behind. Two tests need directory permissions to bind and therefore run their calls as an
 * ordinary user.
 */
#include "platform/cp/DosFiles.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TemporaryDrive.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Opens a file that exists and fails on a missing one; nothing is ever created.
constexpr ULONG openExisting = OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;
constexpr ULONG readOnlyDenyNone = OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE;

struct DrivePathCase {
    const char* name;
    APIRET expected;
    const char* file; // the file name inside the drive's directory on success
};

// A name must be a letter, a colon, one backslash and then a single plain file name. Further
// separators of either kind, control characters and names starting with ".." are refused, so a
// name cannot lead out of the drive's directory.
TEST(QueryDriveFilePath, MapsOnlyPlainNamesOnADrive) {
    const TemporaryDrive drive;
    // The file name alone has 256 characters, one more than the 255 bytes that Linux file systems
    // usually allow. The string must outlive the table, which holds only a pointer to its text.
    const std::string longName = "C:\\" + std::string(256, 'n');
    // The literal with \x01 is split before "fig" because f is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    const std::vector<DrivePathCase> cases{
        {"C:\\config.sys", NO_ERROR, "config.sys"},
        {"c:\\config.000", NO_ERROR, "config.000"},
        {"C:\\Mär.txt", NO_ERROR, "Mär.txt"},
        {"C:config.sys", ERROR_INVALID_NAME, nullptr},
        {"C:\\", ERROR_INVALID_NAME, nullptr},
        {"", ERROR_INVALID_NAME, nullptr},
        {"1:\\config.sys", ERROR_INVALID_NAME, nullptr},
        {"C:\\sub\\config.sys", ERROR_INVALID_NAME, nullptr},
        {"C:\\\\config.sys", ERROR_INVALID_NAME, nullptr},
        {"C:\\/etc/passwd", ERROR_INVALID_NAME, nullptr},
        {"C:\\a/b", ERROR_INVALID_NAME, nullptr},
        {"C:\\..", ERROR_INVALID_NAME, nullptr},
        {"C:\\.", ERROR_INVALID_NAME, nullptr},
        {"C:\\..config", ERROR_INVALID_NAME, nullptr},
        {"C:\\con\x01"
         "fig",
         ERROR_INVALID_NAME, nullptr},
        {"C:\\config\nsys", ERROR_INVALID_NAME, nullptr},
        {longName.c_str(), ERROR_FILENAME_EXCED_RANGE, nullptr},
        {"D:\\config.sys", ERROR_NOT_READY, nullptr},
    };
    for (const DrivePathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text reveals a call that fails and still writes to its output.
        std::string path = "unchanged";
        EXPECT_EQ(QueryDriveFilePath(c.name, path), c.expected);
        EXPECT_EQ(path, c.file != nullptr ? drive.Path(c.file) : "unchanged");
    }
}

TEST(DosOpen, OpensExistingFilesForReadingOnly) {
    TemporaryDrive drive;
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after "REM".
    drive.Write("config.000", std::string("REM\0x", 5));
    fs::create_directory(drive.Path("config.001"));

    HFILE file = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen("C:\\config.000", &file, &action, 0, FILE_NORMAL, openExisting,
                      readOnlyDenyNone, nullptr),
              NO_ERROR);
    EXPECT_EQ(action, FILE_EXISTED);
    // The buffer is larger than the five bytes of the file, so the first read comes back short.
    // The second finds the end of the file, which is reported as success with a count of 0.
    std::string buffer(16, '\0');
    ULONG actual = 0;
    EXPECT_EQ(DosRead(file, buffer.data(), 16, &actual), NO_ERROR);
    EXPECT_EQ(buffer.substr(0, actual), std::string("REM\0x", 5));
    EXPECT_EQ(DosRead(file, buffer.data(), 16, &actual), NO_ERROR);
    EXPECT_EQ(actual, 0U);
    EXPECT_EQ(DosClose(file), NO_ERROR);

    struct OpenCase {
        const char* name;
        ULONG flags;
        ULONG mode;
        APIRET expected;
    };
    // In the last three cases the file exists and its name is good, so only the mode or the action
    // flags can be the reason for the refusal.
    constexpr OpenCase failures[]{
        {"C:\\config.002", openExisting, readOnlyDenyNone, ERROR_OPEN_FAILED},
        {"C:\\config.001", openExisting, readOnlyDenyNone, ERROR_ACCESS_DENIED},
        {"C:\\sub\\config.000", openExisting, readOnlyDenyNone, ERROR_INVALID_NAME},
        {"D:\\config.000", openExisting, readOnlyDenyNone, ERROR_NOT_READY},
        {"C:\\config.000", openExisting, OPEN_ACCESS_READWRITE, ERROR_INVALID_PARAMETER},
        {"C:\\config.000", OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS, readOnlyDenyNone,
         ERROR_INVALID_PARAMETER},
        {"C:\\config.000", OPEN_ACTION_REPLACE_IF_EXISTS, readOnlyDenyNone,
         ERROR_INVALID_PARAMETER},
    };
    for (const OpenCase& c : failures) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DosOpen(c.name, &file, &action, 0, FILE_NORMAL, c.flags, c.mode, nullptr),
                  c.expected);
    }
    // The failed open of config.002 must not have created it, and the refused replace must not
    // have removed config.000.
    EXPECT_EQ(drive.Names(), (std::vector<std::string>{"config.000", "config.001"}));
}

TEST(DosCopy, ReplacesAppendsOrRefusesAnExistingTarget) {
    struct CopyCase {
        const char* title;
        bool targetExists;
        ULONG options;
        APIRET expected;
        const char* targetAfter;
    };
    // With both options an existing target is replaced, not appended to. The old text is longer
    // than the new one on purpose: writing over it without cutting it off would leave "newer and
    // longer".
    constexpr CopyCase cases[]{
        {"new target, replace and append", false, DCPY_EXISTING | DCPY_APPEND, NO_ERROR, "new"},
        {"new target, no options", false, 0, NO_ERROR, "new"},
        {"replace and append: replaced", true, DCPY_EXISTING | DCPY_APPEND, NO_ERROR, "new"},
        {"replace", true, DCPY_EXISTING, NO_ERROR, "new"},
        {"append", true, DCPY_APPEND, NO_ERROR, "older and longer\nnew"},
        {"no options", true, 0, ERROR_FILE_EXISTS, "older and longer\n"},
        {"unknown option", true, 0x10, ERROR_INVALID_PARAMETER, "older and longer\n"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case gets a drive of its own, so no target from the case before can decide the
        // outcome.
        TemporaryDrive drive;
        drive.Write("config.sys", "new");
        if (c.targetExists) {
            drive.Write("config.099", "older and longer\n");
        }
        EXPECT_EQ(DosCopy("C:\\config.sys", "C:\\config.099", c.options), c.expected);
        EXPECT_EQ(drive.Read("config.099"), c.targetAfter);
        EXPECT_EQ(drive.Read("config.sys"), "new");
        // Exactly the source and the target may remain, whether the copy succeeded or was refused.
        EXPECT_EQ(drive.Names(), (std::vector<std::string>{"config.099", "config.sys"}));
    }
}

// Covers what a careless copy loses: bytes with a special meaning in text, the length of a large
// file, and the permissions.
TEST(DosCopy, CopiesBytesAndPermissionsAndLeavesNothingBehindOnFailure) {
    TemporaryDrive drive;
    // The first seven bytes include a zero, a line end and 0x1A, at which string or text handling
    // could stop or change the data. The 200000 that follow make a copy in small blocks go round
    // more than once.
    const std::string content = std::string("A\r\nB\0\xff\x1a", 7) + std::string(200000, 'z');
    drive.Write("config.sys", content);
    // Mode 640 differs from the 644 that a new file gets under the common umask of 022, so
    // permissions that were not copied would show.
    fs::permissions(drive.Path("config.sys"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(DosCopy("C:\\config.sys", "C:\\config.000", DCPY_EXISTING | DCPY_APPEND), NO_ERROR);
    EXPECT_EQ(drive.Read("config.000"), content);
    EXPECT_EQ(fs::status(drive.Path("config.000")).permissions(),
              fs::status(drive.Path("config.sys")).permissions());

    fs::create_directory(drive.Path("config.001"));
    fs::create_directory(drive.Path("folder"));
    // A directory is refused on either side, as the target here and as the source in the next
    // call.
    EXPECT_EQ(DosCopy("C:\\config.sys", "C:\\config.001", DCPY_EXISTING), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosCopy("C:\\folder", "C:\\config.002", DCPY_EXISTING), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosCopy("C:\\missing", "C:\\config.002", DCPY_EXISTING), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosCopy("C:\\config.sys", "D:\\config.002", DCPY_EXISTING), ERROR_NOT_READY);
    EXPECT_EQ(DosCopy("C:\\config.sys", "C:\\..\\config.002", DCPY_EXISTING), ERROR_INVALID_NAME);
    // None of the five failed copies may have left a config.002.
    EXPECT_EQ(drive.Names(),
              (std::vector<std::string>{"config.000", "config.001", "config.sys", "folder"}));
}

TEST(DosCopy, FailsIntoAReadOnlyDirectory) {
    TemporaryDrive drive;
    drive.Write("config.sys", "REM\n");
    // As root the part that needs the permissions to bind runs as nobody.
    HandOverToNobody({drive.Directory()});
    RunAsOrdinaryUser([&] {
        // If the permissions did not bind, the copy could succeed and the next check would say
        // nothing about it. A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_FALSE(IgnoresDirectoryPermissions(drive.Directory()));
        EXPECT_EQ(DosCopy("C:\\config.sys", "C:\\config.000", DCPY_EXISTING), ERROR_ACCESS_DENIED);
        MakeWritable(drive.Directory());
        EXPECT_EQ(drive.Names(), std::vector<std::string>{"config.sys"});
    });
}

TEST(ReplaceFileContent, ReplacesTheWholeFileOrNothing) {
    TemporaryDrive drive;
    drive.Write("config.sys", "old content\n");
    // Mode 600 is tighter than the usual mode of a new file, so the check below notices if the
    // replacement does not take over the old file's permissions.
    fs::permissions(drive.Path("config.sys"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(ReplaceFileContent("C:\\config.sys", "new\r\ncontent"), NO_ERROR);
    EXPECT_EQ(drive.Read("config.sys"), "new\r\ncontent");
    EXPECT_EQ(fs::status(drive.Path("config.sys")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // A missing file is created, and empty content is valid: it gives a file of length 0.
    ASSERT_EQ(ReplaceFileContent("C:\\fresh", ""), NO_ERROR);
    EXPECT_EQ(drive.Read("fresh"), "");

    // The rename over a directory with content fails: the directory stays, nothing is left over.
    fs::create_directory(drive.Path("busy"));
    drive.Write("busy/inside", "x");
    // An empty directory must be refused just like the full one, and must still be a directory
    // afterwards.
    fs::create_directory(drive.Path("empty"));
    EXPECT_EQ(ReplaceFileContent("C:\\busy", "text"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReplaceFileContent("C:\\empty", "text"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReplaceFileContent("D:\\config.sys", "text"), ERROR_NOT_READY);
    EXPECT_EQ(drive.Read("busy/inside"), "x");
    EXPECT_TRUE(fs::is_directory(drive.Path("empty")));
    EXPECT_EQ(drive.Names(), (std::vector<std::string>{"busy", "config.sys", "empty", "fresh"}));
}

TEST(ReplaceFileContent, FailsInAReadOnlyDirectoryAndKeepsTheFile) {
    TemporaryDrive drive;
    drive.Write("config.sys", "old\n");
    // As root the part that needs the permissions to bind runs as nobody.
    HandOverToNobody({drive.Directory()});
    RunAsOrdinaryUser([&] {
        ASSERT_FALSE(IgnoresDirectoryPermissions(drive.Directory()));
        // The directory has to take the new file before it can replace the old one, so the call
        // fails there, with the old content still whole.
        EXPECT_EQ(ReplaceFileContent("C:\\config.sys", "new"), ERROR_ACCESS_DENIED);
        MakeWritable(drive.Directory());
        EXPECT_EQ(drive.Read("config.sys"), "old\n");
        EXPECT_EQ(drive.Names(), std::vector<std::string>{"config.sys"});
    });
}

} // namespace
