# SPDX-License-Identifier: MIT
"""The calendar from the launcher, and "&Tulosta" on the default printer.

The program prints at the printer's high resolution, 1200 dots per inch on
the PDF printer, whose printable area is the whole page. The 520 x 500
sheet is stretched by the whole-number scale 1200 / 96 = 12, times 1.7: 20.4
dots a sheet pixel, into a 10608 x 10200 dot rectangle whose corner lies 15
dots from the printable area's corner. The page is read back at those 1200
dots per inch, one row or column of it at a time, and every edge checked to
a dot."""
import glob
import os
import struct
import subprocess
import tempfile

from e2elib import Session, check, dark_runs, ensure_printer, existing_pdfs, pdf_folder, wait_for, wait_new_pdf

DPI = 1200
OFFSET = 15                        # dots from the printable area's corner
SCALE = (DPI // 96) * 17 / 10      # dots a sheet pixel


def page_points(pdf):
    out = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, text=True, check=True).stdout
    line = next(l for l in out.splitlines() if l.startswith("Page size:"))
    width, height = line.split(":", 1)[1].split("pts")[0].split("x")
    return float(width), float(height)


def strip(pdf, x, y, width, height):
    """Grey values of a strip of the first page at DPI: a row (height 1) or a column (width 1)."""
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.join(tmp, "strip")
        subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", "-f", "1", "-l", "1", "-x", str(x), "-y", str(y),
                        "-W", str(width), "-H", str(height), pdf, stem], check=True)
        name = [f for f in os.listdir(tmp) if f.endswith(".pgm")][0]
        with open(os.path.join(tmp, name), "rb") as f:
            data = f.read()
    # P5\n<w> <h>\n255\n<pixels>
    return data.split(b"\n", 3)[3]


def sheet_pixels(pdf):
    """The printed picture's pixels as rows of (r, g, b)."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdfimages", "-f", "1", "-l", "1", pdf, os.path.join(tmp, "sheet")], check=True)
        name = sorted(f for f in os.listdir(tmp) if f.endswith(".ppm"))[0]
        with open(os.path.join(tmp, name), "rb") as f:
            data = f.read()
    # P6\n<w> <h>\n255\n<pixels>
    _, size, _, pixels = data.split(b"\n", 3)
    width, height = (int(v) for v in size.split())
    return [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def dots(sheet_pixel):
    """Where a sheet pixel's left (top) edge lies on the page, in dots."""
    return OFFSET + sheet_pixel * SCALE


def near(found, expected):
    return len(found) == len(expected) and all(
        abs(a - b) <= 1 and abs(c - d) <= 1 for (a, c), (b, d) in zip(found, expected))


def check_printed_sheet(pdf):
    width_pt, height_pt = page_points(pdf)
    page_w, page_h = round(width_pt * DPI / 72), round(height_pt * DPI / 72)

    # Across the grid's heading row, below the weekday names: the frame's
    # left two pixels, then the black interior (sheet x 17 to 75 in the
    # first cell) of all eight cells, 62 pixels apart; the eighth cell runs
    # past the page's edge, as the sheet (10608 dots) is wider than A4.
    row = dark_runs(strip(pdf, 0, round(dots(80 + 24) + SCALE / 2), page_w, 1), dark=100)
    expected = [(dots(0), dots(2))] + [(dots(17 + 62 * j), dots(76 + 62 * j)) for j in range(8)]
    expected[-1] = (expected[-1][0], page_w)
    check(near(row, expected), "across the sheet: %r, expected %r" % (row, expected))

    # Down the sheet, 8 pixels in (left of the grid and the title): the top
    # frame 15 dots from the corner and the bottom frame ending 500 sheet
    # pixels (10200 dots) below it.
    column = dark_runs(strip(pdf, round(dots(8) + SCALE / 2), 0, 1, page_h), dark=100)
    expected = [(dots(0), dots(2)), (dots(498), dots(500))]
    check(near(column, expected), "down the sheet: %r, expected %r" % (column, expected))

    # One picture of the whole sheet, its own 520 x 500 pixels, as they are:
    # the frame black, the sheet white, the grid's outlines grey and its week
    # column black, to the last bit (a JPEG would smear every edge).
    images = subprocess.run(["pdfimages", "-list", pdf], stdout=subprocess.PIPE, text=True, check=True).stdout
    rows = [l.split() for l in images.splitlines()[2:] if l.strip()]
    check(len(rows) == 1 and rows[0][3:5] == ["520", "500"], "images %r" % images)
    sheet = sheet_pixels(pdf)
    black, white, grey = (0, 0, 0), (255, 255, 255), (128, 128, 128)
    areas = [((0, 0, 520, 2), black), ((0, 0, 2, 500), black), ((2, 2, 150, 78), white),
             ((16, 80, 61, 1), grey), ((16, 80, 1, 29), grey), ((17, 81, 59, 4), black), ((17, 100, 59, 8), black),
             ((17, 111, 15, 27), black), ((77, 80, 1, 209), white)]
    for (x0, y0, w, h), colour in areas:
        wrong = [(x, y, sheet[y][x]) for y in range(y0, y0 + h) for x in range(x0, x0 + w) if sheet[y][x] != colour]
        check(not wrong, "sheet pixels %r, expected %r" % (wrong[:5], colour))


