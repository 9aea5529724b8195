/*
 * Builds the string bundle with one entry for each id in its range, in ascending order; ids
 * without a text in filledStrings get an empty one.
 */
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <array>
#include <string_view>

namespace {

struct StringEntry {
    ULONG id;
    std::string_view text;
};

constexpr std::array<StringEntry, 3> filledStrings = {{
    {ProgramNameStringId, "Kavoli"},
    {HelpLibraryStringId, "Kavoli.hlp"},
    {HelpTitleStringId, "Kavoli"},
}};

} // namespace

std::vector<StringResource> ProgramStringTable() {
    std::vector<StringResource> strings;
    // The range decides what is emitted: an entry of filledStrings whose id lies outside it never
    // appears.
    for (ULONG id = StringBundleFirstId; id <= StringBundleLastId; ++id) {
        StringResource entry{id, {}};
        for (const StringEntry& filled : filledStrings) {
            if (filled.id == id) {
                entry.text = filled.text;
            }
        }
        strings.push_back(std::move(entry));
    }
    return strings;
}
