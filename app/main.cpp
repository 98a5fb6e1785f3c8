#include "assets/appearance.h"
#include "kelvarion_version.h"
#include "table_window/frm_kelvarion_v01.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// With no session bus, libdbus would autolaunch a bus daemon (through
// dbus-launch) for the toolkit's accessibility and theme look-ups, and it
// would outlive the program. Where neither the environment nor the user's
// runtime folder names a bus, there is none: an address that connects
// nowhere keeps libdbus from launching one.
void keepFromLaunchingASessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

int main(int argc, char *argv[])
{
    // A Wayland compositor does not let a program place its windows, and both
    // windows open centred: take XWayland where there is one, unless the user
    // chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    keepFromLaunchingASessionBus();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvarion"));
    QApplication::setApplicationVersion(QStringLiteral(KELVARION_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVARION_APP_ID));
    // Each window sets the dialog face itself; as the application's default
    // too, it spares the first information window loading a second face for
    // the text that a line edit lays out before it takes its font.
    QApplication::setFont(kelvarion::dialogFont());

    kelvarion::frmKelvarionV01 window;
    window.centreOnScreen();
    window.show();
    return app.exec();
}
