/*
 * Turns Qt timers into WM_TIMER messages. WinStartTimer records a window and id together with the
 * Qt timer that drives them; when that timer fires, the host object queues one WM_TIMER and marks
 * the entry pending. While the mark stands, further ticks are dropped, so NoteTimerMessageTaken
 * has to be called for a message taken from the queue, or its timer stays silent.
 */
#include "platform/pm/PmTimers.h"

#include "PmSession.h"
#include "PmWindowTable.h"
#include "platform/pm/PmMessages.h"

#include <QObject>
#include <QTimerEvent>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct PmTimer {
    HWND hwnd = 0;
    ULONG id = 0;
    int qtTimer = 0;
    bool pending = false; // its WM_TIMER waits in the queue
};

std::vector<PmTimer> timers;
constexpr ULONG firstFreeTimerId = 0x7F00;

// Receives Qt's timer events and turns them into WM_TIMER, one waiting message per timer.
class TimerHost : public QObject {
protected:
    void timerEvent(QTimerEvent* event) override {
        auto found = std::find_if(timers.begin(), timers.end(), [event](const PmTimer& timer) {
            return timer.qtTimer == event->timerId();
        });
        if (found == timers.end() || found->pending) {
            return;
        }
        found->pending = true;
        // The id fits the 16-bit parameter because WinStartTimer refuses ids above 0xFFFF.
        EnqueueMessage(found->hwnd, WM_TIMER, MPFROMSHORT(found->id), 0);
    }
};

std::unique_ptr<TimerHost> host;

// Made on first use, so a timer can be started again after StopAllTimers has destroyed the host.
TimerHost& Host() {
    if (!host) {
        host = std::make_unique<TimerHost>();
    }
    return *host;
}

std::vector<PmTimer>::iterator FindTimer(HWND hwnd, ULONG id) {
    return std::find_if(timers.begin(), timers.end(), [hwnd, id](const PmTimer& timer) {
        return timer.hwnd == hwnd && timer.id == id;
    });
}

void RemoveWaitingMessage(HWND hwnd, ULONG id) {
    std::erase_if(Session().queue, [hwnd, id](const QMSG& message) {
        return message.hwnd == hwnd && message.msg == WM_TIMER && SHORT1FROMMP(message.mp1) == id;
    });
}

} // namespace

ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    if (hab == 0 || hab != Session().hab) {
        return 0;
    }
    if (hwnd != 0 && FindWindowRecord(hwnd) == nullptr) {
        return 0;
    }
    // Without a window the caller's id is ignored and the lowest free one is handed out: with
    // 0x7F00 and 0x7F01 running, the next is 0x7F02.
    if (hwnd == 0) {
        idTimer = firstFreeTimerId;
        while (FindTimer(0, idTimer) != timers.end()) {
            ++idTimer;
        }
    }
    if (idTimer == 0 || idTimer > 0xFFFF) {
        return 0;
    }
    // A timeout of 0 becomes 1 ms, and the upper bound keeps the cast to int from turning
    // negative.
    const int period = static_cast<int>(std::clamp<ULONG>(dtTimeout, 1, 0x7FFFFFFF));
    auto found = FindTimer(hwnd, idTimer);
    if (found != timers.end()) {
        // Restarting only begins the period anew; a waiting WM_TIMER stays.
        Host().killTimer(found->qtTimer);
        found->qtTimer = Host().startTimer(period, Qt::PreciseTimer);
        return idTimer;
    }
    PmTimer timer;
    timer.hwnd = hwnd;
    timer.id = idTimer;
    timer.qtTimer = Host().startTimer(period, Qt::PreciseTimer);
    // Qt returns 0 when it cannot start a timer; no entry is kept then.
    if (timer.qtTimer == 0) {
        return 0;
    }
    timers.push_back(timer);
    return idTimer;
}

BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer) {
    if (hab == 0 || hab != Session().hab) {
        return FALSE;
    }
    auto found = FindTimer(hwnd, idTimer);
    if (found == timers.end()) {
        return FALSE;
    }
    // The Qt timer goes first, since erasing the entry invalidates the iterator that holds its
    // number.
    Host().killTimer(found->qtTimer);
    timers.erase(found);
    RemoveWaitingMessage(hwnd, idTimer);
    return TRUE;
}

void StopTimersOfWindow(HWND hwnd) {
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->hwnd == hwnd) {
            if (host) {
                host->killTimer(it->qtTimer);
            }
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

void StopAllTimers() {
    for (const PmTimer& timer : timers) {
        if (host) {
            host->killTimer(timer.qtTimer);
        }
    }
    timers.clear();
    host.reset();
}

void NoteTimerMessageTaken(const QMSG& message) {
    if (message.msg != WM_TIMER) {
        return;
    }
    // A message whose timer has been stopped meanwhile finds no entry and changes nothing.
    auto found = FindTimer(message.hwnd, SHORT1FROMMP(message.mp1));
    if (found != timers.end()) {
        found->pending = false;
    }
}
