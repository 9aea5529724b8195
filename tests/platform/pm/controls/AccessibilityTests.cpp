// What assistive technology is told about the controls: names from texts and labels ('~' left
// out), roles and states; the notebook's tabs; decoration left out; names that follow their
// labels; and Qt's own texts in German.
#include "ControlTestSupport.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Loads a dialog from a template built in memory and compares the tree of roles, names and states
// that QueryAccessibleSummary returns for it. AccessibilityTest registers the template beside the
// ordinary control resources. The tests then change texts, checks, focus or notebook pages through
// PM calls and take a new summary, since one already taken does not follow later changes.
// ListeningTechnology covers the other direction: it records the change notices sent out while it
// exists. The ids below connect the template with the calls that address its controls.
constexpr ULONG accessDialogId = 720;
constexpr ULONG nameLabelId = 40;
constexpr ULONG nameFieldId = 41;
constexpr ULONG hourLabelId = 42;
constexpr ULONG hourSpinId = 43;
constexpr ULONG colonId = 44;
constexpr ULONG minuteSpinId = 45;
constexpr ULONG holidayGroupId = 46;
constexpr ULONG holidayComboId = 47;
constexpr ULONG frameGroupId = 48;
constexpr ULONG noFrameRadioId = 49;
constexpr ULONG thinFrameRadioId = 50;
constexpr ULONG movableCheckId = 51;
constexpr ULONG decorationId = 52;
constexpr ULONG sampleId = 53;
constexpr ULONG leftRadioId = 54;
constexpr ULONG applyId = 55;

// Labels before the fields they name, as the settings pages have them.
DialogTemplate AccessDialog() {
    // The order of the children is part of the test, because a control without a name of its own
    // is named by the static before it. Three places are special: ":" stands before the minute
    // field but is no usable name, the halftone frame is decoration, and the radio button with
    // empty text directly follows the sample text.
    DialogTemplate dialog;
    dialog.id = accessDialogId;
    dialog.frame = DialogItemTemplate{
        .windowClass = WC_FRAME,
        .text = "Zugang",
        .style = FS_DLGBORDER,
        .createFlags = FCF_TITLEBAR | FCF_DLGBORDER,
        .x = 60,
        .y = 60,
        .cx = 420,
        .cy = 300,
        .presParams = {FontPresParam("10.Helv")},
        .children = {
            Control(WC_STATIC, "~Name", SS_TEXT | DT_MNEMONIC, nameLabelId, 10, 260, 60, 24),
            Control(WC_ENTRYFIELD, "Testtag", ES_MARGIN | WS_TABSTOP, nameFieldId, 80, 260, 200,
                    24),
            Control(WC_STATIC, "Std.", SS_TEXT, hourLabelId, 10, 225, 40, 24),
            Control(WC_SPINBUTTON, "", SPBS_NUMERICONLY | SPBS_MASTER | WS_TABSTOP, hourSpinId, 60,
                    225, 60, 24),
            Control(WC_STATIC, ":", SS_TEXT, colonId, 125, 225, 10, 24),
            Control(WC_SPINBUTTON, "", SPBS_NUMERICONLY | SPBS_MASTER | WS_TABSTOP, minuteSpinId,
                    140, 225, 60, 24),
            Control(WC_STATIC, "Feiertag", SS_GROUPBOX, holidayGroupId, 250, 100, 160, 190),
            Control(WC_COMBOBOX, "", CBS_SIMPLE | WS_TABSTOP, holidayComboId, 258, 108, 144, 160),
            Control(WC_STATIC, "Rahmenstil", SS_GROUPBOX | WS_GROUP, frameGroupId, 10, 100, 200,
                    80),
            Control(WC_BUTTON, "~ohne", BS_AUTORADIOBUTTON | WS_TABSTOP, noFrameRadioId, 18, 140,
                    140, 20),
            Control(WC_BUTTON, "schmal", BS_AUTORADIOBUTTON, thinFrameRadioId, 18, 115, 140, 20),
            Control(WC_BUTTON, "nicht ~Verschiebbar", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
                    movableCheckId, 10, 70, 200, 20),
            Control(WC_STATIC, "", SS_HALFTONEFRAME, decorationId, 5, 5, 410, 60),
            Control(WC_STATIC, "05. Juli 2000 17:14", SS_TEXT | DT_CENTER, sampleId, 40, 30, 160,
                    20),
            Control(WC_BUTTON, "", BS_AUTORADIOBUTTON | WS_GROUP, leftRadioId, 18, 30, 20, 20),
            Control(WC_BUTTON, "~Setzen", BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP, applyId, 300, 10,
                    90, 28),
        }};
    return dialog;
}

