# SPDX-License-Identifier: MIT
"""What the eye sees of the real program under a window manager, at scale 1
and 2: windows centred on the screen by their outer frame, the price grid's
heading "YhteisHinta" whole in its 125-pixel column, the tape's closing rows
whole beside its scroll bar after "=", and a screen reader told only the
tape rows that are on screen, each inside the list."""
import os

from e2elib import Session, _run, check, dark_runs, wait_for

PRICE_COLUMNS = (227, 125, 125, 125)
DARK = 110  # grey values below this are the black text, not faces or lines


class Picture:
    def __init__(self, s, wid):
        self.width, self.height, self.pixels = s.grey_pixels(wid)

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        return self.pixels[y * self.width + x0:y * self.width + x1]

    def inked_columns(self, x0, x1, y0, y1):
        """The columns in [x0, x1) with text in rows [y0, y1), relative to x0."""
        return [x - x0 for x in range(x0, x1)
                if any(self.pixels[y * self.width + x] < DARK for y in range(y0, y1))]


def centred(s, wid, slack):
    frame = s.frame_rect(wid)
    if not frame:
        return None
    x, y, w, h = frame
    left, right, above, below = x, s.width - x - w, y, s.height - y - h
    return (left, right, above, below) if abs(left - right) <= slack and abs(above - below) <= slack else None


def check_centred(s, wid, name, k):
    # The window manager frames the window as it maps it; by then the
    # program has the frame's size and puts the frame in the middle: to the
    # pixel at scale 1 (an odd leftover puts it half a pixel off), within a
    # pixel of the program's own at scale 2, where the toolkit gives the
    # frame and the position in those pixels only.
    slack = 1 if k == 1 else 2 * k
    gaps = wait_for(lambda: centred(s, wid, slack), what="%s centred by its frame" % name)
    print("%s frame gaps left/right/above/below: %r" % (name, gaps))


