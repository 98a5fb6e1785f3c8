// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/decoration_hints.h"
#include "window_manager/ewmh_client.h"
#include "window_manager/minimised_alone.h"
#include "window_manager/workspaces.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace kelvarion;

namespace {

// WM_STATE's states (ICCCM 4.1.3.1).
constexpr uint32_t kWithdrawn = 0, kNormal = 1, kIconic = 3;
constexpr qint64 kUnset = -1;

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The test's own connection, playing the window manager's part step by step:
// the properties it sets, the selection it owns and the requests it is sent,
// each taken when the test says.
class ScriptedManager
{
public:
    ScriptedManager()
        : m_c(xcb_connect(ewmh::displayName().constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        sync();
    }
    ~ScriptedManager() { xcb_disconnect(m_c); }

    bool connected() const { return !xcb_connection_has_error(m_c); }
    xcb_window_t root() const { return m_root; }
    xcb_window_t own() const { return m_window; }

    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    void set(xcb_window_t window, const char *name, const char *type, const std::vector<uint32_t> &values)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom(name), atom(type), 32, uint32_t(values.size()),
                            values.data());
        sync();
    }
    void remove(xcb_window_t window, const char *name)
    {
        xcb_delete_property(m_c, window, atom(name));
        sync();
    }
    void setWmState(xcb_window_t window, qint64 state)
    {
        if (state == kUnset)
            remove(window, "WM_STATE");
        else
            set(window, "WM_STATE", "WM_STATE", {uint32_t(state), XCB_WINDOW_NONE}); // state, icon window
    }

    // What the program set on window: its type and 32-bit values.
    std::pair<xcb_atom_t, std::vector<uint32_t>> read(xcb_window_t window, const char *name)
    {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr));
        if (!reply || reply->format != 32)
            return {XCB_ATOM_NONE, {}};
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        return {reply->type, std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4)};
    }

    // Becomes the manager of screen 0 as ICCCM 2.8 has it: owns WM_S0.
    void ownManagerSelection()
    {
        xcb_set_selection_owner(m_c, m_window, atom("WM_S0"), XCB_CURRENT_TIME);
        sync();
    }
    // Takes the clients' requests to the manager, as a manager does.
    void redirectRoot(bool on)
    {
        const uint32_t mask = on ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT : 0;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        sync();
    }

    // Notices of window's property changes come to this connection.
    void watchProperties(xcb_window_t window)
    {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
        sync();
    }
    // How many times a property named so has changed on a watched window.
    int changes(const char *name)
    {
        take();
        const xcb_atom_t wanted = atom(name);
        return int(std::count(m_changed.begin(), m_changed.end(), wanted));
    }

    // A conversion of the manager selection asked for and not yet answered.
    bool asked()
    {
        take();
        return !m_requests.empty();
    }
    // Answers the oldest conversion asked for, with a timestamp as kwin does,
    // then tells the requestor's client a mark it reads after the answer.
    void answer()
    {
        const xcb_selection_request_event_t request = m_requests.front();
        m_requests.erase(m_requests.begin());
        const uint32_t time = 1;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_INTEGER, 32, 1,
                            &time);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        xcb_send_event(m_c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
        sendMark(request.requestor);
    }
    // A message to window's client that it reads after all this connection
    // sent before.
    void sendMark(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_KELVARION_TEST_MARK");
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        sync();
    }

    // The client messages sent to the root for the manager, as they came.
    std::vector<xcb_client_message_event_t> messages()
    {
        take();
        return m_messages;
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }
    void take()
    {
        sync();
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST)
                m_requests.push_back(*reinterpret_cast<xcb_selection_request_event_t *>(event));
            else if (type == XCB_CLIENT_MESSAGE)
                m_messages.push_back(*reinterpret_cast<xcb_client_message_event_t *>(event));
            else if (type == XCB_PROPERTY_NOTIFY)
                m_changed.push_back(reinterpret_cast<xcb_property_notify_event_t *>(event)->atom);
            std::free(event);
        }
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    std::vector<xcb_selection_request_event_t> m_requests;
    std::vector<xcb_client_message_event_t> m_messages;
    std::vector<xcb_atom_t> m_changed;
};

