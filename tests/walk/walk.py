# SPDX-License-Identifier: MIT
"""A seeded random walk through the real program.

Starts the built program under Xvfb with openbox and the accessibility bus,
in a fresh folder with its own HOME, and for a given time or number of steps
does what users do, picked at random from a weighted table: keys, typing and
pastes (Ctrl+V, the field's own context menu, the middle button) in every
tool, menus, dialogs, files saved and opened through the real dialogs,
window switches, closing tools and the whole program and starting it again
on the same folders. Every few steps it checks that nothing was lost or
corrupted (see check()). On a violation it stops, keeps the action log, the
files, the program's log and a screenshot in the output folder, and prints
the seed and step: the same seed replays the same walk.

    walk.py --minutes 10 [--seed N] [--out DIR]     (ARKELO_BIN: the program)
"""
import argparse
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import checks  # noqa: E402
from desk import Desk, Finding, Stumble, Unanswered, centre, nodes_of  # noqa: E402
from e2elib import E2EError, Session, wait_for  # noqa: E402
from shell_actions import ShellActions  # noqa: E402
from calc_actions import CalcActions  # noqa: E402
from price_actions import PriceActions  # noqa: E402
from calendar_actions import CalendarActions  # noqa: E402
from filework import FileWork  # noqa: E402

CHECK_EVERY = 5          # steps between the periodic checks
ANSWER_LIMIT = 30        # seconds the accessibility bus may take for a whole tree
QUESTION_LIMIT = 5       # seconds it may take for one screen reader's question
BUSY_LIMIT = 60          # seconds the program may work before it waits for the user again
NAMES = "Arkelo-Ostokset-Tuotteet-Nimet.txt"
PRICES = "Arkelo-Ostokset-Tuotteet-Hinnat.txt"
SETTINGS = "Arkelo-Ostokset-Asetukset.txt"
# Windows that keep the rest of the program waiting, most urgent first.
MODAL_ORDER = ["message", "dialog", "question", "percent", "product", "symbol", "catalogue", "settings"]


class Model:
    """What the user did, where that is cheap to keep."""

    def __init__(self):
        self.products = {}      # stored name -> stored price, every product added
        self.products_shown = set()   # the same names as the dialog showed them
        self.symbol = None      # the currency symbol last set with "OK"
        self.open_path = None   # the price list's dialogs' last chosen names
        self.save_path = None
        self.lists = {}         # list file -> the grid rows saved in it


