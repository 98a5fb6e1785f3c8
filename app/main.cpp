#include "assets/appearance.h"
#include "table_window/frm_kelvarion_v01.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvarion"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setFont(kelvarion::dialogFont());

    kelvarion::frmKelvarionV01 window;
    window.centreOnScreen();
    window.show();
    return app.exec();
}
