// Set-up of the control tests: a dialog with one control of each kind, notebook dialogs in both
// looks with pages made of every control, and a record of the notifications the dialogs get.
#pragma once

#include "tests/platform/pm/PmTestSupport.h"
#include "tests/support/UserInput.h"

#include <string>
#include <vector>

inline constexpr ULONG controlsDialogId = 700;
inline constexpr ULONG spiralNotebookDialogId = 200;
inline constexpr ULONG tabbedNotebookDialogId = 1000;
inline constexpr ULONG notebookControlId = 1001;
inline constexpr ULONG allControlsPageId = 710; // a page dialog with every control

// Controls of dialog 700 and of page 710.
inline constexpr ULONG entryFieldId = 11;
inline constexpr ULONG spinId = 12;
inline constexpr ULONG servantSpinId = 13;
inline constexpr ULONG arraySpinId = 14;
inline constexpr ULONG simpleComboId = 15;
inline constexpr ULONG dropDownComboId = 16;
inline constexpr ULONG dropDownListComboId = 17;
inline constexpr ULONG firstGroupBoxId = 20;
inline constexpr ULONG radioAId = 21;
inline constexpr ULONG radioBId = 22;
inline constexpr ULONG radioCId = 23;
inline constexpr ULONG secondGroupBoxId = 24;
inline constexpr ULONG radioDId = 25;
inline constexpr ULONG radioEId = 26;
inline constexpr ULONG autoCheckId = 27;
inline constexpr ULONG plainCheckId = 28;
inline constexpr ULONG plainRadioId = 29;
inline constexpr ULONG labelId = 30;
inline constexpr ULONG helpButtonId = 31;

// A visible dialog item of CLASS with its text, style, id and place.
DialogItemTemplate Control(PCSZ windowClass, std::string text, ULONG style, ULONG id, LONG x,
                           LONG y, LONG cx, LONG cy);

// One WM_CONTROL as the dialog got it.
struct Notification {
    USHORT id = 0;
    USHORT code = 0;
    MPARAM mp2 = 0;
    bool operator==(const Notification& other) const {
        return id == other.id && code == other.code;
    }
};

// The notifications the recording procedures got, in order.
std::vector<Notification>& Notifications();
// The codes only of the notifications from the control id.
std::vector<USHORT> CodesFrom(USHORT id);
// A dialog procedure that records WM_CONTROL and swallows WM_COMMAND.
MRESULT RecordingDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

ProgramResources ControlTestResources();

class ControlTest : public UserInputTest<PmTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dialog 700, shown and active; the notifications are cleared after loading.
    HWND LoadControlsDialog();

    std::vector<HWND> dialogs; // destroyed after each test
};
