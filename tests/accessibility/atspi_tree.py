"""Walking a program's accessible tree over AT-SPI, as a screen reader does."""
import time

import pyatspi
from gi.repository import GLib


def run_events_until(done, seconds):
    """Runs GLib's main context, which delivers AT-SPI's events, until done()
    holds or `seconds` have passed; True when it holds. done() is tested after
    each event and at least every 50 ms: reading the tree is a call, and a
    change to it need not come with an event."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    tick = GLib.timeout_add(50, lambda: True)
    try:
        while not done():
            if time.monotonic() >= end:
                return False
            context.iteration(True)
        return True
    finally:
        GLib.source_remove(tick)


def find_application(name, deadline_s, process):
    """The desktop's application called `name`, waited for until the deadline
    while its process runs."""
    found = []

    def registered():
        if process.poll() is not None:
            return True
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                found.append(app)
                return True
        return False

    if not run_events_until(registered, deadline_s):
        raise TimeoutError("no application %r on the accessibility bus" % name)
    if not found:
        raise RuntimeError("%s ended with status %d" % (name, process.returncode))
    return found[0]


def walk(node, depth=0):
    """(depth, object) for the node and every descendant, in tree order."""
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    s = node.getState()
    return [pyatspi.stateToString(x) for x in s.getStates()]


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def describe(depth, node):
    shown = [x for x in states(node) if x in ("focusable", "enabled", "showing", "focused", "editable")]
    line = "%s%s %r [%s]" % ("  " * depth, node.getRoleName(), node.name, ",".join(shown))
    text = text_of(node)
    if text:
        line += " text=%r" % text
    return line
