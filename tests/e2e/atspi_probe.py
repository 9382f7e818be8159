"""Reads and restores elements of a running application through AT-SPI, so
that end-to-end tests check what the provider did without asking it.

    atspi_probe.py PID ROLE                      prints the elements of that role
    atspi_probe.py PID ROLE N set-text TEXT      replaces the text of the Nth
    atspi_probe.py PID ROLE N set-value NUMBER   sets the value of the Nth
    atspi_probe.py PID ROLE N do ACTION          performs the Nth's named action

ROLE is an AT-SPI role name ("check box", "slider", "text"). Elements are
numbered from 0 in depth-first order over the application's whole tree. The
listing is one JSON array, an object per element: "name", "states" (state
names), "extents" ([x, y, width, height] on the screen), "actions" (action
names), and where the element has them "value", "text", "selection" ([start,
end] in characters) and "caret".
"""

import json
import sys

import pyatspi


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    sys.exit(f"no application with pid {pid} on the accessibility bus")


def elements(root, role):
    found = []
    pending = [root]
    while pending:
        node = pending.pop()
        if node is None:
            continue
        if node.getRoleName() == role:
            found.append(node)
        pending.extend(reversed(list(node)))
    return found


def describe(node):
    states = node.getState()
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    facts = {
        "name": node.name,
        "states": sorted(pyatspi.stateToString(s) for s in states.getStates()),
        "extents": [extents.x, extents.y, extents.width, extents.height],
        "actions": [],
    }
    try:
        actions = node.queryAction()
        facts["actions"] = [actions.getName(i) for i in range(actions.nActions)]
    except NotImplementedError:
        pass
    try:
        facts["value"] = node.queryValue().currentValue
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        # Up to the character count: GTK 4.8 answers "" for the end -1.
        facts["text"] = text.getText(0, text.characterCount)
        facts["caret"] = text.caretOffset
        if text.getNSelections() > 0:
            facts["selection"] = list(text.getSelection(0))
    except NotImplementedError:
        pass
    return facts


def act(node, command, argument):
    if command == "set-text":
        node.queryEditableText().setTextContents(argument)
    elif command == "set-value":
        node.queryValue().currentValue = float(argument)
    elif command == "do":
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if argument not in names:
            sys.exit(f"no action {argument!r}; the element has {names}")
        actions.doAction(names.index(argument))
    else:
        sys.exit(f"unknown command {command!r}")


def main(arguments):
    if len(arguments) not in (2, 5):
        sys.exit(__doc__)
    found = elements(application(int(arguments[0])), arguments[1])
    if len(arguments) == 2:
        print(json.dumps([describe(node) for node in found]))
        return
    index = int(arguments[2])
    if not 0 <= index < len(found):
        sys.exit(f"element {index} of role {arguments[1]!r} is not there ({len(found)} found)")
    act(found[index], arguments[3], arguments[4])


if __name__ == "__main__":
    main(sys.argv[1:])