bool Has(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Looks at direct children only and returns the first match, or nullptr. The pointer leads into
// the parent's own vector, so it must not be used once that summary is destroyed or assigned anew.
const AccessibleSummary* ChildNamed(const AccessibleSummary& parent, const std::string& role,
                                    const std::string& name) {
    for (const AccessibleSummary& child : parent.children) {
        if (child.role == role && child.name == name) {
            return &child;
        }
    }
    return nullptr;
}

// Role and name are joined by a space even when the name is empty, so a nameless spin button reads
// "spin button " with the space at its end.
std::vector<std::string> Roles(const AccessibleSummary& parent) {
    std::vector<std::string> roles;
    for (const AccessibleSummary& child : parent.children) {
        roles.push_back(child.role + " " + child.name);
    }
    return roles;
}

// What assistive technology is told of, while a test listens in its place.
struct ToldChange {
    HWND hwnd;
    AccessibleChange change;
    // Needed by the search in Told and by tests that compare the whole list of notices.
    bool operator==(const ToldChange&) const = default;
};

// Stands in for assistive technology while it is in scope and keeps the notices in the order they
// come. The seam's function holds this object's address, so the object must stay where it was
// made: a copy's function would still write into the original.
class ListeningTechnology {
public:
    ListeningTechnology()
        : seam(PmSeam{.accessibleChange = [this](HWND hwnd, AccessibleChange change) {
              told.push_back({hwnd, change});
          }}) {}

    // Tells whether the notice came at least once. Repeats and other notices do not matter here,
    // so a test that needs an exact list compares told itself.
    bool Told(HWND hwnd, AccessibleChange change) const {
        return std::find(told.begin(), told.end(), ToldChange{hwnd, change}) != told.end();
    }
    // Open to the tests, which clear it to forget the notices of their own preparations.
    std::vector<ToldChange> told;

private:
    // Declared after told, so it is set up later and taken down earlier. No notice can reach the
    // list before it exists or after it is gone.
    PmSeamOverride seam;
};

class AccessibilityTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The access dialog is added to the ordinary set and both are registered together, so
        // tests can load dialogs of either kind.
        ProgramResources resources = ControlTestResources();
        resources.dialogs.push_back(AccessDialog());
        RegisterProgramResources(resources);
    }

    HWND LoadAccessDialog() {
        const HWND dialog =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialogProc, 0, accessDialogId, nullptr);
        // A failed load is recorded but does not stop the test here, because ASSERT_NE cannot be
        // used in a function that returns a value. The handle then goes on as 0.
        EXPECT_NE(dialog, 0u);
        dialogs.push_back(dialog);
        return dialog;
    }

    // Returns a copy of the state at this moment. If there is no summary, the failure is recorded
    // and an empty one returned, so callers never read an empty optional.
    AccessibleSummary Summary(HWND hwnd) {
        const std::optional<AccessibleSummary> summary = QueryAccessibleSummary(hwnd);
        EXPECT_TRUE(summary.has_value());
        return summary.value_or(AccessibleSummary{});
    }
};

