/*
 * Starts the window system once for the whole test process, gives it the test resources and
 * registers the plain test window class. Each PmTest then creates a message queue of its own and
 * destroys it at the end, so messages do not pass from one test to the next. CreateFrame and
 * CreateChild make the windows, while RunUntil and DispatchPending take messages from the queue
 * and dispatch them. A WM_QUIT met by either loop is posted again, so that the test can still find
 * it.
 */
#include "PmTestSupport.h"

#include <chrono>
#include <cstdlib>

namespace {

// The window system lives as long as the test process.
class WindowSystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The final 0 keeps a value that is already set, so a run can choose another platform from
        // outside. It comes before WinInitialize because Qt reads the variable when its
        // application object is made.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        hab = WinInitialize(0);
        ASSERT_NE(hab, 0u);
        RegisterProgramResources(TestResources());
        ASSERT_TRUE(WinRegisterClass(hab, testWindowClass, WinDefWindowProc, 0, 8));
    }
    void TearDown() override { WinTerminate(hab); }

    HAB hab = 0;
};

// The initialiser runs before main, which registers the environment in time for the first test
// without any call from the tests.
WindowSystemEnvironment* environment = static_cast<WindowSystemEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment)); // gtest owns the environment

constexpr ULONG guardTimerId = 0x7001;

MRESULT GuardProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Appends the lowest size bytes of value, lowest first: 90 with size 4 gives 5A 00 00 00.
void PutLittleEndian(std::vector<BYTE>& bytes, ULONG value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<BYTE>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

std::vector<BYTE> SmallBitmapFile() {
    constexpr ULONG width = 4;
    constexpr ULONG height = 3;
    // BMP rows are padded to a multiple of 4 bytes. Four pixels take 12 bytes and need no padding;
    // a width of 5 would take 15 and need one more byte in each row.
    constexpr ULONG rowBytes = width * 3; // already a multiple of 4
    constexpr ULONG pixelBytes = rowBytes * height;
    std::vector<BYTE> file{'B', 'M'};
    // The whole file: a 14-byte file header, the 40-byte information header and 36 bytes of
    // pixels, 90 in all.
    PutLittleEndian(file, 14 + 40 + pixelBytes, 4);
    PutLittleEndian(file, 0, 4);
    // Offset of the first pixel byte, 54, directly behind both headers.
    PutLittleEndian(file, 14 + 40, 4);
    PutLittleEndian(file, 40, 4); // the 40-byte information header
    PutLittleEndian(file, width, 4);
    PutLittleEndian(file, height, 4);
    // One colour plane, then 24 bits per pixel. Both fields are 2 bytes wide, unlike those around
    // them.
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    // The rest of the information header, from the compression (0 is none) to the colour counts.
    // These 24 bytes follow the 16 already written and complete the 40.
    for (int i = 0; i < 6; ++i) {
        PutLittleEndian(file, 0, 4);
    }
    for (ULONG i = 0; i < pixelBytes; ++i) {
        // The cast keeps the low byte, so index 13 gives 260 - 256 = 4. The values repeat only
        // after 64 steps, so all 36 bytes differ and a misplaced pixel can be noticed.
        file.push_back(static_cast<BYTE>(i * 20));
    }
    return file;
}

ProgramResources TestResources() {
    ProgramResources resources;
    MenuTemplate menu;
    menu.id = testMenuId;
    menu.items = {
        MenuItemTemplate{.id = 2100, .text = "~Einstellungen"},
        MenuItemTemplate{.style = MIS_SEPARATOR, .attribute = MIA_DISABLED},
        MenuItemTemplate{
            .id = 2400,
            .text = "~Hilfe",
            .style = MIS_SUBMENU,
            .attribute = MIA_DISABLED,
            .submenu = {MenuItemTemplate{.id = 2401, .text = "Hilfe ~Inhalt"},
                        MenuItemTemplate{.id = 2403, .text = "~Hilfe für Hilfefunktion"}}},
        MenuItemTemplate{.id = 2600, .text = "~Beenden"},
    };
    resources.menus.push_back(menu);
    // Commands 2600 and 2401 also exist as menu items above, 2401 inside the submenu; 2610 and
    // 2620 are reached by key only.
    resources.acceleratorTables.push_back(AcceleratorTable{
        .id = testAcceleratorId,
        .entries = {
            ACCEL{AF_VIRTUALKEY | AF_ALT, VK_F4, 2600}, ACCEL{AF_VIRTUALKEY | AF_ALT, VK_F7, 2610},
            ACCEL{AF_VIRTUALKEY | AF_SHIFT, VK_F10, 2620}, ACCEL{AF_VIRTUALKEY, VK_F1, 2401}}});

    // The children cover a text, a default button, a help button and an item whose class is not
    // registered by the set-up here.
    DialogTemplate dialog;
    dialog.id = testDialogId;
    dialog.frame = DialogItemTemplate{
        .windowClass = WC_FRAME,
        .text = "Prüfdialog",
        .style = FS_DLGBORDER | WS_VISIBLE,
        .createFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER,
        .x = 100,
        .y = 100,
        .cx = 300,
        .cy = 120,
        .presParams = {FontPresParam("10.Helv")},
        .children = {
            DialogItemTemplate{.windowClass = WC_STATIC,
                               .text = "Text",
                               .style = SS_TEXT | DT_LEFT | WS_VISIBLE,
                               .id = 10,
                               .x = 10,
                               .y = 60,
                               .cx = 200,
                               .cy = 20},
            DialogItemTemplate{.windowClass = WC_BUTTON,
                               .text = "~Setzen",
                               .style = BS_PUSHBUTTON | BS_DEFAULT | WS_VISIBLE | WS_TABSTOP,
                               .id = 1,
                               .x = 10,
                               .y = 10,
                               .cx = 80,
                               .cy = 28},
            DialogItemTemplate{.windowClass = WC_BUTTON,
                               .text = "~Hilfe",
                               .style = BS_PUSHBUTTON | BS_HELP | WS_VISIBLE,
                               .id = 3,
                               .x = 100,
                               .y = 10,
                               .cx = 80,
                               .cy = 28},
            DialogItemTemplate{.windowClass = "NoSuchClass", .id = 99},
        }};
    resources.dialogs.push_back(dialog);

    // The static's text "#8106" names its bitmap by number, so it must agree with testBitmapId,
    // under which the bitmap is added below. The static fills the whole 40 x 30 frame.
    DialogTemplate picture;
    picture.id = testPictureDialogId;
    picture.frame = DialogItemTemplate{
        .windowClass = WC_FRAME,
        .text = "Programm Informationen",
        .style = WS_VISIBLE | FS_SYSMODAL,
        .cx = 40,
        .cy = 30,
        .children = {DialogItemTemplate{.windowClass = WC_STATIC,
                                        .text = "#8106",
                                        .style = SS_BITMAP | WS_GROUP | WS_VISIBLE,
                                        .id = 8106,
                                        .cx = 40,
                                        .cy = 30}}};
    resources.dialogs.push_back(picture);
    resources.bitmaps.push_back(
        BitmapResource{.id = testBitmapId, .imageBytes = SmallBitmapFile()});
    resources.strings = {StringResource{.id = 100, .text = "Kavoli"},
                         StringResource{.id = 101, .text = "Kavoli.hlp"},
                         StringResource{.id = 102, .text = "Mär"}};
    return resources;
}

// A fixture that overrides this must call it first, since creating windows needs the queue. A
// failed assertion only leaves this function, with hmq still 0.
void PmTest::SetUp() {
    hab = WinQueryAnchorBlock(HWND_DESKTOP);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, 0u);
}

