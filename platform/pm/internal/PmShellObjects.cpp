// Workplace Shell objects: the two palette objects, opened as the layer's palette windows.
#include "platform/pm/PmShellObjects.h"

#include "PmPalettes.h"
#include "PmSession.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct ShellClass {
    std::string_view name;
    PaletteKind kind;
    HOBJECT handle;
};

// Each class has one fixed handle, so creating the same object again returns the same value.
constexpr std::array shellClasses{
    ShellClass{"WPColorPalette", PaletteKind::Color, 0x00030001},
    ShellClass{"WPFontPalette", PaletteKind::Font, 0x00030002},
};

// One flag for each entry of shellClasses, at the same index.
std::array<bool, shellClasses.size()> created{};

// TRUE when the set-up string has OPEN=DEFAULT among its ';'-separated KEY=value pairs.
bool AsksToOpen(std::string_view setup) {
    // "A=1; OPEN=DEFAULT" yields "A=1" first, then " OPEN=DEFAULT", which matches once its leading
    // blank is gone. The comparison is exact, so other capitals or a trailing blank do not match.
    while (!setup.empty()) {
        const std::size_t end = setup.find(';');
        std::string_view pair = setup.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') {
            pair.remove_prefix(1);
        }
        if (pair == "OPEN=DEFAULT") {
            return true;
        }
        // The last pair has no ';' after it. Going on would remove npos + 1, that is 0 characters,
        // and loop for ever.
        if (end == std::string_view::npos) {
            break;
        }
        setup.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

HOBJECT WinCreateObject(PCSZ pszClassName, PCSZ pszTitle, PCSZ pszSetupString, PCSZ /*pszLocation*/,
                        ULONG ulFlags) {
    if (pszClassName == nullptr || !WindowSystemOpen()) {
        return 0;
    }
    for (std::size_t i = 0; i < shellClasses.size(); ++i) {
        const ShellClass& shellClass = shellClasses[i];
        if (shellClass.name != pszClassName) {
            continue;
        }
        // Only CO_FAILIFEXISTS refuses a second creation; with another flag the existing object is
        // opened or retitled again.
        if (created[i] && ulFlags == CO_FAILIFEXISTS) {
            return 0;
        }
        created[i] = true;
        const std::string title = pszTitle != nullptr ? pszTitle : "";
        if (AsksToOpen(pszSetupString != nullptr ? pszSetupString : "")) {
            if (OpenPalette(shellClass.kind, title) == 0) {
                return 0;
            }
        } else {
            // Without OPEN=DEFAULT the title is still passed on, but no palette is asked to open.
            RetitlePalette(shellClass.kind, title);
        }
        return shellClass.handle;
    }
    return 0;
}
