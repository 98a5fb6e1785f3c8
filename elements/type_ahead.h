// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace kelvarion {

// What the letters and digits typed on the table name, so that a keyboard
// alone opens any element.
//
// Each element from 1 to 107, the ones with a cell, answers to its keys: its
// symbol as the table draws it (letters only: "La" of "La*", "Ku" of "(Ku)"),
// the symbol of its title where that differs ("Rf", "Sg"), its atomic number,
// and its name from the list, without the blanks around it. Case does not
// count. A typed text
// - names the element one of whose keys it equals ("fe", "26", "бор");
// - else names the element that alone has a name starting with it ("жел",
//   "бори"), while a start shared by several names ("к") names none;
// - else names nothing. A symbol or a number names only when typed whole.
// It is complete when it names an element and no key of another element
// starts with it: no longer text could name another ("fe", "26", "107").
// "f" names fluorine and is not complete (Fe, Fr, Fm); nor is "бор" (Борий).
struct TypedTextMatch
{
    int number = 0; // the element named, 0 for none
    bool complete = false;

    friend bool operator==(const TypedTextMatch &, const TypedTextMatch &) = default;
};

TypedTextMatch matchTypedText(const QString &typedText);

} // namespace kelvarion
