# SPDX-License-Identifier: MIT
"""The calendar from the launcher, and "&Tulosta" on the default printer:
the printed page shows the sheet's two-pixel frame 15 dots in from the
printable area's corner, at the whole-number scale of the printer's dots
per inch over the screen's 96 (300 / 96 gives 3: 5.1 dots a sheet pixel)."""
import glob
import os
import subprocess
import tempfile

from e2elib import Session, check, ensure_printer, existing_pdfs, pdf_folder, wait_new_pdf


def page_raster(pdf, dpi):
    """The first page as a grey PGM at the given dots per inch: (width, height, bytes)."""
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.join(tmp, "page")
        subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", "1", "-l", "1", pdf, stem], check=True)
        name = [f for f in os.listdir(tmp) if f.endswith(".pgm")][0]
        with open(os.path.join(tmp, name), "rb") as f:
            data = f.read()
    # P5\n<w> <h>\n255\n<pixels>
    parts = data.split(b"\n", 3)
    width, height = (int(v) for v in parts[1].split())
    return width, height, parts[3]


def runs(line, dark=100):
    """[(start, length)] of the dark runs along a row or column of grey values."""
    out, start = [], None
    for i, v in enumerate(line):
        if v < dark and start is None:
            start = i
        elif v >= dark and start is not None:
            out.append((start, i - start))
            start = None
    if start is not None:
        out.append((start, len(line) - start))
    return out


def main():
    ensure_printer()
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")
        s.click(launcher, 280 + 60, 8 + 28)  # "Kalenteri"
        calendar = s.wait_window("Kalenteri")
        s.wait_window_gone("Arkelo")
        check(s.client_size(calendar) == (544, 573), "calendar size %r" % (s.client_size(calendar),))

        # The PDF printer names its files after the job and reuses the name:
        # an earlier run's page must not pass for this one.
        for old in glob.glob(os.path.join(pdf_folder(), "Kalenteri*.pdf")):
            os.remove(old)
        before = existing_pdfs()
        s.click(calendar, 392 + 68, 32 + 16)  # "&Tulosta"
        pdf = wait_new_pdf(before)

        dpi = 300  # the printer's resolution, as its driver sets it
        width, height, pixels = page_raster(pdf, dpi)
        row = pixels[1000 * width:1001 * width]                 # across the sheet's middle
        column = bytes(pixels[y * width + 1000] for y in range(height))
        left = runs(row)
        top = runs(column)
        check(left and top, "no frame on the page")
        # The frame's outer edge 15 dots in from the printable area's corner
        # (the driver's margin, the same on both sides), two sheet pixels
        # (10.2 dots) wide.
        origin = left[0][0] - 15
        check(0 <= origin <= 150 and abs(top[0][0] - 15 - origin) <= 1, "frame at %r, %r" % (left[:2], top[:2]))
        check(9 <= left[0][1] <= 12 and 9 <= top[0][1] <= 12, "frame widths %r, %r" % (left[0], top[0]))
        # The bottom frame lies 500 sheet pixels (2550 dots) below the top.
        bottom = top[-1]
        check(abs(bottom[0] + bottom[1] - (top[0][0] + 2550)) <= 2, "bottom frame %r of %r" % (bottom, top[-3:]))
        # Across, the week column's black cells start 17 sheet pixels in and
        # are 59 pixels wide.
        check(abs(left[1][0] - (left[0][0] + 17 * 5.1)) <= 2 and abs(left[1][1] - 59 * 5.1) <= 2,
              "week column %r" % (left[1],))
        # The 520-pixel sheet (2652 dots) is wider than A4 and cut at its edge:
        # no right frame.
        check(left[-1][0] < width - 15, "a right frame at %r" % (left[-1],))
        s.close_window(calendar)
        s.wait_window("Arkelo")


if __name__ == "__main__":
    main()
    print("e2e calendar print: passed")
