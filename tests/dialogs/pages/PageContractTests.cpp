// What the four pages share: every command but 1 is swallowed (a page never closes itself and
// stores nothing then), and their layouts at the notebook's font: every control on the page,
// none over another, every text fitting its control.
#include "dialogs/SettingsPages.h"
#include "platform/pm/PmSeam.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "tests/dialogs/pages/PageTestSupport.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row for each page, so both tests run the same checks on all of them. The name appears only
// in failure messages.
struct PageCase {
    ULONG dialogId;
    PFNWP procedure;
    const char* name;
    USHORT firstControlId; // where a user starts typing
};

constexpr std::array pages = {
    PageCase{DisplayPageDialogId, DialogEinst, "Anzeige", DisplayFormatFieldId},
    PageCase{HolidaysPageDialogId, DialogFeiertage, "Feiertage", HolidayNameComboId},
    PageCase{FontColourPageDialogId, DialogSchriftFarbe, "Schrift & Farbe",
             HorizontalSpacingSpinId},
    PageCase{PositionPageDialogId, DialogPosition, "Position", NotMovableCheckId},
};

// Adds nothing to PageTest; it only gives these tests a suite name of their own.
class PageContractTest : public PageTest {};

// Joins the settings and the holidays into one text of the form "application/key=value;", so two
// states of the profile can be compared with a single ==. It opens a handle of its own and closes
// it again, independent of the one a page may hold.
std::string ProfileContents(const std::string& path) {
    const HINI profile = PrfOpenProfile(0, path.c_str());
    std::ostringstream contents;
    for (const char* app : {SettingsApplication.data(), HolidaysApplication.data()}) {
        for (const std::string& key : QueryProfileKeys(profile, app)) {
            ULONG size = 0;
            // The size is asked for first so that the buffer fits the value exactly. The bytes are
            // copied by length, so zero bytes within a value count in the comparison too.
            PrfQueryProfileSize(profile, app, key.c_str(), &size);
            std::vector<char> bytes(size);
            PrfQueryProfileData(profile, app, key.c_str(), bytes.data(), &size);
            contents << app << '/' << key << '=' << std::string(bytes.begin(), bytes.end()) << ';';
        }
    }
    PrfCloseProfile(profile);
    return contents.str();
}

TEST_F(PageContractTest, EveryOtherCommandIsSwallowed) {
    StartClock();
    StoreHoliday("1.5", "Maifeiertag");
    for (const PageCase& c : pages) {
        const HWND page = OpenPage(c.dialogId, c.procedure);
        // Taken after the page has opened, so the comparison covers only what the commands and Esc
        // do.
        const std::string before = ProfileContents(ProfilePath());
        // The braces give all four values the type USHORT, which the loop needs to deduce the
        // list's type.
        for (const USHORT command : {USHORT{DID_CANCEL}, USHORT{0}, USHORT{1001}, USHORT{2600}}) {
            EXPECT_EQ(WinSendMsg(page, WM_COMMAND, MPFROMSHORT(command),
                                 MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE)),
                      0u)
                << c.name << ", command " << command;
        }
        // Esc in the page asks the dialog to cancel: the page stays.
        PressKey(WinWindowFromID(page, c.firstControlId), VK_ESC);
        // Lets messages still waiting in the queue reach the page before its state is checked.
        DispatchPending();
        EXPECT_TRUE(WinIsWindowVisible(page)) << c.name << " never closes itself";
        EXPECT_EQ(ProfileContents(ProfilePath()), before) << c.name << " stored nothing";
        WinDestroyWindow(page);
    }
}

// Edges in the parent's coordinates. Presentation Manager counts y upwards from the bottom, so top
// is the larger value; right and top lie just outside the window.
struct Box {
    LONG left, bottom, right, top;
};

Box BoxOf(HWND window) {
    // The position is relative to the parent, so the boxes of controls on one page can be compared
    // directly.
    SWP position;
    WinQueryWindowPos(window, &position);
    return {position.x, position.y, position.x + position.cx, position.y + position.cy};
}