// Counts the marks that reach the toolkit.
class MarksSeen : public QAbstractNativeEventFilter
{
public:
    explicit MarksSeen(xcb_atom_t mark)
        : m_mark(mark)
    {
        qGuiApp->installNativeEventFilter(this);
    }
    ~MarksSeen() override { qGuiApp->removeNativeEventFilter(this); }
    int count = 0;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
            && reinterpret_cast<const xcb_client_message_event_t *>(event)->type == m_mark) {
            ++count;
            return true;
        }
        return false;
    }

private:
    xcb_atom_t m_mark;
};

// Waits until the server has handled what the program sent on the
// toolkit's connection, so that the test's own connection reads it.
void syncToolkit()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

xcb_window_t idOf(QWindow &window)
{
    window.create();
    return xcb_window_t(window.winId());
}

// A manager that runs (_NET_SUPPORTING_WM_CHECK on the root and on its own
// window) and offers the frame request (_NET_SUPPORTED), or no longer does.
void offerFrameRequest(ScriptedManager &manager)
{
    manager.set(manager.root(), "_NET_SUPPORTING_WM_CHECK", "WINDOW", {manager.own()});
    manager.set(manager.own(), "_NET_SUPPORTING_WM_CHECK", "WINDOW", {manager.own()});
    manager.set(manager.root(), "_NET_SUPPORTED", "ATOM", {manager.atom("_NET_REQUEST_FRAME_EXTENTS")});
}

void withdrawFrameRequest(ScriptedManager &manager)
{
    for (const char *name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"})
        manager.remove(manager.root(), name);
}

bool askedForFrame(ScriptedManager &manager, xcb_window_t id)
{
    const auto messages = manager.messages();
    return std::any_of(messages.begin(), messages.end(), [&](const xcb_client_message_event_t &m) {
        return m.window == id && m.type == manager.atom("_NET_REQUEST_FRAME_EXTENTS");
    });
}

} // namespace

// The EWMH client's reading and writing held to the values that ICCCM, the
// EWMH and Motif give, typed here; and the guard against kwin's minimise of
// a dialog's owner, which comes a moment after the dialog's, held by a
// manager played step by step. On an X server of its own with no manager.
class TestEwmhClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wmStateRead_data();
    void wmStateRead();
    void rolledUpRead_data();
    void rolledUpRead();
    void requestsAsTheManagerReadsThem();
    void frameExtentsInTheirOrder();
    void frameExtentsAskedAtOnceAndAnsweredWhenWaitedFor();
    void frameQuestionPreparedBeforeTheWindow();
    void frameQuestionAskedWhereThePreparationFoundNoManager();
    void frameQuestionNotPreparedWhereTheServerTakesNoMoreClients();
    void titleOnlyHints();
    void movesReadTogetherBeforeTheDecision();
    void ownerReadOnceTheManagerHasAnswered_data();
    void ownerReadOnceTheManagerHasAnswered();

private:
    std::optional<ScriptedManager> m_manager;
};

void TestEwmhClient::initTestCase()
{
    if (!ewmh::available())
        QSKIP("needs an X server (run on the xcb platform)");
    m_manager.emplace();
    QVERIFY(m_manager->connected());
}

void TestEwmhClient::wmStateRead_data()
{
    QTest::addColumn<qint64>("state");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("Withdrawn") << qint64(kWithdrawn) << false;
    QTest::newRow("Normal") << qint64(kNormal) << false;
    QTest::newRow("Iconic") << qint64(kIconic) << true;
    QTest::newRow("no WM_STATE") << kUnset << false;
}

void TestEwmhClient::wmStateRead()
{
    QFETCH(qint64, state);
    QFETCH(bool, minimised);
    QWindow window;
    const xcb_window_t id = idOf(window);
    m_manager->setWmState(id, state);
    QCOMPARE(ewmh::isMinimised(id), minimised);
}

