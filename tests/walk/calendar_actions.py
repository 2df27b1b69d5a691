# SPDX-License-Identifier: MIT
"""The calendar, its settings window and the layout by dragging."""
import texts
from desk import centre

MONTHS = ["Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kesäkuu", "Heinäkuu", "Elokuu",
          "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"]
YEARS = ["2024", "1", "9999", "10000", "0", "-5", "", "abc", "99999999999", "1.5", "2005", "2010", "1900", "+7",
         "007", "-0"]
PICTURES = [".bmp", ".png", ".ico", ".txt", ""]


def finding(text):
    from walk import Finding
    return Finding(text)


class CalendarActions:
    def calendar_actions(self, win, kinds):
        return [
            (3, "calendar: type a month", lambda: self.calendar_month(win)),
            (1, "calendar: choose a month from the list", lambda: self.calendar_month_list(win)),
            (2, "calendar: type a year", lambda: self.calendar_year(win)),
            (1, "calendar: year up or down", lambda: self.calendar_year_step(win)),
            (3, "calendar: Aseta", lambda: self.calendar_set(win)),
            (1.5, "calendar: Asetukset..", lambda: self.click(win, 392 + 68, 0 + 16)),
            (0.3 if self.printing else 0, "calendar: Tulosta", lambda: self.click(win, 392 + 68, 32 + 16)),
            (1.5, "calendar: close the window", lambda: self.close(win)),
        ]

    def calendar_month(self, win):
        self.click(win, 8 + self.rng.randint(10, 100), 32 + 10)
        self.desk.keys("ctrl+a")
        month = self.rng.choice(MONTHS)
        text = self.rng.choice([month, month.lower(), month.upper(), month[:5], texts.word(self.rng),
                                texts.typed(self.rng, texts.TYPABLE, 8)])
        self.note("  month %r" % text)
        if text:
            self.desk.typed(text)

    def calendar_month_list(self, win):
        self.click(win, 8 + 135, 32 + 10)
        try:
            self.wait(lambda k: "popup" in k, "the month list", timeout=5)
        except Exception:
            return
        self.desk.keys(*(["Down"] * self.rng.randint(0, 12)), "Return")

    def calendar_year(self, win):
        self.click(win, 168 + self.rng.randint(10, 80), 32 + 10)
        self.desk.keys("ctrl+a")
        text = self.rng.choice(YEARS) if self.rng.random() < 0.7 else texts.typed(self.rng, "0123456789+-.,a", 6)
        self.note("  year %r" % text)
        if text:
            self.desk.typed(text)
        else:
            self.desk.keys("BackSpace")

    def calendar_year_step(self, win):
        self.click(win, 168 + 40, 32 + 10)
        self.desk.keys(*[self.rng.choice(["Up", "Down", "Prior", "Next"]) for _ in range(self.rng.randint(1, 4))])

    def calendar_fields(self):
        for window in self.tree():
            if window["name"] == "Kalenteri":
                nodes = window["nodes"]
                month = next((n.get("t") for n in nodes if n["n"] == "Kuukausi" and n.get("t") is not None), None)
                year = next((n.get("t") for n in nodes if n["n"] == "Vuosi" and n.get("t") is not None), None)
                return month, year, nodes
        return None, None, []

    def calendar_set(self, win):
        month, year, _ = self.calendar_fields()
        self.note("  month %r, year %r" % (month, year))
        if self.rng.random() < 0.7:
            self.click(win, 304 + 37, 32 + 12)
        else:
            self.press(win, "Return")
        self.quiet()

    # -- the settings window ------------------------------------------------------------------------
    def settings_actions(self, win):
        return [
            (1.5, "settings: background colour", lambda: self.settings_colour(win)),
            (1, "settings: background picture", lambda: self.settings_picture(win, 8 + 37, 32 + 12)),
            (0.7, "settings: remove the background", lambda: self.click(win, 8 + 36, 112 + 12)),
            (1, "settings: title font", lambda: self.settings_font(win)),
            (1.5, "settings: picture", lambda: self.settings_picture(win, 16 + 36, 232 + 12)),
            (0.7, "settings: remove the picture", lambda: self.click(win, 16 + 36, 272 + 12)),
            (4, "settings: drag an element", lambda: self.settings_drag(win)),
            (1.5, "settings: close", lambda: self.close(win)),
        ]

    def settings_colour(self, win):
        self.click(win, 8 + 37, 72 + 12)
        seen = self.wait_kinds(lambda k: "dialog" in k or "message" in k, "the colour dialog")
        dialog = seen.get("dialog")
        if dialog is None:
            return
        for _ in range(self.rng.randint(0, 3)):
            x, y = self.rng.randint(10, 220), self.rng.randint(30, 170)
            self.note("  colour at %d,%d" % (x, y))
            self.click(dialog, x, y)
        self.press(dialog, self.rng.choice(["Return", "Return", "Escape"]))
        self.wait(lambda k: "dialog" not in k or "message" in k, "the colour dialog to close")

    def settings_font(self, win):
        self.click(win, 8 + 80, 160 + 12)
        seen = self.wait_kinds(lambda k: "dialog" in k or "message" in k, "the font dialog")
        dialog = seen.get("dialog")
        if dialog is None:
            return
        if self.rng.random() < 0.5:
            # The size field: its list's entries or a number typed.
            for _ in range(self.rng.randint(1, 3)):
                self.press(dialog, "Tab")
            size = self.rng.choice(["8", "12", "24", "25", "48", "72", "200", "1", "0", "999"])
            self.note("  tab and type %r" % size)
            self.desk.keys("ctrl+a")
            self.desk.typed(size)
        self.press(dialog, self.rng.choice(["Return", "Return", "Escape"]))
        self.wait(lambda k: "dialog" not in k or "message" in k, "the font dialog to close")

    def settings_picture(self, win, x, y):
        self.click(win, x, y)
        path = self.existing_file(PICTURES)
        self.file_dialog(path)

    def settings_nodes(self):
        for window in self.tree():
            if window["name"] == "Kalenteri - Asetukset":
                return window["nodes"]
        return []

    def settings_drag(self, win):
        nodes = self.settings_nodes()
        preview = next((n for n in nodes if n["n"] == "Esikatselu"), None)
        elements = [n for n in nodes if n["n"] and n is not preview and preview and n["w"] > 0
                    and preview["x"] <= n["x"] < preview["x"] + preview["w"] and n["r"] != "push button"
                    and preview["y"] <= n["y"] < preview["y"] + preview["h"] and "showing" in n["s"]]
        if not preview or not elements:
            return
        element = self.rng.choice(elements)
        gx, gy = self.rng.randint(0, max(0, element["w"] - 1)), self.rng.randint(0, max(0, element["h"] - 1))
        tx = preview["x"] + self.rng.randint(-10, preview["w"] + 10)
        ty = preview["y"] + self.rng.randint(-10, preview["h"] + 10)
        self.note("  drag %r from %d,%d to %d,%d" % (element["n"], gx, gy, tx - preview["x"], ty - preview["y"]))
        self.activate(win)
        sx, sy = element["x"] + gx, element["y"] + gy
        self.s.xdotool("mousemove", sx, sy)
        self.s.xdotool("mousedown", "1")
        for i in range(1, 5):
            self.s.xdotool("mousemove", sx + (tx - sx) * i // 4, sy + (ty - sy) * i // 4)
        self.s.xdotool("mouseup", "1")
        self.quiet()
