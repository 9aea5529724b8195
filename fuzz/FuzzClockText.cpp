// Any format, any capacity 0-300, any TZ value, any user holiday text and any valid date and
// time: the format with the holiday put in is never longer than the display format, the text
// never longer than the capacity, and nothing reads or writes outside its buffers.
#include "calendar/CalendarArithmetic.h"
#include "calendar/UserHoliday.h"
#include "clocktext/ClockText.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/MachineSeam.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Drives stay inside the fuzzer's own world: C has 1.5 MiB free, D is not ready.
MachineSeam FakeDrives() {
    MachineSeam seam;
    seam.driveDirectory = [](ULONG drive) -> std::optional<std::string> {
        if (drive == 3) {
            return std::string("/fuzz/C");
        }
        return std::nullopt;
    };
    seam.freeBytes = [](const std::string&) -> std::optional<unsigned long long> {
        return 1572864ULL;
    };
    return seam;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MachineSeamOverride drives(FakeDrives());
    if (size < 8) {
        return 0;
    }
    const auto capacity = static_cast<USHORT>((data[0] | (data[1] << 8)) % 301);
    DATETIME moment;
    moment.year = static_cast<USHORT>(1 + (data[2] | (data[3] << 8)) % 9999);
    moment.month = static_cast<UCHAR>(1 + data[4] % 12);
    const int length =
        MonthLengths[moment.month] + (moment.month == 2 ? IsLeapYear(moment.year) : 0);
    moment.day = static_cast<UCHAR>(1 + data[5] % length);
    moment.hours = static_cast<UCHAR>(data[6] % 24);
    moment.minutes = static_cast<UCHAR>(data[7] % 60);
    moment.seconds = static_cast<UCHAR>((data[6] ^ data[7]) % 60);
    moment.weekday = static_cast<UCHAR>(
        DayOfWeek(moment.day, static_cast<float>(moment.month), static_cast<SHORT>(moment.year)));
    const LONG dstState = static_cast<LONG>(data[5] % 3) - 1;

    // The rest: the format, after the first NUL byte the TZ value, after the second a user
    // holiday of the day, put into the format in place of its %F codes as the clock does.
    const std::string_view rest(reinterpret_cast<const char*>(data + 8), size - 8);
    const auto split = rest.find('\0');
    std::string format(rest.substr(0, split));
    const std::string_view afterFormat =
        split == std::string_view::npos ? std::string_view{} : rest.substr(split + 1);
    const auto holidaySplit = afterFormat.find('\0');
    const std::string tz(afterFormat.substr(0, holidaySplit));
    DosSetEnv("TZ", tz);
    if (holidaySplit != std::string_view::npos) {
        format = SubstituteUserHoliday(format, afterFormat.substr(holidaySplit + 1));
        if (CountCharacters(format) > DisplayFormatCharacters) {
            std::abort();
        }
    }

    const std::string text = FormatClockText(capacity, format, moment, dstState);
    if (CountCharacters(text) > capacity || text.find('\0') != std::string::npos) {
        std::abort();
    }
    return 0;
}