void TestEwmhClient::rolledUpRead_data()
{
    QTest::addColumn<QList<QByteArray>>("states");
    QTest::addColumn<bool>("shaded");
    using List = QList<QByteArray>;
    QTest::newRow("shaded alone") << List{"_NET_WM_STATE_SHADED"} << true;
    QTest::newRow("shaded among others") << List{"_NET_WM_STATE_MODAL", "_NET_WM_STATE_SHADED", "_NET_WM_STATE_ABOVE"}
                                         << true;
    QTest::newRow("hidden, not shaded") << List{"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR"} << false;
    QTest::newRow("no state") << List{} << false;
}

void TestEwmhClient::rolledUpRead()
{
    QFETCH(QList<QByteArray>, states);
    QFETCH(bool, shaded);
    QWindow window;
    const xcb_window_t id = idOf(window);
    std::vector<uint32_t> atoms;
    for (const QByteArray &name : states)
        atoms.push_back(m_manager->atom(name.constData()));
    m_manager->set(id, "_NET_WM_STATE", "ATOM", atoms);
    QCOMPARE(ewmh::isShaded(id), shaded);
}

// The client messages as the EWMH lays them out: _NET_WM_STATE with
// _NET_WM_STATE_REMOVE 0, the property, none, source 1 (an application);
// _NET_WM_DESKTOP with the workspace, then the source.
void TestEwmhClient::requestsAsTheManagerReadsThem()
{
    QWindow window;
    const xcb_window_t id = idOf(window);
    m_manager->redirectRoot(true);
    ewmh::unshade(id);
    ewmh::moveToWorkspace(id, 2);
    ewmh::moveToWorkspace(id, 0xFFFFFFFF);
    QTRY_COMPARE(m_manager->messages().size(), 3u);
    m_manager->redirectRoot(false);
    const auto messages = m_manager->messages();
    const auto data = [](const xcb_client_message_event_t &m) {
        return std::vector<uint32_t>(m.data.data32, m.data.data32 + 5);
    };
    for (const auto &message : messages) {
        QCOMPARE(message.window, id);
        QCOMPARE(message.format, uint8_t(32));
    }
    QCOMPARE(messages[0].type, m_manager->atom("_NET_WM_STATE"));
    QCOMPARE(data(messages[0]), (std::vector<uint32_t>{0, m_manager->atom("_NET_WM_STATE_SHADED"), 0, 1, 0}));
    QCOMPARE(messages[1].type, m_manager->atom("_NET_WM_DESKTOP"));
    QCOMPARE(data(messages[1]), (std::vector<uint32_t>{2, 1, 0, 0, 0}));
    QCOMPARE(data(messages[2]), (std::vector<uint32_t>{0xFFFFFFFF, 1, 0, 0, 0}));
}

void TestEwmhClient::frameExtentsInTheirOrder()
{
    QWindow window;
    const xcb_window_t id = idOf(window);
    QCOMPARE(ewmh::frameExtents(id), std::nullopt);
    // left, right, top, bottom
    m_manager->set(id, "_NET_FRAME_EXTENTS", "CARDINAL", {1, 2, 30, 4});
    QCOMPARE(ewmh::frameExtents(id), QMargins(1, 30, 2, 4));
}

// The question is sent when it is made, so that the manager answers while
// the program goes on; its answer is read when waited for.
void TestEwmhClient::frameExtentsAskedAtOnceAndAnsweredWhenWaitedFor()
{
    QWindow window;
    const xcb_window_t id = idOf(window);
    ScriptedManager &manager = *m_manager;
    offerFrameRequest(manager);
    manager.redirectRoot(true);
    {
        ewmh::FrameExtentsQuestion question(id);
        QTRY_VERIFY(askedForFrame(manager, id));
        manager.set(id, "_NET_FRAME_EXTENTS", "CARDINAL", {1, 2, 30, 4});
        QCOMPARE(question.answer(5000), QMargins(1, 30, 2, 4));
        // Answered once.
        QCOMPARE(question.answer(0), std::nullopt);
    }
    manager.redirectRoot(false);
    withdrawFrameRequest(manager);
}

