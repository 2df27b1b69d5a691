# SPDX-License-Identifier: MIT
"""The price list, its product dialog, catalogue list and question window."""
import checks
import texts
from desk import Finding, centre

SETTINGS = "Arkelo-Ostokset-Asetukset.txt"

PRICES_CLIENT_HEIGHT = 495
PRICE_TITLE = "Ostokset - Hinnat"


class PriceActions:
    # -- reading the window -------------------------------------------------------------------
    def price_window(self, tree=None):
        for window in tree if tree is not None else self.tree():
            if window["name"] == PRICE_TITLE:
                return window
        return None

    def grid(self, window):
        """The data rows' cells as [(texts of 4 cells, nodes of 4 cells)], and
        the table node."""
        nodes = window["nodes"]
        table = next((n for n in nodes if n["r"] == "table"), None)
        if table is None:
            return [], None
        at = nodes.index(table)
        cells = []
        for node in nodes[at + 1:]:
            if node["d"] <= table["d"]:
                break
            if node["d"] == table["d"] + 1 and node["r"] == "table cell":
                cells.append(node)
        rows = [cells[i:i + 4] for i in range(0, len(cells) - len(cells) % 4, 4)]
        return [([c["t"] if "t" in c else c["n"] for c in row], row) for row in rows], table

    def panels(self, window):
        nodes = window["nodes"]
        bar = next((n for n in nodes if n["r"] == "status bar"), None)
        if bar is None:
            return []
        at = nodes.index(bar)
        out = []
        for node in nodes[at + 1:]:
            if node["d"] <= bar["d"]:
                break
            if node["r"] == "label":
                out.append(node["n"])
        return out

    def check_grand_total(self, what):
        """After a command that sums the list: the status bar's total is the
        sum of the row totals shown."""
        if "message" in self.kinds():
            return
        window = self.price_window()
        if window is None:
            return
        rows, _ = self.grid(window)
        panels = self.panels(window)
        if len(panels) < 3:
            return
        expected = checks.grand_total([r[0][3] for r in rows])
        shown = panels[2].split(" ", 1)[0]
        if expected is not None and shown != expected:
            raise Finding("after %s the grand total reads %r, the row totals %r add up to %s"
                          % (what, panels[2], [r[0][3] for r in rows], expected))
        # The symbol is known as its field shows it: control characters as blanks.
        if self.model.symbol is not None and checks.in_a_field(panels[2]) != shown + " " + self.model.symbol:
            raise Finding("after %s the grand total reads %r, the currency symbol set is %r"
                          % (what, panels[2], self.model.symbol))
        self.figures["checks"] += 1

    def visible_cells(self, window):
        rows, table = self.grid(window)
        if table is None:
            return []
        top, bottom = table["y"], table["y"] + table["h"]
        out = []
        for n, (_, cells) in enumerate(rows, 1):
            for c, cell in enumerate(cells):
                x, y = centre(cell)
                if top + 20 < y < bottom - 12 and table["x"] < x < table["x"] + table["w"] - 20 and cell["h"] > 6:
                    out.append((c, n, cell))
        return out

    # -- the price list window ----------------------------------------------------------------------
    def prices_shown(self):
        """The price list has read its settings: the columns are as wide as
        the file says."""
        self.quiet()
        if "message" in self.kinds():
            return
        settings = checks.SETTINGS.fullmatch(self.read_file(self.program_file(SETTINGS)) if self.exists(
            self.program_file(SETTINGS)) else b"")
        window = self.price_window()
        if not settings or window is None:
            return
        saved = [min(int(settings.group("w%d" % c)), 32767) for c in range(4)]
        shown = [n.get("w", 0) for n in window["nodes"] if n["r"] == "table column header"]
        if shown[:4] != saved:
            raise Finding("the price list shows its columns %r wide, its settings file says %r" % (shown[:4], saved))
        self.figures["checks"] += 1

    def price_actions(self, win, kinds):
        return [
            (3, "prices: add a product to the catalogue", lambda: self.menu_keys(win, "alt+m", "o")),
            (4, "prices: add a product to the list", lambda: self.menu_keys(win, "alt+m", "l")),
            (5, "prices: press a cell", lambda: self.press_cell(win)),
            (4, "prices: edit a cell", lambda: self.edit_cell(win)),
            (1.5, "prices: paste into a cell", lambda: self.paste_cell(win)),
            (1.5, "prices: keys in the grid", lambda: self.grid_keys(win)),
            (2, "prices: delete a row", lambda: self.delete_row(win)),
            (1.5, "prices: currency symbol", lambda: self.menu_keys(win, "alt+r", "Return")),
            (2, "prices: save the list", lambda: self.save_list(win)),
            (2, "prices: open a list", lambda: self.open_list(win)),
            (1, "prices: new list", lambda: self.menu_keys(win, "alt+t", "u")),
            (0.5, "prices: drag a column border", lambda: self.drag_column(win)),
            (0.3 if self.printing else 0, "prices: print", lambda: self.menu_keys(win, "alt+t", "o")),
            (1.5, "prices: close the window", lambda: self.close_prices(win)),
        ]

    def press_cell(self, win):
        window = self.price_window()
        cells = self.visible_cells(window) if window else []
        if not cells or self.rng.random() < 0.1:
            self.click(win, self.rng.randint(20, 600), win.h - PRICES_CLIENT_HEIGHT + self.rng.randint(12, 260))
            self.check_grand_total("a press on the grid")
            return
        c, n, cell = self.rng.choice(cells)
        self.note("  cell %d,%d" % (c, n))
        self.activate(win)
        self.desk.at(*centre(cell))
        self.quiet()
        self.check_grand_total("a press on cell %d,%d" % (c, n))

    def edit_cell(self, win):
        window = self.price_window()
        cells = self.visible_cells(window) if window else []
        if not cells:
            return
        c, n, cell = self.rng.choice(cells)
        self.activate(win)
        self.desk.at(*centre(cell))
        self.quiet()
        if "message" in self.kinds():
            return
        if c in (1, 2) and self.rng.random() < 0.8:
            text = texts.number(self.rng) if self.rng.random() < 0.5 else texts.digits(self.rng, 3)
        else:
            text = texts.typed(self.rng, texts.TYPABLE, 10)
        self.note("  cell %d,%d: type %r" % (c, n, text))
        self.desk.typed(text)
        end = self.rng.choice(["Return", "Tab", "Escape", "click", "Down"])
        self.note("  end by %s" % end)
        if end == "click":
            cells = self.visible_cells(self.price_window())
            if cells:
                self.desk.at(*centre(self.rng.choice(cells)[2]))
        else:
            self.desk.keys(end)

    def paste_cell(self, win):
        window = self.price_window()
        # The totals' column takes no editing.
        cells = [cell for cell in self.visible_cells(window) if cell[0] < 3] if window else []
        if not cells:
            return
        c, n, cell = self.rng.choice(cells)
        self.note("  cell %d,%d" % (c, n))
        self.activate(win)
        self.desk.at(*centre(cell))
        self.quiet()
        if "message" in self.kinds():
            return
        self.desk.keys("F2")
        self.quiet()
        self.paste_by(win, centre(cell), screen=True)
        self.quiet()
        if "message" not in self.kinds() and "popup" not in self.kinds():
            self.desk.keys(self.rng.choice(["Return", "Tab", "Escape"]))

    def grid_keys(self, win):
        keys = [self.rng.choice(["Up", "Down", "Left", "Right", "Home", "End", "Next", "Prior", "Return",
                                 "space", "F2", "Escape", "Tab"]) for _ in range(self.rng.randint(1, 4))]
        self.note("  keys %s" % " ".join(keys))
        self.press(win, *keys)

    def delete_row(self, win):
        self.menu_keys(win, "alt+m", "p")
        if "message" in self.kinds():
            return
        window = self.price_window()
        cells = self.visible_cells(window) if window else []
        if cells and self.rng.random() < 0.9:
            c, n, cell = self.rng.choice(cells)
            self.note("  choose row %d" % n)
            self.activate(win)
            self.desk.at(*centre(cell))
        else:
            self.note("  press the heading")
            self.click(win, self.rng.randint(20, 600), win.h - PRICES_CLIENT_HEIGHT + 8 + 10)

    def drag_column(self, win):
        window = self.price_window()
        if window is None:
            return
        headers = [n for n in window["nodes"] if n["r"] == "table column header" and n.get("w", 0) > 0]
        if not headers:
            return
        header = self.rng.choice(headers)
        x, y = header["x"] + header["w"] - 1, header["y"] + header["h"] // 2
        dx = self.rng.randint(-150, 200)
        self.note("  column border at %d by %d" % (x, dx))
        self.activate(win)
        self.s.xdotool("mousemove", x, y)
        self.s.xdotool("mousedown", "1")
        self.s.xdotool("mousemove", max(0, x + dx // 2), y)
        self.s.xdotool("mousemove", max(0, x + dx), y)
        self.s.xdotool("mouseup", "1")

    def grid_rows(self):
        window = self.price_window()
        return [r[0] for r in self.grid(window)[0]] if window else []

    def save_list(self, win):
        rows = []
        path = self.new_file_name(".txt", extension=self.rng.random() < 0.85)
        self.menu_keys(win, "alt+t", "t")
        saved = self.file_dialog(path, default_suffix="txt", starts_at=self.model.save_path,
                                 opened=lambda: rows.extend(self.grid_rows()))
        if saved:
            self.model.save_path = saved
            self.file_written(saved, lambda data: checks.list_file(data, rows))
            self.model.lists[saved] = [tuple(r[:3]) for r in rows]

    def open_list(self, win):
        saved = [p for p in sorted(self.model.lists) if self.exists(p)]
        if saved and self.rng.random() < 0.7:
            path = self.rng.choice(saved)
        else:
            path = self.existing_file([".txt", ""])
        self.menu_keys(win, "alt+t", "a")
        opened = self.file_dialog(path, starts_at=self.model.open_path)
        if not opened:
            return
        self.model.open_path = opened
        self.quiet()
        if "message" in self.kinds():
            return
        if opened in self.model.lists:
            rows = [tuple(r[:3]) for r in self.grid_rows()]
            if rows != self.model.lists[opened]:
                raise Finding("the list %s reopened shows the rows %r, it was saved with %r"
                              % (opened, rows[:6], self.model.lists[opened][:6]))
            self.figures["files"] += 1
        self.check_grand_total("opening a list")

    def close_prices(self, win):
        how = self.rng.choice(["window manager", "ctrl+F4", "menu"])
        self.note("  by %s" % how)
        if how == "window manager":
            self.close(win)
        elif how == "ctrl+F4":
            self.press(win, "ctrl+F4")
        else:
            self.menu_keys(win, "alt+t", "l")
        self.wait(lambda k: "prices" not in k or "message" in k, "the price list to close")
        self.quiet()
        if "prices" not in self.kinds():
            self.check_files()

    def exists(self, path):
        import os
        return os.path.exists(path)

    # -- the product dialog -------------------------------------------------------------------------
    def dialog_fields(self, title):
        for window in self.tree():
            if window["name"] == title:
                return [n for n in window["nodes"] if n["r"] == "text" and "showing" in n["s"]]
        return []

    def product_actions(self, win):
        field = lambda i: (8 + self.rng.randint(5, 430), (32, 104)[i] + 14)
        return [
            (3, "product: name", lambda: self.product_name(win, field(0))),
            (2, "product: price", lambda: self.product_price(win, field(1))),
            (1, "product: paste", lambda: self.paste_by(win, field(self.rng.randrange(2)))),
            (3, "product: LISÄÄ", lambda: self.product_add(win)),
            (1.5, "product: close", lambda: self.close(win)),
        ]

    def product_name(self, win, at):
        self.click(win, *at)
        self.desk.keys("ctrl+a")
        taken = set(self.model.products_shown)
        name = texts.product_name(self.rng, taken)
        self.note("  name %r" % name)
        if name:
            self.desk.typed(name)
        else:
            self.desk.keys("BackSpace")

    def product_price(self, win, at):
        self.click(win, *at)
        self.desk.keys("ctrl+a")
        text = texts.digits(self.rng, 4) if self.rng.random() < 0.8 else texts.typed(self.rng, "0123456789.,a -", 5)
        self.note("  price %r" % text)
        self.desk.typed(text)

    def product_add(self, win):
        fields = sorted(self.dialog_fields(win.name), key=lambda n: n["y"])
        name, price = (fields[0].get("t", ""), fields[1].get("t", "")) if len(fields) >= 2 else (None, None)
        self.note("  fields %r, %r" % (name, price))
        self.click(win, 184 + 56, 184 + 20)
        if self.outcome("product") == "gone" and name is not None:
            self.model.products[checks.stored(name)] = checks.stored(price)
            self.model.products_shown.add(name)
            self.note("  added %r at %r" % (name, price))

    # -- the currency symbol ----------------------------------------------------------------------------
    def symbol_actions(self, win):
        at = lambda: (8 + self.rng.randint(5, 140), 8 + 14)
        return [
            (3, "symbol: type", lambda: self.symbol_type(win, at())),
            (1.5, "symbol: paste", lambda: self.paste_by(win, at())),
            (3, "symbol: OK", lambda: self.symbol_ok(win)),
            (1.2, "symbol: close", lambda: self.close(win)),
        ]

    def symbol_type(self, win, at):
        self.click(win, *at)
        self.desk.keys("ctrl+a")
        text = self.rng.choice(["€", "mk", "$", "kr", "EUR", "", " ", "€€€€€€€€€€€€", "ä"]) \
            if self.rng.random() < 0.6 else texts.typed(self.rng, texts.TYPABLE, 12)
        self.note("  symbol %r" % text)
        if text:
            self.desk.typed(text)
        else:
            self.desk.keys("BackSpace")

    def symbol_ok(self, win):
        fields = self.dialog_fields(win.name)
        text = fields[0].get("t") if fields else None
        self.click(win, 176 + 40, 8 + 16)
        if self.outcome("symbol") == "gone" and text is not None:
            self.model.symbol = text
            self.note("  symbol set to %r" % text)

    # -- the catalogue list --------------------------------------------------------------------------------
    def catalogue_items(self):
        for window in self.tree():
            if window["name"] == "TuoteLista":
                return [n for n in window["nodes"] if n["r"] == "list item"]
        return []

    def catalogue_actions(self, win):
        return [
            (3, "catalogue: choose", lambda: self.catalogue_choose(win)),
            (3, "catalogue: Lisää", lambda: self.catalogue_add(win, "button")),
            (1, "catalogue: Enter", lambda: self.catalogue_add(win, "Return")),
            (1, "catalogue: double click", lambda: self.catalogue_add(win, "double")),
            (1.2, "catalogue: close", lambda: self.close(win)),
        ]

    def check_catalogue_shown(self, items):
        shown = {checks.stored(n["n"]) for n in items}
        missing = [name for name in self.model.products if name not in shown]
        if missing:
            raise Finding("the catalogue list lacks products the user added: %r" % missing[:5])

    def catalogue_choose(self, win):
        items = self.catalogue_items()
        self.check_catalogue_shown(items)
        visible = [n for n in items if n["h"] > 4 and 0 < n["y"] - win.y < 200]
        if visible and self.rng.random() < 0.7:
            item = self.rng.choice(visible)
            self.note("  item %r" % item["n"])
            self.activate(win)
            self.desk.at(*centre(item))
        else:
            self.press(win, *[self.rng.choice(["Down", "Up", "End", "Home", "Next"])
                              for _ in range(self.rng.randint(1, 3))])

    def catalogue_add(self, win, how):
        if how == "button":
            self.click(win, 160 + 44, 208 + 12)
        elif how == "Return":
            self.press(win, "Return")
        else:
            items = [n for n in self.catalogue_items() if n["h"] > 4 and 0 < n["y"] - win.y < 200]
            if not items:
                return
            self.activate(win)
            x, y = centre(self.rng.choice(items))
            self.s.xdotool("mousemove", x, y)
            self.s.xdotool("click", "--repeat", 2, "--delay", 60, 1)
        if self.outcome("catalogue") == "gone":
            self.quiet()
            self.check_grand_total("adding a product to the list")

    # -- the question window ----------------------------------------------------------------------------------
    def question_text(self):
        for window in self.tree():
            if window["name"] == "Ostokset":
                return " ".join(n.get("t", "") for n in window["nodes"] if n["r"] == "text")
        return ""

    def question_actions(self, win):
        def answered(how):
            question = self.question_text()
            self.note("  question %r" % question)
            if how == "yes":
                self.click(win, 128 + 37, 96 + 12) if self.rng.random() < 0.5 else self.press(win, "alt+k")
            elif how == "no":
                self.click(win, 272 + 37, 96 + 12) if self.rng.random() < 0.5 else self.press(win, "Return")
            else:
                self.close(win)
            self.quiet()
            # A new list is summed at once; a deleted row waits for the next press.
            if how == "yes" and "uuden" in question and "question" not in self.kinds():
                self.check_grand_total("a new list")
        return [(3, "question: Kyllä", lambda: answered("yes")), (1.5, "question: En", lambda: answered("no")),
                (1, "question: close", lambda: answered("close"))]
