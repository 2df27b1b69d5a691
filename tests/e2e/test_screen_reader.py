# SPDX-License-Identifier: MIT
"""The real program asked as a screen reader asks it, on the accessibility bus.

Every text of every window opened here (the calculator's display holding
18.6, the viewer holding a calculation file with a row typed into it, the
interest window's fields, the calendar's year and its sheet, the settings
and the title-font dialog) is asked for the character, word,
sentence and line at, before and after every offset from 0 to one past the
end, and for the format run there, each question under a time limit; every
answer is checked against the text. A listener on the bus hears the events a
reader speaks away from its focus (a notification): the interest result, and
where an arrow key took an element of the calendar's preview. (The toolkit's
bridge sends a name or description change without the new text, so a reader
cannot speak those.)"""
import json
import os
import subprocess
import time

from e2elib import DEFAULT_TIMEOUT, E2EError, Session, check, wait_for

# Runs under Debian's Python with the program's bus: asks every question of
# every text of the program, or of those whose name starts with a prefix.
ASK = r'''
import json, sys
import pyatspi
from gi.repository import Atspi
Atspi.set_timeout(5000, 5000)   # ms: the time limit on every answer
pid, prefix = int(sys.argv[1]), sys.argv[2]
KINDS = {"char": pyatspi.TEXT_BOUNDARY_CHAR, "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
         "word end": pyatspi.TEXT_BOUNDARY_WORD_END, "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
         "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END, "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
         "line end": pyatspi.TEXT_BOUNDARY_LINE_END}
wrong, asked, fields = [], 0, {}
def parts(answer):
    if isinstance(answer, (list, tuple)):
        return answer[0], answer[1], answer[2]
    return answer.content, answer.start_offset, answer.end_offset
def ask(node, name):
    global asked
    text = node.queryText()
    length = text.characterCount
    full = text.getText(0, -1)
    fields[name] = full
    for kind, boundary in KINDS.items():
        for offset in range(0, length + 2):
            for how, call in (("at", text.getTextAtOffset), ("before", text.getTextBeforeOffset),
                              ("after", text.getTextAfterOffset)):
                where = "%s: %s %s %d of %r" % (name, kind, how, offset, full)
                asked += 1
                try:
                    got, start, end = parts(call(offset, boundary))
                except Exception as e:
                    wrong.append(where + ": no answer (%s)" % e)
                    continue
                if offset > length:
                    continue
                if start < 0 or end < start or end > length or got != full[start:end]:
                    wrong.append(where + ": %r %d-%d" % (got, start, end))
                elif how == "at" and offset < length and not start <= offset < end:
                    wrong.append(where + ": %r %d-%d does not hold it" % (got, start, end))
                elif how == "at" and offset == length and end != length:
                    wrong.append(where + ": %r %d-%d" % (got, start, end))
    for offset in range(0, length):
        asked += 1
        try:
            _, start, end = text.getAttributeRun(offset, False)
        except Exception as e:
            wrong.append("%s: format run at %d: no answer (%s)" % (name, offset, e))
            continue
        if not start <= offset < end:
            wrong.append("%s: format run at %d is %d-%d" % (name, offset, start, end))
def walk(node, window, depth=0):
    if node is None or depth > 40:
        return
    name = "%s/%s %r" % (window, node.getRoleName(), node.name)
    try:
        node.queryText()
        if node.name.startswith(prefix):
            ask(node, name)
    except NotImplementedError:
        pass
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), window, depth + 1)
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.get_process_id() == pid:
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            walk(window, window.name)
print(json.dumps({"asked": asked, "wrong": wrong, "fields": fields}))
'''

# Facts about single nodes: role, name, value, labelled-by, description.
NODE = r'''
import json, sys
import pyatspi
pid = int(sys.argv[1])
out = []
def walk(node, depth=0):
    if node is None or depth > 40:
        return
    entry = {"role": node.getRoleName(), "name": node.name, "description": node.description}
    try:
        entry["value"] = node.queryValue().currentValue
    except NotImplementedError:
        pass
    entry["labelledBy"] = [r.getTarget(0).name for r in node.getRelationSet()
                           if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    entry["focused"] = node.getState().contains(pyatspi.STATE_FOCUSED)
    out.append(entry)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.get_process_id() == pid:
        walk(app)
print(json.dumps(out))
'''

# Prints the events a reader speaks for things away from its focus, and
# the description changes of the focused object, one JSON line each.
LISTEN = r'''
import json, sys
import pyatspi
pid = int(sys.argv[1])
def heard(event):
    try:
        if event.host_application.get_process_id() != pid:
            return
        print(json.dumps({"type": event.type, "role": event.source.getRoleName(), "name": event.source.name,
                          "detail1": event.detail1, "data": str(event.any_data)}), flush=True)
    except Exception:
        pass
pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing",
                                       "object:property-change:accessible-description",
                                       "object:property-change:accessible-name")
print("ready", flush=True)
pyatspi.Registry.start()
'''


