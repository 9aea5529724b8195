/*
 * Holds a profile as its lines plus an index of what they mean, so that one value can change while
 * the rest of the text keeps its wording and order. ParseProfileText cuts the text into lines,
 * LineReader reads each under the section above it, and KeyIndex files the keys by application.
 * SetProfileValue edits the lines and then builds the index anew from them; FormatProfileText
 * joins them again. The lines are the source: a change made to the index alone would be lost at
 * the next edit.
 */
#include "platform/prf/ProfileText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";
constexpr std::string_view dataPrefix = "#hex";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

constexpr std::size_t bytesPerHexGroup = 4;

// The first line's meaning begins after a UTF-8 byte-order mark; the mark itself is kept.
void SkipByteOrderMark(std::string_view& meaning, std::size_t index) {
    // Left in place, the mark would hide a '[' at the start of the first line and its header would
    // not be recognised. In later lines the same bytes are ordinary text.
    if (index == 0 && meaning.starts_with(byteOrderMark)) {
        meaning.remove_prefix(byteOrderMark.size());
    }
}

unsigned char ByteAt(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// Length of the well-formed UTF-8 sequence that starts at text[index], 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t index) {
    const unsigned char lead = ByteAt(text, index);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // These bounds are for the second byte only, where overlong forms, surrogates and values that
    // are too high show.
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
        // Continuation bytes (80 to BF), C0 and C1, which could start overlong forms only, and F5
        // upwards start no sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is malformed. The test also keeps the reads below
    // inside the text.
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
        const unsigned char c = ByteAt(line, i);
        // A shortcut with the same result: such a byte is a sequence of length 1 and passes the
        // control character test below.
        if (c >= 0x20 && c < 0x7F) { // printable ASCII, most of every line
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(line, i);
        if (length == 0) {
            return false;
        }
        if (length == 1 && ((c < 0x20 && c != '\t') || c == 0x7F)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Stops at '\r' and '\n', so the line end has to be taken off first.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives -1 for a character that is no hex digit. Capitals are read too, although hexDigits writes
// small letters.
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

void AppendEscapedByte(std::string& out, unsigned char byte) {
    out += "\\x";
    AppendHexByte(out, byte);
}

// A name ends at '=' or ']' and is trimmed when read; a string ends at its closing quote and keeps
// its blanks. Hence the different sets of characters to escape.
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
        // ParseName trims, so a blank at either end must be escaped to survive: a name of a blank,
        // 'a', a blank and 'b' is written \x20a b.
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
            // A raw '=' would split the line too early, and a '[' or ';' in front would turn the
            // key line into a header or a comment.
            AppendEscapedByte(out, c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    // Without a backslash there is nothing to undo and nothing that can fail.
    if (text.find('\\') == std::string_view::npos) {
        return std::string(text);
    }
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
            // i stands on the 'x', so the digits are at i + 1 and i + 2; a \x4 at the end of the
            // text fails here.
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

std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string bytes;
    // The first digit of a pair, or -1 between pairs. For 0a it is 0, and 0 * 16 + 10 gives the
    // byte 10. A digit left over at the end makes the whole value unreadable.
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
// A quoted string, "#hex" bytes, or (as a hand might write it) plain text taken as it stands.
std::optional<ProfileValue> ParseValue(std::string_view text) {
    if (text.starts_with(dataPrefix) &&
        (text.size() == dataPrefix.size() || text[dataPrefix.size()] == ' ' ||
         text[dataPrefix.size()] == '\t')) {
        auto bytes = ParseHexBytes(text.substr(dataPrefix.size()));
        if (!bytes) {
            return std::nullopt;
        }
        return ProfileValue{false, std::move(*bytes)};
    }
    // Nothing after the '=' also ends up here and gives an empty string.
    if (!text.starts_with('"')) {
        return ProfileValue{true, std::string(text)};
    }
    std::size_t end = 1;
    while (end < text.size() && text[end] != '"') {
        end += text[end] == '\\' ? std::size_t{2} : std::size_t{1};
    }
    if (end + 1 != text.size()) { // no closing quote, or something after it
        return std::nullopt;
    }
    auto bytes = Unescape(text.substr(1, end - 1));
    if (!bytes || bytes->find('\0') != std::string::npos) { // strings end at their first zero
        return std::nullopt;
    }
    return ProfileValue{true, std::move(*bytes)};
}

std::optional<std::string> ParseName(std::string_view text) {
    // Trimmed before unescaping, so that a blank written as \x20 stays part of the name.
    auto name = Unescape(Trim(text));
    if (!name || name->empty() || name->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

std::string FormatValue(const ProfileValue& value) {
    if (value.isString) {
        // Quoted even where plain text would do: a string such as #hex 00 would otherwise be read
        // back as bytes.
        return '"' + Escape(value.bytes, EscapeKind::String) + '"';
    }
    std::string out(dataPrefix);
    // The blank goes before each group: the six bytes 14 00 00 00 0a 00 give #hex 14000000 0a00.
    for (std::size_t i = 0; i < value.bytes.size(); ++i) {
        if (i % bytesPerHexGroup == 0) {
            out += ' ';
        }
        AppendHexByte(out, ByteAt(value.bytes, i));
    }
    return out;
}

// Other takes in blank lines, comments, unreadable lines and keys outside a section. BadSection is
// apart from it because it ends the section above, which an Other line does not.
enum class LineKind { Other, Section, BadSection, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string name; // the application of a section, the key of a key line
    ProfileValue value;
};

// What one line means; inSection tells whether a readable section header stands above it.
ParsedLine ParseLine(std::string_view line, bool inSection) {
    ParsedLine parsed;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || !IsPlainTextLine(trimmed) || trimmed.front() == ';' ||
        trimmed.front() == '#') {
        return parsed;
    }
    if (trimmed.front() == '[') {
        // With '[' in front and ']' at the back there are at least two characters, so size() - 2
        // cannot wrap. "[]" gives an empty name and thus a BadSection.
        auto name =
            trimmed.back() == ']' ? ParseName(trimmed.substr(1, trimmed.size() - 2)) : std::nullopt;
        parsed.kind = name ? LineKind::Section : LineKind::BadSection;
        if (name) {
            parsed.name = std::move(*name);
        }
        return parsed;
    }
    // A key without a readable header above it belongs to no application. As Other it stays in the
    // text but is neither found nor changed.
    if (!inSection) {
        return parsed;
    }
    const std::size_t equals = trimmed.find('=');
    auto key =
        equals == std::string_view::npos ? std::nullopt : ParseName(trimmed.substr(0, equals));
    auto value = key ? ParseValue(Trim(trimmed.substr(equals + 1))) : std::nullopt;
    // A line becomes a Key only when both its name and its value can be read; otherwise it stays
    // Other with both fields empty.
    if (value) {
        parsed.kind = LineKind::Key;
        parsed.name = std::move(*key);
        parsed.value = std::move(*value);
    }
    return parsed;
}

// Reads a file's lines in order, keeping the section each stands in.
class LineReader {
public:
    // Lines must come in file order, as the section found by one call decides how the following
    // lines are read. After a header, Section() already names the new application.
    ParsedLine Read(std::size_t index, std::string_view line) {
        SkipByteOrderMark(line, index);
        ParsedLine parsed = ParseLine(line, app.has_value());
        if (parsed.kind == LineKind::Section) {
            // Copied, not moved: the returned line still needs the name.
            app = parsed.name;
        } else if (parsed.kind == LineKind::BadSection) {
            app.reset();
        }
        return parsed;
    }
    const std::optional<std::string>& Section() const { return app; }

private:
    std::optional<std::string> app;
};

// Gathers the keys of read lines by application; a section's keys are looked up once a section,
// not once a line.
class KeyIndex {
public:
    // Holds a reference into the document, which must outlive the index.
    explicit KeyIndex(ProfileDocument& document) : apps(document.apps) {}
    // Moves name and value out of a key line, so the caller must not use them afterwards. Lines
    // have to arrive in the order in which LineReader read them, since keys follows the latest
    // header.
    void Add(ParsedLine& parsed) {
        if (parsed.kind == LineKind::Section) {
            // The pointer stays good while more applications are added, as a std::map does not
            // move its elements. A second section of the same name finds the same entry and adds
            // to it.
            keys = &apps[parsed.name]; // an application with no keys yet still lists
        } else if (parsed.kind == LineKind::BadSection) {
            keys = nullptr;
        } else if (parsed.kind == LineKind::Key && keys != nullptr) {
            // The last line for a key wins, and SetProfileValue relies on that when it picks the
            // line to rewrite.
            keys->insert_or_assign(std::move(parsed.name), std::move(parsed.value));
        }
    }

private:
    std::map<std::string, std::unordered_map<std::string, ProfileValue>>& apps;
    std::unordered_map<std::string, ProfileValue>* keys = nullptr;
};

// Empty for a last line without a line end. The result points to a literal, not into the line, so
// it stays valid when the line is changed.
std::string_view LineEndOf(std::string_view line) {
    if (line.ends_with("\r\n")) {
        return "\r\n";
    }
    return line.ends_with('\n') ? "\n" : "";
}

// Reads the meaning of the held lines anew.
void IndexLines(ProfileDocument& document) {
    document.apps.clear();
    LineReader reader;
    KeyIndex index(document);
    for (std::size_t line = 0; line < document.lines.size(); ++line) {
        ParsedLine parsed = reader.Read(line, document.lines[line]);
        index.Add(parsed);
    }
}

// What SetProfileValue needs to know of a line to find its place: the kind, the name and the
// section it stands in. The value is left out.
struct LineRole {
    LineKind kind = LineKind::Other;
    std::string name;
    std::optional<std::string> app;
};

// Role n describes document.lines[n], which holds only until a line is inserted or erased. A
// header's role already carries its own application.
std::vector<LineRole> RolesOf(const ProfileDocument& document) {
    std::vector<LineRole> roles;
    roles.reserve(document.lines.size());
    LineReader reader;
    for (std::size_t index = 0; index < document.lines.size(); ++index) {
        ParsedLine parsed = reader.Read(index, document.lines[index]);
        roles.push_back({parsed.kind, std::move(parsed.name), reader.Section()});
    }
    return roles;
}

// Inserts lines at index, giving the line before them a line end if it lacks one.
void InsertLines(ProfileDocument& document, std::size_t index, std::vector<std::string> lines) {
    // Without this, a key added after a last line such as a="1" that has no line end would run on
    // in that same line.
    if (index > 0 && LineEndOf(document.lines[index - 1]).empty()) {
        document.lines[index - 1] += document.lineEnd;
    }
    document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(index),
                          std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
}

bool IsBlankLine(std::string_view line) {
    // The line end comes off first, because Trim does not remove it.
    return Trim(line.substr(0, line.size() - LineEndOf(line).size())).empty();
}

} // namespace

ProfileDocument ParseProfileText(std::string_view text, bool keepLines) {
    ProfileDocument document;
    document.keepsLines = keepLines;
    const std::size_t firstEnd = text.find('\n');
    // The first line decides which line end new lines get; existing lines keep theirs. The test
    // for firstEnd > 0 keeps the index from wrapping when the text starts with '\n'.
    if (firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r') {
        document.lineEnd = "\r\n";
    }
    if (keepLines) {
        document.lines.reserve(
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    }
    LineReader reader;
    KeyIndex index(document);
    std::size_t start = 0;
    for (std::size_t number = 0; start < text.size(); ++number) {
        const std::size_t newline = text.find('\n', start);
        // The line end stays part of the line, so joining the lines gives back the text: "a\nb" is
        // held as "a\n" and "b". It also makes end greater than start, so the loop moves on.
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line = text.substr(start, end - start);
        // Without kept lines the index is still filled and values can be looked up, but
        // SetProfileValue does nothing.
        if (keepLines) {
            document.lines.emplace_back(line);
        }
        ParsedLine parsed = reader.Read(number, line);
        index.Add(parsed);
        start = end;
    }
    return document;
}

std::string FormatProfileText(const ProfileDocument& document) {
    std::size_t size = 0;
    for (const std::string& line : document.lines) {
        size += line.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : document.lines) {
        text += line;
    }
    return text;
}

// Gives null when the application or the key is missing. The pointer leads into the index, so it
// is good only until SetProfileValue rebuilds that.
const ProfileValue* FindProfileValue(const ProfileDocument& document, const std::string& app,
                                     const std::string& key) {
    const auto section = document.apps.find(app);
    if (section == document.apps.end()) {
        return nullptr;
    }
    const auto found = section->second.find(key);
    return found == section->second.end() ? nullptr : &found->second;
}

// Without a line end, which the callers add: a new line takes the document's, a rewritten one
// keeps its own.
std::string FormatProfileLine(const std::string& key, const ProfileValue& value) {
    return Escape(key, EscapeKind::Name) + '=' + FormatValue(value);
}

void SetProfileValue(ProfileDocument& document, const std::string& app, const std::string& key,
                     const std::optional<ProfileValue>& value) {
    if (!document.keepsLines) {
        return;
    }
    // All positions are gathered before the first edit, because an edit shifts the lines behind
    // it.
    const std::vector<LineRole> roles = RolesOf(document);
    std::vector<std::size_t> keyLines;
    std::optional<std::size_t> lastHeader;
    for (std::size_t index = 0; index < roles.size(); ++index) {
        const LineRole& role = roles[index];
        if (role.kind == LineKind::Key && role.app == app && role.name == key) {
            keyLines.push_back(index);
        } else if (role.kind == LineKind::Section && role.name == app) {
            // Of several sections with this name the last is taken for a new key.
            lastHeader = index;
        }
    }
    if (!value) {
        // Every line of the key goes, or an earlier duplicate would come into force. Going from
        // the back keeps the remaining positions right. The header stays, so the application still
        // lists.
        for (auto line = keyLines.rbegin(); line != keyLines.rend(); ++line) {
            document.lines.erase(document.lines.begin() + static_cast<std::ptrdiff_t>(*line));
        }
    } else if (!keyLines.empty()) {
        // Of several lines for the key the last is in force; rewriting an earlier one would change
        // nothing for a reader.
        std::string& line = document.lines[keyLines.back()];
        line = FormatProfileLine(key, *value) + std::string(LineEndOf(line));
    } else if (lastHeader) {
        // Among the section's keys by name: after the last that sorts before the new one.
        std::optional<std::size_t> after;
        std::optional<std::size_t> firstKey;
        for (std::size_t index = *lastHeader + 1;
             index < roles.size() && roles[index].kind != LineKind::Section &&
             roles[index].kind != LineKind::BadSection;
             ++index) {
            if (roles[index].kind != LineKind::Key) {
                continue;
            }
            firstKey = firstKey.value_or(index);
            if (roles[index].name < key) {
                after = index;
            }
        }
        // With the header at 3, Alpha at 4 and Gamma at 5, a new Beta goes to 5, behind Alpha. Aaa
        // has no key before it and goes to 4, the first key's place, below comments that stand
        // above that key. In a section without keys the new line follows the header.
        const std::size_t at = after ? *after + 1 : firstKey.value_or(*lastHeader + 1);
        InsertLines(document, at, {FormatProfileLine(key, *value) + document.lineEnd});
    } else {
        std::optional<std::size_t> before;
        // A new section goes before the first whose name sorts after it, by byte value, so
        // capitals come before small letters.
        for (std::size_t index = 0; index < roles.size() && !before; ++index) {
            if (roles[index].kind == LineKind::Section && roles[index].name > app) {
                before = index;
            }
        }
        const std::string header = '[' + Escape(app, EscapeKind::Name) + ']' + document.lineEnd;
        const std::string line = FormatProfileLine(key, *value) + document.lineEnd;
        if (before) {
            // The third line is blank and separates the new section from the one it was put in
            // front of.
            InsertLines(document, *before, {header, line, document.lineEnd});
        } else if (document.lines.empty() || IsBlankLine(document.lines.back())) {
            // In an empty document, or after a blank line, no further separator is needed.
            InsertLines(document, document.lines.size(), {header, line});
        } else {
            InsertLines(document, document.lines.size(), {document.lineEnd, header, line});
        }
    }
    // Builds the index from the edited lines, so a lookup that follows sees what a fresh read of
    // the text would give.
    IndexLines(document);
}
