/*
 * Prints the clock text once, or keeps printing it as it changes. Either way a moment is built
 * from the request and the system clock, the source is loaded for that day, and the formatted line
 * is written out. Following repeats this every second until a write fails.
 */
#include "tools/text/FollowText.h"

#include "clocktext/ClockText.h"
#include "platform/cp/DosDateTime.h"
#include "platform/cp/SecondTick.h"
#include "tools/text/ClockTextSource.h"

#include <cstdio>
#include <optional>
#include <string>

// Starts from the system clock and overwrites only what the request fixes, so a given date alone
// still leaves the time running.
DATETIME MomentOf(const TextRequest& request) {
    DATETIME moment;
    DosGetDateTime(&moment);
    if (request.date) {
        moment.day = request.date->day;
        moment.month = request.date->month;
        moment.year = request.date->year;
        moment.weekday = request.date->weekday;
    }
    if (request.time) {
        moment.hours = request.time->hours;
        moment.minutes = request.time->minutes;
        moment.seconds = request.time->seconds;
        moment.hundredths = 0;
    }
    return moment;
}

namespace {

bool writeErrorReported = false;

int FollowClockText(const TextRequest& request) {
    DATETIME now = MomentOf(request);
    // The stamp is taken before the load, so a file changed between the two shows up as a
    // difference on the next pass.
    SourceStamp stamp = QuerySourceStamp(request, now);
    ClockTextSource source = LoadClockTextSource(request, now);
    // Starts without a value, which equals no string, so even an empty first text is printed.
    std::optional<std::string> shown;
    for (;;) {
        std::string text = FormatClockText(source.capacity, source.format, now, source.dstState);
        if (text != shown) {
            switch (WriteOutputLine(text)) {
            case LineWrite::Written: break;
            // A reader that has gone away is a normal end, not an error.
            case LineWrite::ClosedPipe: return 0;
            case LineWrite::Failed:
                std::fprintf(stderr, "kavoli-text: cannot write to standard output: %s\n",
                             LastWriteErrorText());
                return 1;
            }
            shown = std::move(text);
        }
        SleepUntilNextWholeSecond();
        now = MomentOf(request);
        if (SourceStamp current = QuerySourceStamp(request, now); current != stamp) {
            stamp = std::move(current);
            source = LoadClockTextSource(request, now);
        }
    }
}

} // namespace

bool PrintOutputLine(const std::string& text, bool quietOnClosedPipe) {
    const LineWrite result = WriteOutputLine(text);
    if (result == LineWrite::Written) {
        return true;
    }
    if (!writeErrorReported && !(quietOnClosedPipe && result == LineWrite::ClosedPipe)) {
        std::fprintf(stderr, "kavoli-text: cannot write to standard output: %s\n",
                     LastWriteErrorText());
    }
    // Set even when the message was held back, so at most one failure is reported here per run.
    writeErrorReported = true;
    return false;
}

int PrintClockText(const TextRequest& request) {
    if (request.follow) {
        return FollowClockText(request);
    }
    const DATETIME moment = MomentOf(request);
    const ClockTextSource source = LoadClockTextSource(request, moment);
    return PrintOutputLine(FormatClockText(source.capacity, source.format, moment, source.dstState))
               ? 0
               : 1;
}
