// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/centring.h"
#include "placement/fixed_geometry.h"
#include "placement/free_area.h"
#include "window_manager/workspaces.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#ifdef KELVARION_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

using namespace kelvarion;

#ifdef KELVARION_HAVE_XCB
namespace {

xcb_connection_t *toolkitConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = toolkitConnection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
}

// As the manager sets it; a negative value deletes it.
void setCardinal(xcb_window_t window, const char *name, qint64 value)
{
    xcb_connection_t *c = toolkitConnection();
    const uint32_t data = uint32_t(value);
    if (value < 0)
        xcb_delete_property(c, window, atom(name));
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_CARDINAL, 32, 1, &data);
}

void sendMessage(xcb_window_t window, xcb_atom_t type, uint32_t d0)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(toolkitConnection(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
}

// Counts the focus offers and the marks that reach the toolkit: installed
// before the program's watch, it sees what that watch lets through.
class ToolkitSees : public QAbstractNativeEventFilter
{
public:
    int offers = 0;
    int marks = 0;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (client->type == m_protocols && client->data.data32[0] == m_takeFocus)
            ++offers;
        else if (client->type == m_mark)
            ++marks;
        return false;
    }

private:
    const xcb_atom_t m_protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t m_takeFocus = atom("WM_TAKE_FOCUS");
    const xcb_atom_t m_mark = atom("_KELVARION_TEST_MARK");
};

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// The test's own connection as the manager's, taking what is sent to the
// root for it; null where it cannot connect or another manager runs.
Connection connectAsManager()
{
    Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return Connection(nullptr, &xcb_disconnect);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    if (xcb_generic_error_t *error =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &redirect))) {
        std::free(error);
        return Connection(nullptr, &xcb_disconnect);
    }
    return connection;
}

// Returns once a mark sent to window has reached the toolkit, the program
// has handled what it was told before, and the server has carried out what
// the program and the manager asked: after that, a request not yet read by
// the manager was not sent.
void waitUntilAnswered(ToolkitSees &seen, xcb_window_t window, xcb_connection_t *manager)
{
    xcb_connection_t *c = toolkitConnection();
    const int marks = seen.marks;
    sendMessage(window, atom("_KELVARION_TEST_MARK"), 0);
    xcb_flush(c);
    QTRY_COMPARE(seen.marks, marks + 1);
    QCoreApplication::sendPostedEvents();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
}

} // namespace
#endif

// Where a framed window's client area goes; the frames are those the common
// managers put around the main window (left, top, right, bottom). And a
// fixed-size window kept at its size and place.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void onArea_data();
    void onArea();
    void centredOn_data();
    void centredOn();
    void screenLessStruts_data();
    void screenLessStruts();
    void fixedGeometryComesBack_data();
    void fixedGeometryComesBack();
    void fixedGeometryFollowsAMove();
    void focusOfferDeclinedWhileTheDialogIsAway_data();
    void focusOfferDeclinedWhileTheDialogIsAway();
    void maximisedAlongOneAxisUndone_data();
    void maximisedAlongOneAxisUndone();
    void fullScreenLeftAgainWhenShownAtIt();
};

void TestWindowPlacement::onArea_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMarginsF>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("origin");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("no frame") << QSize(596, 531) << QMarginsF() << screen << QPoint(342, 247);
    QTest::newRow("openbox") << QSize(596, 531) << QMarginsF(1, 20, 1, 1) << screen << QPoint(342, 256);
    QTest::newRow("metacity") << QSize(596, 531) << QMarginsF(0, 37, 0, 0) << screen << QPoint(342, 265);
    QTest::newRow("xfwm4, half a pixel") << QSize(596, 531) << QMarginsF(5, 29, 5, 5) << screen << QPoint(342, 259);
    QTest::newRow("panel at the top") << QSize(596, 531) << QMarginsF(1, 20, 1, 1) << QRect(0, 30, 1280, 994)
                                      << QPoint(342, 271);
    QTest::newRow("second screen") << QSize(596, 531) << QMarginsF(1, 20, 1, 1) << QRect(1280, 0, 1920, 1080)
                                   << QPoint(1942, 284);
    // Twice the pixels on 1280 x 1024: 640 x 512 logical, the window 596 x 531.
    QTest::newRow("taller than the screen")
        << QSize(596, 531) << QMarginsF(0.5, 10, 0.5, 0.5) << QRect(0, 0, 640, 512) << QPoint(22, 10);
    QTest::newRow("taller, half-pixel title bar")
        << QSize(596, 531) << QMarginsF(0.5, 10.5, 0.5, 0.5) << QRect(0, 0, 640, 512) << QPoint(22, 11);
    QTest::newRow("wider and taller") << QSize(596, 531) << QMarginsF(5, 24, 5, 5) << QRect(10, 20, 500, 400)
                                      << QPoint(15, 44);
    QTest::newRow("exactly fits") << QSize(598, 492) << QMarginsF(1, 20, 1, 0) << QRect(0, 0, 600, 512)
                                  << QPoint(1, 20);
}