void PmTest::TearDown() {
    WinDestroyMsgQueue(hmq);
}

// The frame is created without WS_VISIBLE and shown by a second call, so the first show is a step
// of its own. idResources links it to the test accelerator table.
HWND PmTest::CreateFrame(LONG x, LONG y, LONG cx, LONG cy, ULONG createFlags) {
    FRAMECDATA data;
    data.flCreateFlags = createFlags;
    data.idResources = static_cast<USHORT>(testAcceleratorId);
    const HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, nullptr, 0, x, y, cx, cy, 0,
                                       HWND_TOP, 1, &data, nullptr);
    WinSetWindowPos(frame, HWND_TOP, x, y, cx, cy, SWP_SHOW);
    return frame;
}

HWND PmTest::CreateChild(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG id) {
    return WinCreateWindow(parent, testWindowClass, nullptr, WS_VISIBLE, x, y, cx, cy, parent,
                           HWND_TOP, id, nullptr, nullptr);
}

// The condition is tested before the first wait and again after each dispatched message. A
// condition that never holds makes this a plain wait of timeoutMs with the result false.
bool PmTest::RunUntil(const std::function<bool()>& done, ULONG timeoutMs) {
    const HWND guard = WinCreateWindow(HWND_OBJECT, testWindowClass, nullptr, 0, 0, 0, 0, 0, 0,
                                       HWND_TOP, 0, nullptr, nullptr);
    WinSubclassWindow(guard, GuardProc);
    WinStartTimer(hab, guard, guardTimerId, timeoutMs);
    bool reached = done();
    QMSG message;
    while (!reached) {
        if (!WinGetMsg(hab, &message, 0, 0, 0)) {
            // This is a new WM_QUIT with window 0 and zero parameters; DispatchPending, by
            // contrast, passes on the original values.
            WinPostMsg(0, WM_QUIT, 0, 0); // leave it for the test to see
            break;
        }
        // Both the window and the message are compared, so timers belonging to the tested windows
        // are dispatched as usual.
        if (message.hwnd == guard && message.msg == WM_TIMER) {
            break;
        }
        WinDispatchMsg(hab, &message);
        reached = done();
    }
    // Runs on every way out of the loop, so a guard message still queued is dropped with its
    // window and cannot reach a later loop.
    WinDestroyWindow(guard);
    return reached;
}

void PmTest::DispatchPending() {
    // Comes first so that events waiting in the window system can become messages before the queue
    // is emptied.
    ProcessWindowSystemEvents();
    QMSG message;
    while (WinPeekMsg(hab, &message, 0, 0, 0, PM_REMOVE)) {
        if (message.msg == WM_QUIT) {
            WinPostMsg(message.hwnd, WM_QUIT, message.mp1, message.mp2);
            // Without leaving the loop here, the next WinPeekMsg would take the same WM_QUIT
            // again, without end.
            break;
        }
        WinDispatchMsg(hab, &message);
    }
}
