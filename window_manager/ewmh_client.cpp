// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/ewmh_client.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace kelvarion::ewmh {
namespace {

// libxcb hands out replies from malloc(), and the caller must release them with free(); the
// default delete of unique_ptr would not match that allocation.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
// Owns one reply. Null stands for a failed request, for example on a window that is gone, so each
// reader tests it before use.
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Filled by memcpy from an array in atoms(), so the fields must stand in the same order as the
// names there and be of type xcb_atom_t. A new atom goes in at the same place in both lists.
struct Atoms
{
    xcb_atom_t supported;
    xcb_atom_t supportingWmCheck;
    xcb_atom_t requestFrameExtents;
    xcb_atom_t frameExtents;
    xcb_atom_t netWmState;
    xcb_atom_t shaded;
    xcb_atom_t maximisedVertically;
    xcb_atom_t maximisedHorizontally;
    xcb_atom_t fullScreen;
    xcb_atom_t hidden;
    xcb_atom_t changeState;
    xcb_atom_t activeWindow;
    xcb_atom_t windowWorkspace;
    xcb_atom_t currentWorkspace;
    xcb_atom_t motifWmHints;
    xcb_atom_t wmProtocols;
    xcb_atom_t wmTakeFocus;
    xcb_atom_t noticesRead;
    xcb_atom_t wmState;
    xcb_atom_t timestamp;
    xcb_atom_t managerAnswer;
    xcb_atom_t workArea;
    xcb_atom_t strutPartial;
    xcb_atom_t strut;
};

// The toolkit's own connection, borrowed: it must not be disconnected here. Null where the
// platform is not xcb, which is how the functions below come to do nothing or give an empty answer
// there.
xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interned once per process, on the toolkit's connection.
const Atoms &atoms()
{
    // Built at the first call and kept, so a first call without a connection would leave each atom
    // at XCB_ATOM_NONE for the rest of the process.
    static const Atoms atoms = [] {
        constexpr std::array names{"_NET_SUPPORTED",
                                   "_NET_SUPPORTING_WM_CHECK",
                                   "_NET_REQUEST_FRAME_EXTENTS",
                                   "_NET_FRAME_EXTENTS",
                                   "_NET_WM_STATE",
                                   "_NET_WM_STATE_SHADED",
                                   "_NET_WM_STATE_MAXIMIZED_VERT",
                                   "_NET_WM_STATE_MAXIMIZED_HORZ",
                                   "_NET_WM_STATE_FULLSCREEN",
                                   "_NET_WM_STATE_HIDDEN",
                                   "WM_CHANGE_STATE",
                                   "_NET_ACTIVE_WINDOW",
                                   "_NET_WM_DESKTOP",
                                   "_NET_CURRENT_DESKTOP",
                                   "_MOTIF_WM_HINTS",
                                   "WM_PROTOCOLS",
                                   "WM_TAKE_FOCUS",
                                   "_KELVARION_NOTICES_READ",
                                   "WM_STATE",
                                   "TIMESTAMP",
                                   "_KELVARION_MANAGER_ANSWER",
                                   "_NET_WORKAREA",
                                   "_NET_WM_STRUT_PARTIAL",
                                   "_NET_WM_STRUT"};
        // Catches a name or field added on one side only. It compares sizes, so two entries
        // swapped in one list would still pass and give wrong atoms.
        static_assert(names.size() * sizeof(xcb_atom_t) == sizeof(Atoms));
        std::array<xcb_atom_t, names.size()> found{};
        if (xcb_connection_t *c = connection()) {
            // Asked all at once: one round trip's wait, not one for each.
            std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
            for (std::size_t i = 0; i < names.size(); ++i)
                cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
            for (std::size_t i = 0; i < names.size(); ++i) {
                // The 0 passed as only_if_exists makes the server create a missing atom, so
                // XCB_ATOM_NONE here means a failed request and not an unknown name.
                const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
                found[i] = reply ? reply->atom : XCB_ATOM_NONE;
            }
        }
        Atoms result;
        std::memcpy(&result, found.data(), sizeof(result));
        return result;
    }();
    return atoms;
}

// Costs a round trip. The length counts 32-bit units, not bytes, and the property is read from its
// start and left in place. A property of another type comes back with no value, so values() gives
// an empty list for it.
Reply<xcb_get_property_reply_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                         uint32_t length)
{
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr));
}

