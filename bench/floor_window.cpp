// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor that start-up is measured against: a bare Qt Widgets window of the
// main window's size that paints the table's background and nothing else.
// With --text it also shows one push button, the least a window with text
// costs: Qt's font and text stack. With --dialog a click anywhere opens a
// bare dialog of the information window's size, owned by the window and
// modal to it, with one Close button, as the program opens its own: what a
// click costs the toolkit and the window manager alone.
#include "info_window/form1.h"
#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/table_picture.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <cstring>

namespace {

class FloorWindow : public QWidget
{
public:
    FloorWindow() { setFixedSize(kelvarion::frmKelvarionV01::kClientSize); }

    bool opensDialogs = false;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (!opensDialogs)
            return;
        auto *dialog = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFixedSize(kelvarion::Form1::kClientSize);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->createWinId();
        dialog->windowHandle()->setTransientParent(windowHandle());
        auto *close = new QPushButton(QStringLiteral("Close"), dialog);
        close->setGeometry(kelvarion::Form1::kCloseGeometry);
        connect(close, &QPushButton::clicked, this, [this, dialog] {
            dialog->close();
            activateWindow();
            setEnabled(true);
        });
        dialog->move(geometry().center() - dialog->rect().center());
        dialog->show();
        setEnabled(false);
    }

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
    window.opensDialogs = argc > 1 && std::strcmp(argv[1], "--dialog") == 0;
    window.show();
    return app.exec();
}