bool Overlap(const Box& a, const Box& b) {
    // The comparisons are strict, so boxes that only touch do not overlap: one from 0 to 10 and
    // one from 10 to 20 are neighbours.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool Inside(const Box& inner, const Box& outer) {
    // Shared edges count as inside, so a control may reach right up to the page's border.
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

std::string ClassOf(HWND window) {
    std::array<char, 16> name{};
    WinQueryClassName(window, static_cast<LONG>(name.size()), name.data());
    // Returned as a string, so comparing it with a WC_ constant compares characters and not
    // pointers.
    return name.data();
}

std::string Describe(HWND window) {
    return "control " + std::to_string(WinQueryWindowUShort(window, QWS_ID)) + " \"" +
           WindowTextOf(window) + "\"";
}

// The width of a text in the control's own font, without the mnemonic mark.
LONG TextWidth(HWND control, std::string text) {
    // The mark is not drawn but would be measured as a character. The text is taken by value
    // because it is changed here.
    std::erase(text, '~');
    const HPS space = WinGetPS(control);
    std::array<POINTL, TXTBOX_COUNT> box{};
    GpiQueryTextBox(space, static_cast<LONG>(text.size()), text.c_str(), TXTBOX_COUNT, box.data());
    WinReleasePS(space);
    return box[TXTBOX_BOTTOMRIGHT].x;
}

LONG LineHeight(HWND control) {
    const HPS space = WinGetPS(control);
    std::array<POINTL, TXTBOX_COUNT> box{};
    // One character is enough, since the height of the text box comes from the font and not from
    // the letter.
    GpiQueryTextBox(space, 1, "X", TXTBOX_COUNT, box.data());
    WinReleasePS(space);
    return box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
}

// The lines a word-wrapping static needs for its text.
LONG WrappedLines(HWND control, const std::string& text, LONG width) {
    std::istringstream words(text);
    std::string word;
    std::string line;
    LONG lines = 0;
    // Fills each line with as many words as fit. If "aa bb" fits and "aa bb cc" does not, the
    // result is 2. Words are split at any white space, so line breaks within the text do not count
    // as such.
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + ' ' + word;
        // A word wider than the control still gets a line to itself; the check for an empty line
        // keeps it from adding a blank one before it.
        if (!line.empty() && TextWidth(control, longer) > width) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop counts a line only when the next one begins, so the last is added here. An empty
    // text needs none.
    return lines + (line.empty() ? 0 : 1);
}

TEST_F(PageContractTest, LayoutsFitAtTheNotebooksFont) {
    // Real text metrics of the installed fonts, not the clock's fake ones.
    PmSeam realText = CurrentPmSeam();
    realText.textBox = nullptr;
    // Named so that it lasts to the end of the test and covers every measurement below.
    const PmSeamOverride measured(std::move(realText));
    constexpr LONG indicatorSize = 16; // the box or circle of check and radio buttons
    constexpr LONG textGap = 8;        // between the box or circle and the text
    constexpr LONG frameMargin = 8;    // border and padding of push buttons and fields

    for (const PageCase& c : pages) {
        const HWND page = OpenPage(c.dialogId, c.procedure);
        const Box pageBox{0, 0, SettingsPageWidth, SettingsPageHeight};
        EXPECT_EQ(BoxOf(page).right - BoxOf(page).left, SettingsPageWidth) << c.name;
        EXPECT_EQ(BoxOf(page).top - BoxOf(page).bottom, SettingsPageHeight) << c.name;
        std::vector<HWND> controls;
        std::vector<HWND> groupBoxes;
        for (HWND child = WinQueryWindow(page, QW_TOP); child != 0;
             child = WinQueryWindow(child, QW_NEXT)) {
            EXPECT_TRUE(Inside(BoxOf(child), pageBox)) << c.name << ": " << Describe(child);
            const ULONG style = WinQueryWindowULong(child, QWL_STYLE);
            // The low bits hold the kind of static and the higher ones its text flags, so the mask
            // is needed before comparing.
            const bool groupBox = ClassOf(child) == WC_STATIC && (style & 0x1F) == SS_GROUPBOX;
            (groupBox ? groupBoxes : controls).push_back(child);
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 tests each pair once and never a control against itself. Group
            // boxes are kept out of this list, as they overlap their controls on purpose.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(Overlap(BoxOf(controls[i]), BoxOf(controls[j])))
                    << c.name << ": " << Describe(controls[i]) << " and " << Describe(controls[j]);
            }
        }
        // A group box holds the controls it crosses, and its title stays clear of them.
        for (const HWND group : groupBoxes) {
            const Box frame = BoxOf(group);
            // The strip at the top of the frame, one text line high and as wide as the whole box:
            // with the top at 100 and a line of 12 it runs from 88 to 100.
            const Box title{frame.left, frame.top - LineHeight(group), frame.right, frame.top};
            EXPECT_GE(frame.right - frame.left, TextWidth(group, WindowTextOf(group)) + 20)
                << c.name << ": " << Describe(group);
            for (const HWND control : controls) {
                // Controls that do not touch this frame belong elsewhere and are passed over. One
                // that crosses it must lie within it completely.
                if (Overlap(BoxOf(control), frame)) {
                    EXPECT_TRUE(Inside(BoxOf(control), frame))
                        << c.name << ": " << Describe(control) << " in " << Describe(group);
                    EXPECT_FALSE(Overlap(BoxOf(control), title))
                        << c.name << ": " << Describe(control) << " under " << Describe(group);
                }
            }
        }
        // Every text fits its control.
        for (const HWND control : controls) {
            const std::string text = WindowTextOf(control);
            const Box box = BoxOf(control);
            const LONG width = box.right - box.left;
            const LONG height = box.top - box.bottom;
            const ULONG style = WinQueryWindowULong(control, QWL_STYLE);
            if (ClassOf(control) == WC_STATIC && (style & DT_WORDBREAK) != 0) {
                // Wrapped text is limited by the height: three lines of 13 need a control at least
                // 39 high.
                EXPECT_LE(WrappedLines(control, text, width) * LineHeight(control), height)
                    << c.name << ": " << Describe(control);
            } else if (ClassOf(control) == WC_STATIC) {
                EXPECT_LE(TextWidth(control, text), width) << c.name << ": " << Describe(control);
                EXPECT_LE(LineHeight(control), height) << c.name << ": " << Describe(control);
            } else if (ClassOf(control) == WC_BUTTON) {
                const bool pushButton = (style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON;
                // For a text 40 wide, a push button needs 40 + 2 * 8 = 56, and a check or radio
                // button 16 + 8 + 40 = 64. Without a text only the box or circle has to fit, and
                // the gap is dropped.
                const LONG needed = pushButton ? TextWidth(control, text) + 2 * frameMargin
                                    : text.empty()
                                        ? indicatorSize
                                        : indicatorSize + textGap + TextWidth(control, text);
                EXPECT_LE(needed, width) << c.name << ": " << Describe(control);
                EXPECT_LE(LineHeight(control) + (pushButton ? frameMargin : 0), height)
                    << c.name << ": " << Describe(control);
            } else {
                // The remaining controls, such as fields and spin buttons, have changing contents,
                // so only their height is checked.
                EXPECT_LE(LineHeight(control) + frameMargin, height)
                    << c.name << ": " << Describe(control);
            }
        }
        WinDestroyWindow(page);
    }
}

} // namespace
