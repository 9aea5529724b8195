// The palette objects: one window each, brought to the front when opened again, and drops of
// colours and fonts reaching the target window's presentation parameters.
#include "ControlTestSupport.h"
#include "platform/pm/PmPaletteSeam.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the palettes through WinCreateObject and uses the seam functions to find their windows,
// set their entries and inject drops. Closing a palette only hides its window, and
// QueryPaletteWindow then gives 0 until it is opened again. Because the windows outlast a test,
// TearDown hides those still open before the base class cleans up. Drops are judged by reading the
// target's own presentation parameters back and, for the static text, by the changes ListeningProc
// hears.
class PaletteTest : public ControlTest {
protected:
    void TearDown() override {
        for (PaletteKind kind : {PaletteKind::Color, PaletteKind::Font}) {
            // A palette that is closed or was never opened gives 0 and is passed over.
            if (const HWND palette = QueryPaletteWindow(kind)) {
                WinShowWindow(palette, FALSE);
            }
        }
        ControlTest::TearDown();
    }
};

// The presentation-parameter changes a window hears of.
std::vector<ULONG> changesHeard;

// The first parameter holds the id of the changed attribute. Messages go on to WinDefWindowProc
// and not to the static control's own procedure, which is enough here because the text is never
// looked at on the screen.
MRESULT ListeningProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PRESPARAMCHANGED) {
        changesHeard.push_back(LONGFROMMP(mp1));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(PaletteTest, EachPaletteOpensOnceAndComesToTheFrontAgain) {
    struct OpenCase {
        PCSZ className;
        PCSZ title;
        PaletteKind kind;
    };
    const std::array cases{OpenCase{"WPColorPalette", "Farbpalette", PaletteKind::Color},
                           OpenCase{"WPFontPalette", "Fontpalette", PaletteKind::Font}};
    for (const OpenCase& c : cases) {
        // CO_UPDATEIFEXISTS lets the same call serve for the first opening and for every later
        // one. Later calls must return the handle of the existing object.
        const HOBJECT first = WinCreateObject(c.className, c.title, "OPEN=DEFAULT", "<WP_NOWHERE>",
                                              CO_UPDATEIFEXISTS);
        ASSERT_NE(first, 0u) << c.className;
        DispatchPending(); // the window system's activation
        const HWND window = QueryPaletteWindow(c.kind);
        ASSERT_NE(window, 0u) << c.className;
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window) << c.className;
        std::array<char, 32> title{};
        WinQueryWindowText(window, static_cast<LONG>(title.size()), title.data());
        EXPECT_STREQ(title.data(), c.title);

        // Another window comes to the front; the palette is opened again.
        const HWND other = LoadControlsDialog();
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);
        const HOBJECT second = WinCreateObject(c.className, c.title, "OPEN=DEFAULT", "<WP_NOWHERE>",
                                               CO_UPDATEIFEXISTS);
        EXPECT_EQ(second, first) << c.className;
        DispatchPending();
        EXPECT_EQ(QueryPaletteWindow(c.kind), window) << "the same window, " << c.className;
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window)
            << "brought to the front, " << c.className;

        // After hiding, the query gives 0, yet the next opening must bring back the same object
        // and the same window.
        WinShowWindow(window, FALSE); // closed by the user
        EXPECT_EQ(QueryPaletteWindow(c.kind), 0u);
        EXPECT_EQ(WinCreateObject(c.className, c.title, "OPEN=DEFAULT", "<WP_NOWHERE>",
                                  CO_UPDATEIFEXISTS),
                  first);
        EXPECT_EQ(QueryPaletteWindow(c.kind), window) << "opened again, " << c.className;
    }
    // Each round of the loop ends with its palette open, so both queries give a real window here.
    EXPECT_NE(QueryPaletteWindow(PaletteKind::Color), QueryPaletteWindow(PaletteKind::Font));
    // A class other than the two palettes is refused with 0.
    EXPECT_EQ(
        WinCreateObject("WPFolder", "Ordner", "OPEN=DEFAULT", "<WP_DESKTOP>", CO_UPDATEIFEXISTS),
        0u);
    // This relies on the loop above having created the colour palette, since CO_FAILIFEXISTS
    // refuses only an object that exists.
    EXPECT_EQ(WinCreateObject("WPColorPalette", "Farbpalette", "", "<WP_NOWHERE>", CO_FAILIFEXISTS),
              0u)
        << "it exists already";
}

