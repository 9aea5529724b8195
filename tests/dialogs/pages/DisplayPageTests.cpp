// The display page 3100: the format offered, typed and stored, and the legend of the codes.
#include "calendar/Utf8Text.h"
#include "dialogs/SettingsPages.h"
#include "resources/DisplayPageLegend.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "tests/dialogs/pages/PageTestSupport.h"

#include <array>
#include <cstddef>
#include <set>
#include <string>

namespace {

// Checks that the format field and the stored format agree in both directions, and that the clock
// takes a new format on Apply. A test stores a format or leaves it missing, opens the page, edits
// the field, and then compares the stored string and, where the clock runs, its text and width.
// The legend is checked apart from this, by comparing the page's static controls with the tables
// LegendDateColumn and LegendTimeColumn. The blanks at both ends of this default belong to the
// format and must survive storing.
constexpr const char* onePageDefault = " %F, %t. %B %J %H:%M %W. Woche %Y. Tag ";

class DisplayPageTest : public PageTest {
protected:
    // Fetches both handles anew, because a test may destroy the page and open it again.
    HWND OpenDisplayPage() {
        page = OpenPage(DisplayPageDialogId, DialogEinst);
        field = WinWindowFromID(page, DisplayFormatFieldId);
        return page;
    }

    HWND page = 0;
    HWND field = 0;
};

TEST_F(DisplayPageTest, WithoutAStoredFormatOffersTheOneBlankDefaultAndStoresItOnApply) {
    OpenDisplayPage();
    EXPECT_EQ(WindowTextOf(field), onePageDefault);
    EXPECT_EQ(StoredString(InitStrKey), std::nullopt) << "opening stores nothing";

    Apply(page);
    EXPECT_EQ(StoredString(InitStrKey), onePageDefault);
}

TEST_F(DisplayPageTest, TheTypedFormatIsStoredAndTheClockShowsIt) {
    StartClock(); // 12 June 2024, 10:15:30
    // Stored before the page opens, since the field is filled then; a format that differs from the
    // default shows which of the two was used.
    StoreString(SettingsApplication, InitStrKey, " %F ");
    OpenDisplayPage();
    EXPECT_EQ(WindowTextOf(field), " %F ");

    EraseText(field);
    TypeText(field, "%H:%M %Q");
    Apply(page);
    EXPECT_EQ(StoredString(InitStrKey), "%H:%M %Q") << "stored as typed, the codes unchecked";
    // At 10:15:30 "%H:%M " gives the six characters "10:15 ". What follows comes from %Q and is
    // not compared.
    EXPECT_EQ(ClockText().substr(0, 6), "10:15 ");
    // The width is counted in characters, not bytes, since a two-byte character still takes one
    // cell.
    EXPECT_EQ(FramePosition().cx,
              static_cast<LONG>(CountUtf8Characters(ClockText())) * characterWidth)
        << "laid out for the new text";
}

TEST_F(DisplayPageTest, TypingStopsAtSeventyNineCharacters) {
    OpenDisplayPage();
    EraseText(field);
    // Two-byte characters: the limit counts characters, not bytes.
    const std::string typed(90, 'x');
    std::string umlauts;
    for (int i = 0; i < 85; ++i) {
        umlauts += "ä";
    }
    // Both texts are longer than the limit, with 90 characters in 90 bytes and 85 characters in
    // 170 bytes. The 79 umlauts kept take 158 bytes; a limit of 79 bytes would leave only 39 whole
    // ones.
    for (const std::string& text : {typed, umlauts}) {
        EraseText(field);
        TypeText(field, text);
        EXPECT_EQ(CountUtf8Characters(WindowTextOf(field)), 79u);
        Apply(page);
        const auto stored = StoredString(InitStrKey);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, std::string(Utf8Prefix(text, 79)));
    }
}

TEST_F(DisplayPageTest, AnEmptyFieldStoresAnEmptyFormat) {
    StartClock();
    OpenDisplayPage();
    EraseText(field);
    EXPECT_EQ(WindowTextOf(field), "");
    Apply(page);
    // An empty string and a missing key are different: the missing key brings up the default when
    // the page opens, the empty string does not.
    EXPECT_EQ(StoredString(InitStrKey), "") << "stored, not deleted";
    EXPECT_EQ(ClockText(), "");

    // The page opened again shows the empty format, not its default.
    WinDestroyWindow(page);
    OpenDisplayPage();
    EXPECT_EQ(WindowTextOf(field), "");
}

