# SPDX-License-Identifier: MIT
"""Calculation files with the real program: the tape saved with Ctrl+S under
a name typed without extension, byte for byte; opened with Ctrl+O into the
viewer and saved from there, the same bytes again. Text brought into the
display by the display's own context menu and by the middle button (the X
selection, chosen in the viewer) keeps to its first line and 15 characters,
and the saved tape has no break inside a row; so does text dragged from the
viewer. Enter on the interest window's "Kopioi" copies its result, which
pastes into the display as the number itself."""
import os

from e2elib import Session, check, wait_for

SEPARATOR = b"-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------"
NEW_CALCULATION = b" " * 26 + b"UUSI  LASKU" + b" " * 26


def read(path):
    with open(path, "rb") as f:
        return f.read()


def file_dialog(s, owner_title, shortcut_window, keys, path):
    """Opens a file dialog with keys, types a path into it and accepts it."""
    s.key(shortcut_window, *keys)
    wait_for(lambda: s.active_window_name() not in ("", owner_title), what="the file dialog")
    dialog = s.xdotool("getactivewindow").strip()
    # The file name field has the focus; replace whatever it holds.
    s.key(dialog, "ctrl+a")
    s.type(dialog, path)
    s.key(dialog, "Return")
    wait_for(lambda: s.active_window_name() != "" and s.xdotool("getactivewindow", check=False).strip() != dialog,
             what="the file dialog to close")


# The display's middle, in the calculator window's client area (below the menu bar).
DISPLAY_AT = (200, 19 + 224 + 14)
SHOTS = os.environ.get("ARKELO_SHOTS", "")


def shot(s, name, wid=None):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        s.screenshot(os.path.join(SHOTS, name), wid)


def program_windows(s):
    """The program's mapped windows, menus included (they have no name)."""
    return s.xdotool("search", "--onlyvisible", "--pid", s.program.pid, check=False).split()


def display_text(s):
    """The display's text, read through the accessibility tree."""
    for role, name, text in s.accessible_texts():
        if role == "text" and name == "Näyttö":
            return text
    return None


def pasting_into_display():
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")
        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")

        # Two lines, the first longer than the display takes.
        lines = os.path.join(s.files, "rivit.txt")
        with open(lines, "wb") as f:
            f.write(b"12345678901234567890\r\n555\r\n")
        file_dialog(s, "RAHURI", calc, ["ctrl+o"], lines)
        viewer = s.wait_window("Lasku:")
        # The whole text to the clipboard, then the last line, with its line
        # break, chosen as the X selection.
        s.key(viewer, "ctrl+a", "ctrl+c", "ctrl+End", "shift+Up")

        # The middle button pastes the selection at the end of the display's 0.
        s.click(calc, DISPLAY_AT[0], DISPLAY_AT[1], button=2)
        wait_for(lambda: display_text(s) == "0555", what="the middle-button paste in the display")
        shot(s, "calc-display-after-middle-paste.png", calc)
        s.type(calc, "+")

        # The display's own context menu: right button, then its Paste, over
        # the whole display.
        s.key(calc, "ctrl+a")
        mapped = len(program_windows(s))
        s.click(calc, DISPLAY_AT[0], DISPLAY_AT[1], button=3)
        wait_for(lambda: len(program_windows(s)) > mapped, what="the context menu")
        shot(s, "calc-display-context-menu.png")
        s.xdotool("key", "l")  # "&Liitä", the field's own Paste
        wait_for(lambda: display_text(s) == "123456789012345", what="the context-menu paste in the display")
        shot(s, "calc-display-after-context-paste.png", calc)
        s.key(calc, "Return")
        wait_for(lambda: display_text(s) == "123456789012900", what="the sum")

        saved = os.path.join(s.files, "liitetty.las")
        file_dialog(s, "RAHURI", calc, ["ctrl+s"], saved)
        wait_for(lambda: os.path.exists(saved), what=saved)
        expected = b"".join(row + b"\r\n" for row in
                            [b"0555", b"+", b"123456789012345", b"=", b"123456789012900",
                             SEPARATOR, NEW_CALCULATION, SEPARATOR])
        check(read(saved) == expected, "saved tape after pasting: %r" % read(saved))

        # Dragged from the viewer and dropped on the emptied display: the
        # first line, cut to 15; the viewer keeps all of its text.
        s.click(calc, *DISPLAY_AT)
        s.key(calc, "ctrl+a", "BackSpace")
        s.xdotool("windowmove", viewer, 0, 0)
        s.key(viewer, "ctrl+a")
        s.xdotool("mousemove", "--window", viewer, 60, 19 + 8 + 12)
        s.xdotool("mousedown", "1")
        for step in range(1, 20):
            s.xdotool("mousemove", "--window", viewer, 60 + step * 3, 19 + 8 + 12 + step * 2)
        for step in range(6):
            s.xdotool("mousemove", "--window", calc, DISPLAY_AT[0] + step, DISPLAY_AT[1])
        s.xdotool("mouseup", "1")
        wait_for(lambda: display_text(s) == "123456789012345", what="the dropped text in the display")
        shot(s, "calc-display-after-drop.png")
        check(any(t == "12345678901234567890\n555\n" for _, _, t in s.accessible_texts()),
              "the viewer keeps the dragged text")


