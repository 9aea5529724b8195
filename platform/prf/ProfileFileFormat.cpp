/*
 * Turns the text of a profile into QSettings' map and the map back into text, treating names and
 * values as bytes. Reading cuts the content into lines; a readable line sets the section or adds a
 * key, and other text lines are filed under the section in force. Writing first gathers the
 * entries by section, then puts out the kept lines of a section before its keys. Escape and the
 * parsing functions mirror each other, so a change to one side needs its match on the other.
 * ProfileSettingsFormat hands both directions to QSettings.
 */
#include "platform/prf/ProfileFileFormat.h"

#include "platform/prf/ProfileMap.h"

#include <QByteArray>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";
constexpr std::string_view dataPrefix = "#hex";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t bytesPerHexGroup = 4;

// char may be signed: without the cast 0xC3 could come out negative and pass for ASCII. The index
// is not checked and must lie inside the text.
unsigned char ByteAt(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// Length of the well-formed UTF-8 sequence that starts at text[index], 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t index) {
    // The first byte gives the length, low and high the range of the second. C3 A4 gives 2; E4
    // followed by a blank gives 0, because 0x20 lies below low.
    const unsigned char lead = ByteAt(text, index);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (index + length > text.size()) {
        return 0;
    }
    if (ByteAt(text, index + 1) < low || ByteAt(text, index + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((ByteAt(text, index + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Valid UTF-8 without control characters other than the tab: a line worth keeping as it is.
bool IsPlainTextLine(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = Utf8SequenceLength(line, i);
        if (length == 0) {
            return false;
        }
        const unsigned char c = ByteAt(line, i);
        if (length == 1 && ((c < 0x20 && c != '\t') || c == 0x7F)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void AppendHexByte(std::string& out, unsigned char byte) {
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

// Two digits even for small bytes (0x0A gives \x0a), because Unescape takes exactly two: a 'b'
// that follows is then not read as part of the escape.
void AppendEscapedByte(std::string& out, unsigned char byte) {
    out += "\\x";
    AppendHexByte(out, byte);
}

enum class EscapeKind { Name, String };

// Escapes what would break the line or change its meaning: backslashes, control characters,
// bytes that are not UTF-8; in names also '=', '[', ']', blanks at either end and a leading
// comment sign; in strings the double quote.
std::string Escape(std::string_view text, EscapeKind kind) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        const unsigned char c = ByteAt(text, i);
        // A longer sequence is copied whole. A malformed byte is escaped alone and the scan goes
        // on at the next one: E4 followed by 'b' becomes \xe4b.
        if (length != 1) {
            if (length == 0) {
                AppendEscapedByte(out, c);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        const bool atEdge = i == 0 || i + 1 == text.size();
        if (c == '\\') {
            out += "\\\\";
        } else if (kind == EscapeKind::String && c == '"') {
            out += "\\\"";
        } else if (kind == EscapeKind::String && c == '\n') {
            out += "\\n";
        } else if (kind == EscapeKind::String && c == '\r') {
            out += "\\r";
        } else if (kind == EscapeKind::String && c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscapedByte(out, c);
        } else if (kind == EscapeKind::Name &&
                   (c == '=' || c == '[' || c == ']' || (c == ' ' && atEdge) ||
                    (i == 0 && (c == ';' || c == '#')))) {
            AppendEscapedByte(out, c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

// Undoes Escape for both kinds. A backslash at the end, an unknown letter after one, or \x without
// two hex digits gives nothing, and the line then counts as unreadable.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        switch (text[++i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// Skips blanks wherever they stand, so the grouping has no meaning: "14 0a" gives the bytes 20 and
// 10. An odd number of digits gives nothing, no digits at all an empty value.
std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string bytes;
    int pendingHigh = -1;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            continue;
        }
        const int value = HexValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        if (pendingHigh < 0) {
            pendingHigh = value;
        } else {
            bytes += static_cast<char>(pendingHigh * 16 + value);
            pendingHigh = -1;
        }
    }
    if (pendingHigh >= 0) {
        return std::nullopt;
    }
    return bytes;
}

// A quoted string, "#hex" bytes, or (as a hand might write it) plain text taken as it stands.
std::optional<QVariant> ParseValue(std::string_view text) {
    // The prefix counts only before a blank, a tab or the end, so #hexagon is plain text and #hex
    // alone is a byte value of size zero.
    if (text.starts_with(dataPrefix) &&
        (text.size() == dataPrefix.size() || text[dataPrefix.size()] == ' ' ||
         text[dataPrefix.size()] == '\t')) {
        const auto bytes = ParseHexBytes(text.substr(dataPrefix.size()));
        if (!bytes) {
            return std::nullopt;
        }
        return ProfileDataVariant(*bytes);
    }
    if (!text.starts_with('"')) {
        return ProfileStringVariant(text);
    }
    // Steps over a backslash together with the character after it, so \" does not end the string.
    // A backslash as the last character carries end past the text, which the test below turns
    // down.
    std::size_t end = 1;
    while (end < text.size() && text[end] != '"') {
        end += text[end] == '\\' ? std::size_t{2} : std::size_t{1};
    }
    if (end + 1 != text.size()) { // no closing quote, or something after it
        return std::nullopt;
    }
    const auto bytes = Unescape(text.substr(1, end - 1));
    if (!bytes || bytes->find('\0') != std::string::npos) { // strings end at their first zero
        return std::nullopt;
    }
    return ProfileStringVariant(*bytes);
}

std::optional<std::string> ParseName(std::string_view text) {
    auto name = Unescape(Trim(text));
    if (!name || name->empty() || name->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

std::string FormatValue(const ProfileValue& value) {
    if (value.isString) {
        return '"' + Escape(value.bytes, EscapeKind::String) + '"';
    }
    std::string out(dataPrefix);
    for (std::size_t i = 0; i < value.bytes.size(); ++i) {
        if (i % bytesPerHexGroup == 0) {
            out += ' ';
        }
        AppendHexByte(out, ByteAt(value.bytes, i));
    }
    return out;
}

QByteArray Utf8Of(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool ReadProfileFile(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray content = device.readAll();
    std::string_view rest(content.constData(), static_cast<std::size_t>(content.size()));
    if (rest.starts_with(byteOrderMark)) {
        rest.remove_prefix(byteOrderMark.size());
    }
    const QString preamble = QString::fromLatin1(keptPreambleGroup.data(),
                                                 static_cast<qsizetype>(keptPreambleGroup.size()));
    QString keptGroup = preamble; // where unreadable text lines go
    std::optional<QString> section;
    int lineNumber = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // In a last line without '\n' end is npos, and npos + 1 wraps to 0: without this case rest
        // would stay the same and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Skipped lines count too. The number makes the map key of a kept line unique and sets its
        // place among the others.
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || !IsPlainTextLine(trimmed)) {
            continue;
        }
        // Uses the group in force at the call, as keptGroup is captured by reference. The line
        // goes in without its indentation.
        const auto keepLine = [&] {
            map.insert(KeptLineMapKey(keptGroup, lineNumber),
                       QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size())));
        };
        if (trimmed.front() == ';' || trimmed.front() == '#') {
            keepLine();
            continue;
        }
        if (trimmed.front() == '[') {
            const auto name = trimmed.back() == ']'
                                  ? ParseName(trimmed.substr(1, trimmed.size() - 2))
                                  : std::nullopt;
            if (name) {
                section = EncodeProfileName(*name);
                keptGroup = *section;
            } else {
                // An unreadable header ends the section above it, so that the keys below do not
                // land in the wrong application. They are kept as text in the preamble group, like
                // the header itself.
                section.reset();
                keptGroup = preamble;
                keepLine();
            }
            continue;
        }
        // The first '=' splits the line, which works because names escape theirs; a=b=c is the key
        // a with the text b=c.
        const std::size_t equals = trimmed.find('=');
        const auto key =
            equals == std::string_view::npos ? std::nullopt : ParseName(trimmed.substr(0, equals));
        const auto value = key ? ParseValue(Trim(trimmed.substr(equals + 1))) : std::nullopt;
        if (!section || !value) {
            keepLine();
            continue;
        }
        // insert replaces, so the last of several lines for one key gives its value.
        map.insert(*section + u'/' + EncodeProfileName(*key), *value);
    }
    return true;
}

bool WriteProfileFile(QIODevice& device, const QSettings::SettingsMap& map) {
    struct Section {
        std::vector<std::string> keptLines;
        std::vector<std::string> keyLines;
    };
    // Kept lines before the first section, then the sections in the map's order.
    std::map<QString, Section> sections;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        // Encoded names hold no '/', so the first one separates application and key. An entry
        // without one belongs to no application and is not written.
        const qsizetype slash = entry.key().indexOf(u'/');
        if (slash < 0) {
            continue;
        }
        const QString group = entry.key().left(slash);
        const QString key = entry.key().mid(slash + 1);
        // The map runs in key order, and the padded numbers in these keys make that the order of
        // the lines in the file.
        if (IsKeptLineKey(key)) {
            sections[group].keptLines.push_back(entry.value().toString().toStdString());
            continue;
        }
        const auto name = DecodeProfileName(key);
        const auto value = ProfileValueFromVariant(entry.value());
        // An entry that fails here creates no section, so a group made up of such entries leaves
        // no empty header behind.
        if (name && value) {
            sections[group].keyLines.push_back(Escape(*name, EscapeKind::Name) + '=' +
                                               FormatValue(*value));
        }
    }
    std::string out;
    for (const auto& [group, section] : sections) {
        // This group goes out without a header and has to come first, or its lines would fall
        // under another section. It does, as '!' sorts before the characters an encoded name can
        // hold.
        const bool isPreamble = group.toStdString() == keptPreambleGroup;
        const auto name = isPreamble ? std::nullopt : DecodeProfileName(group);
        if (!isPreamble && !name) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        if (name) {
            out += '[' + Escape(*name, EscapeKind::Name) + "]\n";
        }
        // Kept lines go above the section's keys, wherever they stood between them, and get back
        // the line end that reading took off.
        for (const std::string& line : section.keptLines) {
            out += line + '\n';
        }
        for (const std::string& line : section.keyLines) {
            out += line + '\n';
        }
    }
    const QByteArray bytes = Utf8Of(out);
    // A short write counts as a failure too.
    return device.write(bytes) == bytes.size();
}

QSettings::Format ProfileSettingsFormat() {
    // Registered once, at the first call, since a further registration would give another format.
    // Case-sensitive keys keep names apart that differ only in case.
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("ini"), ReadProfileFile, WriteProfileFile, Qt::CaseSensitive);
    return format;
}
