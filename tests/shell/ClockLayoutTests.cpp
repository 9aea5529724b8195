// The clock's size and place, the moves that are stored, and the fonts and colours dropped on it.
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockTestSupport.h"

#include <array>
#include <chrono>
#include <filesystem>

namespace {

struct LayoutCase {
    const char* name;
    LONG borderStyle;
    LONG h, v;                   // "AbstandText"
    LONG textWidth;              // tw of the text box
    LONG byteAlign;              // SV_CXBYTEALIGN
    LONG placeX, placeY;         // "Platz"
    LONG anchor;                 // "Ausrichtung"
    LONG x, y, cx, cy;           // the frame
    LONG textX, textY, tcx, tcy; // the text window inside it
};

// Screen 1024 x 768; thin border 1 x 1; dialog border 2 x 3 (distinct, to see which is which);
// text box ascent 13 (the descent is not counted).
constexpr LayoutCase layoutCases[] = {
    {"right edge kept at 1000, thin border, spacing 4 and 2", 256, 4, 2, 150, 8, 0, 740, 1000, 840,
     740, 160, 19, 1, 1, 158, 17},
    {"no border", 0, 0, 0, 150, 1, 10, 20, 0, 10, 20, 150, 13, 0, 0, 150, 13},
    {"dialog border", 128, 0, 0, 150, 1, 10, 20, 0, 10, 20, 154, 19, 2, 3, 150, 13},
    {"other style: no border size", 7, 0, 0, 150, 1, 10, 20, 0, 10, 20, 150, 13, 0, 0, 150, 13},
    {"width aligned up", 0, 0, 0, 150, 8, 10, 20, 0, 10, 20, 152, 13, 0, 0, 152, 13},
    {"width already aligned", 256, 4, 2, 150, 8, 10, 20, 0, 10, 20, 160, 19, 1, 1, 158, 17},
    {"text of no width", 256, 3, 1, 0, 4, 10, 20, 0, 10, 20, 8, 17, 1, 1, 6, 15},
    {"left-anchored at the right edge", 0, 0, 0, 150, 1, 900, 20, 0, 874, 20, 150, 13, 0, 0, 150,
     13},
    {"right-anchored", 0, 0, 0, 150, 1, 10, 20, 700, 550, 20, 150, 13, 0, 0, 150, 13},
    {"right-anchored, anchor below the width", 0, 0, 0, 150, 1, 10, 20, 100, 0, 20, 150, 13, 0, 0,
     150, 13},
    {"above the screen", 0, 0, 0, 150, 1, 10, 760, 0, 10, 755, 150, 13, 0, 0, 150, 13},
    {"below and left of the screen", 0, 0, 0, 150, 1, -40, -30, 0, 0, 0, 150, 13, 0, 0, 150, 13},
    {"wider than the screen", 0, 0, 0, 1100, 1, 10, 20, 0, 0, 20, 1100, 13, 0, 0, 1100, 13},
    {"wider than the screen, right-anchored", 0, 0, 0, 1100, 1, 10, 20, 1000, 0, 20, 1100, 13, 0, 0,
     1100, 13},
};

TEST_F(ClockTest, LayoutSizesAndPlacesTheClock) {
    systemValues[SV_CXBORDER] = 1;
    systemValues[SV_CYBORDER] = 1;
    systemValues[SV_CXDLGFRAME] = 2;
    systemValues[SV_CYDLGFRAME] = 3;
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.name);
        systemValues[SV_CXBYTEALIGN] = c.byteAlign;
        fixedTextBox = TextBoxMetrics{c.textWidth, 13, 3};
        StoreLong(RahmenstilKey, c.borderStyle);
        StorePair(AbstandTextKey, c.h, c.v);
        StorePair(PlatzKey, c.placeX, c.placeY);
        StoreLong(AusrichtungKey, c.anchor);
        if (Frame() == 0) {
            StartClock();
        } else {
            WinPostMsg(Text(), WM_USER, 0, 0);
            DispatchPending();
        }
        const SWP frame = FramePosition();
        EXPECT_EQ((std::array<LONG, 4>{frame.x, frame.y, frame.cx, frame.cy}),
                  (std::array<LONG, 4>{c.x, c.y, c.cx, c.cy}));
        const SWP text = TextPosition();
        EXPECT_EQ((std::array<LONG, 4>{text.x, text.y, text.cx, text.cy}),
                  (std::array<LONG, 4>{c.textX, c.textY, c.tcx, c.tcy}));
        EXPECT_TRUE(WinIsWindowVisible(Frame()));
        // The three border bits are replaced; any other stored bits are only added.
        const ULONG style = WinQueryWindowULong(Frame(), QWL_STYLE);
        constexpr ULONG borderBits = FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER;
        EXPECT_EQ(style & borderBits, static_cast<ULONG>(c.borderStyle) & borderBits);
        EXPECT_EQ(style & static_cast<ULONG>(c.borderStyle), static_cast<ULONG>(c.borderStyle));
        // The layout never stores the place it computed.
        EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{c.placeX, c.placeY}));
        EXPECT_EQ(StoredLong(AusrichtungKey), c.anchor);
    }
}

