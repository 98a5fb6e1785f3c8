// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <span>

namespace kelvarion {

// One of the three constant lists of element texts, indexed by atomic number.
// Entry 0 is a placeholder so that the index equals the atomic number.
class ElementList
{
public:
    static ElementList names(); // lstName: 0..114
    static ElementList titles(); // lstCapName: 0..114, "Fe Железо", the window titles
    static ElementList meltingTemperatures(); // lstMT: 0..105, in kelvins

    qsizetype size() const { return qsizetype(m_entries.size()); }

    // Any index outside the list, negative ones included, gives the empty text.
    QString at(qint16 index) const;

private:
    explicit ElementList(std::span<const char *const> entries)
        : m_entries(entries)
    {
    }

    std::span<const char *const> m_entries;
};

} // namespace kelvarion
