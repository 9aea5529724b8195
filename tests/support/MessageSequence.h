// A flow's messages as a table: each row is one message a window procedure is expected to receive,
// in order, with the window named by its role in the flow (frame, text window, dialog, ...), how
// it came (sent or posted), whether it must come, and the parameters that matter. Compared with
// what a MessageSpy recorded, a mismatch lists both sequences side by side with the first
// difference marked.
//
//     constexpr ExpectedMessage menuEnd[] = {
//         Sent("text window", WM_MENUEND).Mp1(ClockMenuId),
//     };
//     EXPECT_TRUE(MessagesMatch(menuEnd, spy.Messages(), {{"text window", Text()}}));
#pragma once

#include "platform/pm/PmSeam.h"
#include "platform/pm/PmTypes.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

enum class Delivery {
    Sent,   // WinSendMsg, or the layer calling the procedure itself (WM_CREATE, WM_DESTROY)
    Posted, // taken from the queue and dispatched
};

struct ExpectedMessage {
    std::string_view window; // the window's role, as the WindowRoles of the comparison name it
    ULONG msg = 0;
    Delivery delivery = Delivery::Sent;
    bool required = true;
    std::optional<MPARAM> mp1{};
    std::optional<MPARAM> mp2{};
    std::optional<ULONG> swpFlags{}; // the flags of the new SWP of a WM_WINDOWPOSCHANGED
    // A condition the parameters must meet that a value cannot say, and its words for the listing.
    bool (*condition)(const SpiedMessage& message) = nullptr;
    std::string_view conditionText{};

    // The row may be missing; when the message is there, it is matched here.
    constexpr ExpectedMessage Optional() const {
        ExpectedMessage row = *this;
        row.required = false;
        return row;
    }
    constexpr ExpectedMessage Mp1(MPARAM value) const {
        ExpectedMessage row = *this;
        row.mp1 = value;
        return row;
    }
    constexpr ExpectedMessage Mp2(MPARAM value) const {
        ExpectedMessage row = *this;
        row.mp2 = value;
        return row;
    }
    constexpr ExpectedMessage SwpFlags(ULONG flags) const {
        ExpectedMessage row = *this;
        row.swpFlags = flags;
        return row;
    }
    constexpr ExpectedMessage Where(bool (*holds)(const SpiedMessage& message),
                                    std::string_view what) const {
        ExpectedMessage row = *this;
        row.condition = holds;
        row.conditionText = what;
        return row;
    }
};

constexpr ExpectedMessage Sent(std::string_view window, ULONG msg) {
    return ExpectedMessage{window, msg, Delivery::Sent};
}

constexpr ExpectedMessage Posted(std::string_view window, ULONG msg) {
    return ExpectedMessage{window, msg, Delivery::Posted};
}

// The number of rows of a table (an array of rows, or what Rows made).
template <typename Table>
consteval std::size_t RowCount() {
    if constexpr (std::is_array_v<Table>) {
        return std::extent_v<Table>;
    } else {
        return std::tuple_size_v<Table>;
    }
}

// One table made of several in order, for flows that share a part (every settings change ends in
// the same reload).
template <typename... Tables>
constexpr std::array<ExpectedMessage, (RowCount<Tables>() + ...)> Rows(const Tables&... parts) {
    std::array<ExpectedMessage, (RowCount<Tables>() + ...)> rows{};
    auto next = rows.begin();
    ((next = std::copy(std::begin(parts), std::end(parts), next)), ...);
    return rows;
}

// A window of the flow and the name the table calls it by.
struct WindowRole {
    std::string_view name;
    HWND hwnd = 0;
};
using WindowRoles = std::vector<WindowRole>;

// Whether the messages recorded for the windows in roles (those to other windows are left out)
// are the table's rows in order, every required row there and nothing more. A row that is not
// required is taken whenever the next recorded message fits it. The failure message lists the
// table and the recording side by side, the first difference marked with ">>".
testing::AssertionResult MessagesMatch(std::span<const ExpectedMessage> table,
                                       const std::vector<SpiedMessage>& recorded,
                                       const WindowRoles& roles);
