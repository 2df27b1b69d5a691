#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up benchmark: Arkelo against a minimal Qt Widgets window and
galculator, interleaved in one run under a private Xvfb.

For each program it measures
  time  wall time from exec until the X server maps its first top-level
        window (MapNotify on the root window, seen by arkelo_bench_mapwatch);
  mem   peak resident memory (VmHWM) one second after the map;
  instr instructions executed until the program is idle after the map
        (callgrind, dumped through vgdb once the process stops using CPU).
Medians of the runs and the ratios to the targets are printed.

Then, with a window manager (openbox) on the same server, the hand-over:
the time from a click on a launcher button (xdotool's synthetic click) until
the tool's window is mapped on screen, for each tool's first and second
showing, against the minimal program's hand-over between two prebuilt
windows (arkelo_bench_minimal --tools). Each click waits until the program
waits for events again (after the price list's close, its half-second pause).
Medians of interleaved runs.

Usage: startup.py --build BUILD_DIR [--runs N] [--callgrind-runs N]
                  [--handover-runs N] [--also NAME=PATH] [--keep-callgrind DIR]

The dumps kept with --keep-callgrind show where the instructions go:
  callgrind_annotate --inclusive=yes DIR/callgrind.arkelo.0
"""
import argparse
import glob
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGETS = {"time_vs_minimal": 1.3, "time_vs_galculator": 0.6, "mem_mib": 30.0, "instr_m": 120.0,
           "instr_vs_minimal": 1.2, "handover_vs_minimal": 1.0}


class Xvfb:
    def __init__(self, base):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        home = os.path.join(base, "home")
        run = os.path.join(base, "run")
        os.makedirs(home)
        os.makedirs(run, mode=0o700)
        # The same small environment for every program: no session bus, no
        # accessibility bridge, no user settings.
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": ":" + number.decode().strip(),
                    "HOME": home, "XDG_RUNTIME_DIR": run, "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8",
                    "QT_QPA_PLATFORM": "xcb", "NO_AT_BRIDGE": "1"}

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def vm_hwm_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for %d" % pid)


class Watched:
    """One program started by the map watcher; waits for its map."""

    def __init__(self, watcher, command, env, cwd, timeout, follow=False):
        self.proc = subprocess.Popen([watcher, "--timeout", str(timeout)] + (["--follow"] if follow else []) + ["--"]
                                     + command, env=env, cwd=cwd,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True)
        words = self.proc.stdout.readline().split()
        if not words or words[0] != "mapped":
            self.end()
            raise RuntimeError("%s: no window was mapped (%s)" % (command[0], " ".join(words)))
        self.ms = float(words[1])
        self.pid = int(words[2])

    def end(self):
        try:
            self.proc.stdin.write("end\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait()


class Follower(Watched):
    """A program whose every later top-level map is reported (mapwatch --follow)."""

    def __init__(self, watcher, command, env, cwd, timeout):
        super().__init__(watcher, command, env, cwd, timeout, follow=True)

    def next_map(self, after_ms, timeout=20.0):
        """Monotonic time (ms) of the first map after `after_ms`."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                raise RuntimeError("no window was mapped")
            words = self.proc.stdout.readline().split()
            if not words:
                raise RuntimeError("the map watcher ended")
            if words[0] == "map" and float(words[1]) >= after_ms:
                return float(words[1])


def start_window_manager(env):
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                             text=True).stdout
        if "window id" in out:
            return wm
        time.sleep(0.05)
    wm.terminate()
    raise RuntimeError("the window manager did not start")


def xdotool(env, *args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], env=env, capture_output=True, text=True).stdout


