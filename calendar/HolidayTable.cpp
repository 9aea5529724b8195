#include "calendar/HolidayTable.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarNames.h"

#include <array>

namespace {

// The day of the year that a holiday's offset counts from.
enum HolidayAnchor : std::size_t {
    YearStart,     // 0: dates up to February
    AfterFebruary, // IsLeapYear: dates after February move by one day in leap years
    Easter,        // EasterDayOfYear
    MothersDay,    // the second Sunday of May
    FourthAdvent,  // the last Sunday on or before 24 December
    AnchorCount,
};

struct HolidayRow {
    std::string_view name;
    HolidayAnchor anchor;
    SHORT offset;
};

constexpr std::size_t HolidayRowCount = 28;

// Tested in this order; where two rows fall on one day the earlier wins.
constexpr std::array<HolidayRow, HolidayRowCount> HolidayRows = {{
    {"Neujahr", YearStart, 1},
    {"Heilige Drei Könige", YearStart, 6},
    {"Valentinstag", YearStart, 45},
    {"Karfreitag", Easter, -2},
    {"Ostersonntag", Easter, 0},
    {"Ostermontag", Easter, 1},
    {"Tag der Arbeit", AfterFebruary, 121},
    {"Muttertag", MothersDay, 0},
    {"Christi Himmelfahrt", Easter, 39},
    {"Pfingstsonntag", Easter, 49},
    {"Pfingsmontag", Easter, 50},
    {"Fronleichnam", Easter, 60},
    {"Mariä Himmelfahrt", AfterFebruary, 227},
    {"Tag der Deutschen Einheit", AfterFebruary, 276},
    {"Reformationstag", AfterFebruary, 304},
    {"Allerheiligen", AfterFebruary, 305},
    {"Nikolaus", AfterFebruary, 340},
    {"Volkstrauertag", FourthAdvent, -35},
    {"Buß- und Bettag", FourthAdvent, -32},
    {"Totensonntag", FourthAdvent, -28},
    {"1. Advent", FourthAdvent, -21},
    {"2. Advent", FourthAdvent, -14},
    {"3. Advent", FourthAdvent, -7},
    {"4. Advent", FourthAdvent, 0},
    {"Heiligabend", AfterFebruary, 358},
    {"1. Weihnachtstag", AfterFebruary, 359},
    {"2. Weihnachtstag", AfterFebruary, 360},
    {"Silvester", AfterFebruary, 365},
}};

} // namespace

std::string_view HolidayName(USHORT day, USHORT month, USHORT year, USHORT weekday) {
    const int dayOfYear = DayOfYear(day, month, year);
    const int leap = IsLeapYear(year);

    // A movable anchor is worked out only when the date lies within reach of its rows; else it
    // stays where no row can match.
    constexpr int unreachable = -1000;
    std::array<int, AnchorCount> anchorDays{0, leap, unreachable, unreachable, unreachable};
    // Easter Sunday falls on 22 March to 25 April (days 81 to 116); its rows reach from two days
    // before it to 60 days after.
    if (dayOfYear >= 81 - 2 && dayOfYear <= 116 + 60) {
        anchorDays[Easter] = EasterDayOfYear(year);
    }
    // Mother's Day, 8 to 14 May (days 128 to 135): 1 May and 13 days, less its weekday.
    if (dayOfYear >= 128 && dayOfYear <= 135) {
        anchorDays[MothersDay] = leap + 121 - DayOfWeekFromMonday(1, 5, year) + 13;
    }
    // The fourth Sunday of Advent, 18 to 24 December (days 352 to 359): 24 December less its
    // weekday, which is that of 31 December. Its rows reach back 35 days.
    if (dayOfYear >= 352 - 35 && dayOfYear <= 359) {
        anchorDays[FourthAdvent] = leap + 358 - DayOfWeek(31, 12.0F, static_cast<SHORT>(year));
    }

    // Unrolled, each row's test is a compare with the constants of the table.
#pragma GCC unroll HolidayRowCount
    for (const HolidayRow& row : HolidayRows) {
        if (anchorDays[row.anchor] + row.offset == dayOfYear) {
            return row.name;
        }
    }
    if (weekday >= WeekdayNames.size()) {
        weekday =
            DayOfWeek(static_cast<SHORT>(day), static_cast<float>(month), static_cast<SHORT>(year));
    }
    return WeekdayNames[weekday];
}
