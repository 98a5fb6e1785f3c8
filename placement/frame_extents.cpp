#include "placement/frame_extents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#ifdef KELVARION_HAVE_XCB
#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace kelvarion {

#ifdef KELVARION_HAVE_XCB
namespace {

// A manager that offers the request answers at once; this bounds the wait
// for one that offers it and then does not answer.
constexpr int kAnswerTimeoutMs = 1000;

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct Disconnect
{
    void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
};

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                         uint32_t length)
{
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr));
}

xcb_window_t windowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    const auto reply = property(c, window, name, XCB_ATOM_WINDOW, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

// A manager runs: its check window names itself, so it is not a stale one
// left behind.
bool managerRuns(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t manager = windowProperty(c, root, check);
    return manager != XCB_WINDOW_NONE && windowProperty(c, manager, check) == manager;
}

// The manager offers _NET_REQUEST_FRAME_EXTENTS.
bool managerAnswersRequest(xcb_connection_t *c, xcb_window_t root, xcb_atom_t request)
{
    const auto supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported || supported->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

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

// Whether a manager runs, asked on the toolkit's connection: where none does,
// start-up opens no connection of its own and waits for nothing.
bool managerRunsFor(xcb_window_t window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *c = x11->connection();
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry && managerRuns(c, geometry->root);
}

// The extents a manager has set on window, in the X server's pixels.
QMargins extentsOf(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const auto reply = property(c, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    // left, right, top, bottom
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

// Frame extents in the native pixels of the X server: left, right, top, bottom.
QMargins askManager(xcb_window_t window)
{
    if (!managerRunsFor(window))
        return {};
    // A connection of its own, so that waiting for the answer takes no event
    // from the toolkit's connection and runs no event loop.
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return {};
    const xcb_window_t root = screens.data->root;

    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !managerRuns(c, root) || !managerAnswersRequest(c, root, request))
        return {};

    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (Reply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask)));
        error)
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);

    if (!waitForExtents(c, window, extents))
        return {};
    return extentsOf(c, window, extents);
}

QMarginsF logical(const QMargins &native, const QWindow *window)
{
    const qreal ratio = window->devicePixelRatio();
    return QMarginsF(native.left() / ratio, native.top() / ratio, native.right() / ratio, native.bottom() / ratio);
}

// The extents the manager has set on window, read on the toolkit's connection.
QMarginsF currentExtents(QWindow *window, xcb_atom_t extents)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    return logical(extentsOf(x11->connection(), xcb_window_t(window->winId()), extents), window);
}

} // namespace
#endif

QMarginsF frameExtentsBeforeMapping(QWindow *window)
{
#ifdef KELVARION_HAVE_XCB
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return logical(askManager(xcb_window_t(window->winId())), window);
#else
    Q_UNUSED(window);
    return {};
#endif
}

namespace {

// Watches the toolkit's own events for the manager setting window's frame
// extents, and places the window again once they differ from those it was
// placed with. Deletes itself then, or with its context.
class FrameWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameWatch(QWindow *window, QObject *context, const QMarginsF &placedWith,
               std::function<void(const QMarginsF &)> place)
        : QObject(context)
        , m_window(window)
        , m_placedWith(placedWith)
        , m_place(std::move(place))
    {
#ifdef KELVARION_HAVE_XCB
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return;
        m_atom = atom(x11->connection(), "_NET_FRAME_EXTENTS");
        qGuiApp->installNativeEventFilter(this);
#endif
    }

    ~FrameWatch() override
    {
        qGuiApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
#ifdef KELVARION_HAVE_XCB
        if (!m_window || m_done || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom != m_atom || notify->state != XCB_PROPERTY_NEW_VALUE
            || notify->window != xcb_window_t(m_window->winId()))
            return false;
        const QMarginsF frame = currentExtents(m_window, m_atom);
        if (frame == m_placedWith)
            return false; // the answer to the request, or no change
        m_done = true;
        m_place(frame);
        deleteLater();
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    QPointer<QWindow> m_window;
    QMarginsF m_placedWith;
    std::function<void(const QMarginsF &)> m_place;
    quint32 m_atom = 0;
    bool m_done = false;
};

} // namespace

void placeWithFrame(QWindow *window, QObject *context, std::function<void(const QMarginsF &frame)> place)
{
    const QMarginsF frame = frameExtentsBeforeMapping(window);
    place(frame);
    if (window && QGuiApplication::platformName() == QLatin1String("xcb"))
        new FrameWatch(window, context, frame, std::move(place));
}

} // namespace kelvarion
