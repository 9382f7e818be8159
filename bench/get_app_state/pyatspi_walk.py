#!/usr/bin/python3
# A full walk of one application window through pyatspi, for comparison with
# the provider's "getAppState" of the same window.
#
#   pyatspi_walk.py PID WINDOW_TITLE
#
# walks the window of that title of the application with process PID (its only
# window when none has the title).
#
# Reads one command per line on standard input: "walk" walks the window once
# and answers "NODES CALLS SECONDS" on one line (the walk's own time, without
# the interpreter's start-up); end of input ends the program. Of every node it
# reads the role, name, description, states, current value, whole text, action
# names, screen extents and children.
#
# CALLS is the number of D-Bus method calls this process sent during the walk,
# read from the counter library the caller preloads (dbus_call_counter); the
# script refuses to run without it.
#
# Caching: libatspi keeps an object's facts only when a cache mask was set or
# its event loop runs with listeners (neither happens here), except each
# object's interface list, which it keeps for the object's life. So the first
# walk also asks every object for its interfaces and later walks do not; every
# other fact is read live on every walk.
import ctypes
import sys
import time

import pyatspi


def call_counter():
    try:
        counter = ctypes.CDLL(None).orvik_dbus_method_calls
    except AttributeError:
        return None
    counter.restype = ctypes.c_ulong
    return counter


def read_node(node):
    node.getRole()
    node.name
    node.description
    node.getState().getStates()
    interfaces = node.get_interfaces()
    if "Value" in interfaces:
        node.queryValue().currentValue
    if "Text" in interfaces:
        node.queryText().getText(0, -1)
    if "Action" in interfaces:
        action = node.queryAction()
        for index in range(action.nActions):
            action.getName(index)
    if "Component" in interfaces:
        node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def walk(node):
    read_node(node)
    count = 1
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            count += walk(child)
    return count


# The application's window named `title`; when none is (GTK leaves some frames
# unnamed and the provider then titles the window from X), its only window.
def find_window(pid, title):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.get_process_id() != pid:
            continue
        windows = [window for window in application if window is not None]
        named = [window for window in windows if window.name == title]
        if named:
            return named[0]
        return windows[0] if len(windows) == 1 else None
    return None


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    calls = call_counter()
    if calls is None:
        print("the D-Bus call counter is not preloaded (LD_PRELOAD)", file=sys.stderr)
        return 1
    window = find_window(pid, title)
    if window is None:
        print("no window '%s' of process %d" % (title, pid), file=sys.stderr)
        return 1
    for command in sys.stdin:
        if command.strip() != "walk":
            print("unknown command '%s'" % command.strip(), file=sys.stderr)
            return 1
        calls_before = calls()
        started = time.perf_counter()
        nodes = walk(window)
        seconds = time.perf_counter() - started
        print("%d %d %.6f" % (nodes, calls() - calls_before, seconds), flush=True)
    return 0


sys.exit(main())