def interest_copied_by_enter():
    """Enter on the interest window's focused "Kopioi" copies the result;
    Ctrl+V in the calculator then pastes the number without its blanks."""
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")
        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")
        # The menu "Korko", then "&Koron laskeminen...".
        s.menu_command(calc, lambda: s.click(calc, 348, 9), "k")
        form = s.wait_window("Koron laskeminen")
        s.click(form, 360 + 60, 64 + 14)
        s.type(form, "1000\t5\t10")
        s.key(form, "Return")
        s.wait_text(" " * 13 + "1628.89")
        s.key(form, "Tab", "Tab", "Return")
        s.wait_text('Kopiointi leikepöydälle suoritettu. Saat luvun leikepöydältä valitsemalla "Muokkaa", '
                    '"Liitä" tai painamalla Ctrl+V')
        shot(s, "interest-enter-on-kopioi.png")
        s.xdotool("key", "Return")
        wait_for(lambda: s.active_window_name() == "Koron laskeminen", what="the message to close")
        s.click(calc, *DISPLAY_AT)
        s.key(calc, "ctrl+a", "ctrl+v")
        wait_for(lambda: display_text(s) == "1628.89", what="the pasted interest result")


def main():
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")
        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")

        # The display starts as 0, so the first number reads 012 (kept as typed).
        s.type(calc, "12+3")
        s.key(calc, "Return")
        s.wait_text("15")

        typed = os.path.join(s.files, "lasku")
        file_dialog(s, "RAHURI", calc, ["ctrl+s"], typed)
        saved = typed + ".las"
        wait_for(lambda: os.path.exists(saved), what=saved)
        expected = b"".join(row + b"\r\n" for row in
                            [b"012", b"+", b"3", b"=", b"15", SEPARATOR, NEW_CALCULATION, SEPARATOR])
        check(read(saved) == expected, "saved tape: %r" % read(saved))

        file_dialog(s, "RAHURI", calc, ["ctrl+o"], saved)
        viewer = s.wait_window("Lasku:")
        copy = os.path.join(s.files, "kopio")
        file_dialog(s, "Lasku:", viewer, ["alt+t"], copy)
        wait_for(lambda: os.path.exists(copy + ".las"), what=copy + ".las")
        check(read(copy + ".las") == expected, "saved from the viewer: %r" % read(copy + ".las"))


if __name__ == "__main__":
    main()
    pasting_into_display()
    interest_copied_by_enter()
    print("e2e calculator files: passed")