// T must be 32 bits wide. A missing reply, an unset property and one of another format all give an
// empty list, so callers need just one test.
template<typename T>
std::vector<T> values(const Reply<xcb_get_property_reply_t> &reply)
{
    if (!reply || reply->format != 32)
        return {};
    const auto *data = static_cast<const T *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: four frame extents come as 16, and 16 / 4 gives 4 items. The
    // items are copied because the data belongs to the reply.
    return std::vector<T>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// The first item of a property, or nothing if it is unset. Since one unit is asked for, a longer
// property also yields a list of one.
template<typename T>
std::optional<T> single(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto list = values<T>(property(c, window, name, type, 1));
    return list.size() == 1 ? std::optional(list.front()) : std::nullopt;
}

// Asks the server for the window's geometry, which also names its root. XCB_WINDOW_NONE covers no
// connection, no window and a window that is gone, so callers test this one result instead of all
// three.
xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    if (!c || window == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? geometry->root : XCB_WINDOW_NONE;
}

// The manager selection last asked for, so that its answer is known.
xcb_atom_t s_askedSelection = XCB_ATOM_NONE;

// WM_Sn, n the number of root's screen; interned once for the last root.
xcb_atom_t managerSelection(xcb_connection_t *c, xcb_window_t root)
{
    static xcb_window_t foundFor = XCB_WINDOW_NONE;
    static xcb_atom_t found = XCB_ATOM_NONE;
    // Starts as XCB_WINDOW_NONE, which the caller has already ruled out for root, so the first
    // call looks the atom up. Later calls for the same root cost no round trip.
    if (root != foundFor) {
        int screen = 0;
        // Counts screens until root's is met: the root of the second screen stops the loop at 1
        // and gives "WM_S1".
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++screen) {
            if (it.data->root == root)
                break;
        }
        const std::string name = "WM_S" + std::to_string(screen);
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr));
        found = reply ? reply->atom : XCB_ATOM_NONE;
        foundFor = root;
    }
    return found;
}

// The root names a check window, and that window must name itself. A property left behind by a
// manager that ended fails the second read, because its window is gone or holds something else.
bool managerRuns(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atoms().supportingWmCheck;
    const auto manager = single<xcb_window_t>(c, root, check, XCB_ATOM_WINDOW);
    return manager && *manager != XCB_WINDOW_NONE
        && single<xcb_window_t>(c, *manager, check, XCB_ATOM_WINDOW) == manager;
}

// The limit of 4096 is in 32-bit units, so that many atoms are looked through. XCB_ATOM_NONE is
// refused first, so that an atom that could not be interned does not count as supported.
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
    // The property runs left, right, top, bottom, but QMargins takes left, top, right, bottom,
    // hence the order 0, 2, 1, 3. A property of 1, 2, 20, 4 becomes left 1, top 20, right 2,
    // bottom 4.
    return QMargins(int(list[0]), int(list[2]), int(list[1]), int(list[3]));
}

