# SPDX-License-Identifier: MIT
"""The program's windows as a user meets them: what the window manager has
mapped (names, places, which are dialogs and menus), what the accessibility
bus says is in them, and the clipboard. Built on the end-to-end session."""
import json
import os
import subprocess
import time
import unicodedata

from e2elib import E2EError

HERE = os.path.dirname(os.path.abspath(__file__))
PROBE = os.path.join(HERE, "probe.py")

# Tool windows by their captions; a dialog of the toolkit has another.
KINDS = {
    "Arkelo": "launcher",
    "RAHURI": "calc",
    "Lasku:": "viewer",
    "Koron laskeminen": "interest",
    "Ostokset - Hinnat": "prices",
    "Ostokset": "question",
    "Uuden tuotteen lisääminen..": "product",
    "Määritä rahayksikön tunnus..": "symbol",
    "TuoteLista": "catalogue",
    "Kalenteri": "calendar",
    "Kalenteri - Asetukset": "settings",
}


class Unanswered(Exception):
    """The accessibility bus did not answer in time."""


class Finding(Exception):
    """Something a user would call a fault."""


class Stumble(Exception):
    """The walk lost its way (a window it waited for did not come): not the
    program's fault until shown otherwise; the walk finds its feet again."""


class Win:
    def __init__(self, wid, name, x, y, w, h, props):
        self.wid, self.name, self.x, self.y, self.w, self.h = wid, name, x, y, w, h
        self.props = props
        self.kind = self._kind()

    def _kind(self):
        props = self.props
        # Menus and tool tips are never managed by the window manager.
        if "WM_STATE(WM_STATE)" not in props:
            return "other" if "_NET_WM_WINDOW_TYPE_TOOLTIP" in props else "popup"
        kind = KINDS.get(self.name)
        modal = "_NET_WM_STATE_MODAL" in props
        if kind == "launcher" and modal:
            return "message"
        if kind == "calc" and modal:
            return "percent"
        return kind or "dialog"

    def __repr__(self):
        return "%s(%r %dx%d)" % (self.kind, self.name, self.w, self.h)


class Desk:
    def __init__(self, session, answer_limit, reader=False):
        self.s = session
        self.answer_limit = answer_limit
        # A screen reader's questions about words and sentences as well.
        self.reader = ["--reader"] if reader else []

    # -- windows --------------------------------------------------------------
    def windows(self):
        """The program's mapped windows, top-level ones and menus."""
        out = self.s.xdotool("search", "--onlyvisible", "--pid", self.s.program.pid, check=False)
        wins = []
        for wid in out.split():
            info = subprocess.run(["xdotool", "getwindowname", wid, "getwindowgeometry", "--shell", wid],
                                  env=self.s.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            if info.returncode != 0:
                continue   # gone meanwhile
            lines = info.stdout.splitlines()
            name = lines[0] if lines else ""
            geo = dict(l.split("=", 1) for l in lines[1:] if "=" in l)
            props = subprocess.run(["xprop", "-id", wid, "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "WM_STATE"],
                                   env=self.s.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
            try:
                wins.append(Win(wid, name, int(geo["X"]), int(geo["Y"]), int(geo["WIDTH"]), int(geo["HEIGHT"]),
                                props))
            except (KeyError, ValueError):
                continue
        return wins

    def active_wid(self):
        return self.s.xdotool("getactivewindow", check=False).strip()

    # -- the accessibility bus --------------------------------------------------
    def tree(self):
        """The showing windows' accessible nodes: [{"name", "role", "nodes"}]."""
        try:
            result = subprocess.run(["/usr/bin/python3", PROBE, str(self.s.program.pid)] + self.reader, env=self.s.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                    timeout=self.answer_limit)
        except subprocess.TimeoutExpired:
            raise Unanswered("the accessibility bus did not answer within %d s" % self.answer_limit)
        if result.returncode != 0:
            # The program may have ended, or a node gone while it was read.
            raise E2EError("the accessibility probe failed: %s" % result.stderr.strip()[-400:])
        answer = json.loads(result.stdout or '{"windows": [], "slowest": [0, ""]}')
        self.slowest = answer["slowest"]
        return answer["windows"]

    def tree_retrying(self, tries=3):
        for attempt in range(tries):
            try:
                return self.tree()
            except E2EError:
                if attempt == tries - 1:
                    raise
                time.sleep(0.2)

    # -- input ----------------------------------------------------------------------
    def at(self, x, y, button=1, clicks=1):
        """Clicks at a point of the screen."""
        self.s.xdotool("mousemove", x, y)
        self.s.xdotool("click", "--repeat", clicks, button)

    def keys(self, *keys):
        """Presses keys in whatever window has the focus."""
        self.s.xdotool("key", "--clearmodifiers", *keys)

    def typed(self, text):
        """Types a text; characters no key makes (control and format
        characters, line breaks, tabs) are left out."""
        text = "".join(c for c in text if not unicodedata.category(c).startswith("C"))
        if text:
            self.s.xdotool("type", "--delay", "15", "--", text)

    def clipboard(self, text, selection="clipboard"):
        """Puts a text on the clipboard (or the primary selection), as another
        program would."""
        subprocess.run(["xclip", "-selection", selection, "-i"], input=text.encode("utf-8", "surrogatepass"),
                       env=self.s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def clipboard_text(self, selection="clipboard"):
        try:
            out = subprocess.run(["xclip", "-selection", selection, "-o"], env=self.s.env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, timeout=10)
        except subprocess.TimeoutExpired:
            return None
        return out.stdout.decode("utf-8", "replace") if out.returncode == 0 else None


def nodes_of(tree, window_name=None, role=None, name=None):
    for window in tree:
        if window_name is not None and window["name"] != window_name:
            continue
        for node in window["nodes"]:
            if (role is None or node["r"] == role) and (name is None or node["n"] == name):
                yield node


def centre(node):
    return node["x"] + node["w"] // 2, node["y"] + node["h"] // 2
