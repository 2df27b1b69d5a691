# SPDX-License-Identifier: MIT
"""Prints what a screen reader sees of one program: every showing top-level
window with its nodes (role, name, text, place on the screen, states), as
JSON on one line. Run with Debian's python3, which has pyatspi:

    probe.py PID

Only whole texts are asked for (from the first character to the last)."""
import json
import sys

import pyatspi

MAX_DEPTH = 40
STATES = {
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_SELECTED: "selected",
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_MODAL: "modal",
    pyatspi.STATE_ACTIVE: "active",
}


def node_info(node, depth):
    info = {"d": depth, "r": node.getRoleName(), "n": node.name or ""}
    try:
        text = node.queryText()
        info["t"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        info["x"], info["y"], info["w"], info["h"] = box.x, box.y, box.width, box.height
    except NotImplementedError:
        pass
    states = node.getState()
    info["s"] = [label for state, label in STATES.items() if states.contains(state)]
    return info


def walk(node, depth, out):
    if node is None or depth > MAX_DEPTH:
        return
    info = node_info(node, depth)
    out.append(info)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1, out)


def main():
    pid = int(sys.argv[1])
    windows = []
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.childCount):
            top = app.getChildAtIndex(j)
            if top is None or not top.getState().contains(pyatspi.STATE_SHOWING):
                continue
            nodes = []
            walk(top, 0, nodes)
            windows.append({"name": top.name or "", "role": top.getRoleName(), "nodes": nodes})
    print(json.dumps(windows, ensure_ascii=False))


if __name__ == "__main__":
    main()
