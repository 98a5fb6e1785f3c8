// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace kelvarion {

// A single-line field whose text can be selected and copied but not changed.
// Screen readers read it through ReadOnlyFieldAccessible.
class ReadOnlyField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget *parent = nullptr);

    // Where the character at offset is drawn, in this widget's coordinates;
    // empty for an offset outside the text.
    QRect characterRect(int offset) const;
};

} // namespace kelvarion
