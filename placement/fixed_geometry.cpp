#include "placement/fixed_geometry.h"

#include <QEvent>
#include <QObject>
#include <QWindow>

#ifdef KELVARION_HAVE_XCB
#include "placement/x11_desktop.h"
#endif

#include <utility>

namespace kelvarion {
namespace {

constexpr Qt::WindowStates kResizingStates = Qt::WindowFullScreen | Qt::WindowMaximized;

// Where the client area is on the screen, asked of the X server: a manager
// that tells its moves by synthetic events can tell them wrong (icewm, by
// its title bar's height), and the toolkit believes it.
QPoint clientPosition(QWindow *window)
{
#ifdef KELVARION_HAVE_XCB
    if (const auto origin = x11::clientOrigin(x11::windowOf(window)))
        return QPointF(QPointF(*origin) / window->devicePixelRatio()).toPoint();
#endif
    return window->position();
}

class FixedGeometry : public QObject
{
public:
    explicit FixedGeometry(QWindow *window)
        : QObject(window)
        , m_window(window)
        , m_size(window->minimumSize())
    {
        remember();
        window->installEventFilter(this);
        // Queued: the toolkit is still handling the manager's change when it tells.
        connect(window, &QWindow::windowStateChanged, this, &FixedGeometry::check, Qt::QueuedConnection);
        for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
            connect(window, changed, this, &FixedGeometry::check, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Mapped, it is where the manager put it.
        if (event->type() == QEvent::Expose && m_window->isExposed())
            remember();
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        const Qt::WindowStates states = m_window->windowStates();
        if (states & kResizingStates) {
            m_restoring = true;
            m_window->setWindowStates(states & ~kResizingStates);
            return;
        }
        if (states & Qt::WindowMinimized)
            return;
        // Out of full screen, or resized anyway: where the manager put it,
        // at its size or not, is not where it stood.
        if (m_window->size() != m_size || (std::exchange(m_restoring, false) && currentGeometry() != m_normal)) {
            m_window->setGeometry(m_normal);
            return;
        }
        remember();
    }

    QRect currentGeometry() const { return QRect(clientPosition(m_window), m_window->size()); }

    void remember()
    {
        if (m_window->size() == m_size && !(m_window->windowStates() & (kResizingStates | Qt::WindowMinimized)))
            m_normal = currentGeometry();
    }

    QWindow *m_window;
    QSize m_size;
    QRect m_normal;
    bool m_restoring = false;
};

} // namespace

void keepFixedGeometry(QWindow *window)
{
    if (window && window->minimumSize() == window->maximumSize())
        new FixedGeometry(window);
}

} // namespace kelvarion
