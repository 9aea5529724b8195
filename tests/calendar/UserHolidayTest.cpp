#include "calendar/UserHoliday.h"

#include "calendar/Utf8Text.h"
#include "settings/UserHolidayKey.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct SubstitutionCase {
    std::string_view storedFormat;
    std::string_view holidayText;
    std::string_view expected;
};

TEST(SubstituteUserHoliday, ReplacesEveryHolidayCodeOnly) {
    constexpr std::array<SubstitutionCase, 9> cases = {{
        {" %F, %t. %B %J", "Geburtstag", " Geburtstag, %t. %B %J"},
        {"%F/%F", "Jahrestag", "Jahrestag/Jahrestag"},
        {"%t. %B", "Jahrestag", "%t. %B"},
        {"[%F]", "", "[]"},
        {"%%F", "Jahrestag", "%%F"},          // a literal percent sign and the letter F
        {"%%%F", "Jahrestag", "%%Jahrestag"}, // a literal percent sign, then the code
        {"%f %", "Jahrestag", "%f %"},        // codes are case-sensitive; a lone % stays
        {"%F", "100% Spaß", "100% Spaß"},     // the name's own % is read by the expansion
        {"ab\0%F"sv, "x", "ab"},              // the stored format ends at its NUL
    }};
    for (const SubstitutionCase& c : cases) {
        EXPECT_EQ(SubstituteUserHoliday(c.storedFormat, c.holidayText), c.expected)
            << '"' << c.storedFormat << "\" with \"" << c.holidayText << '"';
    }
}

TEST(SubstituteUserHoliday, ResultIsCutAfter79Characters) {
    const std::string holiday(50, 'x');
    const std::string format = "%F " + std::string(40, 'y');
    const std::string result = SubstituteUserHoliday(format, holiday);
    EXPECT_EQ(result.size(), DisplayFormatCharacters);
    EXPECT_EQ(result, holiday + ' ' + std::string(28, 'y'));

    // Characters, not bytes: 79 umlauts fit whole, the 80th is cut.
    std::string umlauts;
    for (int i = 0; i < 80; ++i) {
        umlauts += "ü";
    }
    const std::string cut = SubstituteUserHoliday(umlauts, "");
    EXPECT_EQ(CountUtf8Characters(cut), DisplayFormatCharacters);
    EXPECT_EQ(cut.size(), 2 * DisplayFormatCharacters);
}

TEST(UserHolidayKey, DayFirstWithoutLeadingZeros) {
    EXPECT_EQ(UserHolidayKey(3, 10), "3.10");
    EXPECT_EQ(UserHolidayKey(24, 12), "24.12");
    EXPECT_EQ(UserHolidayKey(1, 1), "1.1");
}

} // namespace
