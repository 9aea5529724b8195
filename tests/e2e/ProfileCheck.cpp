// Reads a settings profile with the program's own profile services and lists what it holds, so
// that the end-to-end tests can judge a Kavoli.ini the clock left behind:
//
//   kavoli-e2e-profile-check FILE
//
// prints one line per key, "application/key size value" (value: a string in double quotes, or
// "#hex" and the bytes as in the file), then "unreadable-lines N": the lines of the file that
// look like keys but give none (cut, badly escaped, under an unreadable section, or doubled).
// Exit status 0 when the file exists and opens, 1 when not, 2 for bad arguments.
// It only reads: run it on a copy when the program may be writing the file.
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Printable(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == '"') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text;
}

std::string HexOf(const std::vector<BYTE>& bytes) {
    std::string text = "#hex";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 4 == 0) {
            text += ' ';
        }
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// A string is stored with its terminator and has no other zero byte.
bool LooksLikeString(const std::vector<BYTE>& bytes) {
    if (bytes.empty() || bytes.back() != 0) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> ApplicationsOf(HINI profile) {
    std::vector<std::string> names;
    ULONG size = 0;
    if (PrfQueryProfileSize(profile, nullptr, nullptr, &size) == FALSE || size == 0) {
        return names;
    }
    std::string list(size, '\0');
    const ULONG copied =
        PrfQueryProfileString(profile, nullptr, nullptr, nullptr, list.data(), size);
    for (std::size_t start = 0; start + 1 < copied;) {
        const std::size_t end = list.find('\0', start);
        if (end == std::string::npos || end == start) {
            break;
        }
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Lines that stand for a key: neither blank, nor a comment, nor a section header.
std::size_t CountKeyLines(const std::string& text) {
    std::size_t count = 0;
    std::size_t start = 0;
    if (text.starts_with("\xEF\xBB\xBF")) {
        start = 3;
    }
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view line(text.data() + start, end - start);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        while (!line.empty() &&
               (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty() && line.front() != ';' && line.front() != '#' && line.front() != '[') {
            ++count;
        }
        start = end + 1;
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kavoli-e2e-profile-check FILE\n";
        return 2;
    }
    const std::filesystem::path path = argv[1];
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::cerr << "kavoli-e2e-profile-check: no file " << path << '\n';
        return 1;
    }
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    std::string text(error ? 0 : static_cast<std::size_t>(fileSize), '\0');
    std::ifstream file(path, std::ios::binary);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));

    const HINI profile = PrfOpenProfile(0, path.c_str());
    if (profile == 0) {
        std::cerr << "kavoli-e2e-profile-check: cannot open " << path << '\n';
        return 1;
    }
    std::size_t keys = 0;
    for (const std::string& app : ApplicationsOf(profile)) {
        for (const std::string& key : QueryProfileKeys(profile, app.c_str())) {
            ++keys;
            ULONG size = 0;
            PrfQueryProfileSize(profile, app.c_str(), key.c_str(), &size);
            std::vector<BYTE> bytes(size);
            ULONG read = size;
            PrfQueryProfileData(profile, app.c_str(), key.c_str(), bytes.data(), &read);
            std::cout << Printable(app) << '/' << Printable(key) << ' ' << size << ' ';
            if (LooksLikeString(bytes)) {
                const std::string_view value(reinterpret_cast<const char*>(bytes.data()),
                                             bytes.size() - 1);
                std::cout << '"' << Printable(value) << "\"\n";
            } else {
                std::cout << HexOf(bytes) << '\n';
            }
        }
    }
    PrfCloseProfile(profile);
    const std::size_t keyLines = CountKeyLines(text);
    std::cout << "unreadable-lines " << (keyLines > keys ? keyLines - keys : 0) << '\n';
    return 0;
}
