// Test seams of the window services: system values, text measuring, focus, class names, the
// pointer and message-box answers put in place by tests; a spy that records the messages windows
// receive; and input injected through the same path as the window system's events.
#pragma once

#include "platform/pm/PmTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextBoxMetrics {
    LONG width = 0;
    LONG ascent = 0;
    LONG descent = 0;
};

// What the layer tells assistive technology of on its own (Qt tells of the rest).
enum class AccessibleChange {
    Name,         // the window's accessible name changed
    PageSelected, // the notebook's page on top changed: its tab is selected
};

// Each member, when set and returning a value, replaces the real answer; returning nothing falls
// back to the real one.
struct PmSeam {
    std::function<std::optional<LONG>(LONG sysValue)> sysValue{};
    // text: the measured UTF-8 text; font: the space's PP_FONTNAMESIZE string ("" = system font).
    std::function<std::optional<TextBoxMetrics>(std::string_view text, std::string_view font)>
        textBox{};
    std::function<std::optional<HWND>()> focusWindow{};
    std::function<std::optional<std::string>(HWND hwnd)> className{};
    std::function<std::optional<POINTL>()> pointerPos{};
    // Answers a WinMessageBox without showing it.
    std::function<std::optional<ULONG>(std::string_view text, std::string_view caption,
                                       ULONG style)>
        messageBoxAnswer{};
    // Told of every z-order change the layer asks of the window system (HWND_TOP or HWND_BOTTOM).
    std::function<void(HWND hwnd, HWND insertBehind)> zOrderApplied{};
    // Where the window system has a shown top-level window (the lower-left corner of its inside).
    std::function<std::optional<POINTL>(HWND hwnd)> windowSystemPlace{};
    // Told when a WinMessageBox or a modal dialog has started its nested loop.
    std::function<void(HWND dialog)> modalLoopStarted{};
    // Listens as assistive technology would: told of each change the layer announces.
    std::function<void(HWND hwnd, AccessibleChange change)> accessibleChange{};
};

PmSeam& CurrentPmSeam();

// Replaces the seam for its lifetime and puts the previous one back after.
class PmSeamOverride {
public:
    explicit PmSeamOverride(PmSeam seam);
    ~PmSeamOverride();
    PmSeamOverride(const PmSeamOverride&) = delete;
    PmSeamOverride& operator=(const PmSeamOverride&) = delete;

private:
    PmSeam previous;
};

enum class MessageDelivery {
    Sent,       // WinSendMsg, or the layer calling the procedure directly
    Dispatched, // WinDispatchMsg of a queued message
};

struct SpiedMessage {
    HWND hwnd = 0;
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    MessageDelivery delivery = MessageDelivery::Sent;
    std::optional<SWP> swp{}; // the new SWP of WM_WINDOWPOSCHANGED
};

// Records every message that reaches the procedure of hwnd (0: of every window) from the layer,
// in order, while it lives. Calls a procedure makes to its base procedure are not seen.
class MessageSpy {
public:
    explicit MessageSpy(HWND hwnd = 0);
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    const std::vector<SpiedMessage>& Messages() const { return messages; }
    // The ids only, leaving out those listed in ignore.
    std::vector<ULONG> MessageIds(const std::vector<ULONG>& ignore = {}) const;
    void Clear() { messages.clear(); }

    // Called by the layer.
    void Record(const SpiedMessage& message);
    HWND Window() const { return window; }

private:
    HWND window;
    std::vector<SpiedMessage> messages{};
};

// Input through the layer's window-system event path (as Qt would deliver it to the window).
enum class PointerButton { Left, Right, Middle };

// Press or release of a button at a desktop point over hwnd.
void InjectMouseButton(HWND hwnd, PointerButton button, bool down, POINTL desktopPoint);
// The pointer moved to a desktop point over hwnd (with buttons held as the last press left them).
void InjectMouseMove(HWND hwnd, POINTL desktopPoint);
// A key press or release to the window that has the focus in hwnd's top-level window. virtualKey
// is a VK_ code or 0, character a Unicode code point or 0, modifiers KC_SHIFT | KC_CTRL | KC_ALT.
void InjectKey(HWND hwnd, USHORT virtualKey, ULONG character, USHORT modifiers, bool release);

// Runs the layer's event processing once without waiting (Qt events to PM messages), for tests
// that drive the queue by hand.
void ProcessWindowSystemEvents();
