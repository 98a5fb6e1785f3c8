#include "assets/appearance.h"
#include "kelvarion_version.h"
#include "table_window/frm_kelvarion_v01.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A Wayland compositor does not let a program place its windows, and both
    // windows open centred: take XWayland where there is one, unless the user
    // chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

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
