// The floor that start-up is measured against: a bare Qt Widgets window of the
// main window's size that paints the table's background and nothing else.
// With --text it also shows one push button, the least a window with text
// costs: Qt's font and text stack.
#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/table_picture.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <cstring>

namespace {

class FloorWindow : public QWidget
{
public:
    FloorWindow() { setFixedSize(kelvarion::frmKelvarionV01::kClientSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kelvarion::TablePicture::kBackground);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FloorWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QPushButton(QStringLiteral("Exit"), &window))->setGeometry(kelvarion::frmKelvarionV01::kExitGeometry);
    window.show();
    return app.exec();
}
