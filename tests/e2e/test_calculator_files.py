# SPDX-License-Identifier: MIT
"""Calculation files with the real program: the tape saved with Ctrl+S under
a name typed without extension, byte for byte; opened with Ctrl+O into the
viewer and saved from there, the same bytes again."""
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
    print("e2e calculator files: passed")
