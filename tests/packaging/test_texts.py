# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every text that people read outside the program, in every language the
files carry, against this test's own literals: the desktop entry's and the
metainfo's names, summaries and descriptions, and the manual page's words.
A text added in a new language fails here until it is added here too.

    python3 test_texts.py BUILD_DIR
"""

import configparser
import os
import re
import sys
import unittest
import xml.etree.ElementTree as ElementTree

BUILD_DIR = None
APP_ID = "example.kelvarion.kelvarion"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

DESKTOP_ENTRY = {
    "Name": "Kelvarion",
    "Name[ru]": "Kelvarion",
    "GenericName": "Periodic Table",
    "GenericName[ru]": "Периодическая система",
    "Comment": "Periodic table with the melting temperature of each element",
    "Comment[ru]": "Периодическая система с температурой плавления каждого элемента",
    "Keywords": "chemistry;element;melting;temperature;periodic;",
    "Keywords[ru]": "химия;элемент;температура;плавление;таблица;Менделеев;",
}
# The keys whose values a desktop shows or searches, as freedesktop.org's
# desktop entry format names them.
SHOWN_KEYS = ("Name", "GenericName", "Comment", "Keywords")

METAINFO = {
    ("name", None): "Kelvarion",
    ("name", "ru"): "Kelvarion",
    ("summary", None): "Periodic table with melting points",
    ("summary", "ru"): "Температуры плавления элементов",
    ("description/p", None): "Kelvarion shows the short-form periodic table of the elements 1 to 107 with "
                             "Russian captions. Click an element to see its Russian name and its melting "
                             "temperature in kelvins.",
    ("description/p", "ru"): "Kelvarion показывает короткую форму периодической системы элементов с 1 по 107 "
                             "с подписями на русском языке. Щелчок по элементу открывает его название и "
                             "температуру плавления в кельвинах.",
    ("screenshots/screenshot/caption", None): "The periodic table window",
    ("screenshots/screenshot/caption", "ru"): "Окно периодической системы",
    ("releases/release/description/p", None): "The first release.",
}

MANUAL_PAGE = (
    "KELVARION 1 2026-12-22 Kelvarion 1.00 User Commands "
    "NAME kelvarion - periodic table with the melting temperature of each element "
    "SYNOPSIS kelvarion [qt-option]... kelvarion --help kelvarion --version "
    "DESCRIPTION kelvarion shows the short form of the periodic table of the elements 1 to 107, with "
    "Russian captions: eight groups, seven periods, and the lanthanides and actinides in two rows beneath. "
    "Its window is titled Kelvarion V01. "
    "Click an element and a small window opens over the table, titled with the element's symbol and "
    "Russian name. It shows the element's Russian name and its melting temperature in kelvins. "
    "While it is open the table takes no input; Close returns to the table. "
    "Exit, or the space bar or Enter while Exit has the focus, or the table window's close button ends "
    "the program. "
    "All of its data is built in. It keeps no settings and uses no network. "
    "KEYS The table opens any element from the keyboard alone. While it is the active window, letters and "
    "digits typed on it name an element in any of three ways: its symbol as the table draws it, in any case "
    "(fe, Fe or FE for iron; for 104 to 107 also the symbols of their titles, Rf, Db, Sg and Bh), its atomic "
    "number (26), or, with a Russian keyboard layout, the start of its Russian name. The element's window "
    "opens as soon as the keys typed can name no other element; where they could still go on to name another "
    "(f of fluorine, which Fe, Fr and Fm begin, or 2 of helium, which 20 to 29 begin), it opens after a pause "
    "of about a second with no further key. Keys that name nothing are forgotten at the pause. "
    "Space or Enter End the program at once, since Exit holds the focus, also while an element is being "
    "typed; it then does not open. "
    "Tab In an element's window, move between the name, Close and the melting temperature; Space or Enter "
    "on Close returns to the table. "
    "OPTIONS --help Print a short usage to standard output and exit. "
    "--version Print the version to standard output and exit. "
    "Neither needs a display. Any other argument is left to Qt, which takes the options every Qt program "
    "understands, such as -platform, -display and -reverse. "
    "FILES kelvarion reads no files and writes none. "
    "share/applications/example.kelvarion.kelvarion.desktop The desktop entry, under the installation "
    "prefix (/usr for the Debian package), through which desktops list Kelvarion in their menus under "
    "Education and Chemistry. "
    "ENVIRONMENT QT_QPA_PLATFORM Qt's choice of window system. When it is unset and both WAYLAND_DISPLAY "
    "and DISPLAY are set, Kelvarion runs through X11 (XWayland), where it can centre its windows; set it "
    "to wayland to run on Wayland itself. "
    "EXIT STATUS 0 when the program is ended, or after --help or --version; 1 where no display can be opened. "
    "DIAGNOSTICS Where no display can be opened (neither DISPLAY nor WAYLAND_DISPLAY is set and no platform "
    "is chosen, or the display named does not answer), kelvarion writes one line to standard error that says "
    "so, such as kelvarion: no display to show the periodic table on: DISPLAY and WAYLAND_DISPLAY are not set; "
    "start it in a desktop session and ends with status 1. It writes no other messages of its own. "
    "LICENCE Kelvarion is free software: you may share and change it under the terms of the GNU General "
    "Public License, version 3 or (at your option) any later version. It comes with no warranty. "
    "On Debian systems the licence is in /usr/share/common-licenses/GPL-3, and the copyright and licence "
    "of each of the program's files in /usr/share/doc/kelvarion/copyright. "
    "SEE ALSO The project's home page, https://www.kelvarion.example/ ."
)


def spaced(text):
    return " ".join(text.split())


def roff_words(source):
    """The words of a manual page as its reader sees them, from the few
    macros the page uses: the arguments of the font macros run together,
    the other requests give their arguments or nothing."""
    words = []
    for line in source.splitlines():
        if line.startswith('.\\"'):
            continue  # a comment, which no reader sees
        line = line.replace("\\-", "-")
        if not line.startswith("."):
            words.append(line)
            continue
        macro, _, rest = line[1:].partition(" ")
        arguments = [a.strip('"') for a in re.findall(r'"[^"]*"|\S+', rest)]
        if macro in ("BR", "RI", "IR", "RB", "BI", "IB"):
            words.append("".join(arguments))
        elif macro in ("TH", "SH", "B", "I", "UR"):
            words.append(" ".join(arguments))
        elif macro == "UE":
            words.append(" ".join(arguments))
        elif macro not in ("PP", "TP", "IP", "br"):
            raise AssertionError(f"the test reads no .{macro}: {line}")
    return spaced(" ".join(words))


class UserVisibleTextsTest(unittest.TestCase):
    def test_desktop_entry(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(BUILD_DIR, "assets", "desktop", f"{APP_ID}.desktop"), encoding="utf-8")
        shown = {key: value for key, value in entry["Desktop Entry"].items()
                 if key.partition("[")[0] in SHOWN_KEYS}
        self.assertEqual(shown, DESKTOP_ENTRY)

    def test_metainfo(self):
        root = ElementTree.parse(os.path.join(BUILD_DIR, "assets", "desktop", f"{APP_ID}.metainfo.xml")).getroot()
        texts = {}
        for path in sorted({path for path, _ in METAINFO}):
            for element in root.findall(path):
                key = (path, element.get(XML_LANG))
                self.assertNotIn(key, texts, f"{path} twice in one language")
                texts[key] = spaced("".join(element.itertext()))
        self.assertEqual(texts, METAINFO)

    def test_metainfo_summaries_fit_a_software_centre(self):
        # Flathub's guidelines and GNOME Software cut a summary at about 35 characters.
        for (path, language), text in METAINFO.items():
            if path == "summary":
                self.assertLessEqual(len(text), 35, f"{language}: {text}")

    def test_metainfo_developer(self):
        root = ElementTree.parse(os.path.join(BUILD_DIR, "assets", "desktop", f"{APP_ID}.metainfo.xml")).getroot()
        names = [e.text for e in root.findall("developer/name")] + [e.text for e in root.findall("developer_name")]
        self.assertEqual(names, ["Kelvarion developers"])
        for developer in root.findall("developer"):
            self.assertEqual(developer.get("id"), "example.kelvarion")

    def test_categories(self):
        # A software centre and a desktop's menu list the program under these.
        root = ElementTree.parse(os.path.join(BUILD_DIR, "assets", "desktop", f"{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual([c.text for c in root.findall("categories/category")], ["Education", "Chemistry"])
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(BUILD_DIR, "assets", "desktop", f"{APP_ID}.desktop"), encoding="utf-8")
        self.assertEqual(entry["Desktop Entry"]["Categories"], "Education;Chemistry;")

    def test_manual_page(self):
        with open(os.path.join(BUILD_DIR, "docs", "kelvarion.1"), encoding="utf-8") as page:
            self.assertEqual(roff_words(page.read()), MANUAL_PAGE)


if __name__ == "__main__":
    BUILD_DIR = sys.argv.pop(1)
    unittest.main()
