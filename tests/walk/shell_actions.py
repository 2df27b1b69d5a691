# SPDX-License-Identifier: MIT
"""The launcher, switching between windows, ending and starting again."""

TOOLS = [("Rahuri", "calc", 8), ("Hinnoittelu", "prices", 144), ("Kalenteri", "calendar", 280)]
SWITCHABLE = ("launcher", "calc", "viewer", "interest", "prices", "calendar")


class ShellActions:
    def launcher_actions(self, win, kinds):
        acts = []
        for title, kind, left in TOOLS:
            acts.append((5, "launcher: click %s" % title,
                         lambda kind=kind, left=left: self.open_tool(win, kind, left)))
            acts.append((1, "launcher: Tab to %s and Space" % title,
                         lambda title=title, kind=kind: self.open_tool_by_keys(win, title, kind)))
        acts.append((1, "launcher: close it, ending the program", lambda: self.quit_by(win, "closing the launcher")))
        return acts

    def open_tool(self, win, kind, left):
        self.click(win, left + 60, 8 + 28)
        self.tool_opened(kind)

    def open_tool_by_keys(self, win, title, kind):
        self.activate(win)
        for _ in range(4):
            focused = [n["n"] for n in self.launcher_nodes() if "focused" in n["s"]]
            if title in focused:
                break
            self.desk.keys("Tab")
            self.quiet()
        self.desk.keys("space")
        self.tool_opened(kind)

    def launcher_nodes(self):
        for window in self.tree():
            if window["name"] == "Arkelo" and window["role"] not in ("alert", "dialog"):
                return window["nodes"]
        return []

    def tool_opened(self, kind):
        self.wait(lambda k: kind in k and "launcher" not in k or "message" in k, "the %s window" % kind)
        if kind == "prices":
            self.prices_shown()

    def quit_by(self, win, how):
        self.close(win)
        self.restart(how)

    def shell_actions(self, kinds):
        acts = []
        shown = [k for k in SWITCHABLE if k in kinds]
        for kind in shown:
            acts.append((0.4, "window manager: minimise the %s window" % kind,
                         lambda kind=kind: self.minimise(kinds[kind])))
        for wid, name in sorted(self.minimised.items()):
            acts.append((1.5 if len(shown) > 0 else 5, "window manager: restore %r" % name,
                         lambda wid=wid: self.restore(wid)))
        if len(shown) > 1:
            for kind in shown:
                acts.append((0.8, "window manager: activate the %s window" % kind,
                             lambda kind=kind: self.switch_to(kinds[kind])))
            acts.append((0.4, "window manager: Alt+Tab", lambda: self.desk.keys("alt+Tab")))
        return acts

    def switch_to(self, win):
        self.activate(win)

    def minimise(self, win):
        self.s.xdotool("windowminimize", "--sync", win.wid, check=False)
        self.minimised[win.wid] = win.name

    def restore(self, wid):
        """Maps a minimised window again, as its task bar entry does; one
        the program has closed meanwhile stays closed."""
        self.minimised.pop(wid)
        if wid in self.s.xdotool("search", "--pid", self.s.program.pid, check=False).split():
            state = self.s.xdotool("getwindowname", wid, check=False)
            self.note("  %r" % state.strip())
            self.s.xdotool("windowactivate", wid, check=False)
