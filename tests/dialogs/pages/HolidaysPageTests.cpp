// The holidays page 300: the sorted list of names, the date of the selected one, and the adding,
// moving, renaming and deleting on "~Setzen".
#include "calendar/Utf8Text.h"
#include "dialogs/SettingsPages.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "tests/dialogs/pages/PageTestSupport.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Holidays = std::map<std::string, std::string>;

// Fixture for the page opened on its own, outside the notebook. A test stores its holidays first,
// then calls OpenHolidaysPage, because the list is filled from the profile when the page opens.
// Edits made through ShowDate and Rename stay in the controls until Apply, which writes them and
// refills the list; the tests then compare the profile, the list and the date shown.
class HolidaysPageTest : public PageTest {
protected:
    void OpenHolidaysPage() {
        page = OpenPage(HolidaysPageDialogId, DialogFeiertage);
        combo = WinWindowFromID(page, HolidayNameComboId);
        daySpin = WinWindowFromID(page, HolidayDaySpinId);
        monthSpin = WinWindowFromID(page, HolidayMonthSpinId);
    }

    // Reads the list item by item, in the order shown. The buffer holds 256 bytes, which is enough
    // for the longest name listed: 50 characters of four bytes each make 200 bytes plus the
    // terminator.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        const auto count = static_cast<SHORT>(WinSendMsg(combo, LM_QUERYITEMCOUNT, 0, 0));
        for (SHORT index = 0; index < count; ++index) {
            std::array<char, 256> text{};
            WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(index, text.size()),
                       MPFROMP(text.data()));
            names.emplace_back(text.data());
        }
        return names;
    }

    // Index of the selected item, counted from 0; LIT_NONE comes back when nothing is selected.
    SHORT Selection() const {
        return static_cast<SHORT>(WinSendMsg(combo, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    }

    // Day first, then month, the same order as in the profile's keys: "24.12" is LongPair(24, 12).
    LongPair ShownDate() const { return {SpinValue(daySpin), SpinValue(monthSpin)}; }

    // Spins with the arrow keys from the value shown to the value wanted, as a user would.
    void SpinTo(HWND spin, LONG wanted) {
        // The distance gives the number of key presses: from 24 to 5 it is 19 times down, and none
        // when the value is already there. The wanted value must lie within the current limits. A
        // failed assertion leaves only this helper, not the test that called it.
        const LONG shown = SpinValue(spin);
        PressKey(spin, wanted > shown ? VK_UP : VK_DOWN,
                 static_cast<int>(wanted > shown ? wanted - shown : shown - wanted));
        ASSERT_EQ(SpinValue(spin), wanted);
    }

    void ShowDate(LONG day, LONG month) {
        // The month goes first because it sets the day's upper limit. With 29.2 shown, day 31
        // could not be reached until the month is 12. If the new month pulls the day back, SpinTo
        // still starts from the day then shown.
        SpinTo(monthSpin, month);
        SpinTo(daySpin, day);
    }

    void SelectName(SHORT index) {
        // The selection is followed by a run of the message queue, so that the page has reacted
        // before a test reads the date.
        WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
        DispatchPending();
    }

    // Replaces the text of the spin button's field by typing.
    void TypeIntoSpin(HWND spin, const std::string& text) {
        // End puts the cursor behind the last digit, so the backspaces remove what stands before
        // it. Four are more than the two digits a day or month can have.
        PressKey(spin, VK_END);
        PressKey(spin, VK_BACKSPACE, 4);
        TypeText(spin, text);
    }

    void Rename(const std::string& name) {
        // Changes only the entry field of the combo box, not the list. An empty name leaves the
        // field empty, which is how the tests ask for a deletion.
        EraseText(combo);
        TypeText(combo, name);
    }

    // Zero until OpenHolidaysPage has run. The three controls are children of the page, so their
    // handles end with it.
    HWND page = 0;
    HWND combo = 0;
    HWND daySpin = 0;
    HWND monthSpin = 0;
};

TEST_F(HolidaysPageTest, ListsTheNamesSortedAndShowsTheFirstOnesDate) {
    // The keys sort as 1.1, 24.12, 3.10 and the names as Alpha, Mitte, Zeta, so the expected list
    // can come neither from the key order nor from the order of storing.
    StoreHoliday("1.1", "Zeta");
    StoreHoliday("24.12", "Alpha");
    StoreHoliday("3.10", "Mitte");
    OpenHolidaysPage();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alpha", "Mitte", "Zeta"}));
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(WindowTextOf(combo), "Alpha");
    EXPECT_EQ(ShownDate(), LongPair(24, 12));

    SelectName(1);
    EXPECT_EQ(ShownDate(), LongPair(3, 10));
    SelectName(2);
    EXPECT_EQ(ShownDate(), LongPair(1, 1));
}

TEST_F(HolidaysPageTest, AnEmptyListShowsTheFirstDay) {
    OpenHolidaysPage();
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ(WindowTextOf(combo), "");
    EXPECT_EQ(ShownDate(), LongPair(1, 1));
    EXPECT_EQ(SpinLimits(daySpin), LongPair(1, 31));
    EXPECT_EQ(SpinLimits(monthSpin), LongPair(1, 12));
}

TEST_F(HolidaysPageTest, AddsAHolidayUnderAKeyWithoutLeadingZerosAndRefillsSorted) {
    StoreHoliday("24.12", "Heilig Abend");
    OpenHolidaysPage();
    // The edit starts from the selected "Heilig Abend" on 24.12. The name typed next is not stored
    // on any date yet, so applying adds an entry and leaves 24.12 alone.
    ShowDate(5, 3);
    Rename("Omas Geburtstag");
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"24.12", "Heilig Abend"}, {"5.3", "Omas Geburtstag"}}));
    // The refill selects the first name of the sorted list, whatever was edited.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Heilig Abend", "Omas Geburtstag"}));
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(WindowTextOf(combo), "Heilig Abend");
    EXPECT_EQ(ShownDate(), LongPair(24, 12));
}