def drag(s, wid, x0, y, x1):
    """Drags from (x0, y) to (x1, y) with the left button."""
    s.activate(wid)
    s.xdotool("mousemove", "--sync", "--window", wid, x0, y)
    s.xdotool("mousedown", 1)
    s.xdotool("mousemove", "--sync", "--window", wid, (x0 + x1) // 2, y)
    s.xdotool("mousemove", "--sync", "--window", wid, x1, y)
    s.xdotool("mouseup", 1)


def heading_ink(picture, k, top, left, width):
    """Which columns of a heading section, from its left edge, hold text."""
    x0 = k * (8 + 1 + left)
    # Short of the lines at the section's edges.
    return picture.inked_columns(x0 + k, x0 + k * width - k, top, top + k * 20)


def grid_lines(picture, k, y, x0, x1):
    """Where the grid's lines cross a row of cells, in grid pixels."""
    return [x // k - 9 for x in range(k * x0, k * x1) if picture.pixels[y * picture.width + x] < 230][::k]


def check_heading(s, k):
    launcher = s.wait_window("Arkelo")
    s.click(launcher, k * (144 + 60), k * (8 + 28))
    prices = s.wait_window("Ostokset - Hinnat")
    check_centred(s, prices, "price list", k)
    menu = s.client_size(prices)[1] // k - 495
    top, cells = k * (menu + 8 + 1), k * (menu + 8 + 40)
    last = sum(PRICE_COLUMNS[:3])
    shown = heading_ink(Picture(s, prices), k, top, last, PRICE_COLUMNS[3])
    check(shown, "no heading drawn in the last column")
    # Room for it, as a user makes it: the first column narrowed by 150
    # pixels, the last widened by 140. The heading draws the same there.
    # A column's border is grabbed just inside the column.
    border = 8 + 1 + PRICE_COLUMNS[0] - 2
    drag(s, prices, k * border, k * (menu + 8 + 10), k * (border - 150))
    last -= 150
    right = 8 + 1 + last + PRICE_COLUMNS[3] - 2
    drag(s, prices, k * right, k * (menu + 8 + 10), k * (right + 140))
    widened = [sum(PRICE_COLUMNS[:i + 1]) - 150 + 140 * (i == 3) - 1 for i in range(4)]
    wait_for(lambda: all(x in grid_lines(Picture(s, prices), k, cells, 9, 9 + 607) for x in widened),
             what="the columns resized")
    roomy = heading_ink(Picture(s, prices), k, top, last, PRICE_COLUMNS[3] + 140)
    check(roomy == shown, "the last heading is cut in its column: %r drawn, %r with room" % (shown[-5:], roomy[-5:]))
    s.close_window(prices)


def separator_ends(picture, k, y0, y1, x0, x1):
    """The ink of a separator row: (start, first x, last x, end)."""
    ink = picture.inked_columns(x0, x1, y0, y1)
    # The x's reach the top of the row's ink, the hyphens lie lower.
    top = next(y for y in range(y0, y1) if any(v < DARK for v in picture.row(y, x0, x1)))
    xs = [x for x in range(x0, x1) if picture.pixels[top * picture.width + x] < DARK]
    return ink[0], xs[0] - x0, xs[-1] - x0, ink[-1]


def check_tape(s, k):
    launcher = s.wait_window("Arkelo")
    s.click(launcher, k * (8 + 60), k * (8 + 28))
    calc = s.wait_window("RAHURI")
    check_centred(s, calc, "calculator", k)
    for keys in ("1+2", "3*4"):
        s.type(calc, keys)
        s.key(calc, "Return")
    menu = s.client_size(calc)[1] // k - 417
    # The tape: at 0,40, 465 x 169, inside its one-pixel frame; its text
    # rows from the top of the list.
    x0, x1 = k * 1, k * 464
    y0, y1 = k * (menu + 41), k * (menu + 40 + 168)
    picture = Picture(s, calc)
    lines = dark_runs([min(picture.row(y, x0, x0 + k * 300)) for y in range(y0, y1)], DARK)
    check(len(lines) >= 8, "tape rows %r" % lines)
    first, last = lines[-1]
    start, xs_first, xs_last, end = separator_ends(picture, k, y0 + first, y0 + last, x0, x1)
    lead, trail = xs_first - start, end - xs_last
    check(abs(lead - trail) <= k, "the tape's last row is cut: hyphens %d before the x's, %d after" % (lead, trail))
    return calc


READER = r'''
import pyatspi, sys
def find(node, depth=0):
    if node is None or depth > 30:
        return None
    if node.getRoleName() == "list" and node.name == "Nauha":
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), depth + 1)
        if found:
            return found
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.get_process_id() == int(sys.argv[1]):
        tape = find(app)
        e = tape.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("list", e.x, e.y, e.width, e.height)
        for j in range(tape.childCount):
            row = tape.getChildAtIndex(j)
            e = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            showing = row.getState().contains(pyatspi.STATE_SHOWING)
            print("row", int(showing), e.x, e.y, e.width, e.height)
'''


def check_tape_reader(s):
    out = _run(["/usr/bin/python3", "-c", READER, str(s.program.pid)], env=s.env)
    lines = [line.split() for line in out.splitlines()]
    lx, ly, lw, lh = (int(v) for v in lines[0][1:])
    rows = [[int(v) for v in line[1:]] for line in lines[1:]]
    shown = [r for r in rows if r[0]]
    check(0 < len(shown) < len(rows), "rows showing: %d of %d" % (len(shown), len(rows)))
    for showing, x, y, w, h in shown:
        check(lx <= x and x + w <= lx + lw and ly <= y and y + h <= ly + lh,
              "a row at %r outside the list at %r" % ((x, y, w, h), (lx, ly, lw, lh)))


def main():
    for scale in (None, 2):
        k = scale or 1
        # The same screen at twice the density: 2560 x 2048 at scale 2.
        with Session(width=1280 * k, height=1024 * k, scale=scale) as s:
            s.start()
            check_centred(s, s.wait_window("Arkelo"), "launcher", k)
            check_heading(s, k)
            check_tape(s, k)
            check_tape_reader(s)
            if os.environ.get("ARKELO_E2E_KEEP"):
                print("kept in", s.dir)


if __name__ == "__main__":
    main()
    print("e2e appearance: passed")