class Walk(ShellActions, CalcActions, PriceActions, CalendarActions, FileWork):
    def __init__(self, seed, out, minutes=None, steps=None, printing=True):
        self.seed = seed
        self.rng = random.Random(seed)
        self.out = out
        self.deadline = time.monotonic() + minutes * 60 if minutes else None
        self.max_steps = steps
        self.printing = printing
        self.step = 0
        self.figures = {"actions": 0, "restarts": 0, "checks": 0, "messages": 0, "stumbles": 0, "files": 0}
        self.model = Model()
        self.started = time.monotonic()
        self.log = open(os.path.join(out, "actions.log"), "w", encoding="utf-8", buffering=1)
        self.minimised = {}   # window -> its name, minimised by the walk

    # -- the record -------------------------------------------------------------
    def note(self, text):
        self.log.write("%9.3f %6d %s\n" % (time.monotonic() - self.started, self.step, text))

    def done(self):
        if self.max_steps is not None and self.step >= self.max_steps:
            return True
        return self.deadline is not None and time.monotonic() > self.deadline

    # -- the program --------------------------------------------------------------
    def start_program(self):
        s = self.s
        self.sanitizer_log = os.path.join(s.dir, "sanitizer")
        env = {}
        for name, default in (("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"),
                              ("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")):
            env[name] = os.environ.get(name, default) + ":log_path=" + self.sanitizer_log
        s.start(extra_env=env)
        self.minimised = {}
        self.note("start the program (pid %d)" % s.program.pid)
        try:
            s.wait_window("Arkelo", timeout=60)
        except E2EError:
            raise Finding("the launcher did not show within 60 s of the start")

    def program_ended(self):
        """Keeps the log of a run that ended and tells how it ended."""
        code = self.s.program.returncode
        self.s.log.close()
        with open(os.path.join(self.s.dir, "program.log"), "rb") as f:
            log = f.read()
        with open(os.path.join(self.s.dir, "program-all.log"), "ab") as f:
            f.write(b"== run ended with %d\n" % code + log)
        return code, log

    def restart(self, how):
        """The user ended the whole program: it must end cleanly, and start
        again on the same folders."""
        try:
            code = self.s.wait_exit(timeout=30)
        except E2EError:
            raise Finding("the program did not end after %s" % how)
        code, _ = self.program_ended()
        if code != 0:
            raise Finding("the program ended with code %d after %s" % (code, how))
        self.check_sanitizer()
        self.check_files()
        self.figures["restarts"] += 1
        self.start_program()

    def alive(self):
        if self.s.program.poll() is not None:
            code, log = self.program_ended()
            self.check_sanitizer()
            raise Finding("the program ended by itself with code %d; its log ends: %r" % (code, log[-600:]))

    def quiet(self, limit=BUSY_LIMIT, soft=False):
        """Waits until the program's main thread, and the window manager's,
        have used no processor time for a moment and wait for events: what a
        step did has then been drawn and mapped."""
        pids = [self.s.program.pid] + [p.pid for p in self.s.procs if p.args and p.args[0] == "openbox"]
        deadline = time.monotonic() + limit
        last, still = None, 0
        while still < 3:
            now = []
            for pid in pids:
                try:
                    with open("/proc/%d/task/%d/stat" % (pid, pid)) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    with open("/proc/%d/task/%d/wchan" % (pid, pid)) as f:
                        wchan = f.read().strip()
                except OSError:
                    return
                if fields[0] in "ZX":
                    return
                waiting = fields[0] == "S" and ("poll" in wchan or wchan in ("", "0"))
                now.append((int(fields[11]) + int(fields[12]), waiting))
            still = still + 1 if now == last and all(w for _, w in now) else 0
            last = now
            if time.monotonic() > deadline:
                if soft:
                    return
                who = "the program" if not now[0][1] else "the window manager"
                raise Finding("%s did not come back to wait for the user within %d s" % (who, limit))
            time.sleep(0.03)

    # -- windows ------------------------------------------------------------------------
    def windows(self):
        self.alive()
        return self.desk.windows()

    def kinds(self, wins=None):
        return {w.kind: w for w in (wins if wins is not None else self.windows())}

    def tree(self):
        try:
            tree = self.desk.tree_retrying()
        except Unanswered as e:
            self.alive()
            raise Finding(str(e))
        except E2EError:
            self.alive()
            raise
        took, question = self.desk.slowest
        if took > QUESTION_LIMIT:
            raise Finding("the accessibility bus took %.1f s to answer a screen reader's question: %s"
                          % (took, question))
        return tree

    def wait(self, condition, what, timeout=20):
        """Waits for a condition on the program's windows; a Stumble if it
        does not come."""
        try:
            return wait_for(lambda: condition(self.kinds()), timeout=timeout, what=what, interval=0.05)
        except E2EError:
            self.alive()
            raise Stumble("no " + what)

    def wait_kinds(self, condition, what, timeout=20):
        """Waits for a condition on the windows; returns the windows then."""
        return self.wait(lambda k: k if condition(k) else None, what, timeout)

    def dialog_or_message(self, what):
        """Waits for a dialog, or a message box in its place; the dialog, or
        None when a message came."""
        return self.wait_kinds(lambda k: "dialog" in k or "message" in k, what).get("dialog")

    def wait_gone(self, kind, what=None):
        return self.wait(lambda k: kind not in k, what or ("closing of the " + kind))

    def wait_shown(self, kind, what=None):
        return self.wait(lambda k: k.get(kind), what or ("the " + kind + " window"))

    def outcome(self, gone_kind, timeout=20):
        """After a command in a dialog: "gone" when the dialog closed, "message"
        when a message box came instead."""
        def seen(k):
            if "message" in k:
                return "message"
            if gone_kind not in k:
                return "gone"
            return None
        return self.wait(seen, "an outcome of the %s" % gone_kind, timeout)

    def activate(self, win):
        self.s.xdotool("windowactivate", "--sync", win.wid, check=False)
        try:
            wait_for(lambda: self.desk.active_wid() == win.wid, timeout=10, what="activation")
        except E2EError:
            self.alive()
            raise Stumble("window %r did not become active" % win.name)

    def click(self, win, x, y, button=1, clicks=1):
        """Clicks at a point of a window's client area."""
        self.activate(win)
        self.s.xdotool("mousemove", "--window", win.wid, x, y)
        self.s.xdotool("click", "--repeat", clicks, button)

    def press(self, win, *keys):
        self.activate(win)
        self.desk.keys(*keys)

    def type_in(self, win, text):
        self.activate(win)
        self.desk.typed(text)

    def close(self, win):
        """The window manager's close (the title bar's close button)."""
        self.activate(win)
        self.s.xdotool("key", "--clearmodifiers", "alt+F4")

    def menu_keys(self, win, *keys):
        """A menu command by its access letters."""
        self.activate(win)
        for key in keys:
            self.desk.keys(key)
            self.quiet(limit=5, soft=True)

    # -- messages -----------------------------------------------------------------------
    def message_text(self):
        for window in self.tree():
            if window["role"] in ("alert", "dialog") and window["name"] == "Arkelo":
                labels = [n["n"] for n in window["nodes"] if n["r"] == "label" and n["n"]]
                return labels[0] if labels else ""
        return None

    def message_button(self, name=None):
        """A showing button of the message box (the one named, if given)."""
        return next((n for window in self.tree() if window["role"] == "alert" for n in window["nodes"]
                     if n["r"] == "push button" and "showing" in n["s"] and name in (None, n["n"])), None)

    def answer_message(self, win):
        text = self.message_text()
        self.figures["messages"] += 1
        self.note("message %r" % (text,))
        if text is not None:
            problem = known_message(text, self)
            if problem:
                raise Finding(problem)
        how = self.rng.choice(["Return", "space", "Escape", "close", "click"])
        self.note("answer the message by %s" % how)
        if how == "close":
            self.close(win)
        elif how == "click":
            button = self.message_button()
            if button:
                self.activate(win)
                self.desk.at(*centre(button))
            else:
                self.press(win, "Return")
        else:
            self.press(win, how)
        self.wait(lambda k: k.get("message") is None or k["message"].wid != win.wid, "the message box to close")
        return text

    # -- the walk -----------------------------------------------------------------------
    def one_step(self):
        wins = self.windows()
        kinds = self.kinds(wins)
        if "popup" in kinds:
            self.note("a menu is open: Escape")
            self.desk.keys("Escape")
            self.quiet()
            return
        for kind in MODAL_ORDER:
            if kind in kinds:
                self.modal_step(kind, kinds[kind], kinds)
                return
        self.tool_step(kinds)

    def modal_step(self, kind, win, kinds):
        if kind == "message":
            self.answer_message(win)
        elif kind == "dialog":
            self.note("a dialog %r is open: Escape" % win.name)
            self.press(win, "Escape")
        else:
            self.choose(self.modal_actions(kind, win))

    def tool_step(self, kinds):
        actions = []
        for kind, win in kinds.items():
            actions += self.tool_actions(kind, win, kinds)
        actions += self.shell_actions(kinds)
        if not actions:
            raise Stumble("nothing to do with the windows %r" % list(kinds))
        self.choose(actions)

    def choose(self, actions):
        weights = [w for w, _, _ in actions]
        _, name, fn = self.rng.choices(actions, weights)[0]
        self.figures["actions"] += 1
        self.note(name)
        fn()
        self.quiet()

    def modal_actions(self, kind, win):
        table = {"question": self.question_actions, "percent": self.percent_actions,
                 "product": self.product_actions, "symbol": self.symbol_actions,
                 "catalogue": self.catalogue_actions, "settings": self.settings_actions}
        return table[kind](win)

    def tool_actions(self, kind, win, kinds):
        table = {"launcher": self.launcher_actions, "calc": self.calc_actions, "viewer": self.viewer_actions,
                 "interest": self.interest_actions, "prices": self.price_actions,
                 "calendar": self.calendar_actions}
        return table[kind](win, kinds) if kind in table else []

    # -- checks ------------------------------------------------------------------------------
    def check_sanitizer(self):
        reports = glob.glob(self.sanitizer_log + "*")
        if reports:
            with open(reports[0], errors="replace") as f:
                head = f.read(1500)
            raise Finding("a sanitizer report was written: %s" % head)
        log = os.path.join(self.s.dir, "program.log")
        if os.path.exists(log):
            with open(log, "rb") as f:
                data = f.read()
            for marker in (b"runtime error:", b"AddressSanitizer", b"LeakSanitizer"):
                if marker in data:
                    at = data.index(marker)
                    raise Finding("the program's log has a sanitizer report: %r" % data[max(0, at - 200):at + 800])

    def program_file(self, name):
        return os.path.join(self.s.appdir, name)

    def check_files(self):
        """The price list's own files, whenever they exist."""
        names, prices, settings = (self.program_file(n) for n in (NAMES, PRICES, SETTINGS))
        if os.path.exists(names) or os.path.exists(prices):
            problems = checks.catalogue(read(names), read(prices), self.model.products)
            if problems:
                raise Finding("; ".join(problems))
        if os.path.exists(settings):
            m = self.model
            problems = checks.settings(read(settings), m.symbol, m.open_path, m.save_path)
            if problems:
                raise Finding("; ".join(problems))

    def check(self, tree=None):
        """The invariants that hold whatever the user did."""
        self.alive()
        self.check_sanitizer()
        tree = tree if tree is not None else self.tree()
        # The price list writes its files when it closes, not before.
        if "prices" not in self.kinds() and "Ostokset - Hinnat" not in self.minimised.values():
            self.check_files()
        for node in nodes_of(tree, role="list item"):
            if "\n" in node["n"] or "\r" in node["n"]:
                raise Finding("a list row of more than one line: %r" % node["n"])
        for window in tree:
            if window["name"] == "RAHURI":
                rows = self.tape_rows(window)
                for row in rows:
                    if "\n" in row or "\r" in row:
                        raise Finding("a tape row of more than one line: %r" % row)
        self.figures["checks"] += 1

    # -- keeping a finding ------------------------------------------------------------------
    def keep(self, reason):
        self.note("FINDING: %s" % reason)
        with open(os.path.join(self.out, "finding.txt"), "w", encoding="utf-8") as f:
            f.write("seed %d step %d\n%s\n" % (self.seed, self.step, reason))
        try:
            self.s.screenshot(os.path.join(self.out, "screen.png"))
        except Exception as e:  # the X server may be gone with the program
            self.note("no screenshot: %s" % e)
        if self.s.program and self.s.program.poll() is None:
            try:
                self.tree_to(os.path.join(self.out, "accessible-tree.json"))
            except Exception as e:
                self.note("no accessible tree: %s" % e)
            self.s.program.kill()
            self.s.program.wait()
            self.program_ended()
        for sub in ("home", "files", "app"):
            shutil.copytree(os.path.join(self.s.dir, sub), os.path.join(self.out, sub),
                            ignore=shutil.ignore_patterns("arkelo", "arkelo-printing.so"), dirs_exist_ok=True)
        for extra in glob.glob(os.path.join(self.s.dir, "program-all.log")) + glob.glob(self.sanitizer_log + "*"):
            shutil.copy(extra, self.out)

    def tree_to(self, path):
        result = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "probe.py"), str(self.s.program.pid)],
                                env=self.s.env, stdout=subprocess.PIPE, timeout=ANSWER_LIMIT)
        with open(path, "wb") as f:
            f.write(result.stdout)

    # -- the whole walk ------------------------------------------------------------------------
    def run(self):
        os.environ.setdefault("ARKELO_E2E_KEEP", "")
        with Session() as s:
            self.s = s
            self.desk = Desk(s, ANSWER_LIMIT, reader=bool(os.environ.get("ARKELO_WALK_READER")))
            # A Finnish keyboard: ä, ö, å and € have keys of their own, so
            # typing them needs no keys remapped on the way (which loses
            # characters now and then).
            subprocess.run(["setxkbmap", "-layout", "fi"], env=s.env, check=False)
            self.make_files()
            try:
                self.start_program()
                stumbles_in_row = 0
                while not self.done():
                    self.step += 1
                    try:
                        try:
                            self.one_step()
                        except (E2EError, subprocess.TimeoutExpired) as e:
                            # A helper tool failed, say on a window that closed
                            # under it: the program is asked whether it is well.
                            self.alive()
                            raise Stumble("%s: %s" % (type(e).__name__, e))
                        stumbles_in_row = 0
                    except Stumble as e:
                        self.figures["stumbles"] += 1
                        stumbles_in_row += 1
                        self.note("stumble: %s" % e)
                        self.s.screenshot(os.path.join(self.out, "stumble-%d.png" % self.step))
                        if stumbles_in_row >= 8:
                            raise Finding("the program stopped answering the walk: %s" % e)
                        self.find_feet()
                    if self.step % CHECK_EVERY == 0:
                        self.check()
                self.check()
                self.end_program()
            except Finding as f:
                self.keep(str(f))
                return False, str(f)
            except Exception:
                reason = "the walk itself failed: " + traceback.format_exc()
                self.keep(reason)
                return False, reason
        return True, None

    def find_feet(self):
        """After a stumble: closes menus and dialogs left open."""
        for _ in range(3):
            kinds = self.kinds()
            if "popup" in kinds or "dialog" in kinds:
                self.desk.keys("Escape")
                self.quiet()
            else:
                return

    def end_program(self):
        """Ends the walk as a user ends the day: every window closed, the
        program ended from the launcher; its files checked once more."""
        for wid in sorted(self.minimised):
            self.restore(wid)
        self.quiet()
        for _ in range(30):
            kinds = self.kinds()
            if set(kinds) <= {"launcher", "other"}:
                break
            for kind in MODAL_ORDER + ["settings", "viewer", "interest", "calc", "prices", "calendar"]:
                if kind in kinds:
                    if kind == "message":
                        self.answer_message(kinds[kind])
                    elif kind in ("dialog", "popup"):
                        self.desk.keys("Escape")
                    else:
                        self.close(kinds[kind])
                    self.quiet()
                    break
        launcher = self.kinds().get("launcher")
        if launcher:
            self.close(launcher)
            code = self.s.wait_exit(timeout=30)
            self.program_ended()
            if code != 0:
                raise Finding("the program ended with code %d when the launcher closed" % code)
            self.check_sanitizer()
            self.check_files()


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