TEST_F(HolidaysPageTest, TheClockShowsTodaysNewHolidayAfterSetzen) {
    // The format shows the weekday on an ordinary day and the holiday's name on a holiday, so the
    // same format gives "Mittwoch!" before and "Omas Geburtstag!" after.
    StoreString(SettingsApplication, InitStrKey, "%F!");
    StartClock(); // 12 June 2024, a Wednesday
    ASSERT_EQ(ClockText(), "Mittwoch!");
    OpenHolidaysPage();
    ShowDate(12, 6);
    Rename("Omas Geburtstag");
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"12.6", "Omas Geburtstag"}}));
    EXPECT_EQ(ClockText(), "Omas Geburtstag!");
}

TEST_F(HolidaysPageTest, ANameStoredOnAnotherDateMovesThere) {
    StoreHoliday("2.2", "Alpha");
    StoreHoliday("9.9", "Beta");
    OpenHolidaysPage();
    ASSERT_EQ(WindowTextOf(combo), "Alpha");
    // Only the date changes and the name stays "Alpha". Applying therefore writes 7.8 and removes
    // 2.2, instead of keeping the name on both dates.
    ShowDate(7, 8);
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"7.8", "Alpha"}, {"9.9", "Beta"}}));
    EXPECT_EQ(ShownDate(), LongPair(7, 8));
}

TEST_F(HolidaysPageTest, ANewNameOnADateReplacesTheNameItHeld) {
    StoreHoliday("2.2", "Alpha");
    StoreHoliday("9.9", "Beta");
    OpenHolidaysPage();
    ASSERT_EQ(ShownDate(), LongPair(2, 2));
    // The reverse of a move: the date stays 2.2 and the name is new, so the entry under that key
    // is overwritten and "Alpha" leaves the list.
    Rename("Gamma");
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"2.2", "Gamma"}, {"9.9", "Beta"}}));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Beta", "Gamma"}));
}

