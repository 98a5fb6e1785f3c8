#include "info_window/read_only_field.h"

#include "info_window/read_only_field_accessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kelvarion {
namespace {

// QLineEdit keeps this much between its contents rectangle and the text.
constexpr int kTextIndent = 2;

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(ReadOnlyField::staticMetaObject.className()))
        return new ReadOnlyFieldAccessible(static_cast<ReadOnlyField *>(object));
    return nullptr;
}

// With every application object, before any field exists: a field asked for
// its interface before the factory is there would keep Qt's own.
void installAccessibleFactory()
{
    QAccessible::installFactory(accessibleFor);
}
Q_COREAPP_STARTUP_FUNCTION(installAccessibleFactory)

} // namespace

ReadOnlyField::ReadOnlyField(QWidget *parent)
    : QLineEdit(parent)
{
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
