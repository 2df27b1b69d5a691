# SPDX-License-Identifier: MIT
"""The calculator, its viewer, its interest window and its percentage and
VAT dialog."""
import checks
import texts
from desk import Finding

CALC_CLIENT_HEIGHT = 417
KEYPAD_COLUMNS = [0, 32, 64, 112, 160]
KEYPAD_ROWS = [256, 296, 336, 376]
KEYPAD = [["7", "8", "9", "/", "sqrt"], ["4", "5", "6", "*", "x^2"], ["1", "2", "3", "-", "%"],
          ["0", "+/-", ".", "+", "pi"]]
DISPLAY_KEYS = ["BackSpace", "Delete", "Home", "End", "Left", "Right", "shift+Home", "shift+End", "shift+Left",
                "ctrl+a", "ctrl+z", "ctrl+shift+z", "ctrl+x", "Return", "Escape", "Tab"]
CALC_TYPABLE = "0123456789+-*/.,=} aä"
INTEREST_FIELDS = [64, 104, 144]


class CalcActions:
    # -- the calculator window ------------------------------------------------------------
    def calc_actions(self, win, kinds):
        m = win.h - CALC_CLIENT_HEIGHT   # the menu bar
        display = lambda: self.click(win, self.rng.randint(10, 380), m + 238)
        acts = [
            (8, "calc: type into the display", lambda: self.calc_type(win, display)),
            (3, "calc: editing keys in the display", lambda: self.calc_keys(win)),
            (6, "calc: keypad", lambda: self.calc_keypad(win, m)),
            (3, "calc: =", lambda: self.click(win, 436, m + 236) if self.rng.random() < 0.5
             else self.press(win, "Return")),
            (4, "calc: paste into the display", lambda: self.calc_paste(win, m)),
            (1, "calc: Ctrl+C", lambda: self.calc_copy(win)),
            (1, "calc: copy a tape row", lambda: self.calc_copy_row(win, m)),
            (2, "calc: save the tape", lambda: self.calc_save(win)),
            (2, "calc: open a file into the viewer", lambda: self.calc_open(win)),
            (1, "calc: precision", lambda: self.calc_precision(win)),
            (2, "calc: convert", lambda: self.menu_keys(win, "alt+m", "m", self.rng.choice(["e", "m"]))),
            (0.5, "calc: show the rate", lambda: self.menu_keys(win, "alt+m", "m", "k", "n")),
            (1, "calc: change the rate", lambda: self.calc_rate(win, m)),
            (1.5, "calc: add or take out VAT", lambda: self.menu_keys(win, "alt+a", self.rng.choice(["l", "e"]))),
            (1, "calc: VAT rate dialog", lambda: self.menu_keys(win, "alt+a", "m")),
            (1.5, "calc: % key", lambda: self.click(win, 176, m + 352)),
            (1, "calc: interest window", lambda: self.menu_keys(win, "alt+k", "k")),
            (0.5, "calc: help", lambda: self.menu_keys(win, "alt+o", self.rng.choice(["k", "l", "t"]))),
            (0.7, "calc: reset", lambda: self.menu_keys(win, "alt+l", "n")),
            (1.5, "calc: close the window", lambda: self.close(win)),
            (0.5, "calc: Tiedosto > Lopeta", lambda: self.calc_quit(win)),
        ]
        return acts

    def calc_type(self, win, display):
        if self.rng.random() < 0.5:
            display()
        else:
            self.activate(win)
        text = texts.typed(self.rng, CALC_TYPABLE, 10)
        self.note("  type %r" % text)
        self.desk.typed(text)
        if self.rng.random() < 0.3:
            self.desk.keys("Return")

    def calc_keys(self, win):
        keys = [self.rng.choice(DISPLAY_KEYS) for _ in range(self.rng.randint(1, 3))]
        self.note("  keys %s" % " ".join(keys))
        self.press(win, *keys)

    def calc_keypad(self, win, m):
        for _ in range(self.rng.randint(1, 5)):
            row = self.rng.randrange(4)
            col = self.rng.randrange(5)
            clicks = 2 if self.rng.random() < 0.1 else 1
            self.note("  key %s%s" % (KEYPAD[row][col], " twice quickly" if clicks == 2 else ""))
            self.click(win, KEYPAD_COLUMNS[col] + 16, m + KEYPAD_ROWS[row] + 16, clicks=clicks)
            self.quiet()
            if self.kinds().keys() & {"message", "percent"}:
                return

    def paste_by(self, win, at, text=None, menu_key=None, screen=False):
        """Pastes a random text into the field at a point of the window (of
        the screen, with screen): by Ctrl+V, by the field's own context menu
        or by the middle button."""
        # Now and then whatever the program itself copied last is pasted.
        own = text is None and self.rng.random() < 0.2
        text = texts.pasted(self.rng) if text is None else text
        how = self.rng.choice(["ctrl+v", "menu", "middle"] + (["main menu"] if menu_key else []))
        self.note("  paste %s by %s" % ("what is on the clipboard" if own else repr(text[:200]), how))

        def click(button=1):
            if screen:
                self.activate(win)
                self.desk.at(at[0], at[1], button)
            else:
                self.click(win, at[0], at[1], button)

        if how == "middle":
            if not own:
                self.desk.clipboard(text, "primary")
            click(2)
            return
        if not own:
            self.desk.clipboard(text)
        if how == "ctrl+v":
            click()
            self.desk.keys("ctrl+v")
        elif how == "main menu":
            click()
            self.menu_keys(win, *menu_key)
        else:
            click(3)
            self.wait(lambda k: "popup" in k, "the field's context menu", timeout=5)
            self.desk.keys("l")   # "&Liitä"

    def calc_paste(self, win, m):
        self.paste_by(win, (self.rng.randint(10, 380), m + 238), menu_key=("alt+m", "l"))

    def calc_copy(self, win):
        before = self.display_text()
        self.press(win, "ctrl+c")
        self.quiet()
        if before:
            copied = self.desk.clipboard_text()
            if copied is not None and checks.in_a_field(copied) != before:
                raise Finding("Ctrl+C in the calculator copied %r while the display showed %r" % (copied, before))

    def calc_copy_row(self, win, m):
        if self.rng.random() < 0.7:
            self.click(win, self.rng.randint(10, 450), m + 40 + self.rng.randint(2, 165))
        self.click(win, self.rng.randint(10, 450), m + 40 + self.rng.randint(2, 165), button=3)
        self.wait(lambda k: "popup" in k, "the tape's context menu")
        self.desk.keys("k")

    def calc_window(self, tree=None):
        for window in tree if tree is not None else self.tree():
            if window["name"] == "RAHURI" and any(n["n"] == "Näyttö" for n in window["nodes"]):
                return window
        return None

    def tape_rows(self, window):
        rows, depth = [], None
        for node in window["nodes"]:
            if depth is not None:
                if node["d"] <= depth:
                    break
                if node["d"] == depth + 1 and node["r"] == "list item":
                    rows.append(node["n"])
            elif node["r"] == "list" and node["n"] == "Nauha":
                depth = node["d"]
        return rows

    def display_text(self):
        window = self.calc_window()
        node = next((n for n in window["nodes"] if n["n"] == "Näyttö" and n["r"] == "text"), None) if window else None
        return node.get("t") if node else None

    def calc_save(self, win):
        window = self.calc_window()
        rows = self.tape_rows(window) if window else []
        path = self.new_file_name(".las", extension=self.rng.random() < 0.8)
        self.menu_keys(win, "ctrl+s") if self.rng.random() < 0.7 else self.menu_keys(win, "alt+t", "t")
        saved = self.file_dialog(path, default_suffix="las")
        if saved:
            self.file_written(saved, lambda data: checks.calculation_file(data, rows))

    def calc_open(self, win):
        path = self.existing_file([".las", ".txt", ""])
        self.menu_keys(win, "ctrl+o") if self.rng.random() < 0.7 else self.menu_keys(win, "alt+t", "a")
        opened = self.file_dialog(path)
        if opened:
            self.wait_shown("viewer")
            self.quiet()
            self.check_viewer_shows(opened)

    def check_viewer_shows(self, path):
        expected = checks.viewer_text(self.read_file(path))
        shown = self.viewer_text()
        if shown is not None and shown != expected:
            raise Finding("the viewer shows %r for the file %s, which holds %r" % (shown[:300], path, expected[:300]))
        self.figures["files"] += 1

    def calc_precision(self, win):
        item = self.rng.randrange(5)
        self.note("  %d decimals" % item)
        self.menu_keys(win, "alt+m", "m", "t", *(["Down"] * item), "Return")

    def calc_rate(self, win, m):
        self.menu_keys(win, "alt+m", "m", "k", "m")
        # The notice first; then the rate field has the focus.
        self.wait(lambda k: "message" in k, "the rate notice")
        self.answer_message(self.kinds()["message"])
        if self.rng.random() < 0.6:
            self.press(win, "ctrl+a")
            text = texts.typed(self.rng, "0123456789.,abc -", 8)
            self.note("  rate %r" % text)
            self.desk.typed(text)
        else:
            # Ctrl+V goes to the display whatever has the focus: the field's own menu pastes into it.
            text = texts.pasted(self.rng)
            self.note("  rate pasted %r by the field's menu" % text[:200])
            self.desk.clipboard(text)
            self.click(win, 144 + 40, m + 8 + 14, button=3)
            self.wait(lambda k: "popup" in k, "the rate field's context menu")
            self.desk.keys("l")
        self.quiet()
        if "message" not in self.kinds():
            how = self.rng.choice(["ok", "tab", "display"])
            self.note("  leave the rate field by %s" % how)
            if how == "ok":
                self.click(win, 312 + 37, m + 8 + 12)
            elif how == "tab":
                self.press(win, "Tab")
            else:
                self.click(win, 200, m + 238)

    def calc_quit(self, win):
        self.menu_keys(win, "alt+t", "l")
        self.restart("Tiedosto > Lopeta")

    # -- the viewer ----------------------------------------------------------------------------
    def viewer_actions(self, win, kinds):
        m = win.h - 208 if win.h >= 208 else 19
        return [
            (2, "viewer: type", lambda: self.viewer_type(win, m)),
            (1, "viewer: paste", lambda: self.paste_by(win, (self.rng.randint(20, 300), m + 30))),
            (1.5, "viewer: save", lambda: self.viewer_save(win)),
            (0.3, "viewer: resize", lambda: self.s.xdotool("windowsize", win.wid, self.rng.randint(100, 900),
                                                           self.rng.randint(80, 700), check=False)),
            (1, "viewer: close", lambda: self.close(win)),
        ]

    def viewer_text(self):
        for window in self.tree():
            if window["name"] == "Lasku:":
                node = next((n for n in window["nodes"] if n["n"] == "Laskun teksti"), None)
                return node.get("t") if node else None
        return None

    def viewer_type(self, win, m):
        self.click(win, self.rng.randint(20, 300), m + self.rng.randint(15, 120))
        for _ in range(self.rng.randint(1, 3)):
            if self.rng.random() < 0.3:
                self.desk.keys(self.rng.choice(["Return", "BackSpace", "ctrl+End", "ctrl+Home", "Delete", "Tab"]))
            else:
                text = texts.typed(self.rng, texts.TYPABLE, 15)
                self.note("  type %r" % text)
                self.desk.typed(text)

    def viewer_save(self, win):
        shown = self.viewer_text()
        path = self.new_file_name(".las", extension=self.rng.random() < 0.8)
        self.menu_keys(win, "alt+t")
        saved = self.file_dialog(path, default_suffix="las")
        if saved and shown is not None:
            expected = checks.stored(shown.replace("\n", "\r\n"))
            self.file_written(saved, lambda data: [] if data == expected else [
                "the viewer saved %r, its text is %r" % (data[:300], expected[:300])])

    # -- the interest window ----------------------------------------------------------------------
    def interest_actions(self, win, kinds):
        field = lambda: (360 + self.rng.randint(5, 110), self.rng.choice(INTEREST_FIELDS) + 14)
        return [
            (3, "interest: type into a field", lambda: self.interest_type(win, field())),
            (1.5, "interest: paste into a field", lambda: self.paste_by(win, field())),
            (1, "interest: decimals", lambda: self.click(win, 176 + 56 * self.rng.randrange(5) + 8, 192 + 8)),
            (2, "interest: Laske..", lambda: self.click(win, 240, 244) if self.rng.random() < 0.6
             else self.press(win, "Return")),
            (1, "interest: Kopioi", lambda: self.click(win, 8 + 37, 304 + 12)),
            (1, "interest: close", lambda: self.close(win)),
        ]

    def interest_type(self, win, at):
        self.click(win, *at)
        self.desk.keys("ctrl+a")
        kind = self.rng.random()
        if kind < 0.2:
            text = texts.typed(self.rng, "0123456789.,-a ", 6)
        elif kind < 0.35:
            text = "".join(self.rng.choice("0123456789") for _ in range(self.rng.randint(7, 16)))
        else:
            text = texts.digits(self.rng, 4)
        self.note("  type %r" % text)
        self.desk.typed(text)

    # -- the percentage and VAT dialog ------------------------------------------------------------
    def percent_actions(self, win):
        return [
            (3, "percent: type", lambda: self.percent_type(win)),
            (1, "percent: paste", lambda: self.paste_by(win, (8 + self.rng.randint(5, 150), 16 + 14))),
            (2, "percent: OK", lambda: self.click(win, 200 + 37, 16 + 12)),
            (1.5, "percent: Enter", lambda: self.press(win, "Return")),
            (2.5, "percent: close", lambda: self.close(win)),
        ]

    def percent_type(self, win):
        self.click(win, 8 + self.rng.randint(5, 150), 16 + 14)
        self.desk.keys("ctrl+a")
        text = texts.typed(self.rng, "0123456789.,-a ", 5)
        self.note("  type %r" % text)
        self.desk.typed(text)
