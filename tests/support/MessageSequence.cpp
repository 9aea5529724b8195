/*
 * Checks a recording against a table in one forward pass and, on a mismatch, builds a listing of
 * both. MessagesMatch first makes sure that each window named in the table has a role, then drops
 * messages to windows without one, and pairs rows with messages through Fits, noting each step as
 * a ListingLine. At the first row or message that cannot be paired, it stops comparing, adds the
 * rest of both sides line by line and hands everything to Listing. The ListingLines hold indexes,
 * so Listing needs the same table and filtered messages.
 */
#include "tests/support/MessageSequence.h"

#include "platform/pm/PmMessages.h"
#include "tests/support/MessageNames.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

// One line of the listing: a table row and the recorded message it was compared with.
struct ListingLine {
    // Either index may be absent: the row when there are more messages than rows, the message when
    // a row found none.
    std::optional<std::size_t> row;
    std::optional<std::size_t> message;
    bool leftOut = false; // an optional row that was not there
};

// An empty result means the window has no role, and MessagesMatch filters on that, so a role needs
// a non-empty name. When a window is listed under two roles the first one wins, and rows that use
// the second name never fit.
std::string_view RoleOf(HWND hwnd, const WindowRoles& roles) {
    const auto found = std::find_if(roles.begin(), roles.end(),
                                    [hwnd](const WindowRole& role) { return role.hwnd == hwnd; });
    return found != roles.end() ? found->name : std::string_view{};
}

bool Named(std::string_view name, const WindowRoles& roles) {
    return std::any_of(roles.begin(), roles.end(),
                       [name](const WindowRole& role) { return role.name == name; });
}

std::string Hexadecimal(MPARAM value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

std::string_view DeliveryWord(Delivery delivery) {
    return delivery == Delivery::Sent ? "sent" : "posted";
}

// Whatever is not recorded as Sent counts as Posted, so a table can tell only these two apart.
Delivery DeliveryOf(const SpiedMessage& message) {
    return message.delivery == MessageDelivery::Sent ? Delivery::Sent : Delivery::Posted;
}

// Unset parameters are not compared. The flags must equal the expected ones exactly, extra bits
// included, and a message recorded without an SWP fails a row that asks for flags. The condition
// runs last, so it sees only messages that passed the other checks.
bool Fits(const ExpectedMessage& row, const SpiedMessage& message, const WindowRoles& roles) {
    return RoleOf(message.hwnd, roles) == row.window && message.msg == row.msg &&
           DeliveryOf(message) == row.delivery && (!row.mp1 || *row.mp1 == message.mp1) &&
           (!row.mp2 || *row.mp2 == message.mp2) &&
           (!row.swpFlags || (message.swp && message.swp->fl == *row.swpFlags)) &&
           (row.condition == nullptr || row.condition(message));
}

std::string DescribeRow(const ExpectedMessage& row) {
    std::string text = std::string(row.window) + "  " + MessageName(row.msg) + "  " +
                       std::string(DeliveryWord(row.delivery));
    if (row.mp1) {
        text += "  mp1=" + Hexadecimal(*row.mp1);
    }
    if (row.mp2) {
        text += "  mp2=" + Hexadecimal(*row.mp2);
    }
    if (row.swpFlags) {
        text += "  fl=" + PositionFlagNames(*row.swpFlags);
    }
    if (row.condition != nullptr) {
        text += "  (" + std::string(row.conditionText) + ")";
    }
    if (!row.required) {
        text += "  [optional]";
    }
    return text;
}

std::string DescribeMessage(const SpiedMessage& message, const WindowRoles& roles) {
    std::string text = std::string(RoleOf(message.hwnd, roles)) + "  " + MessageName(message.msg) +
                       "  " + std::string(DeliveryWord(DeliveryOf(message)));
    if (message.msg == WM_WINDOWPOSCHANGED && message.swp) {
        // mp1 is an address; the SWP it points to is what tells.
        const SWP& swp = *message.swp;
        text += "  fl=" + PositionFlagNames(swp.fl) + " (" + std::to_string(swp.x) + ", " +
                std::to_string(swp.y) + ") " + std::to_string(swp.cx) + " x " +
                std::to_string(swp.cy);
        return text;
    }
    return text + "  mp1=" + Hexadecimal(message.mp1) + "  mp2=" + Hexadecimal(message.mp2);
}

// The row's number, right-aligned to the widest of the table's.
std::string RowNumber(std::size_t row, std::size_t rows) {
    const std::string number = std::to_string(row);
    const std::size_t width = std::to_string(rows > 0 ? rows - 1 : 0).size();
    return std::string(width - std::min(width, number.size()), ' ') + number;
}

std::string Listing(std::span<const ExpectedMessage> table,
                    const std::vector<const SpiedMessage*>& messages, const WindowRoles& roles,
                    const std::vector<ListingLine>& lines, std::size_t difference) {
    std::vector<std::string> left;
    std::vector<std::string> right;
    constexpr std::string_view heading = "expected";
    // Starting from the heading's width and growing to the longest left cell keeps every padding
    // length below from going negative, which would wrap in unsigned arithmetic.
    std::size_t width = heading.size();
    for (const ListingLine& line : lines) {
        left.push_back(line.row ? RowNumber(*line.row, table.size()) + "  " +
                                      DescribeRow(table[*line.row])
                                : "");
        right.push_back(line.message ? DescribeMessage(*messages[*line.message], roles) : "");
        width = std::max(width, left.back().size());
    }
    std::ostringstream out;
    out << "the messages differ from the table at the line marked >>\n";
    out << "    " << heading << std::string(width - heading.size(), ' ') << "  |  recorded\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string expected = left[i].empty() ? "-" : left[i];
        const std::string got = lines[i].leftOut ? "(left out)" : right[i].empty() ? "-" : right[i];
        out << (i == difference ? ">>  " : "    ") << expected
            << std::string(width - expected.size(), ' ') << "  |  " << got << '\n';
    }
    return out.str();
}

} // namespace

