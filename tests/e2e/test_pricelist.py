# SPDX-License-Identifier: MIT
"""The real price list: the first closing creates its three files, a
catalogue product put into the list is saved as a list file, "Tul&osta"
reaches the default (PDF) printer, and closing writes the catalogue back.
On paper the table starts at the printable area's corner, its heading bold
and underlined, and a long list flows over the pages it needs."""
import itertools
import os
import subprocess
import tempfile

from e2elib import Session, _run, check, dark_runs, ensure_printer, existing_pdfs, wait_for, wait_new_pdf

NAMES = "Arkelo-Ostokset-Tuotteet-Nimet.txt"
PRICES = "Arkelo-Ostokset-Tuotteet-Hinnat.txt"
SETTINGS = "Arkelo-Ostokset-Asetukset.txt"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def settings_bytes(symbol, open_path=b"", save_path=b""):
    return (b"[Rahatunnus]\r\n1=" + symbol + b"\r\n[ColWidth]\r\n0=227\r\n1=125\r\n2=125\r\n3=125\r\n"
            b"[OpenDialog]\r\nPath=" + open_path + b"\r\n[SaveDialog]\r\nPath=" + save_path + b"\r\n")


def same_text(expected, extracted):
    """Whether the PDF's text is the expected text. The PDF printer rewrites
    the fonts without their character names, so the glyphs may come out
    relabelled (a few of them even as blanks): then the printed characters
    must still be the expected ones one for one, each always drawn with the
    same glyph and no two with one."""
    return glyph_map(expected, extracted) is not None


def glyph_map(expected, extracted):
    """The label each expected character is printed with (see same_text), or
    None when the texts differ."""
    if all(line.split() in [l.split() for l in extracted.splitlines()] for line in expected.splitlines() if line.strip()):
        return {c: c for c in expected}
    ext = [c for c in extracted if not c.isspace()]
    every = [c for c in expected if not c.isspace()]
    counts = {c: every.count(c) for c in set(every)}
    missing = len(every) - len(ext)
    for n in range(0, 4):
        for hidden in itertools.combinations(sorted(counts), n):
            if sum(counts[c] for c in hidden) != missing:
                continue
            exp = [c for c in every if c not in hidden]
            forward, backward = {}, {}
            if all(forward.setdefault(a, b) == b and backward.setdefault(b, a) == a for a, b in zip(exp, ext)):
                return forward
    return None


# -- the printed page ---------------------------------------------------------
PRINT_DPI = 300
FONT_PX = 19 * PRINT_DPI / 96        # the grid's 19-pixel font on paper
ADVANCE = 0.6 * FONT_PX              # a monospaced character's advance


def page_count(pdf):
    out = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, text=True, check=True).stdout
    return int(next(l for l in out.splitlines() if l.startswith("Pages:")).split()[1])


def page_raster(pdf, page):
    """(width, height, grey bytes) of one page at PRINT_DPI."""
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.join(tmp, "page")
        subprocess.run(["pdftoppm", "-r", str(PRINT_DPI), "-gray", "-f", str(page), "-l", str(page), pdf, stem],
                       check=True, stderr=subprocess.DEVNULL)
        name = [f for f in os.listdir(tmp) if f.endswith(".pgm")][0]
        with open(os.path.join(tmp, name), "rb") as f:
            data = f.read()
    header, size, _, pixels = data.split(b"\n", 3)
    width, height = (int(v) for v in size.split())
    return width, height, pixels


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          stdout=subprocess.PIPE, text=True, check=True).stdout