void TestWindowPlacement::onArea()
{
    QFETCH(QSize, client);
    QFETCH(QMarginsF, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, origin);
    QCOMPARE(clientOriginOnArea(client, frame, area), origin);
}

void TestWindowPlacement::centredOn_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMarginsF>("frame");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPoint>("origin");

    // The main window's frame under openbox, from (341, 236) to (939, 788).
    QTest::newRow("openbox") << QSize(312, 169) << QMarginsF(1, 20, 1, 1) << QPointF(640, 512) << QPoint(484, 437);
    QTest::newRow("no frame") << QSize(312, 169) << QMarginsF() << QPointF(640, 512) << QPoint(484, 428);
    QTest::newRow("kwin") << QSize(312, 169) << QMarginsF(0, 41, 0, 0) << QPointF(100, 80) << QPoint(-56, 16);
    // Centred even where it leaves the screen: only the main window is kept on it.
    QTest::newRow("off the screen") << QSize(312, 169) << QMarginsF(1, 20, 1, 1) << QPointF(0, 0) << QPoint(-156, -75);
}

void TestWindowPlacement::centredOn()
{
    QFETCH(QSize, client);
    QFETCH(QMarginsF, frame);
    QFETCH(QPointF, centre);
    QFETCH(QPoint, origin);
    QCOMPARE(clientOriginCentredOn(client, frame, centre), origin);
}

// Where a manager publishes no work area, the bars' struts (device pixels)
// come off the screen (logical pixels).
void TestWindowPlacement::screenLessStruts_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("struts");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("free");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("none") << screen << QMargins() << 1.0 << screen;
    QTest::newRow("awesome's wibar at the top") << screen << QMargins(0, 21, 0, 0) << 1.0 << QRect(0, 21, 1280, 1003);
    QTest::newRow("i3bar at the bottom") << screen << QMargins(0, 0, 0, 20) << 1.0 << QRect(0, 0, 1280, 1004);
    QTest::newRow("a bar on each side") << screen << QMargins(40, 0, 60, 0) << 1.0 << QRect(40, 0, 1180, 1024);
    QTest::newRow("twice the pixels") << QRect(0, 0, 640, 512) << QMargins(0, 42, 0, 20) << 2.0
                                      << QRect(0, 21, 640, 481);
    QTest::newRow("half a pixel, rounded up")
        << QRect(0, 0, 640, 512) << QMargins(0, 41, 0, 0) << 2.0 << QRect(0, 21, 640, 491);
}

void TestWindowPlacement::screenLessStruts()
{
    QFETCH(QRect, screen);
    QFETCH(QMargins, struts);
    QFETCH(qreal, ratio);
    QFETCH(QRect, free);
    QCOMPARE(kelvarion::screenLessStruts(screen, struts, ratio), free);
}