// A client's request to the manager, as the EWMH lays it out, telling it
// that an application, not a pager, asks where the request has a field
// for that (the one after those it uses).
void sendToManager(xcb_connection_t *c, xcb_window_t window, xcb_window_t root, xcb_atom_t type,
                   std::array<uint32_t, 3> data = {})
{
    // An atom that failed to intern or a window that is gone ends here, so callers can pass on
    // what they found without testing it.
    if (!c || root == XCB_WINDOW_NONE || type == XCB_ATOM_NONE)
        return;
    constexpr uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    // Fills the first three of five fields; the others keep the zeros of the initialiser. The
    // field for the asker is set afterwards: a state request ends as action, atom, atom, 1, 0 and
    // a workspace request as workspace, 1, 0, 0, 0.
    std::copy(data.begin(), data.end(), message.data.data32);
    if (type == atoms().netWmState)
        message.data.data32[3] = kFromApplication;
    else if (type == atoms().windowWorkspace)
        message.data.data32[1] = kFromApplication;
    // Sent to the root with the substructure masks, because that is where a manager listens; the
    // window concerned is named inside the message.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // xcb only buffers requests, and no reply is awaited here that would push this one out.
    xcb_flush(c);
}

// For requests on the toolkit's connection. Finding the root costs a round trip, and with no
// connection or no window nothing is sent.
void sendToManager(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 3> data)
{
    xcb_connection_t *c = connection();
    sendToManager(c, window, rootOf(c, window), type, data);
}

// Writes items of 32 bits; length counts items, not bytes. The type is the caller's to give, as
// some properties use their own name for it. No error is waited for.
void changeProperty(xcb_window_t window, uint8_t mode, xcb_atom_t name, xcb_atom_t type, uint32_t length,
                    const void *data)
{
    if (xcb_connection_t *c = connection(); c && window != XCB_WINDOW_NONE && name != XCB_ATOM_NONE) {
        xcb_change_property(c, mode, window, name, type, 32, length, data);
        xcb_flush(c);
    }
}

// xcb_connect() returns an object even when it fails, and that one too must go through
// xcb_disconnect(), so a unique_ptr with this deleter holds it from the start.
struct Disconnect
{
    void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
};

// Waits for the manager to set the extents on window, reading this
// connection's events as they come, until the deadline.
bool waitForExtents(xcb_connection_t *c, xcb_window_t window, int timeoutMs)
{
    // Events already there are read before the time is looked at, so a timeout of 0 still finds an
    // answer that has come. A negative one does not wait for ever: the remaining time is then not
    // above 0 either.
    const QDeadlineTimer deadline(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    // A broken connection would stay readable for poll(), so the error is tested on each round to
    // end the loop.
    while (!xcb_connection_has_error(c)) {
        // Emptied before poll(), which sees only the socket: an event xcb has already taken into
        // its queue would not wake it.
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            // Response type 0 is an error, here from a request sent unchecked, such as one on a
            // window that is gone. No answer can be counted on then.
            if (event->response_type == 0) {
                std::free(event);
                return false;
            }
            // Some managers delete the property before they set it.
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            // The top bit of the response type only marks events sent by a client, so it is masked
            // off before comparing. The result is kept in a variable because the event is freed
            // before it is used.
            const bool answer = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == window
                && notify->atom == atoms().frameExtents && notify->state == XCB_PROPERTY_NEW_VALUE;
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

// A connection opened, and a manager that answers frame questions found on
// it, while the program builds its first window.
struct Prepared
{
    // The connection goes along by move, from the thread to the question that uses it, and closes
    // with its last holder.
    std::unique_ptr<xcb_connection_t, Disconnect> connection;
    xcb_window_t root = XCB_WINDOW_NONE;
};

// The checks of managerRuns() and managerSupports() again, with atoms of its
// own: those go through atoms() and the toolkit's connection, which this
// thread must not touch, and ask one round trip at a time where these ask
// together.
std::optional<Prepared> prepare(const QByteArray &display)
{
    std::unique_ptr<xcb_connection_t, Disconnect> own(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr));
    xcb_connection_t *c = own.get();
    // A connection in error has no setup; one refused where the server has
    // as many clients as it takes, for one.
    if (xcb_connection_has_error(c))
        return std::nullopt;
    // With more than one screen, the window's is not known yet.
    const xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    // rem counts the screens left from the first one on, so 1 means exactly one screen, and its
    // root is then the root of any window.
    if (roots.rem != 1)
        return std::nullopt;
    const xcb_window_t root = roots.data->root;
    constexpr std::array names{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, names.size()> atom{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atom[i] = reply ? reply->atom : XCB_ATOM_NONE;
    }
    // Unpacked by position: these three must follow the order of names above.
    const auto [check, supported, request] = atom;
    // Both properties are asked for before either answer is read, which saves a round trip.
    const auto checkCookie = xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1);
    const auto supportedCookie = xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
    const auto manager =
        values<xcb_window_t>(Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, checkCookie, nullptr)));
    const auto offered =
        values<xcb_atom_t>(Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, supportedCookie, nullptr)));
    // The order matters: manager[0] may be read only once the size is known to be 1. The last test
    // costs another round trip and compares one-item lists, so the check window must name itself.
    if (manager.size() != 1 || manager[0] == XCB_WINDOW_NONE || request == XCB_ATOM_NONE
        || std::find(offered.begin(), offered.end(), request) == offered.end()
        || values<xcb_window_t>(property(c, manager[0], check, XCB_ATOM_WINDOW, 1)) != manager)
        return std::nullopt;
    return Prepared{std::move(own), root};
}

