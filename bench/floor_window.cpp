// The floor that start-up is measured against: a bare Qt Widgets window of the
// main window's size that paints the table's background and nothing else.
// With --text it also shows one push button, the least a window with text
// costs: Qt's font and text stack.
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <cstring>

namespace {

class FloorWindow : public QWidget
{
public:
    FloorWindow() { setFixedSize(596, 531); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(192, 192, 218));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FloorWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QPushButton(QStringLiteral("Exit"), &window))->setGeometry(10, 502, 89, 23);
    window.show();
    return app.exec();
}
