// Whole files as bytes in a string, for tests that put files in place and read back what the
// code wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes the file anew with exactly the content; false when it cannot be written.
bool WriteFileText(const std::string& path, std::string_view content);
// The file's content; nothing when it cannot be opened.
std::optional<std::string> ReadFileText(const std::string& path);