def check_heading_print(pdf, heading_chars):
    """The table's first line starts at the printable area's top-left corner
    (the PDF printer's is the page's own) within a millimetre; the heading is
    in the bold face and underlined from its first character through
    "YhteisHinta"."""
    width, height, px = page_raster(pdf, 1)
    mm = PRINT_DPI / 25.4
    rows = [(y, dark_runs(px[y * width:(y + 1) * width], dark=128)) for y in range(int(2 * FONT_PX))]
    inked = [(y, r) for y, r in rows if r]
    check(inked, "nothing printed at the top of the page")
    top = inked[0][0]
    left = min(r[0][0] for _, r in inked)
    check(top <= mm and left <= mm, "the first line starts at %.2f, %.2f mm" % (left / mm, top / mm))
    # The underline: one unbroken line under the heading, as long as it is.
    underline = [(y, r[0]) for y, r in inked if r and r[0][1] - r[0][0] > 10 * ADVANCE]
    check(underline, "no underline under the heading")
    start, end = underline[0][1]
    check(start <= mm and abs((end - start) - heading_chars * ADVANCE) <= 3,
          "underline from %d to %d, expected %d characters" % (start, end, heading_chars))
    # Bold: the stem of the heading's first letter, "T", is as thick as a
    # bold face's (about 0.135 of the font's height; a regular one's 0.08).
    stems = sorted(r[0][1] - r[0][0] for y, r in inked
                   if top + FONT_PX * 0.15 <= y <= top + FONT_PX * 0.45 and r[0][0] < ADVANCE / 2
                   and r[0][1] - r[0][0] < ADVANCE / 2)
    check(stems and stems[len(stems) // 2] >= 0.11 * FONT_PX, "the heading's T has stems %r" % stems)


def check_long_list_print(s, window):
    """A list of 120 rows, opened from its file and printed: the text flows
    over the pages it needs, each full but the last, every row once and in
    order."""
    listfile = os.path.join(s.files, "pitka.txt")
    with open(listfile, "wb") as f:
        for n in range(1, 121):
            f.write(b"[Rivi%d]\r\n1=Tuote%03d\r\n2=%d\r\n3=1\r\n" % (n, n, n))
    s.menu_command(window, "alt+t", "a")
    dialog = wait_for(lambda: next((w for w in s.visible_windows() if w != "Ostokset - Hinnat"), None),
                      what="the open dialog")
    s.type(s.find_window(dialog), listfile)
    s.key(s.find_window(dialog), "Return")
    s.wait_text("7260.00 €")

    before = existing_pdfs()
    s.menu_command(window, "alt+t", "o")
    pdf = wait_new_pdf(before)
    lines = (["Tuote" + " " * 17 + "Hinta/Kpl" + " " * 3 + "Kpl" + " " * 9 + "YhteisHinta"]
             + ["Tuote%03d" % n + " " * 14 + "%-12d" % n + "1" + " " * 11 + "%d.00" % n for n in range(1, 121)]
             + ["", "Kaikki tuotteet maksavat yhteensä 7260.00 €"])
    # How many lines a page holds, from the line spacing on the first page:
    # the ink tops of its first and of its 41st line (Tuote040), the
    # heading's underline left out.
    width, height, px = page_raster(pdf, 1)
    bands = []
    for y in range(height):
        inked = any(v < 128 for v in px[y * width:y * width + int(8 * ADVANCE)])
        if inked and (not bands or y > bands[-1][1] + 1):
            bands.append([y, y])
        elif inked:
            bands[-1][1] = y
    tops = [top for top, bottom in bands if bottom - top > FONT_PX / 3]
    check(len(tops) > 41, "too few lines on the first page: %d" % len(tops))
    pitch = (tops[40] - tops[0]) / 40
    per_page = int(height / pitch)
    pages = -(-len(lines) // per_page)
    check(page_count(pdf) == pages, "%d pages for %d lines of %d a page" % (page_count(pdf), len(lines), per_page))
    for page in range(pages):
        expected = [l for l in lines[page * per_page:(page + 1) * per_page] if l]
        printed = [l for l in page_text(pdf, page + 1).splitlines() if l.strip()]
        check(len(printed) == len(expected), "page %d: %d lines, expected %d" % (page + 1, len(printed), len(expected)))
        last = page == pages - 1
        rows = expected[:-1] if last else expected
        glyphs = glyph_map("\n".join(rows) + "\n", "\n".join(printed[:len(rows)]) + "\n")
        check(glyphs is not None, "page %d: %r, expected %r" % (page + 1, printed[:3], rows[:3]))
        if last:
            # The printer draws the closing line's letters from a second font
            # whose labels collide with the first's; its sum is in the
            # digits of the rows above it.
            total = "".join(glyphs.get(c, "") for c in "7260.00")   # a blank glyph has no label
            check(total in printed[-1].replace(" ", ""), "closing line %r, total %r" % (printed[-1], total))


def print_list(s, window):
    """"Tiedosto › Tulosta": the new PDF and its text."""
    before = existing_pdfs()
    s.menu_command(window, "alt+t", "o")
    pdf = wait_new_pdf(before)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE, text=True,
                          check=True).stdout
    return pdf, text


def open_price_list(s):
    launcher = s.wait_window("Arkelo")
    # The launcher shows before the price list's closing pause ends; the
    # program answers its accessibility bus only once that pause is over.
    s.wait_text("Hinnoittelu")
    s.click(launcher, 144 + 60, 8 + 28)
    window = s.wait_window("Ostokset - Hinnat")
    s.wait_window_gone("Arkelo")
    return window


def main():
    ensure_printer()
    with Session() as s:
        s.start()
        folder = s.appdir

        # First run: nothing to read; the first closing writes all three files.
        window = open_price_list(s)
        s.close_window(window)
        s.wait_window("Arkelo")
        check(read(os.path.join(folder, NAMES)) == b"", "names file")
        check(read(os.path.join(folder, PRICES)) == b"", "prices file")
        check(read(os.path.join(folder, SETTINGS)) == settings_bytes(b""), "first settings file")

        # A catalogue and the euro sign, as a user's earlier runs left them.
        with open(os.path.join(folder, NAMES), "wb") as f:
            f.write(b"Maito\r\nLeip\xe4\r\n")
        with open(os.path.join(folder, PRICES), "wb") as f:
            f.write(b"3\r\n2\r\n")
        with open(os.path.join(folder, SETTINGS), "wb") as f:
            f.write(settings_bytes(b"\x80"))

        window = open_price_list(s)
        # "Lisää tuote listaan..": the first product with Enter.
        s.menu_command(window, "alt+m", "l")
        catalogue = s.wait_window("TuoteLista")
        s.key(catalogue, "Down")  # nothing chosen yet: Down chooses the first entry
        s.key(catalogue, "Up")
        s.key(catalogue, "Return")
        s.wait_window_gone("TuoteLista")
        s.wait_text("3.00 €")

        # "Tallenna...": the list file, typed into the save dialog.
        listfile = os.path.join(s.files, "ostokset.txt")
        s.menu_command(window, "alt+t", "t")
        dialog = wait_for(lambda: next((w for w in s.visible_windows() if w != "Ostokset - Hinnat"), None),
                          what="the save dialog")
        s.type(s.find_window(dialog), listfile)
        s.key(s.find_window(dialog), "Return")
        wait_for(lambda: os.path.exists(listfile), what="the list file")
        check(read(listfile) == b"[Rivi1]\r\n1=\r\n2=\r\n3=\r\n[Rivi2]\r\n1=Maito\r\n2=3\r\n3=1\r\n",
              "list file %r" % read(listfile))

        # "Tulosta": the table on the default printer.
        pdf, text = print_list(s, window)
        expected = ("Tuote" + " " * 17 + "Hinta/Kpl" + " " * 3 + "Kpl" + " " * 9 + "YhteisHinta\n" + " " * 46 + "\n"
                    "Maito" + " " * 17 + "3" + " " * 11 + "1" + " " * 11 + "3\n\n"
                    "Kaikki tuotteet maksavat yhteensä 3.00 €\n")
        check(same_text(expected, text), "printed text %r" % text)
        check_heading_print(pdf, len(expected.splitlines()[0]))

        # Closing writes the catalogue and settings back, the save dialog's name with them.
        s.close_window(window)
        s.wait_window("Arkelo")
        check(read(os.path.join(folder, NAMES)) == b"Maito\r\nLeip\xe4\r\n", "names kept")
        check(read(os.path.join(folder, PRICES)) == b"3\r\n2\r\n", "prices kept")
        check(read(os.path.join(folder, SETTINGS)) == settings_bytes(b"\x80", save_path=listfile.encode()),
              "settings %r" % read(os.path.join(folder, SETTINGS)))


def long_list():
    """A long list printed in a run of its own, with the euro sign set."""
    with Session() as s:
        with open(os.path.join(s.appdir, SETTINGS), "wb") as f:
            f.write(settings_bytes(b"\x80"))
        s.start()
        window = open_price_list(s)
        check_long_list_print(s, window)
        s.close_window(window)
        s.wait_window("Arkelo")


def handover_keeps_the_catalogue(shots=None):
    """The catalogue and symbol are read when the launcher hands over to the
    price list, never when the user comes back from the calculator's
    interest window: what was added meanwhile stays, and closing writes it."""
    with Session() as s:
        s.start()
        folder = s.appdir
        launcher = s.wait_window("Arkelo")
        s.wait_text("Rahuri")
        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")
        s.menu_command(calc, "alt+k", "k")
        interest = s.wait_window("Koron laskeminen")
        s.close_window(calc)
        s.wait_window_gone("RAHURI")
        window = open_price_list(s)

        # "Lisää tuote ohjelmaan..": Kahvi at 6, typed.
        s.menu_command(window, "alt+m", "o")
        dialog = s.wait_window("Uuden tuotteen lisääminen..")
        s.type(dialog, "Kahvi")
        s.key(dialog, "Tab")
        s.type(dialog, "6")
        s.click(dialog, 184 + 56, 184 + 20)
        s.wait_window_gone("Uuden tuotteen lisääminen..")
        # "Määritä tunnus": mk.
        s.menu_command(window, "alt+r", "Return")
        dialog = s.wait_window("Määritä rahayksikön tunnus..")
        s.key(dialog, "ctrl+a")
        s.type(dialog, "mk")
        s.click(dialog, 176 + 40, 8 + 16)
        s.wait_window_gone("Määritä rahayksikön tunnus..")

        # Over to the interest window and back.
        s.activate(interest)
        s.activate(window)
        s.menu_command(window, "alt+m", "l")
        catalogue = s.wait_window("TuoteLista")
        s.wait_text("Kahvi")
        if shots:
            s.screenshot(os.path.join(shots, "pricelist-catalogue-after-activation.png"))
        s.key(catalogue, "Down")
        s.key(catalogue, "Return")
        s.wait_window_gone("TuoteLista")
        s.wait_text("6.00 mk")
        if shots:
            s.screenshot(os.path.join(shots, "pricelist-after-activation.png"))

        s.close_window(window)
        s.wait_window("Arkelo")
        check(read(os.path.join(folder, NAMES)) == b"Kahvi\r\n", "names %r" % read(os.path.join(folder, NAMES)))
        check(read(os.path.join(folder, PRICES)) == b"6\r\n", "prices %r" % read(os.path.join(folder, PRICES)))
        check(read(os.path.join(folder, SETTINGS)).startswith(b"[Rahatunnus]\r\n1=mk\r\n"),
              "settings %r" % read(os.path.join(folder, SETTINGS)))


def file_dialog(s, path):
    """Types a full file name into the file dialog that is showing."""
    dialog = wait_for(lambda: next((w for w in s.visible_windows() if w != "Ostokset - Hinnat"), None),
                      what="the file dialog")
    wid = s.find_window(dialog)
    s.type(wid, path)
    s.key(wid, "Return")
    s.wait_window_gone(dialog)


def open_list(s, window, path):
    """"Tiedosto › Avaa...", the list's file typed into the open dialog."""
    s.menu_command(window, "alt+t", "a")
    file_dialog(s, path)


def saving_over_a_list(shots=None):
    """Deleting a row and saving over the list it came from leaves exactly the
    shorter list: opened again, it has its own total."""
    with Session() as s:
        with open(os.path.join(s.appdir, SETTINGS), "wb") as f:
            f.write(settings_bytes(b"\x80"))
        listfile = os.path.join(s.files, "ostokset.txt")
        with open(listfile, "wb") as f:
            f.write(b"[Rivi1]\r\n1=Maito\r\n2=3\r\n3=2\r\n[Rivi2]\r\n1=Leip\xe4\r\n2=4\r\n3=2\r\n"
                    b"[Rivi3]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n")
        s.start()
        window = open_price_list(s)
        open_list(s, window, listfile)
        s.wait_text("22.00 €")
        # "Poista rivi", then a press on Leipä's row, and "Kyllä".
        s.menu_command(window, "alt+m", "p")
        s.click(window, 8 + 100, 107)
        question = s.wait_window("Ostokset")
        s.key(question, "alt+k")
        s.wait_window_gone("Ostokset")
        s.menu_command(window, "alt+t", "t")
        file_dialog(s, listfile)
        wait_for(lambda: read(listfile).count(b"[Rivi") == 2, what="the list saved")
        check(read(listfile) == b"[Rivi1]\r\n1=Maito\r\n2=3\r\n3=2\r\n[Rivi2]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n",
              "saved list %r" % read(listfile))
        open_list(s, window, listfile)
        s.wait_text("14.00 €")
        if shots:
            s.screenshot(os.path.join(shots, "pricelist-saved-over.png"))


def table_line(*fields):
    """A printed row: each field at its column position (22, 34, 46 with the
    designed widths), or one blank after the field before it."""
    line = fields[0]
    for position, field in zip((22, 34, 46), fields[1:]):
        line = (line + " ").ljust(position) + field
    return line


def damaged_list_total(shots=None):
    """A hand-written list whose second price is "1,5", opened after a list
    with a large total: every row comes in, the reading error names the
    price, and the status bar and the paper carry the total of the rows
    shown, not the previous list's."""
    with Session() as s:
        with open(os.path.join(s.appdir, SETTINGS), "wb") as f:
            f.write(settings_bytes(b"\x80"))
        before = os.path.join(s.files, "ennen.txt")
        with open(before, "wb") as f:
            f.write(b"[Rivi1]\r\n1=Kulta\r\n2=70962329.28\r\n3=2\r\n")
        damaged = os.path.join(s.files, "ostokset.txt")
        with open(damaged, "wb") as f:
            f.write(b"[Rivi1]\r\n1=Maito\r\n2=2\r\n3=1\r\n[Rivi2]\r\n1=Leip\xe4\r\n2=1,5\r\n3=2\r\n"
                    b"[Rivi3]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n[Rivi4]\r\n1=Omena\r\n2=0.5\r\n3=6\r\n"
                    b"[Rivi5]\r\n1=Voi\r\n2=4\r\n3=1\r\n")
        s.start()
        window = open_price_list(s)
        open_list(s, window, before)
        s.wait_text("141924658.56 €")
        open_list(s, window, damaged)
        s.wait_text("'1,5' is not a valid floating point value.")
        s.key(s.wait_window("Arkelo"), "Return")
        s.wait_window_gone("Arkelo")
        s.wait_text("17.00 €")
        if shots:
            s.screenshot(os.path.join(shots, "pricelist-damaged-list.png"))

        _, text = print_list(s, window)
        expected = "\n".join([table_line("Tuote", "Hinta/Kpl", "Kpl", "YhteisHinta"),
                              table_line("Maito", "2", "1", "2.00"),
                              table_line("Leipä", "1,5", "2", ""),
                              table_line("Kahvi", "8", "1", "8.00"),
                              table_line("Omena", "0.5", "6", "3.00"),
                              table_line("Voi", "4", "1", "4.00"),
                              "",
                              "Kaikki tuotteet maksavat yhteensä 17.00 €"]) + "\n"
        check(same_text(expected, text), "printed text %r" % text)


FOCUSED = r'''
import pyatspi, sys
found = []
def walk(node, depth):
    if node is None or depth > 40:
        return
    try:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found.append("%s\t%s" % (node.getRoleName(), node.name or ""))
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)
    except Exception:
        return
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.get_process_id() == int(sys.argv[1]):
        walk(app, 0)
print(found[-1] if found else "")
'''


def focused(s):
    """(role, name) of the control a screen reader is told has the focus."""
    out = _run(["/usr/bin/python3", "-c", FOCUSED, str(s.program.pid)], env=s.env, check=False).strip()
    return tuple(out.split("\t", 1)) if "\t" in out else None


def keyboard_product_dialogs():
    """The product dialog and the catalogue list by keys alone, as a screen
    reader follows them: each opening of the product dialog starts in
    "Nimi:"; the list opens on no entry, and End reaches the last one, which
    Enter puts into the list."""
    with Session() as s:
        s.start()
        window = open_price_list(s)
        for name, price in (("Maito", "2"), ("Kahvi", "6"), ("Tee", "4")):
            s.menu_command(window, "alt+m", "o")
            dialog = s.wait_window("Uuden tuotteen lisääminen..")
            wait_for(lambda: focused(s) == ("text", "Nimi:"), what="the focus in Nimi:, got %r" % (focused(s),))
            s.type(dialog, name)
            s.key(dialog, "Tab")
            s.type(dialog, price)
            s.key(dialog, "Tab")
            s.key(dialog, "space")
            s.wait_window_gone("Uuden tuotteen lisääminen..")
        s.menu_command(window, "alt+m", "l")
        catalogue = s.wait_window("TuoteLista")
        wait_for(lambda: focused(s) == ("list", "Tuotteet"), what="the list focused, got %r" % (focused(s),))
        s.key(catalogue, "End")
        wait_for(lambda: focused(s) == ("list item", "Tee"), what="Tee focused, got %r" % (focused(s),))
        s.key(catalogue, "Return")
        s.wait_window_gone("TuoteLista")
        s.wait_text("4.00 ")
        s.close_window(window)
        s.wait_window("Arkelo")
        check(read(os.path.join(s.appdir, NAMES)) == b"Maito\r\nKahvi\r\nTee\r\n", "names written")
        check(read(os.path.join(s.appdir, PRICES)) == b"2\r\n6\r\n4\r\n", "prices written")


if __name__ == "__main__":
    main()
    long_list()
    handover_keeps_the_catalogue(os.environ.get("ARKELO_E2E_SHOTS"))
    saving_over_a_list(os.environ.get("ARKELO_E2E_SHOTS"))
    damaged_list_total(os.environ.get("ARKELO_E2E_SHOTS"))
    keyboard_product_dialogs()
    print("e2e pricelist: passed")