TEST_F(HolidaysPageTest, AnEmptyNameDeletesTheHolidayOfTheDateShown) {
    StoreHoliday("2.2", "Alpha");
    StoreHoliday("9.9", "Beta");
    OpenHolidaysPage();
    // The date shown is 2.2, that of the first name, "Alpha". Once it is deleted, the refill
    // selects "Beta".
    Rename("");
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"9.9", "Beta"}}));
    EXPECT_EQ(WindowTextOf(combo), "Beta");

    // A date without a holiday stays without one.
    ShowDate(10, 10);
    // The field still holds "Beta" from the refill. Without emptying it, applying would move
    // "Beta" to 10.10.
    Rename("");
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"9.9", "Beta"}}));

    // The last one goes; the list is empty.
    ShowDate(9, 9);
    Rename("");
    Apply(page);
    EXPECT_EQ(StoredHolidays(), Holidays{});
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(HolidaysPageTest, TheDayIsLimitedByTheMonth) {
    // The month is kept as text because it is typed, not spun.
    struct MonthCase {
        const char* month;
        LONG lastDay;
    };
    // February allows 29 days, since a key holds a day and a month but no year. Typing "11" passes
    // through month 1 with 31 days before the second digit brings the limit down to 30.
    constexpr std::array cases = {MonthCase{"1", 31},  MonthCase{"2", 29}, MonthCase{"3", 31},
                                  MonthCase{"4", 30},  MonthCase{"6", 30}, MonthCase{"9", 30},
                                  MonthCase{"11", 30}, MonthCase{"12", 31}};
    OpenHolidaysPage();
    for (const MonthCase& c : cases) {
        // Every round starts at 31 December, so the day is at the highest value when the month
        // changes. This also undoes the 1 that the wrap at the end of the previous round leaves
        // behind.
        ShowDate(31, 12);
        // The month typed: each edit adjusts the day's limit, and 31 is pulled back to it.
        TypeIntoSpin(monthSpin, c.month);
        EXPECT_EQ(SpinLimits(daySpin), LongPair(1, c.lastDay)) << "month " << c.month;
        EXPECT_EQ(SpinValue(daySpin), c.lastDay) << "day 31 pulled back, month " << c.month;
        EXPECT_EQ(SpinLimits(monthSpin), LongPair(1, 12));
        // Spinning on from the last day wraps to the first.
        PressKey(daySpin, VK_UP);
        EXPECT_EQ(SpinValue(daySpin), 1) << "month " << c.month;
    }
    // Spinning the month down from March to February pulls the 31st to the 29th.
    ShowDate(31, 3);
    // A single press goes from month 3 to month 2; the limit falls to 29 and takes the day with
    // it.
    PressKey(monthSpin, VK_DOWN);
    EXPECT_EQ(ShownDate(), LongPair(29, 2));
}

TEST_F(HolidaysPageTest, TypedNamesHoldFiftyCharacters) {
    OpenHolidaysPage();
    std::string typed;
    for (int i = 0; i < 60; ++i) {
        // Two-byte and one-byte characters alternate, so bytes and characters give different
        // results: 60 characters are 90 bytes and the first 50 are 75. A limit of 50 bytes would
        // already stop after 33 characters.
        typed += i % 2 == 0 ? "ü" : "x";
    }
    ShowDate(6, 6);
    Rename(typed);
    EXPECT_EQ(CountUtf8Characters(WindowTextOf(combo)), 50u);
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"6.6", std::string(Utf8Prefix(typed, 50))}}));
}