def checker_metafile(path):
    """An enhanced metafile of 200 x 100 pixels: a 4 x 2 red and blue
    checker bitmap stretched 50 times, in the COLORONCOLOR stretch mode."""
    dib = struct.pack("<IiiHHIIiiII", 40, 4, 2, 1, 24, 0, 0, 2835, 2835, 0, 0)
    for y in (1, 0):   # bottom-up rows
        dib += b"".join(b"\x00\x00\xff" if (x + y) % 2 else b"\xff\x00\x00" for x in range(4))
    stretch = struct.pack("<4i14i", 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 80, 40, 120, len(dib) - 40, 0, 0x00CC0020,
                          200, 100) + dib
    records = [(21, struct.pack("<I", 3)), (81, stretch)]   # EMR_SETSTRETCHBLTMODE, EMR_STRETCHDIBITS
    body = b"".join(struct.pack("<II", kind, 8 + len(params)) + params for kind, params in records)
    eof = struct.pack("<5I", 14, 20, 0, 16, 20)
    header = struct.pack("<II4i4i", 1, 108, 0, 0, 199, 99, 0, 0, 5291, 2645)
    header += struct.pack("<4I2H3I", 0x464D4520, 0x10000, 108 + len(body) + 20, len(records) + 2, 1, 0, 0, 0, 0)
    header += struct.pack("<4I5I", 378, 378, 100, 100, 0, 0, 0, 100000, 100000)
    with open(path, "wb") as f:
        f.write(header + body + eof)


def set_picture(s, calendar, path):
    """"&Asetukset..", the picture group's "Aseta..." and the file typed into
    the open dialog; the settings window closed again."""
    s.click(calendar, 392 + 68, 0 + 16)
    settings = s.wait_window("Kalenteri - Asetukset")
    s.click(settings, 16 + 36, 232 + 12)
    dialog = wait_for(lambda: next((w for w in s.visible_windows() if w not in ("Kalenteri", "Kalenteri - Asetukset")),
                                   None), what="the open dialog")
    s.type(s.find_window(dialog), path)
    s.key(s.find_window(dialog), "Return")
    s.wait_window_gone(dialog)
    s.close_window(settings)
    s.wait_window_gone("Kalenteri - Asetukset")


def check_printed_picture(pdf):
    """The checker at the picture's place (16, 296), 50-pixel squares of pure
    red and blue with hard edges: nothing blended on the way to paper."""
    sheet = sheet_pixels(pdf)
    red, blue = (255, 0, 0), (0, 0, 255)
    wrong = []
    for y in range(296, 396):
        for x in range(16, 216):
            colour = sheet[y][x]
            if colour not in (red, blue):
                wrong.append((x, y, colour))
            elif abs((x - 16) % 50 - 25) < 24 and abs((y - 296) % 50 - 25) < 24:
                expected = blue if ((x - 16) // 50 + (y - 296) // 50) % 2 == 0 else red
                if colour != expected:
                    wrong.append((x, y, colour))
    check(not wrong, "picture pixels %r" % wrong[:8])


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
        check_printed_sheet(pdf)

        # A metafile picture with a bitmap that asks for hard edges.
        picture = os.path.join(s.files, "ruudut.emf")
        checker_metafile(picture)
        set_picture(s, calendar, picture)
        before = existing_pdfs()
        s.click(calendar, 392 + 68, 32 + 16)  # "&Tulosta"
        check_printed_picture(wait_new_pdf(before))
        s.close_window(calendar)
        s.wait_window("Arkelo")


if __name__ == "__main__":
    main()
    print("e2e calendar print: passed")
