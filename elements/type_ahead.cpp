// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elements/type_ahead.h"

#include "elements/element_list.h"
#include "elements/periodic_layout.h"

#include <QStringList>

namespace kelvarion {
namespace {

// All texts are kept in lower case, so a typed text must be lowered before it is compared with
// them.
struct Keys
{
    int number = 0;
    QString name; // matched by its start as well
    QStringList whole; // the symbols and the number, matched whole; the name too
};

// Built for each typed text: a few hundred short texts, and nothing kept
// between keys or made at start-up.
QList<Keys> keysOfElements()
{
    const ElementList names = ElementList::names();
    const ElementList titles = ElementList::titles();
    QList<Keys> keys;
    keys.reserve(layout::kLastElement);
    for (const ElementPlace &place : elementPlaces()) {
        Keys element;
        element.number = place.number;
        element.name = names.at(qint16(place.number)).trimmed().toLower();
        QString drawn = QString::fromUtf8(place.drawnSymbol);
        drawn.removeIf([](QChar c) { return !c.isLetter(); });
        const QString title = titles.at(qint16(place.number));
        // "Fe Железо" gives "fe", the part before the first blank; with no blank indexOf returns
        // -1 and left then keeps the whole title.
        element.whole = QStringList{QString::number(place.number), element.name, drawn.toLower(),
                                    title.left(title.indexOf(QLatin1Char(' '))).toLower()};
        element.whole.removeAll(QString());
        keys.append(element);
    }
    return keys;
}

bool anyStartsWith(const QStringList &texts, const QString &start)
{
    for (const QString &text : texts) {
        if (text.startsWith(start))
            return true;
    }
    return false;
}

} // namespace

TypedTextMatch matchTypedText(const QString &typedText)
{
    if (typedText.isEmpty())
        return {};
    const QString typed = typedText.toLower();
    const QList<Keys> keys = keysOfElements();

    int named = 0;
    for (const Keys &element : keys) {
        if (element.whole.contains(typed))
            named = element.number;
    }
    // A whole key goes first: "бор" names its element at once, though "борий" starts with it too.
    // Without one the starts of names are tried, and a second hit ends the search with nothing
    // named.
    if (!named) {
        for (const Keys &element : keys) {
            if (!element.name.startsWith(typed))
                continue;
            if (named)
                return {};
            named = element.number;
        }
    }
    if (!named)
        return {};

    // "10" equals the number of one element, but 100 to 107 start with it, so it comes back not
    // complete. The named element is passed over, since its own keys may start with the text.
    for (const Keys &element : keys) {
        if (element.number != named && anyStartsWith(element.whole, typed))
            return {named, false};
    }
    return {named, true};
}

} // namespace kelvarion
