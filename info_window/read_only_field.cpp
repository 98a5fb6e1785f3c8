// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info_window/read_only_field.h"

#include "info_window/accessible_factory.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace kelvarion {
namespace {

// QLineEdit keeps this much between its contents rectangle and the text.
constexpr int kTextIndent = 2;

} // namespace

ReadOnlyField::ReadOnlyField(QWidget *parent)
    : QLineEdit(parent)
{
    installAccessibleFactory();
    setReadOnly(true);
}

QRect ReadOnlyField::characterRect(int offset) const
{
    const QString content = text();
    if (offset < 0 || offset >= content.size())
        return {};
    // The fields' texts fit their width, so the text is never scrolled and
    // starts at the left of the contents, centred from top to bottom.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int left = contents.left() + kTextIndent + metrics.horizontalAdvance(content.left(offset));
    const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    return {left, top, metrics.horizontalAdvance(content.mid(offset, 1)), metrics.height()};
}

} // namespace kelvarion
