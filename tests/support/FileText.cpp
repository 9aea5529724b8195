/*
 * Reads and writes whole files through binary streams, so bytes pass without newline translation
 * and an empty file reads back as an empty string, not as nothing.
 */
#include "tests/support/FileText.h"

#include <fstream>
#include <sstream>

bool WriteFileText(const std::string& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file.good();
}

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