TEST_F(HolidaysPageTest, KeysWrittenByHandAreReadAndRewrittenWithoutLeadingZeros) {
    // A leading zero still makes a date, 3 October, while "Urlaub" makes none but its name is
    // listed all the same.
    StoreHoliday("03.10", "Einheit");
    StoreHoliday("Urlaub", "kein Datum");
    OpenHolidaysPage();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Einheit", "kein Datum"}));
    EXPECT_EQ(ShownDate(), LongPair(3, 10));
    // Nothing was edited, yet applying writes the selected name under the key built from the spin
    // buttons, "3.10", and the old spelling "03.10" goes. The entry under "Urlaub" has another
    // name and is not touched.
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"3.10", "Einheit"}, {"Urlaub", "kein Datum"}}));

    // A key that is no date shows no date: the spin buttons keep theirs.
    SelectName(1);
    EXPECT_EQ(ShownDate(), LongPair(3, 10));
}

TEST_F(HolidaysPageTest, ANameOnSeveralDatesShowsTheLastAndMovesFromAll) {
    StoreHoliday("1.1", "Doppelt");
    StoreHoliday("2.2", "Doppelt");
    OpenHolidaysPage();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Doppelt", "Doppelt"}));
    EXPECT_EQ(ShownDate(), LongPair(2, 2)) << "the last key in the profile's order";
    // One new date replaces both old ones, because applying removes the name from every date it
    // was stored on.
    ShowDate(3, 3);
    Apply(page);
    EXPECT_EQ(StoredHolidays(), (Holidays{{"3.3", "Doppelt"}}));
}

TEST_F(HolidaysPageTest, IdThreeHundredTwoReachesTheDaySpinButton) {
    OpenHolidaysPage();
    std::array<char, 8> className{};
    // Two children of the page have this id, but WinWindowFromID returns one window. It has to be
    // the spin button, or a lookup by id would end at the group box.
    WinQueryClassName(WinWindowFromID(page, 302), static_cast<LONG>(className.size()),
                      className.data());
    EXPECT_STREQ(className.data(), WC_SPINBUTTON);
    // The group box "Feiertag" with the same id is there too.
    bool groupBoxFound = false;
    // Since a lookup by id yields one window, the group box is searched for among all children of
    // the page, by id and text together.
    for (HWND child = WinQueryWindow(page, QW_TOP); child != 0;
         child = WinQueryWindow(child, QW_NEXT)) {
        if (WinQueryWindowUShort(child, QWS_ID) == 302 && WindowTextOf(child) == "Feiertag") {
            groupBoxFound = true;
        }
    }
    EXPECT_TRUE(groupBoxFound);
}

// The handles the profile services hand out between two probes, still open.
std::vector<HINI> OpenHandlesBetween(HINI before, HINI after) {
    std::vector<HINI> open;
    // Relies on handle numbers that rise with each opening. Both probes are left out: between 5
    // and 8, handles 6 and 7 are tried. The null key asks for the size of the application's key
    // list, and a handle counts as open when that query succeeds.
    for (HINI handle = before + 1; handle < after; ++handle) {
        ULONG size = 0;
        if (PrfQueryProfileSize(handle, SettingsApplication.data(), nullptr, &size) != FALSE) {
            open.push_back(handle);
        }
    }
    return open;
}

TEST_F(HolidaysPageTest, HoldsItsProfileUntilClosedOrDestroyed) {
    for (const ULONG ending : {WM_CLOSE, WM_DESTROY}) {
        // Opened and closed at once, only to learn a number below every handle the page will get.
        const HINI before = PrfOpenProfile(0, ProfilePath().c_str());
        PrfCloseProfile(before);
        OpenHolidaysPage();
        Apply(page); // the refill keeps the handle it has
        const HINI after = PrfOpenProfile(0, ProfilePath().c_str());
        PrfCloseProfile(after);
        EXPECT_EQ(OpenHandlesBetween(before, after).size(), 1u)
            << "one profile held while the page lives";
        if (ending == WM_CLOSE) {
            WinSendMsg(page, WM_CLOSE, 0, 0);
            EXPECT_TRUE(WinIsWindow(hab, page)) << "the page stays";
            EXPECT_TRUE(OpenHandlesBetween(before, after).empty());
            // Still usable: applying opens the profile again.
            ShowDate(4, 4);
            Rename("Nach dem Schließen");
            Apply(page);
            EXPECT_EQ(StoredHolidays()["4.4"], "Nach dem Schließen");
        }
        // Both rounds end here. After WM_CLOSE the page has opened the profile once more for the
        // second Apply, so destroying it must release that handle too.
        WinDestroyWindow(page);
        const HINI last = PrfOpenProfile(0, ProfilePath().c_str());
        PrfCloseProfile(last);
        EXPECT_TRUE(OpenHandlesBetween(before, last).empty())
            << "closed when the page is destroyed, after " << ending;
    }
}

