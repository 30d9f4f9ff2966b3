"""Walking a program's accessible tree over AT-SPI, as a screen reader does."""
import time

import pyatspi


def find_application(name, deadline_s, process):
    """The desktop's application called `name`, waited for until the deadline
    while its process runs."""
    end = time.monotonic() + deadline_s
    while time.monotonic() < end:
        if process.poll() is not None:
            raise RuntimeError("%s ended with status %d" % (name, process.returncode))
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    raise TimeoutError("no application %r on the accessibility bus" % name)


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
