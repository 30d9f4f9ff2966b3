"""The controller as a screen reader sees it: two stack switch panels on
simulated devices, their buttons and lights named, and one announcement per
status change. Run inside its own D-Bus session (dbus-run-session), with a
display; the accessibility bus and registry start on demand.

usage: pomrik_accessibility_test.py POMRIK POMRIKCTL ZARVELIN_SIM
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import atspi_tree

BUTTONS = ["Antenna 1", "Antenna 2", "Antenna 3", "Antenna 4",
           "Memory 1: MEM1", "Memory 2: MEM2", "Memory 3: MEM3", "Memory 4: MEM4",
           "T/R split", "BOP", "AUX"]
LIGHT = re.compile(r"^(Antenna [1-4]|T/R split|BOP|AUX): (off|on|receive|transmit|receive and transmit)$")
LIGHT_NAMES = ["Antenna 1", "Antenna 2", "Antenna 3", "Antenna 4", "T/R split", "BOP", "AUX"]
DEADLINE_S = 30 * float(os.environ.get("ZARVELIN_TIME_SCALE", "1"))

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets AT-SPI deliver its events for a while."""
    atspi_tree.run_events_until(lambda: False, seconds)


def wait_for(condition, what):
    value = []
    if not atspi_tree.run_events_until(lambda: value.append(condition()) or value[-1], DEADLINE_S):
        raise TimeoutError(what)
    return value[-1]


def panel(app, name):
    for _, node in atspi_tree.walk(app):
        if node.getRoleName() == "panel" and node.name == name and node.childCount > 0:
            return node
    return None


def children(node, role):
    return [c for _, c in atspi_tree.walk(node) if c.getRoleName() == role]


def status_line(node):
    lines = children(node, "status bar")
    return lines[0] if len(lines) == 1 else None


def main(pomrik, pomrikctl, sim):
    home = tempfile.mkdtemp(prefix="pomrik-a11y.")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_RUNTIME_DIR=home + "/run",
               XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache", XDG_CONFIG_DIRS=home + "/etc")
    os.makedirs(home + "/run", mode=0o700)
    os.makedirs(home + "/config/Zarvelin")
    with open(home + "/config/Zarvelin/pomrik.conf", "w") as f:
        f.write("[ports/port002]\ndevice=2\nenabled=1\n[ports/port003]\ndevice=2\nenabled=1\n")
    procs = [subprocess.Popen([sim, "--port", str(n)], env=env, stdout=subprocess.DEVNULL) for n in (3, 4)]
    try:
        wait_for(lambda: all(os.path.exists(home + "/config/Zarvelin/ports/COM%d" % n) for n in (3, 4)),
                 "the simulated devices' ports")
        procs.append(subprocess.Popen([pomrik], env=env))
        app = atspi_tree.find_application("pomrik", DEADLINE_S, procs[-1])
        panels = {}
        for port in ("COM3", "COM4"):
            name = port + " stack switch"
            panels[port] = wait_for(lambda: panel(app, name), "panel " + name)
            wait_for(lambda: status_line(panels[port]) and atspi_tree.text_of(status_line(panels[port])),
                     port + "'s status line")
            wait_for(lambda: [b.name for b in children(panels[port], "push button")] == BUTTONS,
                     port + "'s buttons named")
        for port, node in panels.items():
            check([b.name for b in children(node, "push button")] == BUTTONS, port + ": buttons named")
            lights = [l.name for l in children(node, "image")]
            check(len(lights) == 7 and all(LIGHT.match(l) for l in lights), port + ": lights %r" % lights)
            check([l.split(":")[0] for l in lights] == LIGHT_NAMES, port + ": lights in order")
            check(status_line(node).name == "Status line", port + ": status line named")
        # Every control the keyboard can reach says what it is.
        unnamed = [atspi_tree.describe(0, n) for _, n in atspi_tree.walk(app)
                   if n.getState().contains(pyatspi.STATE_FOCUSABLE)
                   and n.getState().contains(pyatspi.STATE_SHOWING) and not n.name]
        check(not unnamed, "focusable objects without a name: %r" % unnamed)

        # A button press on COM3's device: one announcement on its line, none on COM4's.
        events = []
        listener = lambda e: events.append((e.type, e.source))
        pyatspi.Registry.registerEventListener(listener, "object:text-changed:insert")
        line3, line4 = status_line(panels["COM3"]), status_line(panels["COM4"])
        before = atspi_tree.text_of(line3)
        subprocess.run([pomrikctl, "press", "COM3", "ant2"], env=env, check=True, timeout=DEADLINE_S,
                       stdout=subprocess.DEVNULL)
        after = wait_for(lambda: atspi_tree.text_of(line3) != before and atspi_tree.text_of(line3),
                         "COM3's status line changes")
        pump(2.0)  # many polls later
        on3 = [t for t, s in events if s == line3]
        on4 = [t for t, s in events if s == line4]
        check(len(on3) == 1, "one announcement for %r -> %r, got %d" % (before, after, len(on3)))
        check(not on4, "no announcement on COM4's line, got %d" % len(on4))
        pyatspi.Registry.deregisterEventListener(listener, "object:text-changed:insert")
        # The context menu from the keyboard alone.
        frame = children(app, "frame")[0]
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", frame.name, "windowfocus", "--sync"],
                       check=True, timeout=DEADLINE_S, stdout=subprocess.DEVNULL)
        subprocess.run(["xdotool", "key", "shift+F10"], check=True, timeout=DEADLINE_S)
        items = wait_for(lambda: [i.name for _, i in atspi_tree.walk(app) if i.getRoleName() == "menu item"
                                  and i.getState().contains(pyatspi.STATE_SHOWING)],
                         "the context menu after Shift+F10")
        check(len(items) > 0, "Shift+F10 opens the context menu: %r" % items)
        subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=DEADLINE_S)
        lights = [l.name for l in children(panels["COM3"], "image")]
        check(lights[1] in ("Antenna 2: receive and transmit", "Antenna 2: receive"), "COM3 light 2: %r" % lights[1])
    finally:
        for p in reversed(procs):
            p.terminate()
        for p in procs:
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        shutil.rmtree(home, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
