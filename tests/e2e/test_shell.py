# SPDX-License-Identifier: MIT
"""The real program: only the launcher at start, the calculator and back,
and "&Lopeta" ends the program."""
from e2elib import Session, check, wait_for


def main():
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")
        wait_for(lambda: s.visible_windows() == ["Arkelo"], what="only the launcher to be mapped")
        check(s.client_size(launcher) == (419, 113), "launcher client size %r" % (s.client_size(launcher),))

        # "Rahuri": the launcher hides, the calculator shows.
        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")
        s.wait_window_gone("Arkelo")
        width, height = s.client_size(calc)
        # The client area is 471 x 417 below the menu bar.
        check(width == 471 and 417 < height < 417 + 60, "calculator size %r" % ((width, height),))
        check(s.visible_windows() == ["RAHURI"], "visible: %r" % s.visible_windows())

        # A calculation typed on the keyboard shows in the display.
        s.type(calc, "12+3")
        s.key(calc, "Return")
        s.wait_text("15")

        # Closing the calculator brings the launcher back.
        s.close_window(calc)
        launcher = s.wait_window("Arkelo")
        s.wait_window_gone("RAHURI")

        # Back in the calculator, its contents were kept; "&Lopeta" ends it all.
        s.click(launcher, 8 + 60, 8 + 28)
        calc = s.wait_window("RAHURI")
        s.wait_text("15")
        s.menu_command(calc, "alt+t", "l")
        check(s.wait_exit() == 0, "exit code %r" % s.program.returncode)


if __name__ == "__main__":
    main()
    print("e2e shell: passed")
