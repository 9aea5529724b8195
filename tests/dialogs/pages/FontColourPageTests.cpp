// The font-and-colour page 100: frame style and spacing shown and stored, the alignment of the
// horizontal spacing, and the palettes, whose drops on the clock are stored by the clock.
#include "dialogs/SettingsPages.h"
#include "platform/pm/PmPaletteSeam.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "tests/dialogs/pages/PageTestSupport.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Exercises frame style, text spacing and palettes on the font-and-colour page, and follows each
// choice into the stored settings and, where a clock runs, into its frame and layout. Frame style
// and spacing travel through the page: they are read when it opens and written by Apply. Colours
// and fonts go another way: the page only opens the palettes, and a drop on the clock's text is
// stored at once, without Apply. Tests that need the clock start it before opening the page.
// Palettes can outlive a test, so TearDown hides them before the base fixture cleans up.
class FontColourPageTest : public PageTest {
protected:
    void TearDown() override {
        for (const PaletteKind kind : {PaletteKind::Color, PaletteKind::Font}) {
            if (const HWND palette = QueryPaletteWindow(kind)) {
                WinShowWindow(palette, FALSE);
            }
        }
        PageTest::TearDown();
    }

    // Fetches the spin button handles again on each opening; those of a destroyed page are no
    // longer valid.
    void OpenFontColourPage() {
        page = OpenPage(FontColourPageDialogId, DialogSchriftFarbe);
        horizontal = WinWindowFromID(page, HorizontalSpacingSpinId);
        vertical = WinWindowFromID(page, VerticalSpacingSpinId);
    }

    // The frame-style buttons checked, as "ohne", "schmal", "Dialograhmen" (1 for checked).
    std::array<bool, 3> FrameButtons() const {
        return {IsChecked(page, FrameNoneButtonId), IsChecked(page, FrameThinButtonId),
                IsChecked(page, FrameDialogButtonId)};
    }

    void TypeIntoSpin(HWND spin, const std::string& text) {
        // Clears the field from its end. Four backspaces are enough for the largest value, 200,
        // with one to spare; a longer text would leave digits in front of the new ones.
        PressKey(spin, VK_END);
        PressKey(spin, VK_BACKSPACE, 4);
        TypeText(spin, text);
    }

    HWND page = 0;
    HWND horizontal = 0;
    HWND vertical = 0;
};

struct FrameStyleCase {
    std::optional<LONG> stored;
    std::array<bool, 3> checked;
};

TEST_F(FontColourPageTest, ShowsTheStoredFrameStyleAndKeepsAnUnknownOne) {
    // The case without a stored value has to come first, since the loop never deletes the key. 384
    // is 256 + 128, both frame bits at once, and like 2 it matches no button.
    const std::array cases = {
        FrameStyleCase{std::nullopt, {true, false, false}},
        FrameStyleCase{0, {true, false, false}},
        FrameStyleCase{256, {false, true, false}},
        FrameStyleCase{128, {false, false, true}},
        FrameStyleCase{2, {false, false, false}},
        FrameStyleCase{384, {false, false, false}},
    };
    for (const FrameStyleCase& c : cases) {
        if (c.stored) {
            StoreLong(RahmenstilKey, *c.stored);
        }
        OpenFontColourPage();
        EXPECT_EQ(FrameButtons(), c.checked) << "stored " << c.stored.value_or(-1);
        // Applied without a choice: the stored style stays as it was (or missing).
        Apply(page);
        // A missing style ends up stored as 0, the value of the button shown as checked. With no
        // button checked, as for 2 and 384, Apply must not overwrite the value.
        EXPECT_EQ(StoredLong(RahmenstilKey), c.stored ? c.stored : std::optional<LONG>(0))
            << "stored " << c.stored.value_or(-1);
        WinDestroyWindow(page);
    }
}

TEST_F(FontColourPageTest, AClickedFrameStyleIsStoredAndTheClockTakesIt) {
    StartClock();
    // A style that no button stands for, so the first click starts from a group with nothing
    // checked.
    StoreLong(RahmenstilKey, 2);
    OpenFontColourPage();
    // Measured before the first Apply, as the base for the widths expected below.
    const LONG unframedWidth = FramePosition().cx;
    struct ClickCase {
        USHORT buttonId;
        LONG stored;
        LONG border;
    };
    for (const ClickCase& c :
         {ClickCase{FrameThinButtonId, 256, 1}, ClickCase{FrameDialogButtonId, 128, 3},
          ClickCase{FrameNoneButtonId, 0, 0}}) {
        Click(WinWindowFromID(page, c.buttonId));
        const std::array<bool, 3> checked = FrameButtons();
        EXPECT_EQ(std::count(checked.begin(), checked.end(), true), 1)
            << "one of the group checked";
        Apply(page);
        EXPECT_EQ(StoredLong(RahmenstilKey), c.stored);
        // The stored number is itself the frame style bit, so masking the window style must give
        // it back, and 0 when there is no frame.
        EXPECT_EQ(WinQueryWindowULong(Frame(), QWL_STYLE) & (FS_BORDER | FS_DLGBORDER),
                  static_cast<ULONG>(c.stored));
        // The border is added on both sides: 2 more for the thin frame and 6 for the dialog frame.
        // The text moves right by one border only. The last case returns to the first width.
        EXPECT_EQ(FramePosition().cx, unframedWidth + 2 * c.border);
        EXPECT_EQ(TextPosition().x, c.border);
    }
}

