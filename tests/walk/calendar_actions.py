# SPDX-License-Identifier: MIT
"""The calendar, its settings window and the layout by dragging."""
import re

import texts
from desk import Finding

MONTHS = ["Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kesäkuu", "Heinäkuu", "Elokuu",
          "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"]
YEARS = ["2024", "1", "9999", "10000", "0", "-5", "", "abc", "99999999999", "1.5", "2005", "2010", "1900", "+7",
         "007", "-0"]
PICTURES = [".bmp", ".png", ".ico"]


class CalendarActions:
    def calendar_actions(self, win, kinds):
        return [
            (3, "calendar: type a month", lambda: self.calendar_month(win)),
            (1, "calendar: choose a month from the list", lambda: self.calendar_month_list(win)),
            (2, "calendar: type a year", lambda: self.calendar_year(win)),
            (1, "calendar: year up or down", lambda: self.calendar_year_step(win)),
            (1, "calendar: paste into the month or the year",
             lambda: self.paste_by(win, self.rng.choice([(8 + 60, 32 + 10), (168 + 50, 32 + 10)]))),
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
        # Coming back to the calendar from another window shows the month
        # last set: the fields are read once the window is active.
        self.activate(win)
        self.quiet()
        month, year, _ = self.calendar_fields()
        self.note("  month %r, year %r" % (month, year))
        by_click = self.rng.random() < 0.7
        self.note("  by %s" % ("a click" if by_click else "Enter in the year field"))
        if by_click:
            self.click(win, 304 + 37, 32 + 12)
        else:
            # Enter presses "Aseta" from the fields; a focused button (after
            # "Tulosta", say) takes Enter itself.
            self.click(win, 168 + 40, 32 + 10)
            self.desk.keys("Return")
        self.quiet()
        if "message" in self.kinds() or month is None or year is None:
            return
        valid = month.lower() in [m.lower() for m in MONTHS] and re.fullmatch(r"[1-9][0-9]{0,3}", year)
        if valid:
            title = self.sheet_title()
            if title != "%s %s" % (month, year):
                raise Finding("after Aseta with %r and %r the title reads %r" % (month, year, title))
            self.figures["checks"] += 1

    def sheet_title(self):
        for window in self.tree():
            if window["name"] == "Kalenteri":
                nodes = window["nodes"]
                for at, node in enumerate(nodes):
                    if node["r"] == "image" and node["w"] == 520:
                        return next((n["n"] for n in children(nodes, at) if n["r"] == "label"), None)
        return None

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
        dialog = self.dialog_or_message("the colour dialog")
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
        dialog = self.dialog_or_message("the font dialog")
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
        # Mostly pictures, good and bad; now and then any file at all.
        path = self.existing_file(PICTURES if self.rng.random() < 0.85 else [""])
        self.file_dialog(path)

    def settings_nodes(self):
        for window in self.tree():
            if window["name"] == "Kalenteri - Asetukset":
                return window["nodes"]
        return []

    def layout(self):
        """Where the three elements lie on the preview and their parts on the
        sheet, relative to each one's corner: {element: (preview, sheet,
        size on the preview)}, only for the elements shown."""
        preview = sheet = None
        for window in self.tree():
            nodes = window["nodes"]
            for at, node in enumerate(nodes):
                if window["name"] == "Kalenteri - Asetukset" and node["n"] == "Esikatselu":
                    preview = (node, children(nodes, at))
                if window["name"] == "Kalenteri" and node["r"] == "image" and node["w"] == 520:
                    sheet = (node, children(nodes, at))
        if not preview or not sheet:
            return {}
        out = {}
        parts = {n["n"] if n["r"] != "label" else "Otsikko": n for n in sheet[1] if "showing" in n["s"]}
        for element in preview[1]:
            part = parts.get(element["n"])
            if "showing" not in element["s"] or part is None:
                continue
            out[element["n"]] = ((element["x"] - preview[0]["x"], element["y"] - preview[0]["y"]),
                                 (part["x"] - sheet[0]["x"], part["y"] - sheet[0]["y"]),
                                 (element["w"], element["h"]))
        return out

    def settings_drag(self, win):
        nodes = self.settings_nodes()
        preview = next((n for n in nodes if n["n"] == "Esikatselu"), None)
        if not preview:
            return
        at = nodes.index(preview)
        elements = [n for n in children(nodes, at) if "showing" in n["s"] and n["w"] > 0]
        if not elements:
            return
        before = self.layout()
        element = self.rng.choice(elements)
        name = element["n"]
        gx, gy = self.rng.randint(0, max(0, element["w"] - 1)), self.rng.randint(0, max(0, element["h"] - 1))
        if self.rng.random() < 0.1:
            tx, ty = element["x"] + gx, element["y"] + gy   # pressed and released on the spot
        else:
            tx = preview["x"] + self.rng.randint(-10, preview["w"] + 10)
            ty = preview["y"] + self.rng.randint(-10, preview["h"] + 10)
        self.note("  drag %r grabbed at %d,%d to %d,%d" % (name, gx, gy, tx - preview["x"], ty - preview["y"]))
        self.activate(win)
        sx, sy = element["x"] + gx, element["y"] + gy
        self.s.xdotool("mousemove", sx, sy)
        self.s.xdotool("mousedown", "1")
        for i in range(1, 5):
            self.s.xdotool("mousemove", sx + (tx - sx) * i // 4, sy + (ty - sy) * i // 4)
        self.s.xdotool("mouseup", "1")
        self.quiet()
        if "message" in self.kinds():
            return
        self.check_layout(before, self.layout(), name, (tx - preview["x"] - gx, ty - preview["y"] - gy))

    def check_layout(self, before, after, dragged, wanted):
        """A drop puts the element where it was let go, wholly inside the
        preview, and its part of the sheet at twice that place; a refused
        drop and the other elements move nothing."""
        if dragged not in before or dragged not in after:
            return
        for name, (preview, sheet, size) in after.items():
            if name != dragged and name in before and before[name][:2] != (preview, sheet):
                raise Finding("dragging %s moved %s from %r to %r" % (dragged, name, before[name][:2],
                                                                       (preview, sheet)))
        preview, sheet, (w, h) = after[dragged]
        if (preview, sheet) == before[dragged][:2]:
            return
        if preview != wanted:
            raise Finding("%s was let go at %r on the preview and lies at %r" % (dragged, wanted, preview))
        if not (preview[0] > 0 and preview[1] > 0 and preview[0] + w < 260 and preview[1] + h < 250):
            raise Finding("%s of %dx%d was dropped at %r, not wholly inside the preview" % (dragged, w, h, preview))
        if sheet != (2 * preview[0], 2 * preview[1]):
            raise Finding("%s lies at %r on the preview, its part of the sheet at %r" % (dragged, preview, sheet))
        self.figures["checks"] += 1


def children(nodes, at):
    """The direct children of nodes[at]."""
    depth = nodes[at]["d"]
    out = []
    for node in nodes[at + 1:]:
        if node["d"] <= depth:
            break
        if node["d"] == depth + 1:
            out.append(node)
    return out
