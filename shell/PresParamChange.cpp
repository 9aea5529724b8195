#include "shell/PresParamChange.h"

#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmQueue.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/ClockLayout.h"
#include "shell/ClockState.h"

#include <array>
#include <string_view>

namespace {

// Only a colour the text window has as RGB of its own is stored; an index colour is not.
void SaveColour(HINI profile, ULONG presParam, std::string_view key) {
    std::array<BYTE, 3> blueGreenRed{};
    if (WinQueryPresParam(CurrentClockState().textWindow, presParam, 0, nullptr,
                          static_cast<ULONG>(blueGreenRed.size()), blueGreenRed.data(),
                          QPF_NOINHERIT) == blueGreenRed.size() &&
        QueryProfileBytes<3>(profile, SettingsApplication.data(), key.data()) != blueGreenRed) {
        // The colours read at each reload come back here; the same bytes are not saved again.
        WriteProfileBytes(profile, SettingsApplication.data(), key.data(), blueGreenRed);
    }
}

} // namespace

void ApplyPresParamChange(ULONG attributeId) {
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(CurrentClockState().textWindow),
                                             SettingsFileName.data());
    switch (attributeId) {
    case PP_FONTNAMESIZE: LayoutClockWindow(profile); break;
    case PP_FOREGROUNDCOLOR:
    case PP_FOREGROUNDCOLORINDEX: SaveColour(profile, PP_FOREGROUNDCOLOR, FGColorKey); break;
    case PP_BACKGROUNDCOLOR:
    case PP_BACKGROUNDCOLORINDEX: SaveColour(profile, PP_BACKGROUNDCOLOR, BGColorKey); break;
    default: break;
    }
    PrfCloseProfile(profile);
}