# Every message the program shows, as patterns; anything else is a finding.
MESSAGES = [re.compile(p, re.S) for p in (
    r"Tämän tuotteen on teille tuottanut: Pelvanto!",
    r"Et ole laskenut mitään\.",
    r"Virhe laskettaessa, luku voi olla liian suuri[.!]",
    r"Negatiivisesta luvusta ei voida ottaa neliöjuurta!",
    r".* euroa on .* markkaa\.",
    r".* markkaa on .* euroa\.",
    r"1 euro on noin .* markkaa\. 4 desimaalia maximi\.",
    r"Kurssia muutettaessa 4 desimaalia on maximi\. Ylimääräisiä desimaaleja ei huomioida laskettaessa\.",
    r"Kurssi muutettu\. Kun käynnistät laskimen uudelleen, arvo palautuu takaisin arvoksi 5,9457!",
    r"Leikepöytä ei sisällä tekstiä! Kopioi teksti leikepöydälle ja yritä uudelleen!",
    r"Virhe liitettäessä! Liittäminen epäonnistui!",
    r"Et ole vielä laskenut mitään!",
    r"Valitse ensin rivi, jonka haluat kopioida, napsauttamalla sitä vasemmalla näppäimellä ja yritä uudelleen!",
    r'Voit tallentaa laskusi ja tutkia ja muokata niitä myöhemmin valitsemalla "Tiedosto", "Avaa"\.',
    r"Korkolaskurin avulla voit laskea .*",
    r"Rahamäärän täytyy olla suurempi kuin 0!", r"Rahamäärä ei ole kelvollinen!",
    r"Koron täytyy olla suurempi kuin 0!", r"Koron määrä ei ole kelvollinen!",
    r"Vuosimäärän täytyy olla suurempi kuin 0!", r"Vuosimäärä ei ole kelvollinen!",
    r"Liikaa virheitä! Laskutoimitus peruttu! Korjaa virheet ja yritä uudelleen!",
    r"Kopiointi leikepöydälle suoritettu\. .*",
    r"Et voi poistaa rivejä, sillä niitä on vain 1!",
    r"Tuotelista on tyhjä! Lisää ainakin 1 tuote ja yritä uudelleen!",
    r"Valitse ensin tuote ja yritä sitten uudelleen!",
    r"Tuotteen nimi puuttuu!", r"Tuote on jo olemassa!", r"Hinta puuttuu",
    r"Tulostaminen epäonnistui\. Sarakkeiden yhteisleveys on liian suuri! .*",
    r".* ei ole oikea kuukausi! Valitse kuukausi ja yritä uudelleen!",
    r"Valitsit taustan väriksi saman kuin otsikon fontin väriksi! .*",
    r"Liian iso kuva, kuvan koko saa olla korkeintaan 500x200!",
    r"Tiedostoon ei voi tallentaa kaikkia merkkejä! .*Tallennetaanko silti\?",
    # The toolkit's general error report: the error's text and a full stop.
    r"'.*' is not a valid floating point value\.", r"'.*' is not a valid integer value\.",
    r"Floating point division by zero\.", r"Invalid floating point operation\.", r"Floating point overflow\.",
    r"Invalid argument to date encode\.",
    r"(Bitmap|Icon) image is not valid\.", r"Metafile is not valid\.", r"Unknown picture file extension \(.*\)\.",
    r"Printing failed\.", r"There is no default printer currently selected\.",
)]
# Faults of the program wherever they show: the walk's folders can be written,
# it never makes the catalogue's two files uneven nor opens a huge file.
NEVER = [re.compile(p, re.S) for p in (
    r"Ei voitu luoda tallennustiedostoa .*",
    r"Cannot create file .*", r"Unable to write to .*", r"Stream write error\.", r"Out of memory\.",
    r"List index out of bounds \(-?\d+\)\.", r"Text exceeds memo capacity\.",
)]