// Made by prepareFrameQuestion() on a thread of its own.
std::future<std::optional<Prepared>> s_preparing;

// The preparation once it is done, until the first question takes it.
std::optional<Prepared> &prepared()
{
    static std::optional<Prepared> done;
    // get() waits for the thread to end and leaves the future invalid, so the result is fetched
    // once. A caller may therefore block here until prepare() is through.
    if (s_preparing.valid())
        done = s_preparing.get();
    // Returned by reference so that a question can take the connection out and leave it empty.
    return done;
}

} // namespace

void prepareFrameQuestion()
{
    // The future is tested before prepared() is called, since that would wait for the thread. A
    // second call during a preparation thus returns at once.
    if (!available() || s_preparing.valid() || prepared())
        return;
    // Not before the toolkit has connected: libXau, which both connections
    // read the server's key with, keeps the file's name in one buffer.
    try {
        // launch::async demands a real thread; the default policy could put the work off until
        // get() and gain nothing. displayName() is evaluated on the calling thread, before the new
        // one starts.
        s_preparing = std::async(std::launch::async, prepare, displayName());
    } catch (const std::system_error &) {
        // No thread to spare: the question checks for itself.
    }
}

// Waits for a preparation still running, but leaves its result for the question to take.
bool frameQuestionPrepared()
{
    return prepared().has_value();
}

bool available()
{
    return connection() != nullptr;
}

// winId() creates the native window if there is none yet, so asking for the id can have that
// effect. A null window gives XCB_WINDOW_NONE.
WindowId idOf(const QWindow *window)
{
    return window ? WindowId(window->winId()) : XCB_WINDOW_NONE;
}