TEST_F(AccessibilityTest, EveryControlHasItsRoleAndTheNameOfItsTextOrLabel) {
    const HWND dialog = LoadAccessDialog();
    const AccessibleSummary summary = Summary(dialog);
    EXPECT_EQ(summary.role, "dialog");
    EXPECT_EQ(summary.name, "Zugang");

    // In template order; the decoration frame is left out.
    const std::vector<std::string> expected = {
        "label Name",
        "text Name",
        "label Std.",
        "spin button Std.",
        "label :",
        "spin button ", // ":" names nothing
        "panel Feiertag",
        "combo box Feiertag",
        "panel Rahmenstil",
        "radio button ohne",
        "radio button schmal",
        "check box nicht Verschiebbar",
        "label 05. Juli 2000 17:14",
        "radio button 05. Juli 2000 17:14", // a button without text takes the label before it
        "push button Setzen",
    };
    EXPECT_EQ(Roles(summary), expected);

    const AccessibleSummary* spin = ChildNamed(summary, "spin button", "Std.");
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->children.size(), 1u) << "the field only; the arrows are reached by keys";
    EXPECT_EQ(spin->children[0].role, "text");
    // The name passes down to the inner field, which is where the focus goes.
    EXPECT_EQ(spin->children[0].name, "Std.");

    const AccessibleSummary* combo = ChildNamed(summary, "combo box", "Feiertag");
    ASSERT_NE(combo, nullptr);
    std::vector<std::string> comboParts;
    for (const AccessibleSummary& part : combo->children) {
        comboParts.push_back(part.role + " " + part.name);
    }
    // Both parts of the combo box carry the name that the group box gave to the whole.
    EXPECT_EQ(comboParts, (std::vector<std::string>{"text Feiertag", "list Feiertag"}));

    const AccessibleSummary* apply = ChildNamed(summary, "push button", "Setzen");
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(Has(apply->states, "default"));
    EXPECT_TRUE(Has(apply->states, "enabled"));
}

TEST_F(AccessibilityTest, CheckedFocusedAndDisabledStatesAreTold) {
    const HWND dialog = LoadAccessDialog();
    WinShowWindow(dialog, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dialog);
    // Checks the second radio button of its group, so that "ohne" must be reported unchecked and
    // "schmal" checked.
    WinSendDlgItemMsg(dialog, thinFrameRadioId, BM_SETCHECK, MPFROMSHORT(1), 0);
    WinSendDlgItemMsg(dialog, movableCheckId, BM_SETCHECK, MPFROMSHORT(1), 0);
    WinEnableWindow(WinWindowFromID(dialog, applyId), FALSE);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, hourSpinId));
    // Lets the messages from showing, activating and focusing be handled before the states are
    // read.
    DispatchPending();

    const AccessibleSummary summary = Summary(dialog);
    const AccessibleSummary* none = ChildNamed(summary, "radio button", "ohne");
    const AccessibleSummary* thin = ChildNamed(summary, "radio button", "schmal");
    const AccessibleSummary* movable = ChildNamed(summary, "check box", "nicht Verschiebbar");
    const AccessibleSummary* spin = ChildNamed(summary, "spin button", "Std.");
    const AccessibleSummary* apply = ChildNamed(summary, "push button", "Setzen");
    // Stops the test if any lookup failed, as the lines below dereference all five pointers.
    ASSERT_TRUE(none && thin && movable && spin && apply);
    EXPECT_FALSE(Has(none->states, "checked"));
    EXPECT_TRUE(Has(thin->states, "checked"));
    EXPECT_TRUE(Has(movable->states, "checked"));
    EXPECT_TRUE(Has(spin->states, "focused")) << "its field has the focus";
    EXPECT_FALSE(Has(apply->states, "enabled"));

    WinSendDlgItemMsg(dialog, movableCheckId, BM_SETCHECK, MPFROMSHORT(0), 0);
    // A new summary is needed: movable still points into the old one, where the box stays checked.
    // The pointer is looked up again in the new tree.
    const AccessibleSummary after = Summary(dialog);
    movable = ChildNamed(after, "check box", "nicht Verschiebbar");
    ASSERT_NE(movable, nullptr);
    EXPECT_FALSE(Has(movable->states, "checked"));
}

