// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/placement_policy.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWindow>

#ifdef KELVARION_HAVE_XCB
#include "window_manager/ewmh_client.h"

#include <QDeadlineTimer>

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <optional>
#endif

namespace kelvarion {
namespace {

QMarginsF logical(const QMargins &native, const QWindow *window)
{
    const qreal ratio = window->devicePixelRatio();
    return QMarginsF(native.left() / ratio, native.top() / ratio, native.right() / ratio, native.bottom() / ratio);
}

#ifdef KELVARION_HAVE_XCB

// A manager that offers the request answers at once; this bounds the wait
// for one that offers it and then does not answer.
constexpr int kAnswerTimeoutMs = 1000;

// What is known of each kind of window's frame, in the X server's pixels:
// nothing yet (absent), asked and not told (nullopt), or the extents.
QHash<int, std::optional<QMargins>> &knownFrames()
{
    static QHash<int, std::optional<QMargins>> frames;
    return frames;
}

int kindOf(const QWindow *window)
{
    return int(window->flags());
}

struct Disconnect
{
    void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
};

// Waits for the manager to set the extents on window, reading this
// connection's events as they come, until the deadline.
bool waitForExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!xcb_connection_has_error(c)) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            // Some managers delete the property before they set it.
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            const bool answer = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == window
                && notify->atom == extents && notify->state == XCB_PROPERTY_NEW_VALUE;
            std::free(event);
            if (answer)
                return true;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || poll(&fd, 1, int(left)) <= 0)
            return false;
    }
    return false;
}

// Asks the manager for window's extents before it is mapped. A connection of
// its own to the toolkit's display, so that waiting for the answer takes no
// event from the toolkit's connection and runs no event loop; it is closed
// once answered.
std::optional<QMargins> askManager(xcb_window_t window)
{
    xcb_connection_t *toolkit = x11::connection();
    const x11::Atoms &atoms = x11::atoms();
    const xcb_window_t root = x11::rootOf(window);
    if (!toolkit || root == XCB_WINDOW_NONE || !x11::managerRuns(toolkit, root)
        || !x11::managerSupports(toolkit, root, atoms.requestFrameExtents))
        return std::nullopt;
    const QByteArray display = x11::displayName();
    if (display.isEmpty())
        return std::nullopt;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(display.constData(), nullptr));
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;

    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        error)
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.requestFrameExtents;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);

    if (!waitForExtents(c, window, atoms.frameExtents))
        return std::nullopt;
    return x11::frameExtents(c, window);
}

// Watches the toolkit's events until window is mapped and the manager has
// set its frame extents; places it again if they differ from those it was
// placed with, keeps them for the next window of its kind, and ends.
class FrameWatch : public x11::EventWatch
{
public:
    FrameWatch(QWindow *window, QObject *context, const QMarginsF &placedWith,
               std::function<void(const QMarginsF &)> place)
        : EventWatch(context)
        , m_window(window)
        , m_id(x11::windowOf(window))
        , m_kind(kindOf(window))
        , m_placedWith(placedWith)
        , m_place(std::move(place))
    {
    }

protected:
    bool handle(const xcb_generic_event_t &event) override
    {
        if (!m_window) {
            finish();
            return false;
        }
        const int type = event.response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t &>(event).window == m_id) {
            m_mapped = true;
            settle();
        } else if (type == XCB_PROPERTY_NOTIFY && m_mapped) {
            const auto &notify = reinterpret_cast<const xcb_property_notify_event_t &>(event);
            if (notify.window == m_id && notify.atom == x11::atoms().frameExtents
                && notify.state == XCB_PROPERTY_NEW_VALUE)
                settle();
        }
        return false;
    }

private:
    void settle()
    {
        xcb_connection_t *c = x11::connection();
        const auto extents = x11::frameExtents(c, m_id);
        if (!extents) {
            // Told later, unless no manager runs that could tell.
            if (!x11::managerRuns(c, x11::rootOf(m_id)))
                finish();
            return;
        }
        knownFrames().insert(m_kind, *extents);
        const QMarginsF frame = logical(*extents, m_window);
        if (frame != m_placedWith)
            m_place(frame);
        finish();
    }

    QPointer<QWindow> m_window;
    xcb_window_t m_id;
    int m_kind;
    QMarginsF m_placedWith;
    std::function<void(const QMarginsF &)> m_place;
    bool m_mapped = false;
};

#endif

} // namespace

QMarginsF frameExtentsBeforeMapping(QWindow *window)
{
#ifdef KELVARION_HAVE_XCB
    if (!window || !x11::connection())
        return {};
    auto &frames = knownFrames();
    auto known = frames.constFind(kindOf(window));
    if (known == frames.constEnd())
        known = frames.insert(kindOf(window), askManager(x11::windowOf(window)));
    return known->has_value() ? logical(**known, window) : QMarginsF();
#else
    Q_UNUSED(window);
    return {};
#endif
}

void placeWithFrame(QWindow *window, QObject *context, std::function<void(const QMarginsF &frame)> place)
{
    const QMarginsF frame = frameExtentsBeforeMapping(window);
    place(frame);
#ifdef KELVARION_HAVE_XCB
    if (window && x11::connection())
        new FrameWatch(window, context, frame, std::move(place));
#else
    Q_UNUSED(context);
#endif
}

} // namespace kelvarion
