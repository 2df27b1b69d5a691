# SPDX-License-Identifier: MIT
"""The toolkit's dialogs in Finnish with the real program. A file dialog
never waits on a listed file: the kernel's message log under /proc (as root)
and a named pipe are typed into Rahuri's save dialog, and Escape still closes
it at once. The dialogs remember the folder for the run, and nothing of them
outlasts it: after a run with file dialogs and a custom colour added in the
colour dialog, the user's configuration holds nothing of the program. A photo
of 7000 x 5000 pixels chosen as the calendar's picture through the real
dialog gets the size limit's message. Characters a calculation file cannot
hold, typed into the viewer, are named in a question before the file is
written, and "Kyllä" writes them as '?'."""
import os
import struct

from e2elib import Session, check, wait_for

FINNISH = {"LANG": "fi_FI.UTF-8", "LC_ALL": "fi_FI.UTF-8"}


def open_dialog(s, owner, keys):
    """Opens a dialog of the window owner with keys; returns the dialog."""
    owner_title = s.xdotool("getwindowname", owner).strip()
    s.key(owner, *keys)
    wait_for(lambda: s.active_window_name() not in ("", owner_title), what="the dialog")
    return s.xdotool("getactivewindow").strip()


def closes(s, dialog, what):
    wait_for(lambda: s.xdotool("getactivewindow", check=False).strip() not in ("", dialog), what=what)


def typed_names_do_not_wait(s, calc):
    pipe = os.path.join(s.files, "putki.las")
    os.mkfifo(pipe)
    names = [pipe]
    if os.getuid() == 0 and os.path.exists("/proc/kmsg"):
        names.append("/proc/kmsg")
    for name in names:
        dialog = open_dialog(s, calc, ["ctrl+s"])
        check(s.active_window_name() == "Tallenna nimellä", "save dialog: %r" % s.active_window_name())
        # Typed a letter at a time: the dialog completes and selects the
        # name on the way.
        s.type(dialog, name)
        s.key(dialog, "Escape")
        closes(s, dialog, "the save dialog to close after %s was typed" % name)


def folder_kept_for_the_run(s, calc):
    folder = os.path.join(s.files, "kansio")
    os.mkdir(folder)
    dialog = open_dialog(s, calc, ["ctrl+s"])
    # A folder's name and Enter go into the folder; a name there saves.
    s.type(dialog, folder)
    s.key(dialog, "Return", "ctrl+a")
    s.type(dialog, "eka")
    s.key(dialog, "Return")
    closes(s, dialog, "the save dialog to close")
    wait_for(lambda: os.path.exists(os.path.join(folder, "eka.las")), what="eka.las")
    # The next dialog opens in the same folder: a bare name lands there.
    dialog = open_dialog(s, calc, ["ctrl+s"])
    s.type(dialog, "toka")
    s.key(dialog, "Return")
    closes(s, dialog, "the save dialog to close")
    wait_for(lambda: os.path.exists(os.path.join(folder, "toka.las")), what="toka.las in the same folder")


def viewer_text(s):
    return next((t for role, name, t in s.accessible_texts() if role == "text" and name == "Laskun teksti"), None)


def type_unmapped(s, viewer, characters, text):
    """Types characters the keyboard map lacks into the viewer holding text.
    xdotool lends each such character a spare key for the moment, and a press
    that arrives before the program has the new map is lost: each character
    is typed until it shows."""
    for c in characters:
        for _ in range(5):
            s.type(viewer, c)
            try:
                wait_for(lambda: viewer_text(s) == text + c, timeout=5, what="%r in the viewer" % c, interval=0.2)
                break
            except AssertionError:
                check(viewer_text(s) == text, "the viewer holds %r" % viewer_text(s))
        text += c
    check(viewer_text(s) == text, "typed into the viewer: %r" % viewer_text(s))


