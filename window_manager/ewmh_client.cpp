// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/ewmh_client.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kelvarion::x11 {
namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeDeleter>;

PropertyReply property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t length)
{
    return PropertyReply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr));
}

template<typename T>
std::vector<T> values(const PropertyReply &reply)
{
    if (!reply || reply->format != 32)
        return {};
    const auto *data = static_cast<const T *>(xcb_get_property_value(reply.get()));
    return std::vector<T>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<xcb_window_t> windowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    const auto list = values<xcb_window_t>(property(c, window, name, XCB_ATOM_WINDOW, 1));
    return list.size() == 1 ? std::optional(list.front()) : std::nullopt;
}

} // namespace

xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

const Atoms &atoms()
{
    static const Atoms atoms = [] {
        constexpr std::array names{"_NET_SUPPORTED",
                                   "_NET_SUPPORTING_WM_CHECK",
                                   "_NET_REQUEST_FRAME_EXTENTS",
                                   "_NET_FRAME_EXTENTS",
                                   "WM_STATE",
                                   "_NET_WM_STATE",
                                   "_NET_WM_STATE_SHADED",
                                   "_NET_WM_STATE_HIDDEN",
                                   "_NET_WM_DESKTOP",
                                   "_NET_CURRENT_DESKTOP",
                                   "_MOTIF_WM_HINTS",
                                   "WM_PROTOCOLS",
                                   "WM_TAKE_FOCUS",
                                   "_KELVARION_NOTICES_READ"};
        static_assert(names.size() * sizeof(xcb_atom_t) == sizeof(Atoms));
        std::array<xcb_atom_t, names.size()> found{};
        if (xcb_connection_t *c = connection()) {
            // Asked all at once: one round trip's wait, not fourteen.
            std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
            for (std::size_t i = 0; i < names.size(); ++i)
                cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
                    xcb_intern_atom_reply(c, cookies[i], nullptr));
                found[i] = reply ? reply->atom : XCB_ATOM_NONE;
            }
        }
        Atoms result;
        std::memcpy(&result, found.data(), sizeof(result));
        return result;
    }();
    return atoms;
}

xcb_window_t windowOf(const QWindow *window)
{
    return window ? xcb_window_t(window->winId()) : XCB_WINDOW_NONE;
}

xcb_window_t rootOf(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c || window == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? geometry->root : XCB_WINDOW_NONE;
}

std::optional<QRect> clientGeometry(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(window);
    if (!c || root == XCB_WINDOW_NONE)
        return std::nullopt;
    // Both asked before either answer is read, so that the server answers
    // them together, with no manager's change between the two.
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(c, window);
    const xcb_translate_coordinates_cookie_t origin = xcb_translate_coordinates(c, window, root, 0, 0);
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> sizeReply(xcb_get_geometry_reply(c, size, nullptr));
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeDeleter> originReply(
        xcb_translate_coordinates_reply(c, origin, nullptr));
    if (!sizeReply || !originReply)
        return std::nullopt;
    return QRect(originReply->dst_x, originReply->dst_y, sizeReply->width, sizeReply->height);
}

bool managerRuns(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atoms().supportingWmCheck;
    const auto manager = windowProperty(c, root, check);
    return manager && *manager != XCB_WINDOW_NONE && windowProperty(c, *manager, check) == manager;
}

bool managerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t atom)
{
    const auto list = values<xcb_atom_t>(property(c, root, atoms().supported, XCB_ATOM_ATOM, 4096));
    return atom != XCB_ATOM_NONE && std::find(list.begin(), list.end(), atom) != list.end();
}

std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window)
{
    // left, right, top, bottom
    const auto list = values<uint32_t>(property(c, window, atoms().frameExtents, XCB_ATOM_CARDINAL, 4));
    if (list.size() != 4)
        return std::nullopt;
    return QMargins(int(list[0]), int(list[2]), int(list[1]), int(list[3]));
}

std::optional<uint32_t> cardinal(xcb_window_t window, xcb_atom_t name)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const auto list = values<uint32_t>(property(c, window, name, XCB_ATOM_CARDINAL, 1));
    return list.size() == 1 ? std::optional(list.front()) : std::nullopt;
}

std::vector<xcb_atom_t> netWmState(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    return c ? values<xcb_atom_t>(property(c, window, atoms().netWmState, XCB_ATOM_ATOM, 64))
             : std::vector<xcb_atom_t>();
}

std::optional<uint32_t> wmState(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const auto list = values<uint32_t>(property(c, window, atoms().wmState, atoms().wmState, 2));
    return list.empty() ? std::nullopt : std::optional(list.front());
}

void sendToManager(xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(window);
    if (!c || root == XCB_WINDOW_NONE || type == XCB_ATOM_NONE)
        return;
    // The last field that a request uses tells the manager that an
    // application, not a pager, asks; the fields after it are zero.
    constexpr uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    if (type == atoms().netWmState)
        message.data.data32[3] = kFromApplication;
    else if (type == atoms().netWmDesktop)
        message.data.data32[1] = kFromApplication;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

EventWatch::EventWatch(QObject *context)
    : QObject(context)
{
    qGuiApp->installNativeEventFilter(this);
}

EventWatch::~EventWatch()
{
    qGuiApp->removeNativeEventFilter(this);
}

bool EventWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    return !m_finished && eventType == "xcb_generic_event_t"
        && handle(*static_cast<const xcb_generic_event_t *>(message));
}

void EventWatch::finish()
{
    // Removed at once, so that no later event reaches it; deleted once the
    // toolkit is done with the event in hand.
    m_finished = true;
    qGuiApp->removeNativeEventFilter(this);
    deleteLater();
}

} // namespace kelvarion::x11
