#include "placement/fixed_geometry.h"
#include "placement/window_placement.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace kelvarion;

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
    void fixedGeometryComesBack_data();
    void fixedGeometryComesBack();
    void fixedGeometryFollowsAMove();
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
    QSignalSpy moved(&window, &QWindow::xChanged);
    window.setPosition(300, 200);
    // The move is told (Qt 6.8 tells it later than 6.4) and its notice
    // handled before the resize comes, as events from a window manager come
    // one by one.
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(window.position(), QPoint(300, 200));
    QCoreApplication::sendPostedEvents();
    window.resize(800, 700);
    QTRY_COMPARE(window.geometry(), QRect(QPoint(300, 200), kPlaced.size()));
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
