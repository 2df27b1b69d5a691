# SPDX-License-Identifier: MIT
"""What the files the program writes must look like, and what the windows
must show of them. Each check returns a list of problems (empty when all
is well), in words a reader of the walk's report understands."""
import re
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal, InvalidOperation

CRLF = b"\r\n"


def stored(text):
    """The bytes the program stores for a text it shows: Windows-1252, a
    question mark for each UTF-16 unit the code page lacks (two for a
    character beyond the basic plane)."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp1252")
        except UnicodeEncodeError:
            out += b"?" * (2 if ord(ch) > 0xFFFF else 1)
    return bytes(out)


def in_a_field(text):
    """A one-line field's text as the field shows it, and a reader hears it:
    control characters but the tab, and line, paragraph and object marks,
    as blanks (the text itself keeps them)."""
    return "".join(" " if (ord(c) < 0x20 and c != "\t") or c in "\u2028\u2029\ufffc" else c for c in text)


def shown(data):
    """The text the program reads from Windows-1252 bytes; the five bytes the
    code page leaves unassigned stand for themselves."""
    return "".join(bytes([b]).decode("cp1252", errors="ignore") or chr(b) for b in data)


def lines_of(data, what):
    """The CR LF lines of a file the program wrote, and the problems of its
    shape: every line ends with CR LF, none holds a CR, LF or NUL."""
    problems = []
    if b"\x00" in data:
        problems.append("%s holds a NUL byte" % what)
    if data and not data.endswith(CRLF):
        problems.append("%s does not end with CR LF" % what)
    lines = data.split(CRLF)[:-1] if data else []
    for i, line in enumerate(lines, 1):
        if b"\r" in line or b"\n" in line:
            problems.append("%s line %d holds a line break: %r" % (what, i, line[:80]))
    return lines, problems


def catalogue(names, prices, products):
    """The names and prices files against the products the user added
    (name -> price, as the program stores them)."""
    name_lines, problems = lines_of(names, "the names file")
    price_lines, more = lines_of(prices, "the prices file")
    problems += more
    if len(name_lines) != len(price_lines):
        problems.append("the names file has %d lines, the prices file %d" % (len(name_lines), len(price_lines)))
    for i, price in enumerate(price_lines, 1):
        if not re.fullmatch(rb"[0-9]+", price):
            problems.append("price line %d is not whole units: %r" % (i, price[:80]))
    for i, name in enumerate(name_lines, 1):
        if not name:
            problems.append("name line %d is empty" % i)
    seen = {}
    for i, name in enumerate(name_lines, 1):
        key = name.lower()   # ASCII letters only: other cases are the toolkit's to compare
        if key in seen:
            problems.append("names %d and %d are the same product: %r, %r" % (seen[key], i, name_lines[seen[key] - 1],
                                                                               name))
        seen.setdefault(key, i)
    pairs = dict(zip(name_lines, price_lines))
    for name, price in products.items():
        if name not in pairs:
            problems.append("the product %r added by the user is not in the catalogue" % name)
        elif pairs[name] != price:
            problems.append("the product %r has the price %r, the user gave %r" % (name, pairs[name], price))
    return problems


SETTINGS = re.compile(rb"\[Rahatunnus\]\r\n1=(?P<symbol>[^\r\n]*)\r\n"
                      rb"\[ColWidth\]\r\n0=(?P<w0>-?\d+)\r\n1=(?P<w1>-?\d+)\r\n2=(?P<w2>-?\d+)\r\n3=(?P<w3>-?\d+)\r\n"
                      rb"\[OpenDialog\]\r\nPath=(?P<open>[^\r\n]*)\r\n"
                      rb"\[SaveDialog\]\r\nPath=(?P<save>[^\r\n]*)\r\n")


def settings(data, symbol=None, open_path=None, save_path=None):
    """The settings file as the program writes it: four sections in order,
    the symbol and the dialogs' last names as the user left them."""
    match = SETTINGS.fullmatch(data)
    if not match:
        return ["the settings file is not as the program writes it: %r" % data[:300]]
    problems = []
    if b"\x00" in data:
        problems.append("the settings file holds a NUL byte")
    for key in ("w0", "w1", "w2", "w3"):
        if int(match.group(key)) < 0:
            problems.append("a negative column width in the settings file: %r" % match.group(key))
    for key, expected in (("symbol", symbol), ("open", open_path), ("save", save_path)):
        if expected is not None and match.group(key) != stored(expected):
            problems.append("the settings file's %s is %r, the user left %r" % (key, match.group(key),
                                                                               stored(expected)))
    return problems


def list_file(data, rows):
    """A saved list: one section Rivi<n> for each grid row, in order, each
    with the keys 1, 2 and 3 holding the row's texts."""
    lines, problems = lines_of(data, "the list file")
    expected = []
    for n, row in enumerate(rows, 1):
        expected += [b"[Rivi%d]" % n] + [b"%d=" % (k + 1) + stored(row[k]) for k in range(3)]
    if lines != expected:
        first = next((i for i, (a, b) in enumerate(zip(lines, expected)) if a != b), min(len(lines), len(expected)))
        problems.append("the list file differs from the grid at line %d: %r, expected %r"
                        % (first + 1, lines[first:first + 4], expected[first:first + 4]))
    return problems


def calculation_file(data, rows):
    """A calculation file saved from the tape: each tape row, then CR LF."""
    lines, problems = lines_of(data, "the calculation file")
    expected = [stored(row) for row in rows]
    if lines != expected:
        first = next((i for i, (a, b) in enumerate(zip(lines, expected)) if a != b), min(len(lines), len(expected)))
        problems.append("the calculation file differs from the tape at row %d: %r, expected %r"
                        % (first + 1, lines[first:first + 3], expected[first:first + 3]))
    return problems


def viewer_text(data):
    """What the viewer shows of a file: up to a NUL, every line break one."""
    data = data.split(b"\x00", 1)[0]
    text = shown(data)
    return text.replace("\r\n", "\n").replace("\r", "\n")


# -- money on the price list's screen -------------------------------------------------
FOUR = Decimal("0.0001")
TWO = Decimal("0.01")
NUMBER = re.compile(r"\s*[+-]?(\d+\.?\d*|\.\d*)([eE][+-]?\d+)?\s*")


def amount(text):
    """A number text read as the program reads it, to four decimals; None
    when it is no number."""
    if not NUMBER.fullmatch(text):
        return None
    try:
        value = Decimal(text.strip() if text.strip() != "." else "0")
    except InvalidOperation:
        return None
    if value.is_nan() or abs(value) > Decimal("922337203685477.5807"):
        return None
    return value.quantize(FOUR, rounding=ROUND_HALF_EVEN)


def two_decimals(value):
    return str(value.quantize(TWO, rounding=ROUND_HALF_UP))


def grand_total(totals):
    """The grand total the status bar must show for the row totals shown,
    or None when one of them is no number."""
    values = [amount(t) for t in totals if t != ""]
    if any(v is None for v in values):
        return None
    total = sum(values, Decimal(0))
    if abs(total) > Decimal("922337203685477.5807"):
        return None
    text = two_decimals(total)
    return "0.00" if text == "-0.00" else text
