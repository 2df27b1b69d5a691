# SPDX-License-Identifier: MIT
"""The real price list: the first closing creates its three files, a
catalogue product put into the list is saved as a list file, "Tul&osta"
reaches the default (PDF) printer, and closing writes the catalogue back."""
import os
import subprocess

from e2elib import Session, check, ensure_printer, existing_pdfs, wait_for, wait_new_pdf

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
    relabelled (one of them even as a blank): then the printed characters
    must still be the expected ones one for one, each always drawn with the
    same glyph and no two with one."""
    if all(line.split() in [l.split() for l in extracted.splitlines()] for line in expected.splitlines() if line.strip()):
        return True
    ext = [c for c in extracted if not c.isspace()]
    every = [c for c in expected if not c.isspace()]
    for hidden in [None] + sorted(set(every)):
        exp = [c for c in every if c != hidden]
        if len(exp) != len(ext):
            continue
        forward, backward = {}, {}
        if all(forward.setdefault(a, b) == b and backward.setdefault(b, a) == a for a, b in zip(exp, ext)):
            return True
    return False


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
        s.key(window, "alt+m")
        s.key(window, "l")
        catalogue = s.wait_window("TuoteLista")
        s.key(catalogue, "Down")  # nothing chosen yet: Down chooses the first entry
        s.key(catalogue, "Up")
        s.key(catalogue, "Return")
        s.wait_window_gone("TuoteLista")
        s.wait_text("3.00 €")

        # "Tallenna...": the list file, typed into the save dialog.
        listfile = os.path.join(s.files, "ostokset.txt")
        s.key(window, "alt+t")
        s.key(window, "t")
        dialog = wait_for(lambda: next((w for w in s.visible_windows() if w != "Ostokset - Hinnat"), None),
                          what="the save dialog")
        s.type(s.find_window(dialog), listfile)
        s.key(s.find_window(dialog), "Return")
        wait_for(lambda: os.path.exists(listfile), what="the list file")
        check(read(listfile) == b"[Rivi1]\r\n1=\r\n2=\r\n3=\r\n[Rivi2]\r\n1=Maito\r\n2=3\r\n3=1\r\n",
              "list file %r" % read(listfile))

        # "Tulosta": the table on the default printer.
        before = existing_pdfs()
        s.key(window, "alt+t")
        s.key(window, "o")
        pdf = wait_new_pdf(before)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE, text=True,
                              check=True).stdout
        expected = ("Tuote" + " " * 17 + "Hinta/Kpl" + " " * 3 + "Kpl" + " " * 9 + "YhteisHinta\n" + " " * 46 + "\n"
                    "Maito" + " " * 17 + "3" + " " * 11 + "1" + " " * 11 + "3\n\n"
                    "Kaikki tuotteet maksavat yhteensä 3.00 €\n")
        check(same_text(expected, text), "printed text %r" % text)

        # Closing writes the catalogue and settings back, the save dialog's name with them.
        s.close_window(window)
        s.wait_window("Arkelo")
        check(read(os.path.join(folder, NAMES)) == b"Maito\r\nLeip\xe4\r\n", "names kept")
        check(read(os.path.join(folder, PRICES)) == b"3\r\n2\r\n", "prices kept")
        check(read(os.path.join(folder, SETTINGS)) == settings_bytes(b"\x80", save_path=listfile.encode()),
              "settings %r" % read(os.path.join(folder, SETTINGS)))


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
        s.key(calc, "alt+k")
        s.key(calc, "k")
        interest = s.wait_window("Koron laskeminen")
        s.close_window(calc)
        s.wait_window_gone("RAHURI")
        window = open_price_list(s)

        # "Lisää tuote ohjelmaan..": Kahvi at 6, typed.
        s.key(window, "alt+m")
        s.key(window, "o")
        dialog = s.wait_window("Uuden tuotteen lisääminen..")
        s.type(dialog, "Kahvi")
        s.key(dialog, "Tab")
        s.type(dialog, "6")
        s.click(dialog, 184 + 56, 184 + 20)
        s.wait_window_gone("Uuden tuotteen lisääminen..")
        # "Määritä tunnus": mk.
        s.key(window, "alt+r")
        s.key(window, "Return")
        dialog = s.wait_window("Määritä rahayksikön tunnus..")
        s.key(dialog, "ctrl+a")
        s.type(dialog, "mk")
        s.click(dialog, 176 + 40, 8 + 16)
        s.wait_window_gone("Määritä rahayksikön tunnus..")

        # Over to the interest window and back.
        s.activate(interest)
        s.activate(window)
        s.key(window, "alt+m")
        s.key(window, "l")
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
        s.key(window, "alt+t")
        s.key(window, "a")
        file_dialog(s, listfile)
        s.wait_text("22.00 €")
        # "Poista rivi", then a press on Leipä's row, and "Kyllä".
        s.key(window, "alt+m")
        s.key(window, "p")
        s.click(window, 8 + 100, 107)
        question = s.wait_window("Ostokset")
        s.key(question, "alt+k")
        s.wait_window_gone("Ostokset")
        s.key(window, "alt+t")
        s.key(window, "t")
        file_dialog(s, listfile)
        wait_for(lambda: read(listfile).count(b"[Rivi") == 2, what="the list saved")
        check(read(listfile) == b"[Rivi1]\r\n1=Maito\r\n2=3\r\n3=2\r\n[Rivi2]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n",
              "saved list %r" % read(listfile))
        s.key(window, "alt+t")
        s.key(window, "a")
        file_dialog(s, listfile)
        s.wait_text("14.00 €")
        if shots:
            s.screenshot(os.path.join(shots, "pricelist-saved-over.png"))


if __name__ == "__main__":
    main()
    handover_keeps_the_catalogue(os.environ.get("ARKELO_E2E_SHOTS"))
    saving_over_a_list(os.environ.get("ARKELO_E2E_SHOTS"))
    print("e2e pricelist: passed")