TEST_F(AccessibilityTest, NamesFollowTheirLabelsAndGivenNamesWin) {
    const HWND dialog = LoadAccessDialog();
    WinSetDlgItemText(dialog, hourLabelId, "Stunde");
    // This button has been named by the sample text so far. The given name takes precedence over
    // that label.
    EXPECT_TRUE(SetAccessibleName(WinWindowFromID(dialog, leftRadioId), "linksbündig"));
    // The minute field had no name, as ":" gives none. A given name fills the gap and reaches the
    // inner field too.
    EXPECT_TRUE(SetAccessibleName(WinWindowFromID(dialog, minuteSpinId), "Minute"));
    EXPECT_FALSE(SetAccessibleName(0, "nichts"));

    AccessibleSummary summary = Summary(dialog);
    const AccessibleSummary* hour = ChildNamed(summary, "spin button", "Stunde");
    ASSERT_NE(hour, nullptr);
    ASSERT_EQ(hour->children.size(), 1u);
    EXPECT_EQ(hour->children[0].name, "Stunde") << "the field follows the label";
    EXPECT_NE(ChildNamed(summary, "radio button", "linksbündig"), nullptr);
    const AccessibleSummary* minute = ChildNamed(summary, "spin button", "Minute");
    ASSERT_NE(minute, nullptr);
    EXPECT_EQ(minute->children.at(0).name, "Minute");

    // A static's name is its text, also when it changes (the clock's time).
    WinSetDlgItemText(dialog, sampleId, "06. Juli 2000 08:00");
    // Assigning the new summary ends the use of hour and minute, which pointed into the old tree.
    summary = Summary(dialog);
    EXPECT_NE(ChildNamed(summary, "label", "06. Juli 2000 08:00"), nullptr);
    // The given name stays; "" gives the label's back.
    EXPECT_NE(ChildNamed(summary, "radio button", "linksbündig"), nullptr);
    SetAccessibleName(WinWindowFromID(dialog, leftRadioId), "");
    // The name comes back as "06. Juli 2000 08:00", not as the text of 5 July that the dialog was
    // loaded with. It is thus taken from the label's present text, not from one remembered when
    // the name was given.
    EXPECT_NE(ChildNamed(Summary(dialog), "radio button", "06. Juli 2000 08:00"), nullptr);
}