// While the program builds its first window, the question's connection is
// opened and the manager found on a thread of their own; the first question
// then asks on it, and the checks are not made again.
void TestEwmhClient::frameQuestionPreparedBeforeTheWindow()
{
    ScriptedManager &manager = *m_manager;
    offerFrameRequest(manager);
    ewmh::prepareFrameQuestion();
    QVERIFY(ewmh::frameQuestionPrepared());
    // Gone since: only the preparation's checks can have found it.
    withdrawFrameRequest(manager);
    manager.redirectRoot(true);
    QWindow window;
    const xcb_window_t id = idOf(window);
    {
        ewmh::FrameExtentsQuestion question(id);
        QTRY_VERIFY(askedForFrame(manager, id));
        manager.set(id, "_NET_FRAME_EXTENTS", "CARDINAL", {3, 4, 25, 5});
        QCOMPARE(question.answer(5000), QMargins(3, 25, 4, 5));
    }
    // Used once: the next question checks for itself, and finds none.
    QVERIFY(!ewmh::frameQuestionPrepared());
    QWindow second;
    const xcb_window_t secondId = idOf(second);
    ewmh::FrameExtentsQuestion secondQuestion(secondId);
    manager.set(secondId, "_NET_FRAME_EXTENTS", "CARDINAL", {1, 1, 1, 1});
    QCOMPARE(secondQuestion.answer(300), std::nullopt);
    manager.redirectRoot(false);
}

// A manager that starts after the program did is still asked.
void TestEwmhClient::frameQuestionAskedWhereThePreparationFoundNoManager()
{
    ScriptedManager &manager = *m_manager;
    ewmh::prepareFrameQuestion();
    QVERIFY(!ewmh::frameQuestionPrepared());
    offerFrameRequest(manager);
    manager.redirectRoot(true);
    QWindow window;
    const xcb_window_t id = idOf(window);
    {
        ewmh::FrameExtentsQuestion question(id);
        manager.set(id, "_NET_FRAME_EXTENTS", "CARDINAL", {1, 2, 30, 4});
        QCOMPARE(question.answer(5000), QMargins(1, 30, 2, 4));
    }
    manager.redirectRoot(false);
    withdrawFrameRequest(manager);
}

// A server that refuses the preparation's connection, as one does that has
// all the clients it takes, leaves the question to check for itself.
void TestEwmhClient::frameQuestionNotPreparedWhereTheServerTakesNoMoreClients()
{
    ScriptedManager &manager = *m_manager;
    offerFrameRequest(manager);
    std::vector<xcb_connection_t *> taking;
    for (int i = 0; i < 4096; ++i) {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            break;
        }
        taking.push_back(c);
    }
    ewmh::prepareFrameQuestion();
    const bool prepared = ewmh::frameQuestionPrepared();
    for (xcb_connection_t *c : taking)
        xcb_disconnect(c);
    withdrawFrameRequest(manager);
    QVERIFY(!prepared);
}

// Motif's _MOTIF_WM_HINTS (Xm/MwmUtil.h): flags MWM_HINTS_FUNCTIONS 1 |
// MWM_HINTS_DECORATIONS 2; functions MWM_FUNC_MOVE 4 alone; decorations
// MWM_DECOR_BORDER 2 | MWM_DECOR_TITLE 8; no input mode, no status.
void TestEwmhClient::titleOnlyHints()
{
    QWindow window;
    const xcb_window_t id = idOf(window);
    askForTitleOnly(&window);
    syncToolkit();
    const auto [type, values] = m_manager->read(id, "_MOTIF_WM_HINTS");
    QCOMPARE(type, m_manager->atom("_MOTIF_WM_HINTS"));
    QCOMPARE(values, (std::vector<uint32_t>{3, 4, 10, 0, 0}));
}

