// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>

namespace kelvarion {

struct ElementPlace;

// An invisible button over one element of the drawn table, clicked by the main
// window for a press and a release within the same cell; it takes no keyboard
// focus.
class ElementCell : public QAbstractButton
{
    Q_OBJECT

public:
    ElementCell(const ElementPlace &place, QWidget *parent);

    int number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number;
};

} // namespace kelvarion
