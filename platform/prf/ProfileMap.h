// How applications, keys and values sit in QSettings' map of a profile. Names are percent-encoded
// bytes, so that any byte (also '/' and '\', which QSettings reads as group separators) survives
// and case is kept. A string value is a QString with one character per byte of its text; a byte
// value is a QByteArray. Lines of the file that could not be read are kept under keys starting
// with '!', which percent-encoding never makes, so that a save writes them back.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <string_view>

// The group of lines that stand before the first application.
inline constexpr std::string_view keptPreambleGroup = "!";

QString EncodeProfileName(std::string_view name);
// Nothing for names of kept lines and names that are not percent-encoded.
std::optional<std::string> DecodeProfileName(const QString& encoded);

QString ProfileMapKey(std::string_view app, std::string_view key);
// The map key of the n-th kept line, in the group of the given encoded application name.
QString KeptLineMapKey(const QString& encodedGroup, int lineNumber);
bool IsKeptLineKey(const QString& encodedKey);

struct ProfileValue {
    bool isString = false;
    std::string bytes; // a string's text without terminator, or the stored bytes
};

QVariant ProfileStringVariant(std::string_view text);
QVariant ProfileDataVariant(std::string_view bytes);
std::optional<ProfileValue> ProfileValueFromVariant(const QVariant& value);