TEST_F(FontColourPageTest, SpacingIsShownWithinItsLimitsAndStoredOnEveryApply) {
    OpenFontColourPage();
    EXPECT_EQ(SpinValue(horizontal), 0) << "nothing stored";
    EXPECT_EQ(SpinValue(vertical), 0);
    EXPECT_EQ(SpinLimits(horizontal), LongPair(0, 200));
    EXPECT_EQ(SpinLimits(vertical), LongPair(0, 200));
    Apply(page);
    EXPECT_EQ(StoredPair(AbstandTextKey), (std::array<LONG, 2>{0, 0})) << "written every time";

    // The limits: down from 0 wraps to 200, a typed 250 is not taken.
    PressKey(horizontal, VK_DOWN);
    EXPECT_EQ(SpinValue(horizontal), 200);
    PressKey(horizontal, VK_UP);
    EXPECT_EQ(SpinValue(horizontal), 0);
    TypeIntoSpin(vertical, "250");
    // Moving the focus away ends the editing, so the spin button has judged the typed text before
    // Apply reads it.
    FocusOn(horizontal);
    Apply(page);
    // A typed 250 is dropped and the former 0 stays; it is not cut down to 200, unlike a stored
    // value that is too large.
    EXPECT_EQ(StoredPair(AbstandTextKey), (std::array<LONG, 2>{0, 0}));
    TypeIntoSpin(vertical, "17");
    FocusOn(horizontal);
    Apply(page);
    EXPECT_EQ(StoredPair(AbstandTextKey), (std::array<LONG, 2>{0, 17}));
    WinDestroyWindow(page);

    // Stored values are shown; values outside the limits (written by hand) as the nearest limit.
    StorePair(AbstandTextKey, 12, 7);
    OpenFontColourPage();
    EXPECT_EQ(SpinValue(horizontal), 12);
    EXPECT_EQ(SpinValue(vertical), 7);
    WinDestroyWindow(page);
    // One value above and one below the limits: 500 is shown as 200 and -3 as 0.
    StorePair(AbstandTextKey, 500, -3);
    OpenFontColourPage();
    EXPECT_EQ(SpinValue(horizontal), 200);
    EXPECT_EQ(SpinValue(vertical), 0);
}

TEST_F(FontColourPageTest, TheHorizontalSpacingIsAlignedWhenItLosesTheFocus) {
    // With a step of 4 the value is rounded down to a multiple: 10 gives 8, 3 gives 0, 199 gives
    // 196, and 4 stays.
    systemValues[SV_CXBYTEALIGN] = 8; // a step of 4
    OpenFontColourPage();
    struct AlignCase {
        const char* typed;
        LONG aligned;
    };
    for (const AlignCase& c :
         {AlignCase{"10", 8}, AlignCase{"4", 4}, AlignCase{"3", 0}, AlignCase{"199", 196}}) {
        TypeIntoSpin(horizontal, c.typed);
        // Losing the focus is what sets off the rounding, so the value must be read after this
        // line.
        FocusOn(vertical);
        EXPECT_EQ(SpinValue(horizontal), c.aligned) << c.typed;
    }
    // The vertical spacing is never aligned.
    TypeIntoSpin(vertical, "10");
    FocusOn(horizontal);
    EXPECT_EQ(SpinValue(vertical), 10);
    Apply(page);
    // 196 is left over from the last case of the loop.
    EXPECT_EQ(StoredPair(AbstandTextKey), (std::array<LONG, 2>{196, 10}));

    // Without an alignment unit (the platform's 1) nothing is rounded.
    systemValues.erase(SV_CXBYTEALIGN);
    TypeIntoSpin(horizontal, "10");
    FocusOn(vertical);
    EXPECT_EQ(SpinValue(horizontal), 10);
}