TEST_F(PaletteTest, ClosingAPaletteHidesItAndLeavesTheProgramRunning) {
    WinCreateObject("WPColorPalette", "Farbpalette", "OPEN=DEFAULT", "<WP_NOWHERE>",
                    CO_UPDATEIFEXISTS);
    const HWND palette = QueryPaletteWindow(PaletteKind::Color);
    ASSERT_NE(palette, 0u);
    WinSendMsg(palette, WM_CLOSE, 0, 0);
    // Anything the close has posted is handled first, so its effects are complete before the
    // checks.
    DispatchPending();
    EXPECT_EQ(QueryPaletteWindow(PaletteKind::Color), 0u);
    QMSG message;
    // The filter runs from WM_QUIT to WM_QUIT and PM_NOREMOVE leaves the queue as it is, so this
    // only looks for that one message.
    EXPECT_FALSE(WinPeekMsg(hab, &message, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "no WM_QUIT";
}

struct DropCase {
    const char* name;
    std::function<BOOL(HWND target)> drop;
    ULONG expectedId; // 0: refused
    std::vector<BYTE> expectedValue;
};

TEST_F(PaletteTest, DropsSetThePresentationParametersOfTheTarget) {
    // The entries are set to known values first, because the drops below take colour 3 and font 2
    // from the palettes.
    ASSERT_TRUE(SetPaletteEntry(PaletteKind::Color, 3, "#102030"));
    ASSERT_TRUE(SetPaletteEntry(PaletteKind::Font, 2, "12.Tms Rmn"));
    EXPECT_EQ(QueryPaletteEntry(PaletteKind::Color, 3), "#102030");
    // A font entry needs its point size in front of the name, so "Tms Rmn" alone is refused. The
    // next line does the same for an index out of range.
    EXPECT_FALSE(SetPaletteEntry(PaletteKind::Font, 2, "Tms Rmn"));
    EXPECT_FALSE(SetPaletteEntry(PaletteKind::Color, 999, "#000000"));
    // The stored font counts its terminating zero, so the ten characters of "12.Tms Rmn" make 11
    // bytes.
    const std::vector<BYTE> font12Tms{'1', '2', '.', 'T', 'm', 's', ' ', 'R', 'm', 'n', 0};
    // Colours are read back as blue, green, red. The entry #102030 therefore gives 0x30, 0x20,
    // 0x10, and the foreign drop of 0, 0, 255 gives 255, 0, 0. Foreign text is taken as a font
    // only if it has the form of one, and the blank and line break around it do not count.
    const std::array cases{
        DropCase{"swatch: background",
                 [](HWND t) { return InjectPaletteDrop(t, PaletteKind::Color, 3, 0); },
                 PP_BACKGROUNDCOLOR,
                 {0x30, 0x20, 0x10}},
        DropCase{"swatch with Ctrl: foreground",
                 [](HWND t) { return InjectPaletteDrop(t, PaletteKind::Color, 3, KC_CTRL); },
                 PP_FOREGROUNDCOLOR,
                 {0x30, 0x20, 0x10}},
        DropCase{"font sample",
                 [](HWND t) { return InjectPaletteDrop(t, PaletteKind::Font, 2, 0); },
                 PP_FONTNAMESIZE, font12Tms},
        DropCase{"colour from another program",
                 [](HWND t) { return InjectForeignColorDrop(t, 0, 0, 255, 0); },
                 PP_BACKGROUNDCOLOR,
                 {255, 0, 0}},
        DropCase{"font text from another program",
                 [](HWND t) { return InjectForeignTextDrop(t, " 12.Tms Rmn\n", 0); },
                 PP_FONTNAMESIZE, font12Tms},
        DropCase{
            "other text", [](HWND t) { return InjectForeignTextDrop(t, "Hallo Welt", 0); }, 0, {}},
        DropCase{"a sample that is not there",
                 [](HWND t) { return InjectPaletteDrop(t, PaletteKind::Font, 999, 0); },
                 0,
                 {}},
    };
    for (const DropCase& c : cases) {
        // Every case gets a new frame and text window, so a parameter set by an earlier drop
        // cannot pass for the result of this one.
        const HWND frame = CreateFrame(300, 300, 200, 60);
        const HWND text = WinCreateWindow(frame, WC_STATIC, "17:05", SS_TEXT | WS_VISIBLE, 0, 0,
                                          200, 60, frame, HWND_TOP, 4, nullptr, nullptr);
        WinSubclassWindow(text, ListeningProc);
        changesHeard.clear();
        const BOOL taken = c.drop(text);
        EXPECT_EQ(taken != FALSE, c.expectedId != 0) << c.name;
        if (c.expectedId != 0) {
            std::array<BYTE, 32> value{};
            // With QPF_NOINHERIT only the window's own value counts; one set on the frame would
            // not be found. The returned size is 3 for a colour and 11 for the font, and it limits
            // the bytes compared next.
            const ULONG size =
                WinQueryPresParam(text, c.expectedId, 0, nullptr, static_cast<ULONG>(value.size()),
                                  value.data(), QPF_NOINHERIT);
            EXPECT_EQ(std::vector<BYTE>(value.begin(), value.begin() + size), c.expectedValue)
                << c.name;
            // The list must hold exactly one id, so a second notification or a change of another
            // attribute fails too.
            EXPECT_EQ(changesHeard, std::vector<ULONG>{c.expectedId}) << c.name;
        } else {
            EXPECT_TRUE(changesHeard.empty()) << c.name;
        }
        // Destroying the frame destroys the text window with it, as its child.
        WinDestroyWindow(frame);
    }
}

TEST_F(PaletteTest, TheDropGoesToTheInnermostWindowAndNotToThePalettes) {
    const HWND dialog = LoadControlsDialog();
    const HWND combo = WinWindowFromID(dialog, simpleComboId);
    EXPECT_TRUE(InjectForeignColorDrop(combo, 1, 2, 3, 0));
    std::array<BYTE, 3> value{};
    EXPECT_EQ(
        WinQueryPresParam(combo, PP_BACKGROUNDCOLOR, 0, nullptr, 3, value.data(), QPF_NOINHERIT),
        3u);
    // Inheritance is switched off here as well, so a size of 0 means that the dialog has no
    // background colour of its own.
    EXPECT_EQ(
        WinQueryPresParam(dialog, PP_BACKGROUNDCOLOR, 0, nullptr, 3, value.data(), QPF_NOINHERIT),
        0u)
        << "the dialog itself keeps its colours";

    WinCreateObject("WPFontPalette", "Fontpalette", "OPEN=DEFAULT", "<WP_NOWHERE>",
                    CO_UPDATEIFEXISTS);
    const HWND palette = QueryPaletteWindow(PaletteKind::Font);
    // The palette is open and so a real window, but it must refuse the drop, even of its own first
    // sample.
    EXPECT_FALSE(InjectPaletteDrop(palette, PaletteKind::Font, 0, 0));
}

} // namespace