namespace {

// The information window's size, placed away from the screen's corner.
constexpr QRect kPlaced(100, 80, 312, 169);

void showFixed(QWindow &window)
{
    window.setMinimumSize(kPlaced.size());
    window.setMaximumSize(kPlaced.size());
    window.setGeometry(kPlaced);
    keepFixedGeometry(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// A move as a manager makes it: told (Qt 6.8 tells it later than 6.4) and its
// notice handled before whatever comes next, as events from a manager come
// one by one.
void moveAsAManager(QWindow &window, const QPoint &to)
{
    QSignalSpy moved(&window, &QWindow::xChanged);
    window.setPosition(to);
    QTRY_VERIFY(!moved.isEmpty());
    QCoreApplication::sendPostedEvents();
}

} // namespace

// As a manager that grants them against the size hints does it.
void TestWindowPlacement::fixedGeometryComesBack_data()
{
    QTest::addColumn<int>("change");
    enum { FullScreen, Maximised, Resized };
    QTest::newRow("full screen") << int(FullScreen);
    QTest::newRow("maximised") << int(Maximised);
    QTest::newRow("resized") << int(Resized);
}

void TestWindowPlacement::fixedGeometryComesBack()
{
    QFETCH(int, change);
    QWindow window;
    showFixed(window);
    if (change == 0)
        window.showFullScreen();
    else if (change == 1)
        window.showMaximized();
    else
        window.resize(800, 700);
    QTRY_COMPARE(window.windowStates(), Qt::WindowNoState);
    QTRY_COMPARE(window.geometry(), kPlaced);
}

void TestWindowPlacement::fixedGeometryFollowsAMove()
{
    // A move at its size is the user's; resized later, it comes back there.
    QWindow window;
    showFixed(window);
    moveAsAManager(window, QPoint(300, 200));
    QCOMPARE(window.position(), QPoint(300, 200));
    window.resize(800, 700);
    QTRY_COMPARE(window.geometry(), QRect(QPoint(300, 200), kPlaced.size()));
}

// A manager offers the focus (WM_TAKE_FOCUS) to the owner of a modal dialog;
// the toolkit would hand it on to the dialog, and activating a dialog on
// another workspace brings it back or takes the user there (xfwm4 4.20).
// Where the dialog is away, the offer never reaches the toolkit. On a real X
// server with no manager: the test sets the workspaces as a manager would.
void TestWindowPlacement::focusOfferDeclinedWhileTheDialogIsAway_data()
{
    QTest::addColumn<qint64>("userWorkspace"); // negative: not told
    QTest::addColumn<qint64>("dialogWorkspace");
    QTest::addColumn<bool>("toOwner");
    QTest::addColumn<bool>("reachesToolkit");
    constexpr qint64 all = 0xFFFFFFFF;
    QTest::newRow("dialog on the user's workspace") << qint64(1) << qint64(1) << true << true;
    QTest::newRow("dialog on another workspace") << qint64(0) << qint64(1) << true << false;
    QTest::newRow("dialog on all workspaces") << qint64(0) << all << true << true;
    QTest::newRow("no workspaces told") << qint64(-1) << qint64(-1) << true << true;
    QTest::newRow("offered to the dialog away") << qint64(0) << qint64(1) << false << true;
}

void TestWindowPlacement::focusOfferDeclinedWhileTheDialogIsAway()
{
#ifdef KELVARION_HAVE_XCB
    if (!toolkitConnection())
        QSKIP("needs an X server (run on the xcb platform)");
    QFETCH(qint64, userWorkspace);
    QFETCH(qint64, dialogWorkspace);
    QFETCH(bool, toOwner);
    QFETCH(bool, reachesToolkit);

    QWindow owner;
    QWindow dialog;
    dialog.setTransientParent(&owner);
    dialog.setModality(Qt::WindowModal);
    owner.create();
    dialog.create();
    const auto ownerId = xcb_window_t(owner.winId());
    const auto dialogId = xcb_window_t(dialog.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(toolkitConnection())).data->root;

    ToolkitSees seen;
    qGuiApp->installNativeEventFilter(&seen);
    QObject context;
    keepOnOneWorkspace(&dialog, &owner, &context);

    // Moved together, as the program keeps them.
    setCardinal(root, "_NET_CURRENT_DESKTOP", userWorkspace);
    setCardinal(dialogId, "_NET_WM_DESKTOP", dialogWorkspace);
    setCardinal(ownerId, "_NET_WM_DESKTOP", dialogWorkspace);
    const xcb_window_t offered = toOwner ? ownerId : dialogId;
    sendMessage(offered, atom("WM_PROTOCOLS"), atom("WM_TAKE_FOCUS"));
    sendMessage(offered, atom("_KELVARION_TEST_MARK"), 0); // sent after it, seen after it
    xcb_flush(toolkitConnection());

    QTRY_COMPARE(seen.marks, 1);
    QCOMPARE(seen.offers, reachesToolkit ? 1 : 0);
    qGuiApp->removeNativeEventFilter(&seen);
#else
    QSKIP("built without xcb");
#endif
}

// A manager's X11 side may set a maximise along one axis that a pager asks
// for and leave the size (wlroots' under sway and labwc); the toolkit takes
// neither axis alone for maximised. The program asks the manager to take the
// state away, as it has the toolkit do for both. On a real X server, the
// test as the manager: it sets the state and reads what is asked of it.
void TestWindowPlacement::maximisedAlongOneAxisUndone_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("undone");
    QTest::newRow("vertically") << QStringList{"_NET_WM_STATE_MAXIMIZED_VERT"} << true;
    QTest::newRow("horizontally") << QStringList{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MAXIMIZED_HORZ"} << true;
    QTest::newRow("both, by the toolkit")
        << QStringList{"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"} << true;
    QTest::newRow("not maximised") << QStringList{"_NET_WM_STATE_ABOVE"} << false;
}

void TestWindowPlacement::maximisedAlongOneAxisUndone()
{
#ifdef KELVARION_HAVE_XCB
    if (!toolkitConnection())
        QSKIP("needs an X server (run on the xcb platform)");
    QFETCH(QStringList, states);
    QFETCH(bool, undone);

    QWindow window;
    showFixed(window);
    const auto id = xcb_window_t(window.winId());
    const Connection connection = connectAsManager();
    xcb_connection_t *manager = connection.get();
    QVERIFY2(manager, "no connection as the manager: another manager runs");

    std::vector<xcb_atom_t> values;
    for (const QString &state : states)
        values.push_back(atom(state.toLatin1().constData()));
    xcb_connection_t *c = toolkitConnection();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, uint32_t(values.size()),
                        values.data());
    ToolkitSees seen;
    qGuiApp->installNativeEventFilter(&seen);

    const xcb_atom_t netWmState = atom("_NET_WM_STATE");
    const std::array axes{atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    bool removed = false;
    const auto read = [&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(manager)) {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && client->window == id
                && client->type == netWmState && client->data.data32[0] == 0) {
                const uint32_t *d = client->data.data32;
                removed |= std::is_permutation(axes.begin(), axes.end(), d + 1);
            }
            std::free(event);
        }
        return removed;
    };
    if (undone) {
        QTRY_VERIFY(read());
    } else {
        // The mark is seen after the state's notice.
        waitUntilAnswered(seen, id, manager);
        QVERIFY(!read());
    }
    qGuiApp->removeNativeEventFilter(&seen);
#else
    QSKIP("built without xcb");
#endif
}