TEST_F(FontColourPageTest, EachPaletteButtonOpensItsPaletteOnce) {
    OpenFontColourPage();
    struct PaletteCase {
        USHORT buttonId;
        PaletteKind kind;
        const char* title;
    };
    for (const PaletteCase& c :
         {PaletteCase{ColourPaletteButtonId, PaletteKind::Color, "Farbpalette"},
          PaletteCase{FontPaletteButtonId, PaletteKind::Font, "Fontpalette"}}) {
        // Holds for both rounds, so opening the colour palette must not open the font palette too.
        EXPECT_EQ(QueryPaletteWindow(c.kind), 0u) << c.title;
        Click(WinWindowFromID(page, c.buttonId));
        const HWND palette = QueryPaletteWindow(c.kind);
        ASSERT_NE(palette, 0u) << c.title;
        EXPECT_EQ(WindowTextOf(palette), c.title);
        EXPECT_TRUE(WinIsWindow(hab, page)) << "the page stays open";

        // Pressed again, while the page is in front: the same window comes to the front.
        WinSetActiveWindow(HWND_DESKTOP, page);
        DispatchPending();
        Click(WinWindowFromID(page, c.buttonId));
        EXPECT_EQ(QueryPaletteWindow(c.kind), palette) << c.title;
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), palette) << c.title;
    }
    EXPECT_NE(QueryPaletteWindow(PaletteKind::Color), QueryPaletteWindow(PaletteKind::Font));
}

// "#rrggbb" as the three stored bytes blue, green, red.
std::array<BYTE, 3> StoredBytesOf(const std::string& colour) {
    // Skips the leading "#", which strtoul cannot read. For "#102030" the number is 0x102030 and
    // the bytes returned are 0x30, 0x20, 0x10.
    const unsigned long rgb = std::strtoul(colour.c_str() + 1, nullptr, 16);
    return {static_cast<BYTE>(rgb & 0xFF), static_cast<BYTE>((rgb >> 8) & 0xFF),
            static_cast<BYTE>((rgb >> 16) & 0xFF)};
}

TEST_F(FontColourPageTest, DropsFromThePalettesReachTheClockAndAreStored) {
    StartClock();
    OpenFontColourPage();
    Click(WinWindowFromID(page, ColourPaletteButtonId));
    Click(WinWindowFromID(page, FontPaletteButtonId));
    // Entries 3 and 5 are used below, so there must be at least six.
    ASSERT_GT(QueryPaletteEntryCount(PaletteKind::Color), 5u);

    const std::string background = QueryPaletteEntry(PaletteKind::Color, 3);
    // A drop without a key held sets the background; with Ctrl held, as further down, it sets the
    // foreground.
    ASSERT_TRUE(InjectPaletteDrop(Text(), PaletteKind::Color, 3, 0));
    DispatchPending();
    EXPECT_EQ(StoredColour(BGColorKey), StoredBytesOf(background)) << background;

    const std::string foreground = QueryPaletteEntry(PaletteKind::Color, 5);
    ASSERT_TRUE(InjectPaletteDrop(Text(), PaletteKind::Color, 5, KC_CTRL));
    DispatchPending();
    EXPECT_EQ(StoredColour(FGColorKey), StoredBytesOf(foreground)) << foreground;
    EXPECT_EQ(StoredColour(BGColorKey), StoredBytesOf(background)) << "the other one stays";

    // A font: stored and the clock laid out in it at once.
    ULONG courier = QueryPaletteEntryCount(PaletteKind::Font);
    for (ULONG index = 0; index < QueryPaletteEntryCount(PaletteKind::Font); ++index) {
        if (QueryPaletteEntry(PaletteKind::Font, index) == "12.Courier") {
            courier = index;
        }
    }
    ASSERT_LT(courier, QueryPaletteEntryCount(PaletteKind::Font)) << "a 12.Courier sample";
    // The number of characters is worked out from the width in the old font, and must be taken
    // before the drop changes that width.
    const LONG characters = FramePosition().cx / characterWidth;
    ASSERT_TRUE(InjectPaletteDrop(Text(), PaletteKind::Font, courier, 0));
    DispatchPending();
    EXPECT_EQ(StoredString(FontNameSizeKey), "12.Courier");
    // The text stays the same, so the new width is the same number of characters times the
    // character width of the dropped font.
    EXPECT_EQ(FramePosition().cx, characters * fontCharacterWidths.at("12.Courier"));

    // The clock reloads what was stored; this page's "~Setzen" leaves fonts and colours alone.
    Apply(page);
    EXPECT_EQ(StoredString(FontNameSizeKey), "12.Courier");
    EXPECT_EQ(StoredColour(BGColorKey), StoredBytesOf(background));
    EXPECT_EQ(StoredColour(FGColorKey), StoredBytesOf(foreground));
}

} // namespace
