# SPDX-License-Identifier: MIT
"""Drives the real Arkelo program under Xvfb, as a user would.

A Session starts a private X server with a small window manager (openbox),
a session D-Bus with the accessibility bus, and the program itself, copied
into a fresh folder of its own so that the files it keeps beside itself start
empty. Windows are found and driven with xdotool; what they show is read
through the accessibility tree (names and texts, message boxes included).
Every wait polls a condition with a bound; none sleeps blindly.
"""
import glob
import os
import shutil
import signal
import subprocess
import tempfile
import time

DEFAULT_TIMEOUT = 15.0


class E2EError(AssertionError):
    pass


def wait_for(condition, timeout=DEFAULT_TIMEOUT, what="condition", interval=0.05):
    """Polls condition() until it returns a true value; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EError("timed out waiting for " + what)
        time.sleep(interval)


def _run(args, env=None, check=True):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check and result.returncode != 0:
        raise E2EError("%s failed: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout


class Session:
    """with Session() as s: s.start(); s.wait_window("Arkelo") ..."""

    def __init__(self, width=1280, height=1024, scale=None):
        self.width, self.height, self.scale = width, height, scale
        self.procs = []
        self.program = None
        self.dir = tempfile.mkdtemp(prefix="arkelo-e2e-")
        self.home = os.path.join(self.dir, "home")
        self.appdir = os.path.join(self.dir, "app")
        self.files = os.path.join(self.dir, "files")
        for d in (self.home, self.appdir, self.files):
            os.makedirs(d)
        self.env = None

    # -- set-up -----------------------------------------------------------
    def __enter__(self):
        try:
            self._start_x()
            self._start_dbus()
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.procs.append(wm)
            wait_for(self._wm_ready, what="the window manager")
        except Exception:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        if getattr(self, "dbus_pid", None):
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if not os.environ.get("ARKELO_E2E_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise E2EError("Xvfb did not start")
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise E2EError("Xvfb exited")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "DBUS_", "XDG_"))}
        env.update({"DISPLAY": self.display, "HOME": self.home, "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8",
                    "XDG_RUNTIME_DIR": os.path.join(self.dir, "run"), "NO_AT_BRIDGE": "0"})
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        self.env = env

    def _start_dbus(self):
        out = _run(["dbus-launch", "--sh-syntax"], env=self.env)
        for line in out.splitlines():
            if line.startswith("DBUS_SESSION_BUS_ADDRESS="):
                self.env["DBUS_SESSION_BUS_ADDRESS"] = line.split("=", 1)[1].strip().rstrip(";").strip("'")
            if line.startswith("DBUS_SESSION_BUS_PID="):
                self.dbus_pid = int(line.split("=", 1)[1].strip().rstrip(";"))
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            bus = subprocess.Popen([launcher, "--launch-immediately"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.procs.append(bus)

    def _wm_ready(self):
        out = _run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, check=False)
        return "window id" in out

    # -- the program --------------------------------------------------------
    def start(self, binary=None, extra_env=None, copy=True):
        """Copies the program into its own folder (unless copy is false) and
        starts it."""
        binary = binary or os.environ["ARKELO_BIN"]
        target = binary
        if copy:
            target = os.path.join(self.appdir, "arkelo")
            shutil.copy2(binary, target)
            # The printing module goes with the program, as it lies beside it.
            module = os.path.join(os.path.dirname(binary), "arkelo-printing.so")
            if os.path.exists(module):
                shutil.copy2(module, self.appdir)
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        if extra_env:
            env.update(extra_env)
        self.log = open(os.path.join(self.dir, "program.log"), "w")
        self.program = subprocess.Popen([target], env=env, cwd=self.files, stdout=self.log, stderr=subprocess.STDOUT)
        return self.program

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.program.poll() is not None, timeout, "the program to end")
        return self.program.returncode

    # -- windows ------------------------------------------------------------
    def xdotool(self, *args, check=True):
        return _run(["xdotool"] + [str(a) for a in args], env=self.env, check=check)

    def visible_windows(self):
        """Names of the program's mapped top-level windows."""
        out = self.xdotool("search", "--onlyvisible", "--pid", self.program.pid, check=False)
        names = []
        for wid in out.split():
            name = self.xdotool("getwindowname", wid, check=False).strip()
            if name:
                names.append(name)
        return sorted(names)

    def find_window(self, title):
        out = self.xdotool("search", "--all", "--onlyvisible", "--pid", self.program.pid, "--name",
                           "^%s$" % _regex_escape(title), check=False)
        ids = out.split()
        return ids[0] if ids else None

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: self.find_window(title), timeout, "window %r" % title)

    def wait_window_gone(self, title, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.find_window(title) is None, timeout, "window %r to close" % title)

    def client_size(self, wid):
        out = _run(["xwininfo", "-id", str(wid)], env=self.env)
        w = h = None
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("Width:"):
                w = int(line.split()[1])
            elif line.startswith("Height:"):
                h = int(line.split()[1])
        return w, h

    def activate(self, wid):
        self.xdotool("windowactivate", "--sync", wid, check=False)
        wait_for(lambda: self.xdotool("getactivewindow", check=False).strip() == str(wid),
                 what="window %s to be active" % wid)

    def active_window_name(self):
        wid = self.xdotool("getactivewindow", check=False).strip()
        return self.xdotool("getwindowname", wid, check=False).strip() if wid else ""

    def key(self, wid, *keys):
        self.activate(wid)
        self.xdotool("key", "--clearmodifiers", *keys)

    def program_windows(self):
        """The program's mapped windows, menus included."""
        return set(self.xdotool("search", "--onlyvisible", "--pid", str(self.program.pid), check=False).split())

    def menu_command(self, wid, opening, item):
        """A menu command: `opening` (a menu's Alt+letter, or a callable that
        clicks the menu) and, once the menu shows, the item's letter."""
        before = self.program_windows()
        if callable(opening):
            opening()
        else:
            self.key(wid, opening)
        wait_for(lambda: self.program_windows() - before, what="the menu to open")
        self.xdotool("key", "--clearmodifiers", item)

    def type(self, wid, text):
        self.activate(wid)
        self.xdotool("type", "--delay", "20", text)

    def click(self, wid, x, y, button=1):
        """Clicks at (x, y) of the window's client area."""
        self.activate(wid)
        self.xdotool("mousemove", "--window", wid, x, y)
        self.xdotool("click", button)

    def close_window(self, wid):
        """Closes the window the way its title bar's close button does: the
        window manager's close (openbox binds it to Alt+F4) asks the program
        to close the window."""
        self.activate(wid)
        self.xdotool("key", "--clearmodifiers", "alt+F4")

    def frame_rect(self, wid):
        """(x, y, width, height) of the window's outer frame as the window
        manager draws it: the client area grown by _NET_FRAME_EXTENTS."""
        out = _run(["xwininfo", "-id", str(wid)], env=self.env)
        info = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            if key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                info[key] = int(value)
        extents = _run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], env=self.env)
        if "=" not in extents:
            return None
        left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        return (info["Absolute upper-left X"] - left, info["Absolute upper-left Y"] - top,
                info["Width"] + left + right, info["Height"] + top + bottom)

    def grey_pixels(self, wid):
        """The window's client area as (width, height, grey bytes row by row)."""
        data = subprocess.run(["import", "-window", str(wid), "-depth", "8", "pgm:-"], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True).stdout
        # P5\n<w> <h>\n255\n<pixels>
        _, size, _, pixels = data.split(b"\n", 3)
        width, height = (int(v) for v in size.split())
        return width, height, pixels

    def screenshot(self, path, wid=None):
        args = ["import", "-window", str(wid) if wid else "root", path]
        _run(args, env=self.env)
        return path

    # -- accessibility --------------------------------------------------------
    def accessible_texts(self):
        """(role, name, text) of every node of the program's accessible tree."""
        script = r'''
import pyatspi, sys
out = []
def walk(node, depth):
    if node is None or depth > 40:
        return
    try:
        role = node.getRoleName(); name = node.name or ""
    except Exception:
        return
    text = ""
    try:
        t = node.queryText(); text = t.getText(0, t.characterCount)
    except Exception:
        pass
    out.append("%s\t%s\t%s" % (role, name.replace("\t", " ").replace("\n", "\\n"), text.replace("\t", " ").replace("\n", "\\n")))
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.get_process_id() == int(sys.argv[1]):
        walk(app, 0)
print("\n".join(out))
'''
        out = _run(["/usr/bin/python3", "-c", script, str(self.program.pid)], env=self.env, check=False)
        rows = []
        for line in out.splitlines():
            parts = line.split("\t")
            if len(parts) == 3:
                rows.append(tuple(p.replace("\\n", "\n") for p in parts))
        return rows

    def wait_text(self, text, timeout=DEFAULT_TIMEOUT):
        """Waits until some accessible node's name or text equals text."""
        return wait_for(lambda: any(text in (n, t) for _, n, t in self.accessible_texts()),
                        timeout, "text %r" % text, interval=0.2)


