// Any settings file: read, written back unchanged, read again gives the same bytes and values;
// a new key added keeps every other line in order and every other value.
#include "platform/prf/ProfileText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return lines;
}

// Whether the lines of before stand in after in their order; the last of before may have gained
// a line end.
bool KeepsLinesInOrder(std::string_view before, std::string_view after) {
    const auto old = LinesOf(before);
    const auto now = LinesOf(after);
    std::size_t at = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        const bool last = i + 1 == old.size();
        while (at < now.size() && !(now[at] == old[i] || (last && now[at].starts_with(old[i]) &&
                                                          now[at].size() <= old[i].size() + 2))) {
            ++at;
        }
        if (at == now.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileDocument document = ParseProfileText(text);
    const std::string written = FormatProfileText(document);
    if (written != text) {
        std::abort();
    }
    if (ParseProfileText(written).apps != document.apps ||
        ParseProfileText(text, false).apps != document.apps) {
        std::abort();
    }

    // A new key in the first application (or a new one), with the input's first bytes.
    const std::string app = document.apps.empty() ? "Fuzz" : document.apps.begin()->first;
    const std::string key = "zz~fuzz";
    if (FindProfileValue(document, app, key) != nullptr) {
        return 0;
    }
    // A string as the profile services store one: up to its first zero.
    const bool isString = size % 2 == 0;
    const std::string_view bytes = text.substr(0, 16);
    const ProfileValue value{isString,
                             std::string(isString ? bytes.substr(0, bytes.find('\0')) : bytes)};
    ProfileDocument changed = document;
    SetProfileValue(changed, app, key, value);
    const std::string changedText = FormatProfileText(changed);
    auto expected = document.apps;
    expected[app][key] = value;
    const ProfileDocument reread = ParseProfileText(changedText);
    if (reread.apps != expected || changed.apps != expected ||
        !KeepsLinesInOrder(text, changedText)) {
        std::abort();
    }
    // Deleting it again gives the values of the start.
    SetProfileValue(changed, app, key, std::nullopt);
    auto withoutKey = ParseProfileText(FormatProfileText(changed)).apps;
    if (withoutKey[app].empty() && !document.apps.contains(app)) {
        withoutKey.erase(app);
    }
    if (withoutKey != document.apps) {
        std::abort();
    }
    return 0;
}
