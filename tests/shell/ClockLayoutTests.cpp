// The clock's size and place, the moves that are stored, and the fonts and colours dropped on it.
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockGeometry.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockTestSupport.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <ostream>

// Printed by field, so that a failing row says which edge is off.
static void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << "{x " << rect.x << ", y " << rect.y << ", cx " << rect.cx << ", cy " << rect.cy << "}";
}

// GoogleTest finds PrintTo through the namespace of the printed type, so both overloads stand
// outside the unnamed namespace below. There they would not be found, and a failing row would be
// printed in GoogleTest's default form.
static void PrintTo(const ClockGeometry& geometry, std::ostream* out) {
    *out << "frame ";
    PrintTo(geometry.frame, out);
    *out << ", text ";
    PrintTo(geometry.text, out);
}

namespace {

// One layout: what differs from a text 150 wide at (10, 20), left-anchored, without border or
// spacing, on a screen of 1024 x 768 without width alignment.
struct LayoutCase {
    const char* name;
    // 256 selects the thin border and 128 the dialog border. A value with neither, such as 7, adds
    // nothing to the size.
    LONG borderStyle = 0;               // "Rahmenstil"
    // Added on both sides of the text: a spacing of 4 and 2 widens the clock by 8 and heightens it
    // by 4. Each part is held to 0 to 200 before it is used.
    PixelSize spacing{};                // "AbstandText"
    LONG textWidth = 150;               // of the text box
    // The frame's width is rounded up to a multiple of this, and the text window takes the extra
    // pixels. With 8, a text of 150 gives 152; with 1, the width stays as it is.
    LONG byteAlign = 1;                 // SV_CXBYTEALIGN
    // The frame's lower left corner, as y counts upwards from the bottom of the screen. With a
    // right anchor, x is not used but y still is.
    PixelPoint place{.x = 10, .y = 20}; // "Platz"
    // 0 means left-anchored. Any other value, even a negative one, is the x of the right edge,
    // from which the frame's width is subtracted: 700 - 150 gives 550.
    LONG anchor = 0;                    // "Ausrichtung"
    PixelSize screen{.cx = 1024, .cy = 768};
    // The frame is in screen coordinates, the text in those of the frame. The text starts at the
    // border's size and is smaller than the frame by twice that size; the spacing lies inside the
    // text window.
    ClockGeometry expected;
};

// Thin border 1 x 1, dialog border 2 x 3 (distinct, to see which is which); the text's height
// above the baseline 13 (its descent of 3 is not counted).
constexpr PixelSize thinBorder{.cx = 1, .cy = 1};
constexpr PixelSize dialogBorder{.cx = 2, .cy = 3};
// Shared by all rows, so the heights expected below are 13 plus twice the spacing and twice the
// border.
constexpr LONG textHeight = 13;

// The first row in full: 150 + 2 * 4 + 2 * 1 = 160 is already a multiple of 8, and 1000 - 160 puts
// the left edge at 840. A place is first held to the top and right of the screen and then to 0, so
// 0 wins for a clock larger than the screen: a height of 13 on a screen of 10 would give y = -3
// and ends at 0.
constexpr LayoutCase layoutCases[] = {
    {.name = "right edge kept at 1000, thin border, spacing 4 and 2",
     .borderStyle = 256,
     .spacing = {.cx = 4, .cy = 2},
     .byteAlign = 8,
     .place = {.x = 0, .y = 740},
     .anchor = 1000,
     .expected = {.frame = {.x = 840, .y = 740, .cx = 160, .cy = 19},
                  .text = {.x = 1, .y = 1, .cx = 158, .cy = 17}}},
    {.name = "no border",
     .expected = {.frame = {.x = 10, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "dialog border",
     .borderStyle = 128,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 154, .cy = 19},
                  .text = {.x = 2, .y = 3, .cx = 150, .cy = 13}}},
    {.name = "other style: no border size",
     .borderStyle = 7,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "width aligned up",
     .byteAlign = 8,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 152, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 152, .cy = 13}}},
    {.name = "width already aligned",
     .borderStyle = 256,
     .spacing = {.cx = 4, .cy = 2},
     .byteAlign = 8,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 160, .cy = 19},
                  .text = {.x = 1, .y = 1, .cx = 158, .cy = 17}}},
    {.name = "text of no width",
     .borderStyle = 256,
     .spacing = {.cx = 3, .cy = 1},
     .textWidth = 0,
     .byteAlign = 4,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 8, .cy = 17},
                  .text = {.x = 1, .y = 1, .cx = 6, .cy = 15}}},
    {.name = "dialog border, spacing and alignment, right edge on the screen's",
     .borderStyle = 128,
     .spacing = {.cx = 5, .cy = 1},
     .textWidth = 151,
     .byteAlign = 8,
     .place = {.x = 0, .y = 0},
     .anchor = 1024,
     .expected = {.frame = {.x = 856, .y = 0, .cx = 168, .cy = 21},
                  .text = {.x = 2, .y = 3, .cx = 164, .cy = 15}}},
    {.name = "spacing at the most the page offers",
     .spacing = {.cx = 200, .cy = 200},
     .textWidth = 100,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 500, .cy = 413},
                  .text = {.x = 0, .y = 0, .cx = 500, .cy = 413}}},
    {.name = "hand-edited spacing taken as 0 to 200",
     .spacing = {.cx = 2'000'000'000, .cy = -2'000'000'000},
     .textWidth = 100,
     .expected = {.frame = {.x = 10, .y = 20, .cx = 500, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 500, .cy = 13}}},
    {.name = "left-anchored at the right edge",
     .place = {.x = 900, .y = 20},
     .expected = {.frame = {.x = 874, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "in the top right corner exactly",
     .place = {.x = 874, .y = 755},
     .expected = {.frame = {.x = 874, .y = 755, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "right-anchored",
     .anchor = 700,
     .expected = {.frame = {.x = 550, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "right-anchored, anchor below the width",
     .anchor = 100,
     .expected = {.frame = {.x = 0, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "right-anchored beyond the screen",
     .anchor = 2000,
     .expected = {.frame = {.x = 874, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "hand-edited anchor at the lowest value",
     .anchor = -2'147'483'647 - 1,
     .expected = {.frame = {.x = 0, .y = 20, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "hand-edited place at the extremes",
     .place = {.x = 2'147'483'647, .y = -2'147'483'647 - 1},
     .expected = {.frame = {.x = 874, .y = 0, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "above the screen",
     .place = {.x = 10, .y = 760},
     .expected = {.frame = {.x = 10, .y = 755, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "below and left of the screen",
     .place = {.x = -40, .y = -30},
     .expected = {.frame = {.x = 0, .y = 0, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "a smaller screen",
     .place = {.x = 700, .y = 590},
     .screen = {.cx = 800, .cy = 600},
     .expected = {.frame = {.x = 650, .y = 587, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "taller than the screen",
     .screen = {.cx = 1024, .cy = 10},
     .expected = {.frame = {.x = 10, .y = 0, .cx = 150, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 150, .cy = 13}}},
    {.name = "wider than the screen",
     .textWidth = 1100,
     .expected = {.frame = {.x = 0, .y = 20, .cx = 1100, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 1100, .cy = 13}}},
    {.name = "wider than the screen, right-anchored",
     .textWidth = 1100,
     .anchor = 1000,
     .expected = {.frame = {.x = 0, .y = 20, .cx = 1100, .cy = 13},
                  .text = {.x = 0, .y = 0, .cx = 1100, .cy = 13}}},
};

// Both borders are passed whatever the style, so that choosing between them is left to the code
// under test.
ClockGeometryInput InputOf(const LayoutCase& c) {
    return {.borderStyle = c.borderStyle,
            .thinBorder = thinBorder,
            .dialogBorder = dialogBorder,
            .screen = c.screen,
            .byteAlign = c.byteAlign,
            .spacing = c.spacing,
            .textBox = {.cx = c.textWidth, .cy = textHeight},
            .place = c.place,
            .anchor = c.anchor};
}

// Checks the calculation alone, without windows or a profile. When this passes and the next test
// fails on the same row, the fault lies in how settings and metrics reach the calculation.
// EXPECT_EQ lets the loop go on, and the trace names the row.
TEST(ClockGeometry, FitsTheTextAndKeepsTheClockOnTheScreen) {
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeClockGeometry(InputOf(c)), c.expected);
    }
}

// Drops the flags, the window handles and the stacking of an SWP, which a layout case says nothing
// about.
PixelRect RectOf(const SWP& position) {
    return {.x = position.x, .y = position.y, .cx = position.cx, .cy = position.cy};
}

// The same cases through the running clock: the stored settings and the platform's metrics
// reach the geometry, and the windows stand where it says.
TEST_F(ClockTest, LayoutSizesAndPlacesTheClock) {
    // Set before the clock starts and the same for all rows. The metrics that differ from row to
    // row are set inside the loop.
    systemValues[SV_CXBORDER] = thinBorder.cx;
    systemValues[SV_CYBORDER] = thinBorder.cy;
    systemValues[SV_CXDLGFRAME] = dialogBorder.cx;
    systemValues[SV_CYDLGFRAME] = dialogBorder.cy;
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.name);
        systemValues[SV_CXSCREEN] = c.screen.cx;
        systemValues[SV_CYSCREEN] = c.screen.cy;
        systemValues[SV_CXBYTEALIGN] = c.byteAlign;
        // The descent of 3 is given to the clock but must not show in the result: the expected
        // heights are built on 13, not 16.
        fixedTextBox = TextBoxMetrics{c.textWidth, textHeight, 3};
        StoreLong(RahmenstilKey, c.borderStyle);
        StorePair(AbstandTextKey, c.spacing.cx, c.spacing.cy);
        StorePair(PlatzKey, c.place.x, c.place.y);
        StoreLong(AusrichtungKey, c.anchor);
        // The first row starts the clock and the later ones reload it, so one clock runs through
        // all rows. Each row therefore stores all its settings, defaults included, or it would
        // inherit those of the row before. This also shows that a border goes away again, as from
        // the first row (256) to the second (0).
        if (Frame() == 0) {
            StartClock();
        } else {
            WinPostMsg(Text(), WM_USER, 0, 0);
            DispatchPending();
        }
        EXPECT_EQ(RectOf(FramePosition()), c.expected.frame);
        EXPECT_EQ(RectOf(TextPosition()), c.expected.text);
        EXPECT_TRUE(WinIsWindowVisible(Frame()));
        // The three border bits are replaced; any other stored bits are only added.
        const ULONG style = WinQueryWindowULong(Frame(), QWL_STYLE);
        constexpr ULONG borderBits = FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER;
        // Compared exactly within the border bits, so a border left from an earlier row fails
        // here.
        EXPECT_EQ(style & borderBits, static_cast<ULONG>(c.borderStyle) & borderBits);
        // Tests for a subset, not for equality: the frame has style bits of its own, and bits
        // added by an earlier row may still be set.
        EXPECT_EQ(style & static_cast<ULONG>(c.borderStyle), static_cast<ULONG>(c.borderStyle));
        // The layout never stores the place it computed.
        EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{c.place.x, c.place.y}));
        EXPECT_EQ(StoredLong(AusrichtungKey), c.anchor);
    }
}

// The text measures 6 for each character in this font: 5 characters of "%H:%M" give 30, and the 11
// of the doubled format give 66. With the right edge at 500 the longer text must start at 500 - 66
// = 434.
TEST_F(ClockTest, ClockGrowsFromItsAnchoredEdge) {
    StoreString(SettingsApplication, InitStrKey, "%H:%M");
    StorePair(PlatzKey, 300, 50);
    StartClock();
    EXPECT_EQ(FramePosition().x, 300);
    EXPECT_EQ(FramePosition().cx, 30);
    StoreString(SettingsApplication, InitStrKey, "%H:%M %H:%M");
    // Changed settings take effect on WM_USER. The reload posts a further layout request once the
    // new text is set, so the queue has to be emptied before the new width can be read.
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_EQ(FramePosition().x, 300) << "the left edge stays";
    EXPECT_EQ(FramePosition().cx, 66);

    StoreLong(AusrichtungKey, 500);
    StoreString(SettingsApplication, InitStrKey, "%H:%M");
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_EQ(FramePosition().x + FramePosition().cx, 500);
    StoreString(SettingsApplication, InitStrKey, "%H:%M %H:%M");
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_EQ(FramePosition().x + FramePosition().cx, 500) << "the right edge stays";
    EXPECT_EQ(FramePosition().x, 434);
}

TEST_F(ClockTest, TickAndMinuteRedrawDoNotLayOut) {
    StoreString(SettingsApplication, InitStrKey, "%H:%M:%S");
    machine.now = LocalTime(2024, 6, 12, 10, 9, 58);
    StartClock();
    const SWP before = FramePosition();
    // Taken after the start, because starting measures the text too.
    const size_t measured = measuredFonts.size();
    TickFor(3); // 10:09:59, 10:10:00 with its minute redraw, 10:10:01
    EXPECT_EQ(ClockText(), "10:10:01");
    // The count is the real proof here. The width checked next would be the same even after a new
    // layout, as the text keeps its 8 characters.
    EXPECT_EQ(measuredFonts.size(), measured) << "the text was not measured again";
    EXPECT_EQ(FramePosition().cx, before.cx);
}

// A move the platform reports to the frame: the new SWP, then the old one.
void ReportMove(HWND frame, LONG x, LONG y, LONG cx, LONG cy, ULONG flags) {
    // The message is sent, not posted, because it carries a pointer to this local array, which is
    // valid just until the function returns. The frame itself is not moved here, so a new position
    // seen afterwards comes from the clock's own layout.
    std::array<SWP, 2> positions{};
    positions[0].fl = flags;
    positions[0].x = x;
    positions[0].y = y;
    positions[0].cx = cx;
    positions[0].cy = cy;
    positions[0].hwnd = frame;
    WinQueryWindowPos(frame, &positions[1]);
    WinSendMsg(frame, WM_WINDOWPOSCHANGED, MPFROMP(positions.data()), 0);
}

TEST_F(ClockTest, DraggedPlaceIsStoredAndTheClockPulledBackInside) {
    StartClock();
    const SWP start = FramePosition();
    // With its left edge at 1000 the clock would reach past the screen's width of 1024. The place
    // is stored as reported, and the layout that follows corrects what is shown. That layout moves
    // and sizes in one step, which is why its own report is not taken for a drag.
    ReportMove(Frame(), 1000, 300, start.cx, start.cy, SWP_MOVE);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{1000, 300}));
    EXPECT_FALSE(StoredLong(AusrichtungKey).has_value()) << "left-anchored stores no edge";
    EXPECT_EQ(FramePosition().x, 1024 - start.cx) << "back on the screen";
    EXPECT_EQ(FramePosition().y, 300);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{1000, 300}))
        << "the corrected place is not stored";
}

TEST_F(ClockTest, DraggingARightAnchoredClockStoresItsNewRightEdge) {
    StoreLong(AusrichtungKey, 900);
    StartClock();
    const SWP start = FramePosition();
    ReportMove(Frame(), 200, 100, start.cx, start.cy, SWP_MOVE);
    // The layout after the move works from this edge. Were the old 900 kept, the clock would jump
    // back to 900 less its width instead of staying at 200.
    EXPECT_EQ(StoredLong(AusrichtungKey), 200 + start.cx);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{200, 100}));
    EXPECT_EQ(FramePosition().x, 200);
}

TEST_F(ClockTest, MovesThatAlsoSizeAreNotStored) {
    StartClock();
    // A layout reports itself with move and size together. If such reports were stored, a
    // corrected place would replace the one the user chose. No place is stored beforehand, so a
    // missing value shows that nothing was written.
    for (const ULONG flags : {SWP_MOVE | SWP_SIZE, SWP_SIZE, SWP_ZORDER, SWP_SHOW}) {
        ReportMove(Frame(), 500, 400, 80, 20, flags);
        EXPECT_FALSE(StoredPair(PlatzKey).has_value()) << flags;
    }
}

TEST_F(ClockTest, FontIsStoredAfterEveryLayoutAndADroppedFontResizes) {
    StoreString(SettingsApplication, InitStrKey, "%H:%M");
    StartClock();
    EXPECT_EQ(StoredString(FontNameSizeKey), "10.Helv") << "the first layout writes it";
    EXPECT_EQ(FramePosition().cx, 30);

    const std::string dropped = "12.Courier";
    // The length counts the terminating zero, hence the + 1.
    ASSERT_TRUE(WinSetPresParam(Text(), PP_FONTNAMESIZE, static_cast<ULONG>(dropped.size() + 1),
                                dropped.c_str()));
    DispatchPending();
    EXPECT_EQ(StoredString(FontNameSizeKey), dropped);
    // The 5 characters measure 9 each in this font, against 6 in the one before.
    EXPECT_EQ(FramePosition().cx, 45) << "measured in the new font at once";
    EXPECT_EQ(measuredFonts.back(), dropped);

    // The next reload keeps the dropped font.
    WinPostMsg(Text(), WM_USER, 0, 0);
    // A reload puts the stored font back on the text window. Had the dropped font not been stored,
    // the width would fall back to 30.
    DispatchPending();
    EXPECT_EQ(FramePosition().cx, 45);
}

TEST_F(ClockTest, StartsAndReloadsWithoutSavingWhatIsStoredAlready) {
    // Font and both colours are stored beforehand so that the start finds nothing to add; a
    // missing font would be written by the first layout.
    StoreString(SettingsApplication, FontNameSizeKey, "10.Helv");
    StoreColour(FGColorKey, {0xFF, 0x20, 0x10});
    StoreColour(BGColorKey, {0x00, 0xE0, 0xF0});
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Has to follow the Store calls, which write the profile themselves. A time one day back makes
    // a later save show even where file times are coarse.
    std::filesystem::last_write_time(ProfilePath(), old);
    StartClock();
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_EQ(std::filesystem::last_write_time(ProfilePath()), old) << "the profile was saved";
    EXPECT_EQ(StoredString(FontNameSizeKey), "10.Helv");

    // A changed font is saved.
    const std::string dropped = "12.Courier";
    ASSERT_TRUE(WinSetPresParam(Text(), PP_FONTNAMESIZE, static_cast<ULONG>(dropped.size() + 1),
                                dropped.c_str()));
    DispatchPending();
    EXPECT_EQ(StoredString(FontNameSizeKey), dropped);
}

TEST_F(ClockTest, DroppedColoursAreStoredWithoutResizing) {
    StartClock();
    const size_t measured = measuredFonts.size();
    // The bytes are in the order blue, green, red, and are stored in the same order.
    const std::array<BYTE, 3> blue{0xFF, 0x20, 0x10};
    ASSERT_TRUE(WinSetPresParam(Text(), PP_FOREGROUNDCOLOR, 3, blue.data()));
    const std::array<BYTE, 3> yellow{0x00, 0xE0, 0xF0};
    ASSERT_TRUE(WinSetPresParam(Text(), PP_BACKGROUNDCOLOR, 3, yellow.data()));
    DispatchPending();
    EXPECT_EQ(StoredColour(FGColorKey), blue);
    EXPECT_EQ(StoredColour(BGColorKey), yellow);
    EXPECT_EQ(measuredFonts.size(), measured) << "no layout for a colour";
}

TEST_F(ClockTest, IndexColoursAreNotStored) {
    StartClock();
    // An index colour is a LONG, not the three bytes that the colour keys hold. As neither key
    // exists afterwards, this also shows that starting the clock stores no colours.
    const LONG red = CLR_RED;
    ASSERT_TRUE(WinSetPresParam(Text(), PP_FOREGROUNDCOLORINDEX, sizeof red, &red));
    ASSERT_TRUE(WinSetPresParam(Text(), PP_BACKGROUNDCOLORINDEX, sizeof red, &red));
    DispatchPending();
    EXPECT_FALSE(StoredColour(FGColorKey).has_value());
    EXPECT_FALSE(StoredColour(BGColorKey).has_value());
}

TEST_F(ClockTest, StoredColoursAreSetAndMissingOnesLeftAlone) {
    const std::array<BYTE, 3> green{0x10, 0xC0, 0x10};
    StoreColour(FGColorKey, green);
    StartClock();
    std::array<BYTE, 3> colour{};
    // The result is the number of bytes returned, 0 when the parameter is not set. QPF_NOINHERIT
    // keeps an owner's colour from being taken for the text window's own.
    EXPECT_EQ(
        WinQueryPresParam(Text(), PP_FOREGROUNDCOLOR, 0, nullptr, 3, colour.data(), QPF_NOINHERIT),
        3u);
    EXPECT_EQ(colour, green);
    // The buffer still holds the green from above, so the returned length is what tells that no
    // background is set.
    EXPECT_EQ(
        WinQueryPresParam(Text(), PP_BACKGROUNDCOLOR, 0, nullptr, 3, colour.data(), QPF_NOINHERIT),
        0u);
    EXPECT_FALSE(StoredColour(BGColorKey).has_value());
}

// Here the extreme values are already stored when the clock starts, whereas the layout cases bring
// them in by a reload. Unlimited, 100 + 2 * 2'000'000'000 would pass the largest 32-bit value;
// held to 200 it gives 100 + 400 = 500, and the negative part, held to 0, leaves the height at 13.
TEST_F(ClockTest, HandEditedSpacingCannotOverflowTheSize) {
    StorePair(AbstandTextKey, 2'000'000'000, -2'000'000'000);
    fixedTextBox = TextBoxMetrics{100, 13, 3};
    StartClock();
    EXPECT_EQ(FramePosition().cx, 500) << "spacing taken as at most 200";
    EXPECT_EQ(FramePosition().cy, 13) << "and at least 0";
}

} // namespace