testing::AssertionResult MessagesMatch(std::span<const ExpectedMessage> table,
                                       const std::vector<SpiedMessage>& recorded,
                                       const WindowRoles& roles) {
    // Without this check a misspelt role on an optional row would pass unnoticed, since the row
    // would simply count as left out.
    for (const ExpectedMessage& row : table) {
        if (!Named(row.window, roles)) {
            return testing::AssertionFailure()
                   << "the table names the window \"" << row.window << "\", which has no role";
        }
    }
    // The pointers refer to elements of the caller's vector, which stays unchanged during the
    // call.
    std::vector<const SpiedMessage*> messages;
    for (const SpiedMessage& message : recorded) {
        if (!RoleOf(message.hwnd, roles).empty()) {
            messages.push_back(&message);
        }
    }

    std::vector<ListingLine> lines;
    std::size_t row = 0;
    std::size_t next = 0;
    // The pass never goes back. An optional row takes a fitting message even if a later required
    // row needs it: with an optional row followed by a required row for the same message and only
    // one such message recorded, the first row takes it and the second fails.
    while (row < table.size()) {
        if (next < messages.size() && Fits(table[row], *messages[next], roles)) {
            lines.push_back({row++, next++});
        } else if (!table[row].required) {
            lines.push_back({row++, std::nullopt, true});
        } else {
            break;
        }
    }
    // Both sides must be used up; messages left after the last row are a mismatch too.
    if (row == table.size() && next == messages.size()) {
        return testing::AssertionSuccess();
    }
    // From the first difference on, the rest of both side by side.
    const std::size_t difference = lines.size();
    // These pairs go by position alone and are not compared, so lines after the marked one may
    // show a row beside a message it does not belong to.
    while (row < table.size() || next < messages.size()) {
        ListingLine line;
        if (row < table.size()) {
            line.row = row++;
        }
        if (next < messages.size()) {
            line.message = next++;
        }
        lines.push_back(line);
    }
    return testing::AssertionFailure() << Listing(table, messages, roles, lines, difference);
}