// The client area in root coordinates, without the manager's frame.
std::optional<QRect> clientGeometry(WindowId window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    // Both asked before either answer is read, so that the server answers
    // them together, with no manager's change between the two.
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(c, window);
    // The position in the geometry reply is relative to the parent, which may be a manager's
    // frame. Translating the window's own 0, 0 to the root gives the place on the screen.
    const xcb_translate_coordinates_cookie_t origin = xcb_translate_coordinates(c, window, root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> sizeReply(xcb_get_geometry_reply(c, size, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> originReply(xcb_translate_coordinates_reply(c, origin, nullptr));
    if (!sizeReply || !originReply)
        return std::nullopt;
    return QRect(originReply->dst_x, originReply->dst_y, sizeReply->width, sizeReply->height);
}

bool managerRuns(WindowId window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(c, window);
    return root != XCB_WINDOW_NONE && managerRuns(c, root);
}

// Reads what the manager has set so far without asking it for anything; requestFrameExtents() is
// the one that asks and waits.
std::optional<QMargins> frameExtents(WindowId window)
{
    xcb_connection_t *c = connection();
    return c ? frameExtents(c, window) : std::nullopt;
}

// Gives margins only where a manager has named a check window on the root but has set no work
// area. They are worked out from the space that windows such as panels reserve at the screen's
// edges.
std::optional<QMargins> strutsWithoutWorkArea(WindowId window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    const Atoms &names = atoms();
    const auto check = xcb_get_property(c, 0, root, names.supportingWmCheck, XCB_ATOM_WINDOW, 0, 1);
    const auto area = xcb_get_property(c, 0, root, names.workArea, XCB_ATOM_CARDINAL, 0, 4);
    const Reply<xcb_get_property_reply_t> checkReply(xcb_get_property_reply(c, check, nullptr));
    const Reply<xcb_get_property_reply_t> areaReply(xcb_get_property_reply(c, area, nullptr));
    if (values<xcb_window_t>(checkReply).empty() || !values<uint32_t>(areaReply).empty())
        return std::nullopt;

    // Each level's questions asked before any answer is read: three round
    // trips in all, however many windows.
    std::vector<uint32_t> found(4, 0); // left, right, top, bottom
    // Keeps the largest value for each side over all the windows: panels reserving 30 and 24 at
    // the top give 30, not 54.
    const auto strutsOf = [&](const std::vector<xcb_window_t> &windows) {
        std::vector<std::array<xcb_get_property_cookie_t, 2>> cookies;
        cookies.reserve(windows.size());
        for (const xcb_window_t w : windows)
            cookies.push_back({xcb_get_property(c, 0, w, names.strutPartial, XCB_ATOM_CARDINAL, 0, 4),
                               xcb_get_property(c, 0, w, names.strut, XCB_ATOM_CARDINAL, 0, 4)});
        // Both answers are read even where the first will do, as xcb would otherwise hold the
        // unread one until the connection closes.
        for (const auto &[partial, plain] : cookies) {
            auto list = values<uint32_t>(Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, partial, nullptr)));
            const auto fallback =
                values<uint32_t>(Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, plain, nullptr)));
            // The partial strut begins with the same four numbers as the plain one, so four units
            // are enough of either. The plain one serves where the partial is unset or too short.
            if (list.size() < 4)
                list = fallback;
            for (std::size_t side = 0; side < 4 && side < list.size(); ++side)
                found[side] = std::max(found[side], list[side]);
        }
    };
    // A window that closes between the two levels gives no reply and is passed over, without
    // losing the children of the others.
    const auto childrenOf = [&](const std::vector<xcb_window_t> &windows) {
        std::vector<xcb_query_tree_cookie_t> cookies;
        cookies.reserve(windows.size());
        for (const xcb_window_t w : windows)
            cookies.push_back(xcb_query_tree(c, w));
        std::vector<xcb_window_t> children;
        for (const auto cookie : cookies) {
            const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr));
            if (tree) {
                const xcb_window_t *list = xcb_query_tree_children(tree.get());
                children.insert(children.end(), list, list + xcb_query_tree_children_length(tree.get()));
            }
        }
        return children;
    };
    // A manager that puts windows into frames makes a client the grandchild of the root; one that
    // does not leaves it a child. So both levels are looked at, and none deeper.
    const std::vector<xcb_window_t> tops = childrenOf({root});
    strutsOf(tops);
    strutsOf(childrenOf(tops));
    return QMargins(int(found[0]), int(found[2]), int(found[1]), int(found[3]));
}

// What has to outlive the constructor until answer(): closing the connection earlier would lose
// the notice being waited for.
struct FrameExtentsQuestion::Asked
{
    std::unique_ptr<xcb_connection_t, Disconnect> connection;
    xcb_window_t window;
};

