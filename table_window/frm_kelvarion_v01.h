// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "elements/periodic_layout.h"

#include <QAccessible>
#include <QRect>
#include <QWidget>

#include <array>
#include <chrono>
#include <memory>

class QLabel;
class QPainter;
class QPushButton;
class QTimer;

namespace kelvarion {

class ElementCell;
class RunLengthImage;

// The program's main window: the drawn table with its element cells, Exit and
// the maker's contact labels.
class frmKelvarionV01 : public QWidget, private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    static constexpr QSize kClientSize{596, 531};
    static constexpr QRect kExitGeometry{10, 502, 89, 23};
    // How long a typed text that names an element but could still grow into
    // another waits for one more key.
    static constexpr std::chrono::milliseconds kTypingPause{1000};

    explicit frmKelvarionV01(QWidget *parent = nullptr);
    ~frmKelvarionV01() override;

    void Elements(qint16 Number);

    // Centres the window with its frame on the screen's available area,
    // keeping its title bar on the screen when it is larger, and keeps it at
    // its size and place from then on. Call before showing.
    void centreOnScreen();

    QPushButton *Command1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;

public slots:
    void Command1_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    ElementCell *cellAt(const QMouseEvent &event) const;
    const RunLengthImage &picture();
    void drawPicture(QPainter &painter, const QRect &area);
    void drawStrip(QPainter &painter);
    void reportActivationAndFocus();
    void typingPaused();
    void forgetTypedText();

    std::unique_ptr<RunLengthImage> m_picture; // at m_pictureRatio
    qreal m_pictureRatio = 0;
    std::array<ElementCell *, layout::kLastElement> m_cells{};
    ElementCell *m_pressedCell = nullptr;
    QString m_typedText; // letters and digits typed on the table, see elements/type_ahead.h
    QTimer *m_typingPause = nullptr; // made at the first key typed
};

} // namespace kelvarion