// Asked again at once, xfwm4 now and then keeps a window full screen that
// asked to leave it; the window, shown at full screen, asks again. On a real
// X server, the test as the manager: it grants full screen, ignores the
// first request to leave, and shows the window anew.
void TestWindowPlacement::fullScreenLeftAgainWhenShownAtIt()
{
#ifdef KELVARION_HAVE_XCB
    if (!toolkitConnection())
        QSKIP("needs an X server (run on the xcb platform)");
    QWindow window;
    showFixed(window);
    const auto id = xcb_window_t(window.winId());
    const Connection connection = connectAsManager();
    xcb_connection_t *manager = connection.get();
    QVERIFY2(manager, "no connection as the manager: another manager runs");

    const xcb_atom_t netWmState = atom("_NET_WM_STATE");
    const xcb_atom_t fullScreen = atom("_NET_WM_STATE_FULLSCREEN");
    xcb_change_property(manager, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32, 1, &fullScreen);
    xcb_flush(manager);
    ToolkitSees seen;
    qGuiApp->installNativeEventFilter(&seen);
    int asked = 0;
    const auto leavesAsked = [&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(manager)) {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && client->window == id
                && client->type == netWmState && client->data.data32[0] == 0
                && (client->data.data32[1] == fullScreen || client->data.data32[2] == fullScreen))
                ++asked;
            std::free(event);
        }
        return asked;
    };
    QTRY_VERIFY(leavesAsked() > 0);
    // Not carried out. Once the program has answered all it was told, it
    // asks nothing more...
    waitUntilAnswered(seen, id, manager);
    const int before = leavesAsked();
    // ... until it is shown anew, still full screen.
    xcb_clear_area(manager, 1, id, 0, 0, 0, 0);
    xcb_flush(manager);
    QTRY_VERIFY(leavesAsked() > before);
    qGuiApp->removeNativeEventFilter(&seen);
#else
    QSKIP("built without xcb");
#endif
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
