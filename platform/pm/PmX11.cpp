/*
 * Asks the X server a few things over the connection that Qt already holds, fetched anew for each
 * call, and falls back to false, an empty optional or a plain return when there is none.
 */
#include "platform/pm/PmX11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc, so they must go back through free, not delete.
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

// The focus answer itself is thrown away. Waiting for it is what counts: the server handles a
// connection's requests in order, so its reply means the earlier ones are done.
void SyncWindowSystem() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return;
    }
    std::unique_ptr<xcb_get_input_focus_reply_t, FreeReply> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
