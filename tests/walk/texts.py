# SPDX-License-Identifier: MIT
"""Random texts of the kinds users paste and type: numbers in every shape,
blanks and commas, line breaks, tabs, control characters, letters of other
scripts, markup, and texts that are empty or very long."""

NUMBERS = ["0", "00", "007", "1", "12", "-3", "+4", "1.5", "1,5", "12.345", "0.125", "0.0001", "0.00005",
           "5.94565", "1e3", "1E-2", "2.5e", ".", "-", "+", ",", "..", "1..2", " 12 ", "1 000,50", "1 000.50",
           "9999999999", "922337203685477.5807", "922337203685477.5808", "-922337203685477.5808",
           "9223372036854775807", "1e400", "100", "24", "-100", "5.9457", "3.1416"]
WORDS = ["Maito", "maito", "MAITO", "Leipä", "Kahvi", "Äyriäinen", "Öljy", "Såpa", "€", "mk", "$", "kr", "kpl",
         "Tammikuu", "maaliskuu", "JOULUKUU", "Maalis", "Helmi", "kesäkuu", "tammikuu ", " Lokakuu"]
ODD = ["\t", "\n", "\r\n", "\r", "\x00", "\x01", "\x07", "\x08", "\x1b", "\x7f", "\u00a0", "\u200b", "\u2028",
       "\ufeff", "\u0301", "日本語", "Привет", "שלום", "مرحبا", "😀", "𝔘", "ﬁ", "Ω", "ß", "ÿŸ", "Ǆ", "İı",
       "<b>lihava</b>", "<img src=x>", "&amp;", "&lt;", "%s", "%1", "%n", "'", "\"", "\\", "[Rivi1]", "1=",
       "=", ";", "#", "[", "]"]
TYPABLE = "0123456789+-*/.,= abcXYZäöåÄÖ€%$}"


def number(rng):
    return rng.choice(NUMBERS)


def word(rng):
    return rng.choice(WORDS)


def piece(rng):
    kind = rng.random()
    if kind < 0.35:
        return number(rng)
    if kind < 0.6:
        return word(rng)
    return rng.choice(ODD)


def pasted(rng):
    """A text for the clipboard: mostly short mixtures, sometimes empty or
    very long."""
    kind = rng.random()
    if kind < 0.05:
        return ""
    if kind < 0.12:
        unit = piece(rng) + rng.choice(["", " ", "\n", "\t"])
        return unit * rng.randint(50, 800)
    if kind < 0.3:
        return number(rng)
    return "".join(piece(rng) for _ in range(rng.randint(1, 5)))


def typed(rng, alphabet=TYPABLE, longest=12):
    """A text the keyboard can type, one character at a time."""
    if rng.random() < 0.5:
        candidate = number(rng)
        if all(c in alphabet for c in candidate):
            return candidate
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(1, longest)))


def digits(rng, longest=6):
    return "".join(rng.choice("0123456789") for _ in range(rng.randint(1, longest)))


def product_name(rng, taken):
    """A product name, now and then one already taken (in other letters'
    case) or an odd one."""
    if taken and rng.random() < 0.25:
        name = rng.choice(sorted(taken))
        return rng.choice([name, name.upper(), name.lower(), name.swapcase()])
    kind = rng.random()
    if kind < 0.1:
        return ""
    if kind < 0.2:
        return " " * rng.randint(1, 3)
    if kind < 0.3:
        return "".join(piece(rng) for _ in range(rng.randint(1, 3)))
    base = word(rng)
    return base + (" %d" % rng.randint(1, 999) if rng.random() < 0.7 else "")
