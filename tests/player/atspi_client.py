#!/usr/bin/python3
"""A small AT-SPI client, as a screen reader or a test robot drives a program.

  atspi_client.py describe PID NAME   prints "role|name|description|actions" of NAME
  atspi_client.py press PID NAME      does NAME's Press action
  atspi_client.py children PID NAME   prints the names of NAME's children, one a line

NAME is an accessible name inside the application of process PID. The application is waited for
(it registers itself when its first window shows) and so is the control. Exit status 0 on success;
otherwise 1 and the reason on standard error.
"""
import sys
import time

import pyatspi

WAIT_SECONDS = 10


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(pid, name):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        app = application(pid)
        if app is not None:
            found = pyatspi.findDescendant(app, lambda a: a is not None and a.name == name)
            if found is not None:
                return found
        if time.monotonic() > deadline:
            where = "no application" if app is None else "no control"
            sys.exit(f"{where} named {name!r} in process {pid}")
        time.sleep(0.2)


def action_names(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("describe", "press", "children"):
        sys.exit(__doc__)
    command, pid, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    accessible = find(pid, name)
    if command == "children":
        for index in range(accessible.childCount):
            print(accessible.getChildAtIndex(index).name)
        return
    names = action_names(accessible)
    if command == "describe":
        print("|".join([accessible.getRoleName(), accessible.name, accessible.description,
                        ",".join(names)]))
        return
    lowered = [n.lower() for n in names]
    if "press" not in lowered:
        sys.exit(f"{name!r} has no Press action (actions: {names})")
    if not accessible.queryAction().doAction(lowered.index("press")):
        sys.exit(f"the Press action of {name!r} was refused")


if __name__ == "__main__":
    main()
