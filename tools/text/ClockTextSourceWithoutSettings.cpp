// The platform-free build (no profile services): kavoli-text without --settings.
#include "tools/text/ClockTextSource.h"

// The request's own values are the whole source; the day has no influence.
ClockTextSource LoadClockTextSource(const TextRequest& request, const DATETIME&) {
    return {request.format, request.dstState, request.capacity};
}

// File times and sizes stay empty, so stamps differ only when the date does.
SourceStamp QuerySourceStamp(const TextRequest&, const DATETIME& today) {
    SourceStamp stamp;
    stamp.day = today.day;
    stamp.month = today.month;
    stamp.year = today.year;
    return stamp;
}

bool SettingsSourceAvailable() {
    return false;
}
