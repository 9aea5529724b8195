// Files of the drives, named in drive-letter form "C:\config.sys". A name is a drive letter and a
// plain file name in that drive's directory (the drive table of DosDrives.h); names with a path
// of their own are refused, so no text of a name ever leads out of the drive's directory.
#pragma once

#include "platform/cp/Os2Types.h"

#include <string>
#include <string_view>

using HFILE = ULONG;

// Return codes of the file services.
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_FILE_EXISTS = 80;
inline constexpr APIRET ERROR_OPEN_FAILED = 110;
inline constexpr APIRET ERROR_DISK_FULL = 112;
inline constexpr APIRET ERROR_INVALID_NAME = 123;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;

// DosOpen: what to do when the file exists / does not exist.
inline constexpr ULONG OPEN_ACTION_FAIL_IF_EXISTS = 0x0000;
inline constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
inline constexpr ULONG OPEN_ACTION_REPLACE_IF_EXISTS = 0x0002;
inline constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
inline constexpr ULONG OPEN_ACTION_CREATE_IF_NEW = 0x0010;
// DosOpen: access and sharing.
inline constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
inline constexpr ULONG OPEN_ACCESS_WRITEONLY = 0x0001;
inline constexpr ULONG OPEN_ACCESS_READWRITE = 0x0002;
inline constexpr ULONG OPEN_SHARE_DENYREADWRITE = 0x0010;
inline constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
inline constexpr ULONG OPEN_SHARE_DENYREAD = 0x0030;
inline constexpr ULONG OPEN_SHARE_DENYNONE = 0x0040;
// DosOpen: attributes of a new file; the action taken.
inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FILE_EXISTED = 1;
inline constexpr ULONG FILE_CREATED = 2;
inline constexpr ULONG FILE_TRUNCATED = 3;

// DosCopy options.
inline constexpr ULONG DCPY_EXISTING = 0x0001;
inline constexpr ULONG DCPY_APPEND = 0x0002;

// The Linux path of a drive-letter name "X:\name" (letter in either case): the drive's directory
// and the name. Refused with ERROR_INVALID_NAME: no "X:\" at the start, an empty name, a name with
// '\' or '/' (a second level), with "..", with a control character, or "."; with
// ERROR_FILENAME_EXCED_RANGE: a name of more than 255 bytes; with ERROR_NOT_READY: a letter
// without a directory.
APIRET QueryDriveFilePath(std::string_view fileName, std::string& path);

// Opens an existing file for reading. Only OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS
// with OPEN_ACCESS_READONLY is offered (every share mode is deny-none on Linux); other flags give
// ERROR_INVALID_PARAMETER. A missing file gives ERROR_OPEN_FAILED, a directory
// ERROR_ACCESS_DENIED. On success *action is FILE_EXISTED. fileSize, attribute and
// extendedAttributes are not used.
APIRET DosOpen(const char* fileName, HFILE* file, ULONG* action, ULONG fileSize, ULONG attribute,
               ULONG openFlags, ULONG openMode, void* extendedAttributes);

// Reads up to cb bytes; *actual is 0 at the end of the file.
APIRET DosRead(HFILE file, void* buffer, ULONG cb, ULONG* actual);

APIRET DosClose(HFILE file);

// Copies a regular file. The copy is written under a temporary name beside the target, flushed
// to the disk and then renamed to the target, so the target name never shows a half copy.
// Without options an existing target fails with ERROR_FILE_EXISTS; DCPY_APPEND alone appends the
// source to an existing target. DCPY_EXISTING replaces an existing target, also together with
// DCPY_APPEND: a copy is taken to be the source's double (a backup must be the file it saves),
// which an appended file never is.
APIRET DosCopy(const char* source, const char* target, ULONG options);

// Replaces the content of a file as a whole: the new content goes to a temporary file in the same
// directory, which is flushed to the disk and renamed over the file only when it is complete.
// On failure the file is as it was and no temporary file is left. A replaced file keeps its
// owner, group and mode; a symbolic link stays a link and its target is rewritten, but only when
// the target belongs to the running user (otherwise ERROR_ACCESS_DENIED, said once on standard
// error). DosCopy's target is replaced the same way.
APIRET ReplaceFileContent(const char* fileName, std::string_view content);