def unstorable_characters(s, calc):
    path = os.path.join(s.files, "merkit.las")
    with open(path, "wb") as f:
        f.write(b"12\r\n+\r\n")
    dialog = open_dialog(s, calc, ["ctrl+o"])
    s.type(dialog, path)
    s.key(dialog, "Return")
    viewer = s.wait_window("Lasku:")
    s.key(viewer, "ctrl+End")
    type_unmapped(s, viewer, "数Ж", "12\n+\n")
    dialog = open_dialog(s, viewer, ["alt+t"])
    s.type(dialog, path)
    s.key(dialog, "Return")
    s.wait_text("Tiedostoon ei voi tallentaa kaikkia merkkejä! Näiden merkkien tilalle tallentuu kysymysmerkki "
                "(?):\n\nRivi 3: 数 Ж\n\nTallennetaanko silti?")
    check(open(path, "rb").read() == b"12\r\n+\r\n", "written before the answer")
    s.xdotool("key", "Return")  # "Kyllä", the default
    wait_for(lambda: open(path, "rb").read() == b"12\r\n+\r\n??", what="the file with '?' for the two")
    s.close_window(viewer)
    s.wait_window_gone("Lasku:")


def photo(path, width=7000, height=5000):
    """A 24-bit bitmap; its pixels are left sparse (black)."""
    row = (width * 3 + 3) // 4 * 4
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height, 2835, 2835, 0, 0))
        f.truncate(54 + row * height)


def calendar_dialogs(s, launcher):
    s.click(launcher, 280 + 60, 8 + 28)  # "Kalenteri"
    calendar = s.wait_window("Kalenteri")
    s.click(calendar, 392 + 68, 0 + 16)  # "&Asetukset.."
    settings = s.wait_window("Kalenteri - Asetukset")

    # "Väri...": the current colour added to the custom colours, then OK.
    s.click(settings, 8 + 37, 72 + 12)
    wait_for(lambda: s.active_window_name() == "Valitse väri", what="the colour dialog")
    colours = s.xdotool("getactivewindow").strip()
    s.key(colours, "alt+l")
    s.key(colours, "Return")
    closes(s, colours, "the colour dialog to close")

    # The picture group's "Aseta...": a photo far larger than the sheet.
    big = os.path.join(s.files, "valokuva.bmp")
    photo(big)
    s.click(settings, 16 + 36, 232 + 12)
    dialog = wait_for(lambda: next((w for w in s.visible_windows() if w not in ("Kalenteri", "Kalenteri - Asetukset")),
                                   None), what="the open dialog")
    s.type(s.find_window(dialog), big)
    s.key(s.find_window(dialog), "Return")
    s.wait_window_gone(dialog)
    s.wait_text("Liian iso kuva, kuvan koko saa olla korkeintaan 500x200!", timeout=30)
    s.key(s.xdotool("getactivewindow").strip(), "Return")
    s.close_window(settings)
    s.wait_window_gone("Kalenteri - Asetukset")
    s.close_window(calendar)
    return s.wait_window("Arkelo")


def main():
    with Session() as s:
        s.start(extra_env=FINNISH)
        launcher = s.wait_window("Arkelo")
        launcher = calendar_dialogs(s, launcher)
        s.click(launcher, 8 + 60, 8 + 28)  # "Rahuri"
        calc = s.wait_window("RAHURI")
        typed_names_do_not_wait(s, calc)
        folder_kept_for_the_run(s, calc)
        unstorable_characters(s, calc)
        s.key(calc, "alt+t", "l")  # "&Tiedosto", "&Lopeta"
        s.wait_exit()
        # The program's own files live beside it; the home folder gets
        # nothing but what the window manager and the session bus keep.
        left = [os.path.relpath(os.path.join(root, name), s.home)
                for root, _, names in os.walk(s.home) for name in names]
        left = [p for p in left if not p.startswith((".cache/openbox/", ".dbus/"))]
        check(left == [], "left in the home folder: %r" % left)
    print("e2e file dialogs: passed")


if __name__ == "__main__":
    main()
