// The text of a profile file, held line by line as it stands on disk, and what it means.
//
//   [Einstellung]
//   FontNameSize="10.Helv"
//   Platz=#hex 14000000 0a000000
//
// One section per application, one line per key. Strings stand in double quotes, byte values
// as "#hex" and their bytes in hexadecimal (groups of four), so the size stays visible. Escapes
// \\ \" \n \r \t \xHH keep any byte of names and strings on one line (docs/settings-file.md).
// A change replaces, inserts or removes only the lines of the keys it changes: every other line
// (comments, lines that cannot be read, text in any encoding) is written back byte for byte and
// in its place.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ProfileValue {
    bool isString = false;
    std::string bytes; // a string's text without terminator, or the stored bytes

    bool operator==(const ProfileValue&) const = default;
};

struct ProfileDocument {
    std::vector<std::string> lines; // each with its line end as in the file (the last may lack one)
    bool keepsLines = true;         // false: only the values were kept (the file is never written)
    std::string lineEnd = "\n";     // for new lines: the file's own
    // application -> key -> value; of a key that stands twice, the last line counts. Keys are
    // hashed (a parse of many keys compares no names); ListNames sorts them.
    std::map<std::string, std::unordered_map<std::string, ProfileValue>> apps;
};

// Never fails: a line that cannot be read counts as a missing key and is kept as it is.
ProfileDocument ParseProfileText(std::string_view text, bool keepLines = true);

// The file's text: the lines, one after the other.
std::string FormatProfileText(const ProfileDocument& document);

const ProfileValue* FindProfileValue(const ProfileDocument& document, const std::string& app,
                                     const std::string& key);

// Stores the value (nothing: deletes every line of the key). A changed key's last line is
// rewritten in place; a new key goes into the last section of its application, among the keys
// by name order; a new application gets a section of its own, placed by name order.
void SetProfileValue(ProfileDocument& document, const std::string& app, const std::string& key,
                     const std::optional<ProfileValue>& value);

// The line a key is written as, without line end.
std::string FormatProfileLine(const std::string& key, const ProfileValue& value);
