/*
 * Asks the X server and the window manager about the pointer, window positions and frames, and
 * hands window moves to the window manager. The display probe opens and closes a connection of its
 * own; the other entry points borrow Qt's through Connection() and give up early when there is
 * none. Queries wait for a reply, and a null reply, as after an error, counts as no answer.
 * Messages to the window manager go to the root window and are flushed, since no reply follows
 * that would push them out.
 */
#include "PmX11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

// Null without an application object, with one that is not a QGuiApplication, or on a platform
// other than xcb. The connection belongs to Qt, so callers must not disconnect it.
xcb_connection_t* Connection() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// XCB allocates replies with malloc and leaves freeing them to the caller.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

bool RunningOnX11() {
    return Connection() != nullptr;
}

std::optional<bool> QueryPointerButton1() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return (reply->mask & XCB_BUTTON_MASK_1) != 0;
}

void SyncWindowSystem() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return;
    }
    // The focus itself is of no interest. The server handles one connection's requests in order,
    // so once this reply is here, everything sent earlier on the connection has been handled.
    std::unique_ptr<xcb_get_input_focus_reply_t, FreeReply> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

namespace {

// The 0 lets the server create a name it does not know yet, so a valid atom does not show that the
// window manager supports the name. XCB_ATOM_NONE stands for a failed request.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

bool CanOpenX11Display() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool open = connection != nullptr && xcb_connection_has_error(connection) == 0;
    // A failed xcb_connect still returns an object, with the error set in it, which has to be
    // released like an open one.
    if (connection != nullptr) {
        xcb_disconnect(connection);
    }
    return open;
}

std::optional<std::pair<int, int>> QueryWindowOrigin(unsigned long window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    // Translates the window's own point 0, 0 to the root window: contents that start 100 right and
    // 130 down give 100 and 130. A window that no longer exists gives a null reply.
    std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> reply(
        xcb_translate_coordinates_reply(connection,
                                        xcb_translate_coordinates(connection,
                                                                  static_cast<xcb_window_t>(window),
                                                                  screen->root, 0, 0),
                                        nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return std::pair<int, int>(reply->dst_x, reply->dst_y);
}

namespace {

std::optional<FrameExtents> ReadFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                             xcb_atom_t extents) {
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Four 32-bit values make 16 bytes. A property not set yet has format 0 and fails here, which
    // is what keeps QueryFrameExtents polling.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The property's order is left, right, top, bottom, the same as the struct's fields.
    return FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]),
                        static_cast<int>(values[2]), static_cast<int>(values[3])};
}

// Whether the window manager lists the atom in _NET_SUPPORTED (none running: nothing is).
bool WindowManagerSupports(xcb_connection_t* connection, const xcb_screen_t& screen,
                           xcb_atom_t atom) {
    const xcb_atom_t supported = InternAtom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE) {
        return false;
    }
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen.root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 240 bytes are 60 atoms. The request above reads at most 4096
    // of them.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

} // namespace

std::optional<FrameExtents> QueryFrameExtents(unsigned long window, int waitMs) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    // A frame already set is returned at once, whatever waitMs is.
    if (std::optional<FrameExtents> known = ReadFrameExtents(connection, id, extents)) {
        return known;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // The screen test must come before WindowManagerSupports, which gets the dereferenced pointer.
    // Without the support test, a window manager that ignores the request would cost the caller
    // the whole waitMs.
    if (screen == nullptr || request == XCB_ATOM_NONE || waitMs <= 0 ||
        !WindowManagerSupports(connection, *screen, request)) {
        return std::nullopt;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    // The window manager answers by setting the property; a few milliseconds as a rule.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    // Blocks the calling thread and reads the property about every 5 ms: a waitMs of 20 allows
    // about four tries. The last sleep may run a little past the deadline.
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<FrameExtents> told = ReadFrameExtents(connection, id, extents)) {
            return told;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

bool StartWindowManagerMove(unsigned long window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t moveResize = InternAtom(connection, "_NET_WM_MOVERESIZE");
    if (screen == nullptr || moveResize == XCB_ATOM_NONE) {
        return false;
    }
    std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (!pointer) {
        return false;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = moveResize;
    event.data.data32[0] = static_cast<std::uint32_t>(pointer->root_x);
    event.data.data32[1] = static_cast<std::uint32_t>(pointer->root_y);
    event.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    event.data.data32[3] = XCB_BUTTON_INDEX_1;
    event.data.data32[4] = 1; // a normal application
    // The button press that starts a move leaves the pointer grabbed for this client, and the
    // window manager could not take its own grab. Ungrabbing goes before the message because the
    // server handles the two in this order.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}
