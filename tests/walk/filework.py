# SPDX-License-Identifier: MIT
"""Files through the real file dialogs: names to save under, files to open,
and what must be in a file the program has just written."""
import os
import re
import struct

from desk import Finding, centre
from e2elib import E2EError, wait_for

# The question before a text with characters the code page lacks is stored.
UNSTORABLE = re.compile(r"Tiedostoon ei voi tallentaa kaikkia merkkejä! Näiden merkkien tilalle tallentuu "
                        r"kysymysmerkki \(\?\):\n\n.*\n\nTallennetaanko silti\?", re.S)


def stamp(path):
    """When a file was last written, None while it is not there."""
    try:
        return os.stat(path).st_mtime_ns
    except FileNotFoundError:
        return None


NAMES = ["lasku", "Lasku 2", "ostokset", "Ostoslista", "ääkköset", "a,b;c", "tyhjä", "x", "kopio (1)",
         "nimi=arvo", "[Rivi1]", "pitkä nimi " * 6]


def bmp(width, height, colour=(200, 40, 40)):
    """A 24-bit bitmap of one colour with a diagonal line."""
    row = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height):
        line = bytearray()
        for x in range(width):
            line += bytes((0, 0, 0)) if x == y else bytes(reversed(colour))
        pixels += line + b"\0" * (row - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


class FileWork:
    def make_files(self):
        """Files a user has lying about: text in every line-end style, a
        NUL, an empty file, lists of other programs, pictures good and bad."""
        made = {
            "rivit.txt": b"12345678901234567890\r\n555\r\n",
            "lf.las": b"1\n+\n2\n=\n3\n",
            "cr.las": b"1\r+\r2\r",
            "nul.las": b"12\r\n\x00jotain\r\n",
            "tyhja.las": b"",
            "latin1.txt": "Äiti € ja \x81 ja \x8d".encode("cp1252", errors="replace") + b"\r\n",
            "lista-vieras.txt": b"[A]\r\n1=x\r\n[B]\r\n2=3\r\n",
            "lista-rikki.txt": b"[Rivi1]\r\n1=Maito\r\n2=1..2\r\n3=1\r\n",
            "lista-pitka.txt": b"".join(b"[Rivi%d]\r\n1=Tuote %d\r\n2=%d\r\n3=%d\r\n" % (n, n, n, n % 7)
                                        for n in range(1, 41)),
            "ei-ini.txt": b"\xff\xfe\x00[\r\n=\r\n[[]]\r\n",
            "kuva-pieni.bmp": bmp(7, 5),
            "kuva-keski.bmp": bmp(120, 80, (40, 200, 40)),
            "kuva-raja.bmp": bmp(500, 200, (40, 40, 200)),
            "kuva-liian-iso.bmp": bmp(501, 200),
            "kuva-korkea.bmp": bmp(60, 260),
            "kuva-rikki.bmp": b"BM" + b"\x00" * 30,
            "kuva.png": b"\x89PNG\r\n\x1a\n",
            "kuva-tyhja.ico": b"",
        }
        for name, data in made.items():
            with open(os.path.join(self.s.files, name), "wb") as f:
                f.write(data)

    def read_file(self, path):
        with open(path, "rb") as f:
            return f.read()

    def new_file_name(self, ext, extension=True):
        folder = self.s.files
        if self.rng.random() < 0.2:
            existing = sorted(f for f in os.listdir(folder) if f.endswith(ext))
            if existing:
                return os.path.join(folder, self.rng.choice(existing))
        name = "%s %d" % (self.rng.choice(NAMES), self.rng.randint(1, 99))
        return os.path.join(folder, name + (ext if extension else ""))

    def existing_file(self, exts):
        """A file in the walk's folder to open: one of the given endings,
        or any file when "" is among them."""
        folder = self.s.files
        found = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f))
                       and ("" in exts or any(f.endswith(e) for e in exts)))
        return os.path.join(folder, self.rng.choice(found))

    def file_dialog(self, path, default_suffix=None, cancel=0.08, starts_at=None, opened=None):
        """Types a full name into the file dialog that opens and accepts it.
        Returns the name the program got, or None when the dialog was
        cancelled or did not come (a message instead). With starts_at, the
        dialog must offer that file (the last one chosen in it) first;
        opened() runs while the dialog shows (the window behind it is as it
        will be saved: a cell being edited has given up its text)."""
        dialog = self.dialog_or_message("the file dialog")
        if dialog is None:
            return None
        if starts_at:
            self.check_dialog_start(dialog, starts_at)
        if opened:
            opened()
        if self.rng.random() < cancel:
            self.note("  cancel the file dialog")
            self.press(dialog, "Escape")
            self.wait_gone("dialog")
            return None
        # Typing letters beyond ASCII is not to be trusted to xdotool: such
        # names are pasted.
        paste = not path.isascii() or self.rng.random() < 0.3
        self.note("  file %s (%s)" % (path, "pasted" if paste else "typed"))
        self.press(dialog, "ctrl+a")
        if paste:
            self.desk.clipboard(path)
            self.desk.keys("ctrl+v")
        else:
            self.desk.typed(path)
        self.desk.keys("Return")
        self.wait(lambda k: "dialog" not in k or "message" in k, "the file dialog to close")
        if default_suffix and "." not in os.path.basename(path):
            path += "." + default_suffix
        self.quiet()
        return path

    def check_dialog_start(self, dialog, path):
        """A file dialog opens on the file last chosen in it: its folder, its
        name in the name field."""
        for window in self.tree():
            if window["name"] != dialog.name:
                continue
            folder = next((n["n"] for n in window["nodes"] if n["r"] == "combo box"), None)
            name = next((n.get("t") for n in window["nodes"] if n["r"] == "text" and "showing" in n["s"]), None)
            if (folder, name) != (os.path.dirname(path), os.path.basename(path)):
                raise Finding("the file dialog opens on %r in %r, the file last chosen in it is %s"
                              % (name, folder, path))
            self.figures["checks"] += 1

    def file_written(self, path, check):
        """Checks a file the program has just written, once it is there. When
        the program first asks whether to store characters its code page
        lacks, the question is answered; a yes must write the file, with a
        question mark for each such character, a no must leave it as it was."""
        kinds = self.kinds()
        if "message" in kinds:
            text = self.message_text() or ""
            if not UNSTORABLE.fullmatch(text):
                return
            before = stamp(path)
            how = self.rng.choice(["yes", "no", "close"])
            self.note("  question %r: %s" % (text[:80], how))
            self.figures["messages"] += 1
            message = kinds["message"]
            if how == "close":
                self.close(message)
            else:
                name = "Kyllä" if how == "yes" else "Ei"
                button = self.message_button(name)
                if button is None:
                    raise Finding("the question %r has no button %s" % (text, name))
                self.activate(message)
                self.desk.at(*centre(button))
            self.wait(lambda k: k.get("message") is None or k["message"].wid != message.wid,
                      "the question to close")
            self.quiet()
            if how != "yes":
                if stamp(path) != before:
                    raise Finding("%s was written although the question was answered no" % path)
                return
            if "message" in self.kinds():
                return
            try:
                wait_for(lambda: stamp(path) != before, timeout=10, what=path)
            except E2EError:
                raise Finding("the question was answered yes, but %s was not written" % path)
        try:
            wait_for(lambda: os.path.exists(path), timeout=10, what=path)
        except E2EError:
            raise Finding("the program said nothing, but did not write %s" % path)
        problems = check(self.read_file(path))
        if problems:
            raise Finding("%s: %s" % (path, "; ".join(problems)))
        self.figures["files"] += 1