TEST_F(AccessibilityTest, NotebookTabsArePageTabsAndPagesTakeTheirTabText) {
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialogProc, 0,
                                   tabbedNotebookDialogId, nullptr);
    ASSERT_NE(dialog, 0u);
    dialogs.push_back(dialog);
    const HWND book = WinWindowFromID(dialog, notebookControlId);
    std::vector<ULONG> pages;
    // The '~' marks a mnemonic and must vanish from the name, while '&' is ordinary text here and
    // must stay.
    for (const char* tab : {"~Datum & Zeit", "Position"}) {
        // BKA_LAST appends, so the tabs keep the order of this list and pages[0] belongs to "Datum
        // & Zeit".
        const ULONG page = LONGFROMMR(WinSendMsg(
            book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
        WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP(tab));
        // The notebook is both parent and owner of the page's dialog. The next message ties that
        // dialog to the page, which lets its panel take the tab's text.
        const HWND window =
            WinLoadDlg(book, book, RecordingDialogProc, 0, allControlsPageId, nullptr);
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(window));
        pages.push_back(page);
    }

    AccessibleSummary summary = Summary(book);
    EXPECT_EQ(summary.role, "page tab list");
    // The tabs come first and the page windows after them: 0 and 1 are tabs, 2 and 3 their panels.
    // More children may follow, hence no exact count.
    ASSERT_GE(summary.children.size(), 4u);
    EXPECT_EQ(summary.children[0].role, "page tab");
    EXPECT_EQ(summary.children[0].name, "Datum & Zeit");
    EXPECT_EQ(summary.children[1].role, "page tab");
    EXPECT_EQ(summary.children[1].name, "Position");
    // The page inserted first is selected without any request to turn to it.
    EXPECT_TRUE(Has(summary.children[0].states, "selected"));
    EXPECT_FALSE(Has(summary.children[1].states, "selected"));
    EXPECT_EQ(summary.children[2].role, "panel");
    EXPECT_EQ(summary.children[2].name, "Datum & Zeit");
    EXPECT_EQ(summary.children[3].name, "Position");

    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(pages[1]), 0);
    summary = Summary(book);
    EXPECT_FALSE(Has(summary.children[0].states, "selected"));
    EXPECT_TRUE(Has(summary.children[1].states, "selected"));

    WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(pages[0]), MPFROMSHORT(BKA_SINGLE));
    summary = Summary(book);
    // With the first page deleted, "Position" moves from index 1 to 0, and what follows it is no
    // longer a tab.
    EXPECT_EQ(summary.children[0].name, "Position") << "a deleted page's tab is gone";
    EXPECT_NE(summary.children[1].role, "page tab");
}

TEST_F(AccessibilityTest, NewNamesAndTurnedPagesAreTold) {
    const HWND dialog = LoadAccessDialog();
    // Made after the dialog is loaded, so the notices of its creation are not recorded.
    ListeningTechnology listening;
    // A static's new text (the clock's tick) is its new name.
    WinSetDlgItemText(dialog, sampleId, "06. Juli 2000 08:00");
    EXPECT_TRUE(listening.Told(WinWindowFromID(dialog, sampleId), AccessibleChange::Name));
    // A label's new text renames the control it labels.
    WinSetDlgItemText(dialog, hourLabelId, "Stunde");
    EXPECT_TRUE(listening.Told(WinWindowFromID(dialog, hourSpinId), AccessibleChange::Name));
    // The minute field has another static before it, so the hour label's new text must not be told
    // as a change of its name.
    EXPECT_FALSE(listening.Told(WinWindowFromID(dialog, minuteSpinId), AccessibleChange::Name));
    // The text of an entry field is its content, not its name; the same text again is no change.
    listening.told.clear();
    WinSetDlgItemText(dialog, nameFieldId, "Namenstag");
    WinSetDlgItemText(dialog, sampleId, "06. Juli 2000 08:00");
    // Clearing the list first makes this strict: neither of the two calls may cause a notice of
    // any kind. The sample already had this very text from the start of the test.
    EXPECT_TRUE(listening.told.empty());

    const HWND notebookDialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialogProc, 0,
                                           tabbedNotebookDialogId, nullptr);
    ASSERT_NE(notebookDialog, 0u);
    dialogs.push_back(notebookDialog);
    const HWND book = WinWindowFromID(notebookDialog, notebookControlId);
    std::vector<ULONG> pages;
    for (int page = 0; page < 2; ++page) {
        // Tab texts and page windows are left out, as the selection alone is tested.
        pages.push_back(LONGFROMMR(WinSendMsg(
            book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST))));
    }
    // Drops what loading and filling the notebook may have told, so that the turn of the page
    // stands alone.
    listening.told.clear();
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(pages[1]), 0);
    // Compares the whole list: one notice and no more, and it names the notebook, not the page
    // turned to.
    EXPECT_EQ(listening.told, (std::vector<ToldChange>{{book, AccessibleChange::PageSelected}}));
}

TEST_F(AccessibilityTest, QtsOwnTextsAreGerman) {
    // translate returns the English source text when no translation is installed for the context,
    // so a missing German catalogue would show here as "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color").toStdString(),
              "Farbauswahl");
}

} // namespace
