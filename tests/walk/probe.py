# SPDX-License-Identifier: MIT
"""Prints what a screen reader sees of one program: every showing top-level
window with its nodes (role, name, text, place on the screen, states), as
JSON on one line. Run with Debian's python3, which has pyatspi:

    probe.py PID [--reader]

Whole texts are asked for (from the first character to the last); with
--reader, also what a screen reader asks of a text as the caret moves: the
character, word, sentence and line at its start, middle and end, and the
slowest of those answers is told."""
import json
import sys
import time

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


READER = "--reader" in sys.argv
SLOWEST = [0.0, ""]   # the slowest answer to a screen reader's question, and the question
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_LINE_START]


def node_info(node, depth):
    info = {"d": depth, "r": node.getRoleName(), "n": node.name or ""}
    try:
        text = node.queryText()
        count = text.characterCount
        info["t"] = text.getText(0, count)
        if READER and count:
            for offset in sorted({0, count // 2, count - 1}):
                for boundary in BOUNDARIES:
                    started = time.monotonic()
                    text.getTextAtOffset(offset, boundary)
                    took = time.monotonic() - started
                    if took > SLOWEST[0]:
                        SLOWEST[:] = [took, "%s %r at %d by %s" % (info["r"], info["n"], offset, boundary)]
    except NotImplementedError:
        pass
    info["x"] = info["y"] = info["w"] = info["h"] = 0   # nowhere, unless the node tells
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
    print(json.dumps({"windows": windows, "slowest": SLOWEST}, ensure_ascii=False))


if __name__ == "__main__":
    main()
