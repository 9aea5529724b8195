/*
 * Reads the display format and the daylight-saving state from the settings profile, each with a
 * fallback when the profile gives no value.
 */
#include "settings/ClockFormatSetting.h"

#include "calendar/UserHoliday.h"
#include "calendar/Utf8Text.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/ProfileKeys.h"
#include "settings/UserHolidayKey.h"

#include <optional>

std::string QueryDisplayFormat(HINI profile, UCHAR day, UCHAR month) {
    // data() can stand in for a C string here because these constants view whole literals, which
    // end in a null.
    const std::string storedFormat =
        QueryProfileText(profile, SettingsApplication.data(), InitStrKey.data())
            .value_or(std::string(DefaultClockFormat));
    const std::optional<std::string> holiday =
        QueryProfileText(profile, HolidaysApplication.data(), UserHolidayKey(day, month).c_str());
    // Without a holiday %F stays in the text, which is only cut to length.
    return holiday ? SubstituteUserHoliday(storedFormat, *holiday)
                   : std::string(Utf8Prefix(storedFormat, DisplayFormatCharacters));
}

LONG QueryDstState(HINI profile) {
    return QueryProfileLong(profile, SettingsApplication.data(), SommerzeitKey.data()).value_or(-1);
}
