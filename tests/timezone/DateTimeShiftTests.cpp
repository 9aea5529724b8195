// Moving a date and time by seconds with carries into the date.
#include "tests/support/LocalMoments.h"
#include "timezone/DateTimeShift.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct ShiftCase {
    LocalSeconds from;
    LONG seconds;
    LocalSeconds to;
};

// 5430 seconds are 1:30:30, so 2:45:46 becomes 4:16:16 with carries from seconds and minutes, and
// 0:00:05 less the same goes back over midnight to 22:29:35. INT_MAX seconds are 24855 days and
// 3:14:07.
const ShiftCase shiftCases[] = {
    {LocalTime(2024, 3, 31, 2, 0, 1), 3600, LocalTime(2024, 3, 31, 3, 0, 1)},
    {LocalTime(2024, 10, 27, 3, 0, 1), -3600, LocalTime(2024, 10, 27, 2, 0, 1)},
    {LocalTime(2024, 6, 30, 23, 59, 59), 1, LocalTime(2024, 7, 1, 0, 0, 0)},
    {LocalTime(2024, 7, 1, 0, 0, 0), -1, LocalTime(2024, 6, 30, 23, 59, 59)},
    {LocalTime(2024, 12, 31, 23, 0, 0), 3600, LocalTime(2025, 1, 1, 0, 0, 0)},
    {LocalTime(2025, 1, 1, 0, 15, 0), -3600, LocalTime(2024, 12, 31, 23, 15, 0)},
    {LocalTime(2024, 2, 28, 23, 30, 0), 3600, LocalTime(2024, 2, 29, 0, 30, 0)},
    {LocalTime(2023, 2, 28, 23, 30, 0), 3600, LocalTime(2023, 3, 1, 0, 30, 0)},
    {LocalTime(2100, 2, 28, 23, 30, 0), 3600, LocalTime(2100, 3, 1, 0, 30, 0)},  // no leap year
    {LocalTime(2000, 2, 28, 23, 30, 0), 3600, LocalTime(2000, 2, 29, 0, 30, 0)}, // leap year
    {LocalTime(2024, 3, 31, 2, 45, 46), 5430, LocalTime(2024, 3, 31, 4, 16, 16)},
    {LocalTime(2024, 3, 31, 0, 0, 5), -5430, LocalTime(2024, 3, 30, 22, 29, 35)},
    {LocalTime(2024, 5, 5, 12, 0, 0), 0, LocalTime(2024, 5, 5, 12, 0, 0)},
    {LocalTime(2024, 5, 5, 12, 0, 0), 3 * 86400, LocalTime(2024, 5, 8, 12, 0, 0)},
    {LocalTime(2024, 1, 1, 0, 0, 0), -365 * 86400, LocalTime(2023, 1, 1, 0, 0, 0)},
    {LocalTime(2025, 1, 1, 0, 0, 0), -366 * 86400, LocalTime(2024, 1, 1, 0, 0, 0)},
    {LocalTime(2024, 1, 1, 0, 0, 0), INT_MAX, LocalTime(2092, 1, 19, 3, 14, 7)},
};

TEST(ShiftDateTime, CarriesIntoTheDateAndKeepsTheWeekdayTrue) {
    for (const ShiftCase& c : shiftCases) {
        DATETIME from = DateTimeAt(c.from);
        // This and the time zone are set to values other than zero, so that a result built from
        // date and time alone would be noticed: the shift has to pass both on unchanged.
        from.hundredths = 42;
        from.timezone = -60;
        SCOPED_TRACE(DescribeDateTime(from) + " moved by " + std::to_string(c.seconds));
        const std::optional<DATETIME> moved = ShiftDateTime(from, c.seconds);
        // Ends the test before an empty optional is dereferenced below.
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(DescribeDateTime(*moved), DescribeDateTime(DateTimeAt(c.to)));
        EXPECT_EQ(moved->hundredths, 42);
        EXPECT_EQ(moved->timezone, -60);
    }
}

TEST(ShiftDateTime, RefusesYearsOutsideTheCalendar) {
    // Half past midnight less an hour would fall into year 0; in the next line, 23:30 plus an hour
    // would fall into year 10000.
    EXPECT_FALSE(ShiftDateTime(DateTimeAt(LocalTime(1, 1, 1, 0, 30, 0)), -3600).has_value());
    EXPECT_FALSE(ShiftDateTime(DateTimeAt(LocalTime(9999, 12, 31, 23, 30, 0)), 3600).has_value());
    // The same shift from 22:30 ends at 23:30 on the last day, so the result decides and not the
    // year it starts from.
    EXPECT_TRUE(ShiftDateTime(DateTimeAt(LocalTime(9999, 12, 31, 22, 30, 0)), 3600).has_value());
}

} // namespace