TEST_F(HolidaysPageTest, AFullYearIsListedInByteOrderAndEachNameShowsItsDate) {
    // Every day of a leap year, named so that the key order and the name order differ, one name
    // twice and one that sorts after the ASCII letters.
    constexpr std::array<LONG, 12> leapYearDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> names;
    for (LONG month = 1; month <= 12; ++month) {
        for (LONG day = 1; day <= leapYearDays[static_cast<std::size_t>(month - 1)]; ++day) {
            const std::string key = std::to_string(day) + "." + std::to_string(month);
            // The numbers fall as the year goes on: 1.1 gives 400 - 31 - 1 = 368, 31.1 gives 338
            // and 1.2 gives 337. No two dates share one, as a day never exceeds 31.
            const std::string name = "Tag " + std::to_string(400 - 31 * month - day);
            StoreHoliday(key, name);
            names.push_back(name);
        }
    }
    // Storing under a key again replaces its name. The vector is corrected at the same positions,
    // 0 for 1.1 and 1 for 2.1, which works only before the sort.
    StoreHoliday("1.1", "Ärger");
    names.front() = "Ärger";
    // 7.3 already has this name: 400 - 31 * 3 - 7 = 300.
    StoreHoliday("2.1", "Tag 300");
    names[1] = "Tag 300";
    // std::string compares bytes as unsigned values, so "Ärger", which starts with a byte above
    // the ASCII range, comes last.
    std::sort(names.begin(), names.end());
    OpenHolidaysPage();
    EXPECT_EQ(ListedNames(), names);
    // Gives the first of equal names. The index is taken from the sorted vector and fits the
    // page's list because both were just compared.
    const auto indexOf = [&](const std::string& name) {
        return static_cast<SHORT>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    SelectName(indexOf("Ärger"));
    EXPECT_EQ(ShownDate(), LongPair(1, 1));
    SelectName(indexOf("Tag 338"));
    EXPECT_EQ(ShownDate(), LongPair(31, 1));
    // "Tag 300" is stored on 2.1 and on 7.3: the last key in the profile's order wins.
    SelectName(indexOf("Tag 300"));
    EXPECT_EQ(ShownDate(), LongPair(7, 3));
    // After WM_CLOSE the page still shows the dates of the names it lists.
    WinSendMsg(page, WM_CLOSE, 0, 0);
    SelectName(indexOf("Ärger"));
    EXPECT_EQ(ShownDate(), LongPair(1, 1));
}

TEST_F(HolidaysPageTest, LongStoredNamesAreListedWithTheirFirstFiftyCharacters) {
    std::string umlauts;
    std::string emoji;
    for (int i = 0; i < 60; ++i) {
        umlauts += "Ä";
        emoji += "\xF0\x9F\x8E\x84"; // four bytes each
    }
    // The first 50 characters take 100 bytes here and 200 for the emoji, so both names are cut
    // between characters, not at a common byte length.
    StoreHoliday("1.1", umlauts);
    StoreHoliday("2.2", emoji);
    OpenHolidaysPage();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{std::string(Utf8Prefix(umlauts, 50)),
                                                       std::string(Utf8Prefix(emoji, 50))}));
    // The listed text is shorter than the stored one, but must still lead to the date of its
    // entry.
    SelectName(1);
    EXPECT_EQ(ShownDate(), LongPair(2, 2));
}

} // namespace