def wait_for(condition, what, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise RuntimeError("timed out waiting for " + what)


def measure_handover(watcher, command, xenv, cwd):
    """[[first, second] ms for each of the three launcher buttons]."""
    f = Follower(watcher, command, xenv, cwd, timeout=60)
    try:
        wait_idle(f.pid, events=True)
        launcher = wait_for(lambda: xdotool(xenv, "search", "--onlyvisible", "--pid", f.pid, "--name",
                                            "^Arkelo$").split(), "the launcher")[0]
        figures = []
        for button in range(3):
            shows = []
            for _ in range(2):
                xdotool(xenv, "windowactivate", "--sync", launcher)
                xdotool(xenv, "mousemove", "--window", launcher, 68 + 136 * button, 36)
                time.sleep(0.05)
                clicked = time.monotonic() * 1000
                xdotool(xenv, "click", "1")
                mapped = f.next_map(clicked)
                shows.append(mapped - clicked)
                wait_idle(f.pid, quiet=0.3)
                tool = wait_for(lambda: [w for w in xdotool(xenv, "getactivewindow").split() if w != launcher],
                                "the tool active")[0]
                closed = time.monotonic() * 1000
                # The window manager's close (Alt+F4), as the title bar's button.
                xdotool(xenv, "key", "--clearmodifiers", "alt+F4")
                f.next_map(closed)  # the launcher again
                wait_idle(f.pid, quiet=0.3, events=True)
            figures.append(shows)
    finally:
        f.end()
    return figures


def waiting_for_events(pid):
    """Whether the main thread is blocked in its event loop's poll (the
    kernel's wait channel); True where the kernel does not tell."""
    try:
        with open("/proc/%d/wchan" % pid) as f:
            wchan = f.read().strip()
    except OSError:
        return True
    return wchan in ("", "0") or "poll" in wchan


def wait_idle(pid, quiet=0.5, step=0.1, limit=60.0, events=False):
    """Waits until the process has used no CPU for `quiet` seconds and, with
    `events`, its main thread waits for events: a thread asleep (the price
    list's pause after its close) uses no CPU either, but a click then waits
    until it wakes."""
    deadline = time.monotonic() + limit
    last = cpu_ticks(pid)
    still = 0.0
    while still < quiet or (events and not waiting_for_events(pid)):
        if time.monotonic() > deadline:
            raise RuntimeError("process %d never became idle" % pid)
        time.sleep(step)
        now = cpu_ticks(pid)
        still = still + step if now == last else 0.0
        last = now


def measure_wall(watcher, command, xenv, cwd):
    w = Watched(watcher, command, xenv, cwd, timeout=60)
    try:
        time.sleep(1.0)
        mem = vm_hwm_kib(w.pid) / 1024.0
    finally:
        w.end()
    return w.ms, mem


def measure_instr(watcher, command, xenv, cwd, outdir, tag):
    out = os.path.join(outdir, "callgrind.%s.%%p" % tag)
    vg = ["valgrind", "--tool=callgrind", "--vgdb=yes", "--callgrind-out-file=" + out] + command
    w = Watched(watcher, vg, xenv, cwd, timeout=300)
    try:
        wait_idle(w.pid)
        subprocess.run(["callgrind_control", "--dump=idle", str(w.pid)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=60)
        dumps = sorted(glob.glob(out.replace("%p", str(w.pid)) + ".*"))
        if not dumps:
            raise RuntimeError("callgrind wrote no dump for %s" % command[0])
        with open(dumps[0]) as f:
            for line in f:
                if line.startswith(("summary:", "totals:")):
                    instr = int(line.split()[1])
                    break
            else:
                raise RuntimeError("no totals in " + dumps[0])
    finally:
        w.end()
    return instr / 1e6, dumps[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="build folder configured with -DARKELO_BENCH=ON")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--callgrind-runs", type=int, default=3)
    parser.add_argument("--handover-runs", type=int, default=5,
                        help="runs of the hand-over from the launcher to each tool (0: none)")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PATH",
                        help="another build of the program to measure in the same run (e.g. before a change)")
    parser.add_argument("--keep-callgrind", help="copy the callgrind dumps here (for callgrind_annotate)")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    watcher = os.path.join(build, "bench", "arkelo_bench_mapwatch")
    base = tempfile.mkdtemp(prefix="arkelo-bench-")
    # Arkelo keeps its price-list files beside itself: run a copy in a fresh folder.
    appdir = os.path.join(base, "app")
    os.makedirs(appdir)
    arkelo = os.path.join(appdir, "arkelo")
    shutil.copy2(os.path.join(build, "shell", "arkelo"), arkelo)
    programs = [("minimal", [os.path.join(build, "bench", "arkelo_bench_minimal")]),
                ("arkelo", [arkelo])]
    for extra in args.also:
        name, _, path = extra.partition("=")
        copy = os.path.join(base, name)
        os.makedirs(copy)
        shutil.copy2(path, os.path.join(copy, "arkelo"))
        programs.append((name, [os.path.join(copy, "arkelo")]))
    if shutil.which("galculator"):
        programs.append(("galculator", ["galculator"]))
    else:
        print("galculator is not installed (scripts/install-deps.sh test); its column is left out")

    x = Xvfb(base)
    times = {name: [] for name, _ in programs}
    mems = {name: [] for name, _ in programs}
    instrs = {name: [] for name, _ in programs}
    try:
        # One unmeasured start each warms the file and font caches.
        for name, cmd in programs:
            measure_wall(watcher, cmd, x.env, appdir)
        for i in range(args.runs):
            for name, cmd in programs:
                ms, mem = measure_wall(watcher, cmd, x.env, appdir)
                times[name].append(ms)
                mems[name].append(mem)
            print("run %d/%d: %s" % (i + 1, args.runs, ", ".join(
                "%s %.1f ms %.1f MiB" % (n, times[n][-1], mems[n][-1]) for n, _ in programs)), flush=True)
        cgdir = os.path.join(base, "callgrind")
        os.makedirs(cgdir)
        for i in range(args.callgrind_runs):
            for name, cmd in programs:
                m, dump = measure_instr(watcher, cmd, x.env, appdir, cgdir, name)
                instrs[name].append(m)
                if args.keep_callgrind:
                    os.makedirs(args.keep_callgrind, exist_ok=True)
                    shutil.copy2(dump, os.path.join(args.keep_callgrind, "callgrind.%s.%d" % (name, i)))
            print("callgrind %d/%d: %s" % (i + 1, args.callgrind_runs, ", ".join(
                "%s %.1f M" % (n, instrs[n][-1]) for n, _ in programs)), flush=True)
        handover_programs = [("minimal", programs[0][1] + ["--tools"])] + [
            p for p in programs if p[0] not in ("minimal", "galculator")]
        handovers = {name: [] for name, _ in handover_programs}
        if args.handover_runs > 0:
            wm = start_window_manager(x.env)
            try:
                for name, cmd in handover_programs:
                    measure_handover(watcher, cmd, x.env, appdir)  # warms the caches
                for i in range(args.handover_runs):
                    for name, cmd in handover_programs:
                        handovers[name].append(measure_handover(watcher, cmd, x.env, appdir))
                    print("hand-over %d/%d: %s" % (i + 1, args.handover_runs, ", ".join(
                        "%s %s" % (n, " ".join("%.0f/%.0f" % tuple(t) for t in handovers[n][-1]))
                        for n, _ in handover_programs)), flush=True)
            finally:
                wm.terminate()
                wm.wait()
    finally:
        x.close()
        shutil.rmtree(base, ignore_errors=True)

    med = {n: (statistics.median(times[n]), statistics.median(mems[n]),
               statistics.median(instrs[n]) if instrs[n] else float("nan")) for n, _ in programs}
    print()
    print("start-up, medians of %d runs (instructions: %d runs)" % (args.runs, args.callgrind_runs))
    print("%-11s %10s %10s %12s" % ("program", "map ms", "VmHWM MiB", "instr M"))
    for n, _ in programs:
        print("%-11s %10.1f %10.1f %12.1f" % (n, *med[n]))
    a = med["arkelo"]
    print()

    def line(label, value, target, unit=""):
        verdict = "ok" if value <= target else "ABOVE TARGET"
        print("%-32s %8.2f%s  (target <= %g%s)  %s" % (label, value, unit, target, unit, verdict))

    line("arkelo / minimal, time", a[0] / med["minimal"][0], TARGETS["time_vs_minimal"])
    if "galculator" in med:
        line("arkelo / galculator, time", a[0] / med["galculator"][0], TARGETS["time_vs_galculator"])
    line("arkelo peak memory", a[1], TARGETS["mem_mib"], " MiB")
    line("arkelo instructions", a[2], TARGETS["instr_m"], " M")
    line("arkelo / minimal, instructions", a[2] / med["minimal"][2], TARGETS["instr_vs_minimal"])
    for extra in args.also:
        name = extra.partition("=")[0]
        print("%-32s %8.2f time, %.2f memory, %.2f instructions" % (
            "arkelo / " + name, a[0] / med[name][0], a[1] / med[name][1], a[2] / med[name][2]))
    if args.handover_runs > 0:
        print()
        print("hand-over from the launcher's button to the tool's window on screen (openbox),")
        print("medians of %d runs, ms; minimal: between two prebuilt windows" % args.handover_runs)
        tools = ["Rahuri", "Hinnoittelu", "Kalenteri"]
        print("%-11s %-12s %8s %8s %14s %14s" % ("program", "button", "first", "second", "first/minimal",
                                               "second/minimal"))
        floor = [[statistics.median(run[b][k] for run in handovers["minimal"]) for k in range(2)]
                 for b in range(3)]
        for n, _ in handover_programs:
            for b in range(3):
                first = statistics.median(run[b][0] for run in handovers[n])
                second = statistics.median(run[b][1] for run in handovers[n])
                print("%-11s %-12s %8.1f %8.1f %14.2f %14.2f" % (n, tools[b], first, second, first / floor[b][0],
                                                               second / floor[b][1]))
        print("(target: each of arkelo's showings <= %g x the minimal program's; a figure, most of it the"
              % TARGETS["handover_vs_minimal"])
        print(" window manager's, so compare within one run)")
        print()
    print("arkelo / minimal, memory       %8.2f" % (a[1] / med["minimal"][1]))
    if "galculator" in med:
        print("arkelo / galculator, memory    %8.2f" % (a[1] / med["galculator"][1]))
        print("arkelo / galculator, instr.    %8.2f" % (a[2] / med["galculator"][2]))


if __name__ == "__main__":
    sys.exit(main())
