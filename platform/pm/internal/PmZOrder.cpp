// Stacking of top-level windows. HWND_TOP and HWND_BOTTOM raise or lower the native window and
// hold the window system's stay-above or stay-below hint while they keep being asked for (the
// clock asks every second); a hint not asked for again within holdMs is dropped, so a window
// whose stacking is no longer kept becomes an ordinary window again. A request for the stacking
// the window already has asks nothing of the window system.
#include "PmZOrder.h"

#include "PmWindowTable.h"
#include "platform/pm/PmSeam.h"

#include <QTimer>
#include <QWindow>
#include <map>
#include <memory>

namespace {

enum class Stacking { Unknown, Top, Bottom };

constexpr int holdMs = 2500;

struct ZState {
    Stacking applied = Stacking::Unknown;
    std::unique_ptr<QTimer> hold;
};

std::map<HWND, ZState> states;

void SetStackingHints(QWidget& widget, Stacking stacking) {
    Qt::WindowFlags flags = widget.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, stacking == Stacking::Top);
    flags.setFlag(Qt::WindowStaysOnBottomHint, stacking == Stacking::Bottom);
    if (flags == widget.windowFlags()) {
        return;
    }
    // Only the hints change: tell the native window without QWidget re-creating (and hiding) it.
    widget.overrideWindowFlags(flags);
    if (QWindow* window = widget.windowHandle()) {
        window->setFlags(flags);
    }
}

void DropHints(HWND hwnd) {
    auto found = states.find(hwnd);
    if (found == states.end()) {
        return;
    }
    if (WindowRecord* record = FindWindowRecord(hwnd); record != nullptr && record->widget) {
        SetStackingHints(*record->widget, Stacking::Unknown);
    }
    found->second.applied = Stacking::Unknown;
}

} // namespace

void ApplyTopLevelZOrder(WindowRecord& record, HWND insertBehind) {
    if (!record.widget) {
        return;
    }
    const Stacking wanted = insertBehind == HWND_TOP      ? Stacking::Top
                            : insertBehind == HWND_BOTTOM ? Stacking::Bottom
                                                          : Stacking::Unknown;
    ZState& state = states[record.hwnd];
    if (wanted == Stacking::Unknown) {
        // Behind another window: lower it under that one's level is not offered; leave it.
        return;
    }
    if (!state.hold) {
        state.hold = std::make_unique<QTimer>();
        state.hold->setSingleShot(true);
        const HWND hwnd = record.hwnd;
        QObject::connect(state.hold.get(), &QTimer::timeout, [hwnd] { DropHints(hwnd); });
    }
    state.hold->start(holdMs);
    if (state.applied == wanted) {
        return;
    }
    state.applied = wanted;
    SetStackingHints(*record.widget, wanted);
    if (record.widget->isVisible()) {
        if (wanted == Stacking::Top) {
            record.widget->raise();
        } else {
            record.widget->lower();
        }
    }
    if (const auto& told = CurrentPmSeam().zOrderApplied) {
        told(record.hwnd, insertBehind);
    }
}

void NoteZOrderUnknown(HWND hwnd) {
    auto found = states.find(hwnd);
    if (found != states.end() && found->second.applied == Stacking::Bottom) {
        // Raised by activation: the next request for the bottom lowers it again.
        found->second.applied = Stacking::Unknown;
    }
}

void ForgetZOrderOf(HWND hwnd) {
    states.erase(hwnd);
}

void ForgetAllZOrder() {
    states.clear();
}