def _regex_escape(text):
    out = []
    for ch in text:
        out.append("\\" + ch if ch in ".^$*+?()[]{}|\\" else ch)
    return "".join(out)


def pdf_folder():
    """Where the CUPS PDF printer puts the jobs of the user running the tests."""
    import pwd
    return os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF")


def wait_new_pdf(before, timeout=60):
    """Waits for a complete PDF that is new or rewritten since `before` (what
    existing_pdfs() returned): the PDF printer reuses a job title's file name."""
    def find():
        for path in glob.glob(os.path.join(pdf_folder(), "*.pdf")):
            try:
                stamp = os.stat(path).st_mtime_ns
            except FileNotFoundError:
                continue
            if before.get(path) == stamp:
                continue
            with open(path, "rb") as f:
                data = f.read()
            if b"%%EOF" in data[-1024:]:
                return path
        return None
    return wait_for(find, timeout, "a printed PDF", interval=0.2)


def ensure_printer():
    """Starts CUPS with the PDF printer as the default unless it is running."""
    out = subprocess.run(["lpstat", "-d"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    if "ArkeloPDF" not in out:
        subprocess.run(["bash", os.path.join(os.environ["ARKELO_SOURCE"], "scripts", "start-printer.sh")],
                       check=True, stdout=subprocess.DEVNULL)


def existing_pdfs():
    """The printer's PDFs with their modification times."""
    out = {}
    for path in glob.glob(os.path.join(pdf_folder(), "*.pdf")):
        try:
            out[path] = os.stat(path).st_mtime_ns
        except FileNotFoundError:
            pass
    return out


def dark_runs(line, dark):
    """[(start, end)] of the runs of grey values below dark along a row or
    column of a rendered page, end exclusive."""
    out, start = [], None
    for i, v in enumerate(line):
        if v < dark and start is None:
            start = i
        elif v >= dark and start is not None:
            out.append((start, i))
            start = None
    if start is not None:
        out.append((start, len(line)))
    return out


def check(condition, message):
    if not condition:
        raise E2EError(message)
