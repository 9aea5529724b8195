/*
 * Turns numeric message ids and window-position flags into the text that test listings print. Both
 * lookups walk a constant table from the top and fall back to hexadecimal, so a value without an
 * entry still shows up in a listing. A message id is compared as a whole, while flags are tested
 * bit by bit and joined.
 */
#include "tests/support/MessageNames.h"

#include "platform/pm/Pm.h"

#include <cstdio>
#include <string_view>

namespace {

// Pairs a value with its spelling for both tables. The name is a view of a string literal, so the
// tables can be constexpr and own no memory.
struct NamedValue {
    ULONG value;
    std::string_view name;
};

// The messages the program and its tests send and receive; the control messages of different
// classes lie in ranges of their own, so every id has one name.
constexpr NamedValue messageNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SHOW, "WM_SHOW"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_HELP, "WM_HELP"},
    {WM_PAINT, "WM_PAINT"},
    {WM_TIMER, "WM_TIMER"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_PRESPARAMCHANGED, "WM_PRESPARAMCHANGED"},
    {WM_CONTROL, "WM_CONTROL"},
    {WM_MENUSELECT, "WM_MENUSELECT"},
    {WM_MENUEND, "WM_MENUEND"},
    {WM_INITDLG, "WM_INITDLG"},
    {WM_UPDATEFRAME, "WM_UPDATEFRAME"},
    {WM_TRACKFRAME, "WM_TRACKFRAME"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
    {WM_BUTTON1UP, "WM_BUTTON1UP"},
    {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
    {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
    {WM_BUTTON2UP, "WM_BUTTON2UP"},
    {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"},
    {WM_BUTTON3DOWN, "WM_BUTTON3DOWN"},
    {WM_BUTTON3UP, "WM_BUTTON3UP"},
    {WM_BUTTON3DBLCLK, "WM_BUTTON3DBLCLK"},
    {WM_CHAR, "WM_CHAR"},
    {WM_BUTTON1CLICK, "WM_BUTTON1CLICK"},
    {WM_BUTTON2CLICK, "WM_BUTTON2CLICK"},
    {WM_BUTTON3CLICK, "WM_BUTTON3CLICK"},
    {WM_USER, "WM_USER"},
    {SM_SETHANDLE, "SM_SETHANDLE"},
    {SM_QUERYHANDLE, "SM_QUERYHANDLE"},
    {BM_CLICK, "BM_CLICK"},
    {BM_QUERYCHECKINDEX, "BM_QUERYCHECKINDEX"},
    {BM_QUERYHILITE, "BM_QUERYHILITE"},
    {BM_SETHILITE, "BM_SETHILITE"},
    {BM_QUERYCHECK, "BM_QUERYCHECK"},
    {BM_SETCHECK, "BM_SETCHECK"},
    {BM_SETDEFAULT, "BM_SETDEFAULT"},
    {EM_QUERYCHANGED, "EM_QUERYCHANGED"},
    {EM_QUERYSEL, "EM_QUERYSEL"},
    {EM_SETSEL, "EM_SETSEL"},
    {EM_SETTEXTLIMIT, "EM_SETTEXTLIMIT"},
    {EM_QUERYTEXTLIMIT, "EM_QUERYTEXTLIMIT"},
    {EM_SETREADONLY, "EM_SETREADONLY"},
    {EM_QUERYREADONLY, "EM_QUERYREADONLY"},
    {LM_QUERYITEMCOUNT, "LM_QUERYITEMCOUNT"},
    {LM_INSERTITEM, "LM_INSERTITEM"},
    {LM_DELETEITEM, "LM_DELETEITEM"},
    {LM_SELECTITEM, "LM_SELECTITEM"},
    {LM_QUERYSELECTION, "LM_QUERYSELECTION"},
    {LM_SETITEMTEXT, "LM_SETITEMTEXT"},
    {LM_QUERYITEMTEXTLENGTH, "LM_QUERYITEMTEXTLENGTH"},
    {LM_QUERYITEMTEXT, "LM_QUERYITEMTEXT"},
    {LM_SEARCHSTRING, "LM_SEARCHSTRING"},
    {LM_DELETEALL, "LM_DELETEALL"},
    {CBM_SHOWLIST, "CBM_SHOWLIST"},
    {CBM_ISLISTSHOWING, "CBM_ISLISTSHOWING"},
    {MM_QUERYITEMCOUNT, "MM_QUERYITEMCOUNT"},
    {MM_SETITEMTEXT, "MM_SETITEMTEXT"},
    {MM_QUERYITEMATTR, "MM_QUERYITEMATTR"},
    {MM_SETITEMATTR, "MM_SETITEMATTR"},
    {SPBM_OVERRIDESETLIMITS, "SPBM_OVERRIDESETLIMITS"},
    {SPBM_QUERYLIMITS, "SPBM_QUERYLIMITS"},
    {SPBM_SETTEXTLIMIT, "SPBM_SETTEXTLIMIT"},
    {SPBM_SPINUP, "SPBM_SPINUP"},
    {SPBM_SPINDOWN, "SPBM_SPINDOWN"},
    {SPBM_QUERYVALUE, "SPBM_QUERYVALUE"},
    {SPBM_SETARRAY, "SPBM_SETARRAY"},
    {SPBM_SETLIMITS, "SPBM_SETLIMITS"},
    {SPBM_SETCURRENTVALUE, "SPBM_SETCURRENTVALUE"},
    {SPBM_SETMASTER, "SPBM_SETMASTER"},
    {BKM_INSERTPAGE, "BKM_INSERTPAGE"},
    {BKM_DELETEPAGE, "BKM_DELETEPAGE"},
    {BKM_SETPAGEWINDOWHWND, "BKM_SETPAGEWINDOWHWND"},
    {BKM_QUERYPAGEWINDOWHWND, "BKM_QUERYPAGEWINDOWHWND"},
    {BKM_SETTABTEXT, "BKM_SETTABTEXT"},
    {BKM_QUERYTABTEXT, "BKM_QUERYTABTEXT"},
    {BKM_SETSTATUSLINETEXT, "BKM_SETSTATUSLINETEXT"},
    {BKM_SETDIMENSIONS, "BKM_SETDIMENSIONS"},
    {BKM_QUERYPAGEID, "BKM_QUERYPAGEID"},
    {BKM_TURNTOPAGE, "BKM_TURNTOPAGE"},
    {BKM_QUERYPAGECOUNT, "BKM_QUERYPAGECOUNT"},
    {BKM_QUERYPAGERECT, "BKM_QUERYPAGERECT"},
};

// The order here is the order of the names in the output, whatever order the caller combined the
// flags in. Each entry is tested with a bitwise and, so an entry must be a single bit: one with
// several bits would be named as soon as any of them is set.
constexpr NamedValue positionFlagNames[] = {
    {SWP_SIZE, "SWP_SIZE"},
    {SWP_MOVE, "SWP_MOVE"},
    {SWP_ZORDER, "SWP_ZORDER"},
    {SWP_SHOW, "SWP_SHOW"},
    {SWP_HIDE, "SWP_HIDE"},
    {SWP_NOREDRAW, "SWP_NOREDRAW"},
    {SWP_NOADJUST, "SWP_NOADJUST"},
    {SWP_ACTIVATE, "SWP_ACTIVATE"},
    {SWP_DEACTIVATE, "SWP_DEACTIVATE"},
};

// Pads to at least four digits, so 0x2a becomes "0x002a"; a longer value is not cut, so 0x12345
// stays "0x12345".
std::string Hexadecimal(ULONG value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04lx", static_cast<unsigned long>(value));
    return text;
}

} // namespace

// The table is searched first, so a control message that has an entry gets its own name even if
// its id lies above WM_USER. Only ids that find no entry reach the offset form below, and WM_USER
// itself is found in the table.
std::string MessageName(ULONG msg) {
    for (const NamedValue& named : messageNames) {
        if (named.value == msg) {
            return std::string(named.name);
        }
    }
    // The first comparison must come before the subtraction, which is unsigned and would wrap for
    // smaller ids. Offsets 1 to 4095 are written relative to WM_USER; from 0x1000 on the plain
    // hexadecimal id is given.
    if (msg > WM_USER && msg - WM_USER < 0x1000) {
        return "WM_USER+" + std::to_string(msg - WM_USER);
    }
    return Hexadecimal(msg);
}

std::string PositionFlagNames(ULONG flags) {
    if (flags == 0) {
        return "0";
    }
    std::string names;
    // Each bit that gets a name is cleared from the local copy of the flags, so what is left after
    // the loop is exactly the part no entry covers. With SWP_SIZE set and an unnamed 0x0800 left
    // over, the result is "SWP_SIZE|0x0800".
    for (const NamedValue& named : positionFlagNames) {
        if ((flags & named.value) != 0) {
            names += names.empty() ? "" : "|";
            names += named.name;
            flags &= ~named.value;
        }
    }
    if (flags != 0) {
        // The separator depends on whether a name came before, so flags made up only of unnamed
        // bits give the bare number without a leading bar.
        names += names.empty() ? "" : "|";
        names += Hexadecimal(flags);
    }
    return names;
}
