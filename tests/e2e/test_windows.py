# SPDX-License-Identifier: MIT
"""The real program's windows at their designed sizes under a window manager:
the price list's client area holds its status bar, and the viewer's design
size is its outer size, so the window is the frame's size smaller."""
import os
import tempfile

from e2elib import Session, check, wait_for


def main():
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")

        s.click(launcher, 144 + 60, 8 + 28)
        prices = s.wait_window("Ostokset - Hinnat")
        width, height = s.client_size(prices)
        # 495 below the menu bar, the 27-pixel status bar inside it.
        check(width == 673 and 495 + 15 <= height <= 495 + 30, "price list size %r" % ((width, height),))
        s.close_window(prices)
        launcher = s.wait_window("Arkelo")

        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")
        name = os.path.join(s.files, "lasku.las")
        with open(name, "wb") as f:
            f.write(b"12\r\n+\r\n3\r\n=\r\n15\r\n")
        s.key(calc, "ctrl+o")
        wait_for(lambda: s.active_window_name() not in ("RAHURI", ""), what="the open dialog")
        s.xdotool("type", "--delay", "20", name)
        s.xdotool("key", "Return")
        viewer = s.wait_window("Lasku:")
        # 424 x 235 less the classic frame (4 on each side) and caption (19).
        check(s.client_size(viewer) == (416, 208), "viewer size %r" % (s.client_size(viewer),))


if __name__ == "__main__":
    main()
    print("e2e windows: passed")