// Sends the question and returns without waiting for the manager. On each early return m_asked
// stays empty, and answer() then gives nothing at once instead of running into its timeout.
FrameExtentsQuestion::FrameExtentsQuestion(WindowId window)
{
    // The exchange empties the store, so a prepared connection serves one question and the next
    // one goes the longer way below. It first waits for a preparation still running.
    if (std::optional<Prepared> taken = std::exchange(prepared(), std::nullopt); taken && window != XCB_WINDOW_NONE) {
        // Unchecked, not to wait for the server: an error ends the wait.
        xcb_connection_t *c = taken->connection.get();
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Must come before the request: the manager may answer at once, and a change made before
        // the events are selected brings no notice.
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
        // The atoms were interned on the toolkit's connection, but atoms belong to the server and
        // hold on any connection to it.
        sendToManager(c, window, taken->root, atoms().requestFrameExtents);
        m_asked.reset(new Asked{std::move(taken->connection), xcb_window_t(window)});
        return;
    }
    xcb_connection_t *toolkit = connection();
    const xcb_window_t root = rootOf(toolkit, window);
    // Without a manager that offers this request no answer would come, and the caller would wait
    // out the whole timeout for nothing.
    if (root == XCB_WINDOW_NONE || !managerRuns(toolkit, root)
        || !managerSupports(toolkit, root, atoms().requestFrameExtents))
        return;
    const QByteArray display = displayName();
    if (display.isEmpty())
        return;
    std::unique_ptr<xcb_connection_t, Disconnect> own(xcb_connect(display.constData(), nullptr));
    xcb_connection_t *c = own.get();
    if (xcb_connection_has_error(c))
        return;

    // The answer's notice comes to this connection alone.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Checked here, which waits for the server: a window that is gone is found out now and not
    // during the wait. As above, the events are selected before the request goes out.
    if (const Reply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask)));
        error)
        return;
    sendToManager(c, window, root, atoms().requestFrameExtents);
    m_asked.reset(new Asked{std::move(own), xcb_window_t(window)});
}

// Defined here because Asked is complete only in this file, and m_asked needs the whole type to
// delete it.
FrameExtentsQuestion::~FrameExtentsQuestion() = default;

// Takes the question out of m_asked, so it can be answered once: a second call gives nothing, and
// the connection closes on return whatever the outcome.
std::optional<QMargins> FrameExtentsQuestion::answer(int timeoutMs)
{
    const std::unique_ptr<Asked> asked = std::move(m_asked);
    if (!asked || !waitForExtents(asked->connection.get(), asked->window, timeoutMs))
        return std::nullopt;
    // The notice says only that the property was set, not its value, so the value is read now, on
    // the same connection.
    return frameExtents(asked->connection.get(), asked->window);
}

// Blocks the caller for up to timeoutMs beyond the round trips. To do other work meanwhile, keep a
// FrameExtentsQuestion and call answer() later.
std::optional<QMargins> requestFrameExtents(WindowId window, int timeoutMs)
{
    return FrameExtentsQuestion(window).answer(timeoutMs);
}

// Empty until the property is set on the window. 0xFFFFFFFF is the value for a window on all
// workspaces, not an error.
std::optional<std::uint32_t> workspaceOf(WindowId window)
{
    xcb_connection_t *c = connection();
    return c ? single<uint32_t>(c, window, atoms().windowWorkspace, XCB_ATOM_CARDINAL) : std::nullopt;
}

// The property is on the root; the window serves only to find which root.
std::optional<std::uint32_t> currentWorkspace(WindowId window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    return single<uint32_t>(c, root, atoms().currentWorkspace, XCB_ATOM_CARDINAL);
}

// Only a request, which the manager may refuse or grant later. A change shows in workspaceOf() and
// comes to an EventWatch as a change of Event::Workspace.
void moveToWorkspace(WindowId window, std::uint32_t workspace)
{
    sendToManager(window, atoms().windowWorkspace, {workspace});
}

bool isShaded(WindowId window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const auto states = values<xcb_atom_t>(property(c, window, atoms().netWmState, XCB_ATOM_ATOM, 64));
    return std::find(states.begin(), states.end(), atoms().shaded) != states.end();
}

// In a state request 0 stands for remove, 1 for add and 2 for toggle; removing does nothing to a
// window that is not shaded, where toggling would shade it.
void unshade(WindowId window)
{
    constexpr uint32_t kRemove = 0;
    sendToManager(window, atoms().netWmState, {kRemove, atoms().shaded});
}