// The user moves the dialog, then the table, before the program has read
// either notice (it was busy): the table's move is the last, and the dialog
// follows it. The program reads the workspaces at the first notice, and
// decides only once the notices of the moves made before that read are read.
void TestEwmhClient::movesReadTogetherBeforeTheDecision()
{
    QWindow owner;
    QWindow dialog;
    dialog.setTransientParent(&owner);
    const xcb_window_t ownerId = idOf(owner);
    const xcb_window_t dialogId = idOf(dialog);
    m_manager->set(ownerId, "_NET_WM_DESKTOP", "CARDINAL", {0});
    QObject context;
    keepOnOneWorkspace(&dialog, &owner, &context);
    MarksSeen marks(m_manager->atom("_KELVARION_TEST_MARK"));
    m_manager->watchProperties(dialogId);
    m_manager->redirectRoot(true);
    const std::size_t before = m_manager->messages().size();
    const int marked = m_manager->changes("_KELVARION_NOTICES_READ");

    // Mapped on the table's workspace: the dialog has joined it.
    m_manager->set(dialogId, "_NET_WM_DESKTOP", "CARDINAL", {0});
    QTRY_COMPARE(m_manager->changes("_KELVARION_NOTICES_READ"), marked + 1);
    m_manager->sendMark(dialogId);
    QTRY_COMPARE(marks.count, 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_manager->messages().size(), before);

    // Both moves made before the program takes the first notice.
    m_manager->set(dialogId, "_NET_WM_DESKTOP", "CARDINAL", {1});
    m_manager->set(ownerId, "_NET_WM_DESKTOP", "CARDINAL", {2});
    QTRY_COMPARE(m_manager->messages().size(), before + 1);
    m_manager->redirectRoot(false);
    const xcb_client_message_event_t move = m_manager->messages().back();
    QCOMPARE(move.type, m_manager->atom("_NET_WM_DESKTOP"));
    QCOMPARE(move.window, dialogId);
    QCOMPARE(move.data.data32[0], 2u);
}

void TestEwmhClient::ownerReadOnceTheManagerHasAnswered_data()
{
    QTest::addColumn<qint64>("ownerBefore"); // when the dialog's change is seen
    QTest::addColumn<qint64>("ownerLate"); // set by the manager before it answers
    QTest::addColumn<bool>("broughtBack");
    QTest::newRow("minimised alone") << qint64(kNormal) << qint64(kNormal) << true;
    QTest::newRow("the owner minimised late, as kwin does") << qint64(kNormal) << qint64(kIconic) << false;
    QTest::newRow("the owner minimised first") << qint64(kIconic) << qint64(kIconic) << false;
    QTest::newRow("the owner withdrawn meanwhile") << qint64(kNormal) << qint64(kWithdrawn) << true;
}

// kwin minimises a modal dialog's owner a moment after the dialog, within
// the same request: the program reads the owner's state only once the
// manager has answered a request sent after the dialog's change. Played here
// with the owner's change made only when that request has come.
void TestEwmhClient::ownerReadOnceTheManagerHasAnswered()
{
    QFETCH(qint64, ownerBefore);
    QFETCH(qint64, ownerLate);
    QFETCH(bool, broughtBack);
    QWindow owner;
    QWindow dialog;
    dialog.setTransientParent(&owner);
    const xcb_window_t ownerId = idOf(owner);
    const xcb_window_t dialogId = idOf(dialog);
    MarksSeen marks(m_manager->atom("_KELVARION_TEST_MARK"));
    m_manager->ownManagerSelection();

    // The program learns once, at start, that this manager answers.
    static bool learnt = false;
    if (!learnt) {
        learnWhetherManagerAnswers(&owner);
        QTRY_VERIFY(m_manager->asked());
        m_manager->answer();
        QTRY_COMPARE(marks.count, 1);
        marks.count = 0;
        learnt = true;
    }

    m_manager->setWmState(ownerId, ownerBefore);
    m_manager->setWmState(dialogId, kIconic);
    QObject context;
    int calls = 0;
    unlessOwnerMinimisedToo(&dialog, &owner, &context, [&calls] { ++calls; });
    QCOMPARE(calls, 0); // not before the manager has answered

    QTRY_VERIFY2(m_manager->asked(), "the program asked the manager nothing after the dialog's change");
    m_manager->setWmState(ownerId, ownerLate);
    m_manager->answer();
    QTRY_COMPARE(marks.count, 1);
    // The answer, read before the mark, posted the decision: run it.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(calls, broughtBack ? 1 : 0);
    QVERIFY(!m_manager->asked());
}

QTEST_MAIN(TestEwmhClient)
#include "test_ewmh_client.moc"
