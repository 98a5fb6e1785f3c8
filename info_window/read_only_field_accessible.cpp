// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info_window/read_only_field_accessible.h"

#include "info_window/read_only_field.h"

namespace kelvarion {

ReadOnlyFieldAccessible::ReadOnlyFieldAccessible(ReadOnlyField *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

ReadOnlyField *ReadOnlyFieldAccessible::field() const
{
    // The cast holds because the constructor accepts nothing but a ReadOnlyField.
    return static_cast<ReadOnlyField *>(widget());
}

void *ReadOnlyFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller turns the void pointer straight back into a QAccessibleTextInterface, so it must
    // be cast to that base first; a plain this could point at another part of the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ReadOnlyFieldAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(type);
}

QAccessible::State ReadOnlyFieldAccessible::state() const
{
    // As Qt states its own line edits, so that readers name the field alike.
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = true;
    state.selectableText = true;
    return state;
}

void ReadOnlyFieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The field has at most one selection, so 0 is the only valid index; for others both offsets
    // stay 0.
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int ReadOnlyFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void ReadOnlyFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for one selection only, adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void ReadOnlyFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void ReadOnlyFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Callers give an end offset, while QLineEdit wants a length: 2 to 5 becomes start 2, length
    // 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void ReadOnlyFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString ReadOnlyFieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    // A reversed range must not get this far: 3 to 2 would give length -1, which mid() takes as
    // everything up to the end.
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString ReadOnlyFieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                  int *startOffset, int *endOffset) const
{
    // Qt's own search for the boundary works on text(0, characterCount()) of this object, so those
    // two must agree for this and the two methods below.
    return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundaryType, startOffset, endOffset);
}

QString ReadOnlyFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundaryType, startOffset, endOffset);
}

QString ReadOnlyFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                              int *endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(resolved(offset), boundaryType, startOffset, endOffset);
}

int ReadOnlyFieldAccessible::characterCount() const
{
    return int(field()->text().size());
}

QRect ReadOnlyFieldAccessible::characterRect(int offset) const
{
    const QRect rect = field()->characterRect(offset);
    // The field answers in its own coordinates and accessibility clients expect screen ones. An
    // empty rectangle is passed on as it is, so that it does not gain a position.
    return rect.isEmpty() ? rect : rect.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int ReadOnlyFieldAccessible::offsetAtPoint(const QPoint &point) const
{
    // The way back from characterRect, from screen to field. The result is a cursor position, so
    // past the end of the text it can equal characterCount().
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void ReadOnlyFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to keep its cursor visible. Going to the end first and the start last
    // leaves the start in view, and the cursor there.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString ReadOnlyFieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The field has no attributes of its own: the whole text is one run.
    const int count = characterCount();
    // An offset equal to count is accepted, being the cursor's place after the last character. For
    // a text of four, offset 4 reports the run 0 to 4 and offset 5 reports -1 for both ends.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

} // namespace kelvarion