TEST_F(ClockTest, ClockGrowsFromItsAnchoredEdge) {
    StoreString(SettingsApplication, InitStrKey, "%H:%M");
    StorePair(PlatzKey, 300, 50);
    StartClock();
    EXPECT_EQ(FramePosition().x, 300);
    EXPECT_EQ(FramePosition().cx, 30);
    StoreString(SettingsApplication, InitStrKey, "%H:%M %H:%M");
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
    const size_t measured = measuredFonts.size();
    TickFor(3); // 10:09:59, 10:10:00 with its minute redraw, 10:10:01
    EXPECT_EQ(ClockText(), "10:10:01");
    EXPECT_EQ(measuredFonts.size(), measured) << "the text was not measured again";
    EXPECT_EQ(FramePosition().cx, before.cx);
}

// A move the platform reports to the frame: the new SWP, then the old one.
void ReportMove(HWND frame, LONG x, LONG y, LONG cx, LONG cy, ULONG flags) {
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
    EXPECT_EQ(StoredLong(AusrichtungKey), 200 + start.cx);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{200, 100}));
    EXPECT_EQ(FramePosition().x, 200);
}

TEST_F(ClockTest, MovesThatAlsoSizeAreNotStored) {
    StartClock();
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
    ASSERT_TRUE(WinSetPresParam(Text(), PP_FONTNAMESIZE, static_cast<ULONG>(dropped.size() + 1),
                                dropped.c_str()));
    DispatchPending();
    EXPECT_EQ(StoredString(FontNameSizeKey), dropped);
    EXPECT_EQ(FramePosition().cx, 45) << "measured in the new font at once";
    EXPECT_EQ(measuredFonts.back(), dropped);

    // The next reload keeps the dropped font.
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_EQ(FramePosition().cx, 45);
}

TEST_F(ClockTest, StartsAndReloadsWithoutSavingWhatIsStoredAlready) {
    StoreString(SettingsApplication, FontNameSizeKey, "10.Helv");
    StoreColour(FGColorKey, {0xFF, 0x20, 0x10});
    StoreColour(BGColorKey, {0x00, 0xE0, 0xF0});
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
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
    EXPECT_EQ(
        WinQueryPresParam(Text(), PP_FOREGROUNDCOLOR, 0, nullptr, 3, colour.data(), QPF_NOINHERIT),
        3u);
    EXPECT_EQ(colour, green);
    EXPECT_EQ(
        WinQueryPresParam(Text(), PP_BACKGROUNDCOLOR, 0, nullptr, 3, colour.data(), QPF_NOINHERIT),
        0u);
    EXPECT_FALSE(StoredColour(BGColorKey).has_value());
}

TEST_F(ClockTest, HandEditedSpacingCannotOverflowTheSize) {
    StorePair(AbstandTextKey, 2'000'000'000, -2'000'000'000);
    fixedTextBox = TextBoxMetrics{100, 13, 3};
    StartClock();
    EXPECT_EQ(FramePosition().cx, 500) << "spacing taken as at most 200";
    EXPECT_EQ(FramePosition().cy, 13) << "and at least 0";
}

} // namespace