def python(s, script, *args):
    out = subprocess.run(["/usr/bin/python3", "-c", script] + [str(a) for a in args], env=s.env,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if out.returncode != 0:
        raise E2EError("bus script failed: " + out.stderr[-2000:])
    return json.loads(out.stdout)


def ask_everything(s, prefix=""):
    result = python(s, ASK, s.program.pid, prefix)
    check(not result["wrong"], "wrong answers (%d of %d): %s" % (len(result["wrong"]), result["asked"],
                                                                  "\n".join(result["wrong"][:20])))
    check(s.program.poll() is None, "the program ended while asked")
    return result["fields"]


def nodes(s):
    return python(s, NODE, s.program.pid)


class Listener:
    """The bus's events for the program, collected by a process of their own."""

    def __init__(self, s):
        self.events = []
        self.proc = subprocess.Popen(["/usr/bin/python3", "-u", "-c", LISTEN, str(s.program.pid)], env=s.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        os.set_blocking(self.proc.stdout.fileno(), False)
        wait_for(lambda: "ready" in self._read(), what="the event listener")

    def _read(self):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                break
            line = line.strip()
            if line.startswith("{"):
                self.events.append(json.loads(line))
            lines.append(line)
        return lines

    def wait(self, match, what):
        def found():
            self._read()
            return next((e for e in self.events if match(e)), None)
        return wait_for(found, DEFAULT_TIMEOUT, what, interval=0.1)

    def close(self):
        self.proc.kill()
        self.proc.wait()


def focused(s):
    return next((n for n in nodes(s) if n["focused"]), None)


def main():
    with Session() as s:
        s.start()
        launcher = s.wait_window("Arkelo")
        listener = Listener(s)
        try:
            s.click(launcher, 8 + 60, 8 + 28)  # "Rahuri"
            calc = s.wait_window("RAHURI")
            s.key(calc, "ctrl+a", "BackSpace")
            s.type(calc, "18.6")
            fields = wait_for(lambda: (lambda f: f if f.get("RAHURI/text 'Näyttö'") == "18.6" else None)(
                ask_everything(s)), what="the display holding 18.6")

            # The viewer: a calculation file opened into it, a row typed at
            # its end; its whole text is read, and every item in it.
            rows = os.path.join(s.files, "luettava.las")
            with open(rows, "wb") as f:
                f.write(b"12\r\n+\r\n  Kaksi lausetta. Toinen!\r\n\r\n")
            s.key(calc, "ctrl+o")
            wait_for(lambda: s.active_window_name() not in ("", "RAHURI"), what="the open dialog")
            dialog = s.xdotool("getactivewindow").strip()
            s.key(dialog, "ctrl+a")
            s.type(dialog, rows)
            s.key(dialog, "Return")
            viewer = s.wait_window("Lasku:")
            s.key(viewer, "ctrl+End")
            s.type(viewer, "3")
            shown = "12\n+\n  Kaksi lausetta. Toinen!\n\n3"
            wait_for(lambda: ask_everything(s, "Laskun").get("Lasku:/text 'Laskun teksti'") == shown,
                     what="the viewer's text read whole")
            s.close_window(viewer)
            s.wait_window_gone("Lasku:")

            # The interest window: its fields hold a sum, a rate and years;
            # Enter gives the result, which is spoken wherever the focus is.
            s.menu_command(calc, "alt+k", "k")
            interest = s.wait_window("Koron laskeminen")
            s.type(interest, "1000\t10\t1")
            s.key(interest, "Return")
            listener.wait(lambda e: e["type"] == "object:state-changed:showing" and e["role"] == "notification"
                          and e["name"] == "Rahaa kun korko on lisätty: 1100.00", "the result spoken")
            result = next(n for n in nodes(s) if n["role"] == "label" and n["name"].strip() == "1100.00")
            check(result["labelledBy"] == ["Rahaa kun korko on lisätty:"], "the result's caption %r" % result)
            fields = ask_everything(s)
            check(fields.get("Koron laskeminen/text 'Rahaa alunperin:'") == "1000", "interest fields %r" % fields)
            s.close_window(interest)
            s.wait_window_gone("Koron laskeminen")
            s.close_window(calc)
            launcher = s.wait_window("Arkelo")

            # The calendar: the year is read whole, as text and as a value.
            s.click(launcher, 280 + 60, 8 + 28)  # "Kalenteri"
            calendar = s.wait_window("Kalenteri")
            year = next(n for n in nodes(s) if n["role"] == "spin button" and n["name"] == "Vuosi")
            fields = ask_everything(s)
            shown = fields["Kalenteri/spin button 'Vuosi'"]
            check(year["value"] == float(shown), "the year's value %r, shown %r" % (year, shown))

            # Its settings: a preview element reached by Tab says what it is,
            # where it lies and how it moves, and where an arrow took it.
            s.click(calendar, 392 + 68, 0 + 16)  # "&Asetukset.."
            settings = s.wait_window("Kalenteri - Asetukset")
            for _ in range(20):
                now = focused(s)
                if now and now["name"].startswith("Otsikko: "):
                    break
                s.key(settings, "Tab")
            check(now and now["role"] == "image" and now["name"].startswith("Otsikko: "), "the title element %r" % now)
            check(now["description"].endswith(". Siirrä nuolinäppäimillä"), "its description %r" % now)
            s.key(settings, "Right")
            x, y = (int(v.split()[-1]) for v in now["description"].split(".")[0].split(","))
            listener.wait(lambda e: e["type"] == "object:state-changed:showing" and e["role"] == "notification"
                          and e["name"] == "Vasemmalta %d, ylhäältä %d" % (x + 1, y), "the move spoken")
            ask_everything(s)

            # The title font: its colour button is a button among the effects.
            s.xdotool("key", "shift+Tab")
            s.key(settings, "alt+f")
            wait_for(lambda: any(n["role"] == "push button" and n["name"] == "Väri..." for n in nodes(s)),
                     what="the colour button read as a button")
            ask_everything(s)
            s.xdotool("key", "Escape")
        finally:
            listener.close()


if __name__ == "__main__":
    main()
    print("e2e screen reader: passed")
