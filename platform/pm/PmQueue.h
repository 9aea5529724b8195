// Process set-up and the message queue of the one thread.
#pragma once

#include "platform/pm/PmTypes.h"

// Opens the window system for the thread (Qt's application object; the xcb platform when DISPLAY
// is set and QT_QPA_PLATFORM is not). Returns the anchor block, 0 when no display can be opened.
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);

// The thread's queue; cmsg (its size) is not limited. 0 without WinInitialize or when one exists.
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
// Destroys every window still there, stops the timers and empties the queue.
BOOL WinDestroyMsgQueue(HMQ hmq);

// Takes the oldest message (of hwndFilter and its children when not 0, with an id in
// msgFilterFirst..msgFilterLast when not both 0), waiting without polling while there is none.
// FALSE when that message is WM_QUIT.
BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);

// As WinGetMsg without waiting: TRUE when a message was there; PM_REMOVE takes it out.
inline constexpr ULONG PM_NOREMOVE = 0x0000;
inline constexpr ULONG PM_REMOVE = 0x0001;
BOOL WinPeekMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl);

// Calls the procedure of the message's window; 0 for hwnd 0 or a window that is gone.
MRESULT WinDispatchMsg(HAB hab, const QMSG* pqmsg);

// The anchor block of the window's thread (the one anchor block), 0 for an unknown window.
HAB WinQueryAnchorBlock(HWND hwnd);
