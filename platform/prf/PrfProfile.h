// Profile services: a profile file holds applications, an application holds keys, and a key holds
// either a string or a run of bytes of a fixed size. The file is an INI text (the format is
// described in docs/settings-file.md), read once into a copy that all handles of the file share
// (read again when it changes on disk) and saved atomically after every write; every handle of
// the same file sees every write at once.
#pragma once

#include "platform/cp/Os2Handles.h"
#include "platform/cp/Os2Types.h"

#include <cstdint>

// An open profile; 0 is no profile.
using HINI = std::uintptr_t;

// Opens the profile file, creating an empty one when there is none. Returns 0 when the file can
// neither be read nor created (a directory, FIFO or device, a link that leads nowhere); every
// operation on 0 fails. A file above 8 MiB is read but never rewritten.
HINI PrfOpenProfile(HAB hab, const char* path);

BOOL PrfCloseProfile(HINI profile);

// Copies the key's bytes (for a string key: the text with its terminator) into buffer. Fails,
// leaving buffer and *size untouched, when the key is missing or was stored with another size
// than *size.
BOOL PrfQueryProfileData(HINI profile, const char* app, const char* key, void* buffer, ULONG* size);

// The size of the key's value in bytes (strings with their terminator). With key null (or app
// null): the size of the name list that PrfQueryProfileString gives, 0 for an empty list.
BOOL PrfQueryProfileSize(HINI profile, const char* app, const char* key, ULONG* size);

// Copies the stored string, or defaultText when the key is missing, into buffer, always
// terminated, cut at a character boundary when it does not fit; returns the bytes copied with
// the terminator. Returns 0 (buffer emptied) when the key is missing and defaultText is null.
// With key null: the names of all keys of app, each followed by a zero, the list ended by one
// more zero (names that do not fit are left out); with app null as well: the application names.
// A name list is returned with its end zero counted; an empty list returns 0.
ULONG PrfQueryProfileString(HINI profile, const char* app, const char* key, const char* defaultText,
                            char* buffer, ULONG bufferSize);

// Writes save the file at once and return TRUE when it was saved, or when another process holds
// the file's lock for longer than the window thread may wait: the change is then held (every
// read sees it, also through later handles) and saved by SavePendingProfileWrites. A write to
// a profile that cannot be written is lost (FALSE); a save that fails otherwise (a full disk)
// leaves the file as it was and returns FALSE.

// Stores exactly size bytes, replacing an earlier value. data null deletes the key.
BOOL PrfWriteProfileData(HINI profile, const char* app, const char* key, const void* data,
                         ULONG size);

// Stores the text with its terminator, replacing an earlier value; text null deletes the key.
BOOL PrfWriteProfileString(HINI profile, const char* app, const char* key, const char* text);

// Saves the changes held because the lock was taken, waiting at most that long for it; the clock
// calls it every second and, waiting longer, when it ends.
void SavePendingProfileWrites(ULONG waitMilliseconds = 100);
bool HasPendingProfileWrites();

// Whether a profile at path could be saved: the file (or the user's own file a link leads to) is
// writable, its owner and group can be kept, and it is not too large to rewrite; or it does not
// exist and its directory is writable.
bool IsProfileWritable(const char* path);
