# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen-reader user hears: Orca itself, headless on a private X
session, its speech held to literals. Elements are reached as a user who
cannot see the screen reaches them: the cells take no keyboard focus, so
through Orca's flat review (the keypad keys of its desktop layout), and opened
with flat review's left click, or typed on the table by symbol.

Run inside a D-Bus session of its own (run_in_session.sh), started without
DISPLAY (see orca.Orca)."""

import unittest

from Xlib import X, XK
from Xlib.ext import xtest

from atspi_events import AtspiEvents
from xsession import XSession
from orca import Orca, orca_major_version
from program import MAIN_TITLE, RunningProgram

ORCA = orca_major_version()

# What Orca says where its versions differ: Orca 43 (Debian 12) reads the
# main window's description and calls a button a push button; Orca 48
# (Debian 13) does neither. Orca 51 (Debian testing) ends no utterance with a
# full stop, names the key that presses the focused button (Enter), and reads
# the description only where the window's activation reaches it before the
# focus does, then names the window once more with the focus: START holds
# every sequence a version says at start, TABLE what is waited for.
TABLE = {
    43: [f"{MAIN_TITLE}.", "Периодическая система элементов с температурами плавления.", "Exit push button.",
         "Выйти из программы."],
    48: [f"{MAIN_TITLE}.", "Exit button.", "Выйти из программы."],
    51: [MAIN_TITLE, "Exit button", "Enter", "Выйти из программы"],
}
START = {
    43: [TABLE[43]],
    48: [TABLE[48]],
    51: [TABLE[51], [MAIN_TITLE, "Периодическая система элементов с температурами плавления", *TABLE[51]]],
}
CLOSE = {
    43: ["Close push button.", "Закрыть окно и вернуться к таблице."],
    48: ["Close button.", "Закрыть окно и вернуться к таблице."],
    51: ["Close button", "Enter", "Закрыть окно и вернуться к таблице"],
}
END = {43: ".", 48: ".", 51: ""}[ORCA] if ORCA in TABLE else "."
# The title of an element's window opened by typing on the table: Orca 43
# ends it with a full stop, which it leaves out after flat review's click.
# What later versions say there has not been heard here yet.
TYPED_TITLE = {43: "Fe Железо dialog."}
NAME_LABEL = "Химический  элемент read only text" + END
# Orca 43 and 51 name the keys pressed.
KEY_ECHOES = ("left shift", "shift", "tab", "space", "slash")
TEMPERATURE_LABEL = "Температура плавления, К read only text" + END

# Flat review, in Orca's desktop layout.
CURRENT_LINE, PREVIOUS_LINE, CURRENT_WORD, NEXT_WORD, LEFT_CLICK = (
    "KP_Up", "KP_Home", "KP_Begin", "KP_Right", "KP_Divide")
REVIEW_KEYS = (CURRENT_LINE, PREVIOUS_LINE, CURRENT_WORD, NEXT_WORD, LEFT_CLICK)
# Orca 51 runs a review command after it has taken the key's press, and goes
# on from where the review was only if no other key came between: a release
# taken before the command ran makes it start again from the focus. A user
# holds a key longer than xdotool does; for Orca 51, each review key is held
# until its command has run.
HOLDS_REVIEW_KEYS = {51}
LINES_ABOVE_EXIT = 12  # the table's seven periods and two rows beneath, and a few to spare
WORDS_IN_A_LINE = 40   # a symbol and a name for each of a row's cells, and a few to spare


@unittest.skipIf(ORCA is None, "Orca is not installed (Debian package orca)")
@unittest.skipIf(ORCA is not None and ORCA not in TABLE,
                 f"what Orca {ORCA} says is not known here, only what Orca {' and '.join(map(str, TABLE))} say")
class OrcaTest(unittest.TestCase):
    def setUp(self):
        self.session = XSession().__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.orca = Orca(self.session).__enter__()
        self.addCleanup(self.orca.__exit__, None, None, None)
        # Out of the way: Orca takes a click for done where the pointer already
        # rests on the point it clicks.
        self.session.run("xdotool", "mousemove", "0", "0")
        if ORCA in HOLDS_REVIEW_KEYS:
            # A key held repeats; held here only until Orca acts, it must not.
            self.session.run("xset", "r", "off")
        # What the program sends, heard beside Orca; started once Orca is on,
        # so that the program is told of no listener that Orca has not asked
        # for already.
        self.sent = AtspiEvents(self.session.env).__enter__()
        self.addCleanup(self.sent.__exit__, None, None, None)
        self.started = self.orca.mark()
        self.program = RunningProgram(self.session)
        self.process = self.program.process
        self.addCleanup(lambda: self.process.poll() is None and (self.process.kill(), self.process.wait()))
        # The first start in a session also brings up the accessibility bus
        # and its registry; on a loaded machine the announcement once had not
        # come within 30 s.
        try:
            self.shown = self.orca.wait_for(*TABLE[ORCA], start=self.started, timeout=90)
        except AssertionError as missed:
            self.tell_orcas_miss_from_the_programs(missed, self.started)

    def told_the_start(self):
        """The program told AT-SPI its window active and Exit focused."""
        pid = self.process.pid
        return self.sent.activated(pid, MAIN_TITLE) and self.sent.focused(pid, "Exit")

    def missed_the_title(self, start):
        """Orca said nothing of the window's title from utterance start on
        (where it said the title otherwise, what it says has changed)."""
        return not any(said.startswith(MAIN_TITLE) for said in self.orca.utterances()[start:])

    def tell_orcas_miss_from_the_programs(self, missed, start):
        """Orca 51 now and then says the focus at start but not the window's
        title. Where the program told both, the miss is Orca's: skipped, with
        what it said; where it did not, the program failed."""
        if self.told_the_start() and self.missed_the_title(start):
            raise unittest.SkipTest(f"Orca {ORCA} missed what the program sent at start (the window "
                                    f"{MAIN_TITLE!r} active, Exit focused, as the test's own listener heard): "
                                    f"{missed}")
        said = "\n  ".join(self.sent.described(self.process.pid))
        raise AssertionError(f"{missed}\nover AT-SPI the program sent:\n  {said}") from None

    def key(self, key):
        """Presses key once Orca is idle, as a user who listens does; returns
        where what Orca says in answer begins."""
        self.orca.wait_until_idle()
        start = self.orca.mark()
        if ORCA in HOLDS_REVIEW_KEYS and key in REVIEW_KEYS:
            # The key's own keycode, with no modifier: xdotool types KP_Divide
            # with Alt on testing's keymap, where it is also on a level of Alt.
            x = self.session.x
            keycode = x.keysym_to_keycode(XK.string_to_keysym(key))
            at = self.orca.line_mark()
            xtest.fake_input(x, X.KeyPress, keycode)
            x.sync()
            self.orca.wait_for_line(f"^^^^^ HANDLE ATSPI_KEY_PRESSED_EVENT:'{key}'", start=at)
            xtest.fake_input(x, X.KeyRelease, keycode)
            x.sync()
        else:
            self.session.key(key)
        return start

    def hear(self, key, *expected):
        self.orca.wait_for(*expected, start=self.key(key))

    def hear_the_table_again(self, key):
        """Close pressed with key, and the table named again as at start. On
        a loaded machine Orca 48 once said Exit but not the window's title;
        where the program told both, the miss is Orca's: skipped, with what
        it said; where it did not, the program failed."""
        sent_from = self.sent.mark()
        start = self.key(key)
        try:
            self.orca.wait_for(*TABLE[ORCA], start=start)
        except AssertionError as missed:
            pid = self.process.pid
            if (self.sent.activated(pid, MAIN_TITLE, since=sent_from) and self.sent.focused(pid, "Exit", since=sent_from)
                    and self.missed_the_title(start)):
                raise unittest.SkipTest(f"Orca {ORCA} missed what the program sent after Close (the window "
                                        f"{MAIN_TITLE!r} active, Exit focused, as the test's own listener "
                                        f"heard): {missed}")
            said = "\n  ".join(self.sent.described(pid))
            raise AssertionError(f"{missed}\nover AT-SPI the program sent:\n  {said}") from None

    def reach(self, symbol, name):
        """From the focused Exit, up line by line to the row that holds the
        element, then word by word to its symbol, listening at each step."""
        cell = f" {symbol} {name} "
        line = self.orca.next_utterance(self.key(CURRENT_LINE))
        for _ in range(LINES_ABOVE_EXIT):
            if cell in f" {line} ":
                break
            line = self.orca.next_utterance(self.key(PREVIOUS_LINE))
        else:
            self.fail(f"no line with {cell.strip()!r} in flat review; the last was {line!r}")
        word = self.orca.next_utterance(self.key(CURRENT_WORD))
        for _ in range(WORDS_IN_A_LINE):
            if word.strip() == symbol:
                return
            word = self.orca.next_utterance(self.key(NEXT_WORD))
        self.fail(f"no word {symbol!r} in the line {line!r}")

    def open(self, symbol, name):
        """Reaches the element and opens it: its title, the name field's label
        and the name, read whole."""
        self.reach(symbol, name)
        # Orca clicks with the pointer and, the pointer not having moved (no
        # click reaches the X server from here), presses the cell through
        # AT-SPI. The window is named as a dialog.
        self.hear(LEFT_CLICK, f"{symbol} {name} dialog", NAME_LABEL, f"{name}{END}")

    def test_start_names_the_table(self):
        # The title, its description where Orca reads one, and Exit, which
        # holds the focus: that and nothing else.
        self.assertIn(self.orca.utterances()[self.started:self.shown], START[ORCA])
        # And the test's listener heard it from the program, as Orca did.
        self.assertTrue(self.told_the_start(), "\n  ".join(self.sent.described(self.process.pid)))

    def test_iron_read_whole_on_opening_and_on_every_tab(self):
        self.open("Fe", "Железо")
        self.hear("Tab", *CLOSE[ORCA])
        self.hear("Tab", TEMPERATURE_LABEL, f"1808 selected{END}")
        self.hear("Tab", NAME_LABEL, f"Железо selected{END}")
        self.hear("Tab", *CLOSE[ORCA])
        self.hear_the_table_again("space")

    def test_iron_typed_heard_as_on_a_click(self):
        if ORCA not in TYPED_TITLE:
            self.skipTest(f"what Orca {ORCA} says when an element is typed is not known here, "
                          f"only what Orca {' and '.join(map(str, TYPED_TITLE))} says")
        # Both keys at once, as a user types a symbol: "f" alone would open
        # fluorine after the pause.
        self.orca.wait_until_idle()
        start = self.orca.mark()
        self.session.key("f", "e")
        self.orca.wait_for(TYPED_TITLE[ORCA], NAME_LABEL, f"Железо{END}", start=start)
        # No key after it: the release of "e" reaches the table once it is
        # disabled, which passes no key on, so that Orca hears a press
        # without its release and key() would wait for it.

    def hear_temperature(self, symbol, name, value):
        """Opens the element, goes to its temperature by Tab and hears it, or
        where it is empty, nothing of it; then closes from Close."""
        self.open(symbol, name)
        self.hear("Tab", *CLOSE[ORCA])
        start = self.key("Tab")
        if value:
            self.orca.wait_for(TEMPERATURE_LABEL, f"{value} selected{END}", start=start)
            self.hear("shift+Tab", *CLOSE[ORCA])
        else:
            # Nothing said of an empty field between its label and what the
            # next key brings, but the key itself.
            after = self.orca.wait_for(TEMPERATURE_LABEL, start=start)
            self.hear("shift+Tab", *CLOSE[ORCA])
            said = self.orca.utterances()[after:]
            said = said[:said.index(CLOSE[ORCA][0])]
            self.assertEqual([text for text in said if text.strip() not in KEY_ECHOES], [])
        self.hear_the_table_again("space")

    def test_astatine_estimated(self):
        self.hear_temperature("At", "Астат", "575 (расчет)")

    def test_fermium_unknown(self):
        self.hear_temperature("Fm", "Фермий", "-")

    def test_seaborgium_empty(self):
        self.hear_temperature("Sg", "Сиборгий", "")


if __name__ == "__main__":
    unittest.main()