bool isMaximisedAlongOneAxis(WindowId window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const auto states = values<xcb_atom_t>(property(c, window, atoms().netWmState, XCB_ATOM_ATOM, 64));
    const auto holds = [&states](xcb_atom_t state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    // True when exactly one of the two is held. A window maximised both ways, or not at all, gives
    // false.
    return holds(atoms().maximisedVertically) != holds(atoms().maximisedHorizontally);
}

void unmaximise(WindowId window)
{
    constexpr uint32_t kRemove = 0;
    // One state request has room for two atoms, so both axes go in a single message and the
    // manager can restore them in one step.
    sendToManager(window, atoms().netWmState, {kRemove, atoms().maximisedVertically, atoms().maximisedHorizontally});
}

bool isFullScreen(WindowId window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const auto states = values<xcb_atom_t>(property(c, window, atoms().netWmState, XCB_ATOM_ATOM, 64));
    return std::find(states.begin(), states.end(), atoms().fullScreen) != states.end();
}

void leaveFullScreen(WindowId window)
{
    constexpr uint32_t kRemove = 0;
    sendToManager(window, atoms().netWmState, {kRemove, atoms().fullScreen});
}

// A minimised window is hidden rightly, so that is ruled out first. What is left is a window that
// bears the hidden state though it is neither minimised nor shaded.
bool isMarkedHiddenWhileShown(WindowId window)
{
    xcb_connection_t *c = connection();
    if (!c || isMinimised(window))
        return false;
    // Rolled up, a window may be marked hidden rightly (muffin).
    const auto states = values<xcb_atom_t>(property(c, window, atoms().netWmState, XCB_ATOM_ATOM, 64));
    const auto has = [&states](xcb_atom_t state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    return has(atoms().hidden) && !has(atoms().shaded);
}

// The iconic state is 3 in the ICCCM, the same number that isMinimised() looks for in the
// manager's own property.
void minimise(WindowId window)
{
    constexpr uint32_t kIconic = 3;
    sendToManager(window, atoms().changeState, {kIconic});
}

void showMinimised(WindowId window)
{
    constexpr uint32_t kFromApplication = 1;
    // This request has the asker in its first field, then the time and the asker's active window.
    // sendToManager() fills in the asker only for state and workspace requests, so it is given
    // here.
    sendToManager(window, atoms().activeWindow, {kFromApplication, XCB_CURRENT_TIME, XCB_WINDOW_NONE});
}

// Reads the state the manager keeps on the window. With no such property, as on a window not yet
// managed, the answer is false.
bool isMinimised(WindowId window)
{
    constexpr uint32_t kIconic = 3;
    xcb_connection_t *c = connection();
    // state, icon window
    const auto state =
        c ? values<uint32_t>(property(c, window, atoms().wmState, atoms().wmState, 2)) : std::vector<uint32_t>{};
    return !state.empty() && state.front() == kIconic;
}

// Asks the owner of the manager selection for its timestamp, which the ICCCM has every selection
// owner supply. True means only that the question went out; the answer reaches EventWatch as
// Event::ManagerAnswered.
bool askManagerToAnswer(WindowId requestor)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootOf(c, requestor);
    if (root == XCB_WINDOW_NONE)
        return false;
    const xcb_atom_t selection = managerSelection(c, root);
    if (selection == XCB_ATOM_NONE || atoms().timestamp == XCB_ATOM_NONE || atoms().managerAnswer == XCB_ATOM_NONE)
        return false;
    // Set before the request is sent, as nativeEventFilter() knows the answer by it.
    s_askedSelection = selection;
    xcb_convert_selection(c, requestor, selection, atoms().timestamp, atoms().managerAnswer, XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
}

// The answer is written into a property on the requestor, and by the selection protocol it is the
// requestor that deletes it.
void forgetManagerAnswer(WindowId requestor)
{
    if (xcb_connection_t *c = connection(); c && requestor != XCB_WINDOW_NONE) {
        xcb_delete_property(c, requestor, atoms().managerAnswer);
        xcb_flush(c);
    }
}

void setMotifHints(WindowId window, const std::array<std::uint32_t, 5> &hints)
{
    const xcb_atom_t motif = atoms().motifWmHints;
    // The property's type is the same atom as its name. The array holds five items of 32 bits,
    // which is the length the property has.
    changeProperty(window, XCB_PROP_MODE_REPLACE, motif, motif, hints.size(), hints.data());
}

// Makes the server send a notice for this window that comes after those for earlier changes. When
// EventWatch reports Event::NoticesRead, the earlier ones have been read.
void markNoticesRead(WindowId window)
{
    // An empty append changes nothing but is noticed like any change.
    changeProperty(window, XCB_PROP_MODE_APPEND, atoms().noticesRead, XCB_ATOM_CARDINAL, 0, nullptr);
}

// The context is the QObject parent, so the watch ends with it at the latest, if finish() has not
// ended it before.
EventWatch::EventWatch(QObject *context)
    : QObject(context)
{
    qGuiApp->installNativeEventFilter(this);
}

EventWatch::~EventWatch()
{
    // After finish() the filter is already out, and Qt ignores the second removal.
    qGuiApp->removeNativeEventFilter(this);
}

bool EventWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The type is compared first because the message may be read as an xcb event only under that
    // name.
    if (m_finished || eventType != "xcb_generic_event_t")
        return false;
    const auto *generic = static_cast<const xcb_generic_event_t *>(message);
    const Atoms &names = atoms();
    Event event;
    // Masked as in waitForExtents(), so that events sent by another client are recognised as well.
    switch (generic->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        event.kind = Event::Mapped;
        event.window = reinterpret_cast<const xcb_map_notify_event_t *>(generic)->window;
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(generic);
        event.kind = Event::PropertyChanged;
        event.window = notify->window;
        event.deleted = notify->state != XCB_PROPERTY_NEW_VALUE;
        // A property not listed here leaves event.property as it was made, and the change is still
        // passed on to handle().
        if (notify->atom == names.frameExtents)
            event.property = Event::FrameExtents;
        else if (notify->atom == names.netWmState)
            event.property = Event::State;
        else if (notify->atom == names.windowWorkspace)
            event.property = Event::Workspace;
        else if (notify->atom == names.noticesRead)
            event.property = Event::NoticesRead;
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(generic);
        // The format is tested before data32 is read, since the data has that layout only in
        // messages of format 32.
        if (client->type == names.wmProtocols && client->format == 32 && client->data.data32[0] == names.wmTakeFocus) {
            event.kind = Event::FocusOffered;
            event.window = client->window;
        }
        break;
    }
    case XCB_SELECTION_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(generic);
        // The selection is compared with the one last asked for, so that answers to the toolkit's
        // own selection requests, such as for the clipboard, are not taken for the manager's.
        if (notify->target == names.timestamp && notify->selection == s_askedSelection
            && s_askedSelection != XCB_ATOM_NONE) {
            event.kind = Event::ManagerAnswered;
            event.window = notify->requestor;
            // A notice without a property means that the request was refused or that the selection
            // has no owner, so deleted here tells that there is no answer to read.
            event.deleted = notify->property == XCB_ATOM_NONE;
        }
        break;
    }
    default: break;
    }
    // Events of no interest stop at the first test and go on to the toolkit. A true from handle()
    // keeps the event from the toolkit.
    return event.kind != Event::Other && handle(event);
}

// Can be called from within handle(), since the object lives on until the event loop deletes it.
void EventWatch::finish()
{
    // Removed at once, so that no later event reaches it; deleted once the
    // toolkit is done with the event in hand.
    m_finished = true;
    qGuiApp->removeNativeEventFilter(this);
    deleteLater();
}

} // namespace kelvarion::ewmh
