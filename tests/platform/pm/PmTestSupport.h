// Shared set-up of the window-service tests: one window system per test process, a fresh queue per
// test, the test program's resources, and a loop that runs until a condition holds.
#pragma once

#include "platform/pm/Pm.h"
#include "platform/pm/PmSeam.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

inline constexpr ULONG testMenuId = 2000;
inline constexpr ULONG testAcceleratorId = 1;
inline constexpr ULONG testDialogId = 100;
inline constexpr ULONG testPictureDialogId = 8100;
inline constexpr ULONG testBitmapId = 8106;
inline constexpr ULONG testStringId = 101;
inline constexpr PCSZ testWindowClass = "TestWindow";

// A 4 x 3 pixel BMP file, 24 bits per pixel.
std::vector<BYTE> SmallBitmapFile();

// Menu 2000, accelerator table 1, dialogs 100 and 8100, bitmap 8106, strings 100 to 102.
ProgramResources TestResources();

class PmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level frame at (x, y) of cx x cy with the given creation flags.
    HWND CreateFrame(LONG x, LONG y, LONG cx, LONG cy, ULONG createFlags = 0);
    // A child of class TestWindow (procedure WinDefWindowProc) filling part of parent.
    HWND CreateChild(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 2);

    // Dispatches messages until done() holds; FALSE when timeoutMs pass first (a guard timer
    // keeps WinGetMsg from waiting forever) or WM_QUIT arrives.
    bool RunUntil(const std::function<bool()>& done, ULONG timeoutMs = 3000);
    // Dispatches what is queued now and what the window system has delivered, without waiting.
    void DispatchPending();

    HAB hab = 0;
    HMQ hmq = 0;
};
