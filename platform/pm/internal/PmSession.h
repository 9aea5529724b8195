// The state of the layer for the one thread: the application object, the queue and the clock of
// message times. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <deque>
#include <memory>

// The application object: every key passes the layer once before Qt delivers it.
class PmApplication : public QApplication {
public:
    PmApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

struct PmSession {
    std::unique_ptr<QApplication> application; // null when the layer found one in place
    HAB hab = 0;
    HMQ hmq = 0;
    std::deque<QMSG> queue;
    QElapsedTimer clock;
    HWND openMenu = 0;     // the popup menu now open
    HWND activeWindow = 0; // the top-level window last activated through the layer
};

PmSession& Session();

// TRUE between WinInitialize and WinTerminate.
bool WindowSystemOpen();

// Appends a message to the queue with its time and pointer position.
void EnqueueMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Drops the queued messages of a window (it is being destroyed).
void DropQueuedMessages(HWND hwnd);