def known_message(text, walk):
    for pattern in NEVER:
        if pattern.fullmatch(text):
            return "the program reported a failure the walk's folders cannot cause: %r" % text
    for pattern in MESSAGES:
        if pattern.fullmatch(text):
            return None
    return "a message the program is not known to show: %r" % text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=None)
    parser.add_argument("--steps", type=int, default=None)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--out", default=None)
    parser.add_argument("--no-printing", action="store_true", help="leave out printing (no printer)")
    args = parser.parse_args()
    if args.minutes is None and args.steps is None:
        args.minutes = 5
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 2 ** 31)
    out = args.out or os.path.abspath("walk-%d" % seed)
    os.makedirs(out, exist_ok=True)
    print("walk: seed %d, output in %s" % (seed, out), flush=True)
    walk = Walk(seed, out, args.minutes, args.steps, printing=not args.no_printing)
    ok, reason = walk.run()
    f = walk.figures
    print("walk: seed %d, %d steps, %d actions, %d messages answered, %d restarts, %d checks, %d files checked, "
          "%d stumbles" % (seed, walk.step, f["actions"], f["messages"], f["restarts"], f["checks"], f["files"],
                           f["stumbles"]), flush=True)
    if not ok:
        print("walk: FINDING at step %d (seed %d): %s" % (walk.step, seed, reason), flush=True)
        print("walk: kept in %s; replay with: scripts/walk.sh MINUTES %d" % (out, seed), flush=True)
        return 1
    if not os.environ.get("ARKELO_WALK_KEEP"):
        shutil.rmtree(out, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