TEST_F(DisplayPageTest, ALongerStoredFormatIsShownAndStoredAsTheClockUsesIt) {
    const std::string written(100, 'y'); // by hand
    StoreString(SettingsApplication, InitStrKey, written);
    OpenDisplayPage();
    EXPECT_EQ(WindowTextOf(field), std::string(79, 'y'));
    // Nothing was typed, yet Apply replaces the 100 stored characters with the 79 shown.
    Apply(page);
    EXPECT_EQ(StoredString(InitStrKey), std::string(79, 'y'));
}

SWP PositionOf(HWND page, USHORT id) {
    SWP position;
    // The y of a window counts upwards from the bottom of its parent, so a lower line has a
    // smaller y.
    WinQueryWindowPos(WinWindowFromID(page, id), &position);
    return position;
}

// Each column in table order from the top, its codes in one line of x, its meanings beside them
// at the same height; the date codes on the left, the others on the right.
template <std::size_t N>
LONG CheckLegendColumn(HWND page, const std::array<LegendLine, N>& column) {
    // The first entry sets the x that all codes of the column must share.
    const LONG codeX = PositionOf(page, column[0].codeId).x;
    // Larger than any y on the page, so the first entry passes the comparison with the line before
    // it.
    LONG previousY = 100000;
    for (const LegendLine& entry : column) {
        EXPECT_EQ(ControlTextOf(page, entry.codeId), entry.code);
        EXPECT_EQ(ControlTextOf(page, entry.meaningId), entry.meaning);
        const SWP code = PositionOf(page, entry.codeId);
        const SWP meaning = PositionOf(page, entry.meaningId);
        EXPECT_EQ(code.x, codeX) << entry.code;
        EXPECT_LT(code.y, previousY) << entry.code << " stands below the one before";
        EXPECT_EQ(meaning.y, code.y) << entry.code;
        // A meaning may begin right where its code ends, but may not overlap it.
        EXPECT_GE(meaning.x, code.x + code.cx) << entry.code;
        previousY = code.y;
    }
    return codeX;
}

TEST_F(DisplayPageTest, TheLegendStandsInTwoColumns) {
    OpenDisplayPage();
    const LONG left = CheckLegendColumn(page, LegendDateColumn);
    const LONG right = CheckLegendColumn(page, LegendTimeColumn);
    EXPECT_LT(left, right);
    EXPECT_EQ(PositionOf(page, LegendDateColumn[0].codeId).y,
              PositionOf(page, LegendTimeColumn[0].codeId).y)
        << "both columns start at the top";
    // Comparing with right + 1 allows the left column to end exactly where the right one starts.
    EXPECT_LT(PositionOf(page, LegendDateColumn[0].meaningId).x +
                  PositionOf(page, LegendDateColumn[0].meaningId).cx,
              right + 1)
        << "the left column ends before the right one begins";
}

// The statics are found by id: an id used twice would show one text in two places.
TEST_F(DisplayPageTest, TheLegendRunsFromWeekdayToZoneAndFromDayToPercentWithIdsOfItsOwn) {
    EXPECT_EQ(LegendDateColumn.front().code, "%A");
    EXPECT_EQ(LegendDateColumn.back().code, "%T");
    EXPECT_EQ(LegendTimeColumn.front().code, "%t");
    EXPECT_EQ(LegendTimeColumn.back().code, "%%%");
    // A set keeps a repeated id once, so its size reaches two per line only if no id occurs twice
    // within or across the columns.
    std::set<USHORT> ids;
    std::size_t lines = 0;
    // Generic because the two columns are arrays whose lengths, and so whose types, may differ.
    const auto collect = [&](const auto& column) {
        for (const LegendLine& line : column) {
            EXPECT_NE(line.code, "%L") << "the drive code has no line";
            ids.insert(line.codeId);
            ids.insert(line.meaningId);
            ++lines;
        }
    };
    collect(LegendDateColumn);
    collect(LegendTimeColumn);
    EXPECT_EQ(ids.size(), 2 * lines);
    EXPECT_EQ(ids.count(DisplayFormatFieldId), 0u);
}

} // namespace
