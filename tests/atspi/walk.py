"""The accessibility tree of both windows as a screen reader gets it through AT-SPI.

Usage: walk.py   (on the session bus of a running wse with accessibility on)
Finds wse, checks the role, name, caption (labelled-by relation) and description of every
control of the editor, presses "Load" as a screen reader would (its action), and checks
the saved-sets window the same way. Exit code 0 when all is as expected.
"""
import sys
import time

import pyatspi

DEADLINE = time.monotonic() + 40

EDITOR = [
    # role, name, caption, description
    ("combo box", "Example Set A", "Weapon set to be replaced:", ""),
    ("text", "Weapon set's name", "Weapon set's name:", "6 of 8 characters used"),
    ("label", "6/8", None, "6 of 8 characters used"),
] + [("combo box", "Nothing", "Weapon #%d:" % k, "") for k in range(1, 9)] + [
    ("text", "Code", None, "the code"),
    ("check box", "3-Part-Code", None, ""),
    ("push button", "Load", None, ""),
    ("push button", "Standards", None, ""),
    ("push button", "Create Code", None, ""),
    ("push button", "Save", None, ""),
]
SAVED_SETS = [
    # A table of one column, its cells the sets' names.
    ("table", "Saved Weapon Sets", None, ""),
    ("table cell", "Alpha", None, ""),
    ("table cell", "Beta", None, ""),
    ("text", "Filter", None, "Filter"),
    ("label", "[no weapon set selected]", None, "the details of the saved set last selected"),
    ("push button", "Delete", None, ""),
    ("push button", "Load", None, ""),
    ("push button", "Undo", None, "Puts back the set deleted last (Ctrl+Z)"),
]

failures = []


def wait_for(what, find):
    while time.monotonic() < DEADLINE:
        found = find()
        if found is not None:
            return found
        time.sleep(0.3)
    sys.exit("walk: no %s within the time limit" % what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "brannox-wse":
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def caption(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


def controls(node):
    """Every object below node, the drop-down lists' own rows left out."""
    found = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        found.append(child)
        if child.getRoleName() != "combo box":
            found.extend(controls(child))
    return found


def check(title, w, expected):
    nodes = controls(w)
    seen = [(n.getRoleName(), n.name, caption(n), n.description) for n in nodes]
    for control in expected:
        if control in seen:
            seen.remove(control)
            print("ok   %s: %s %r, caption %r" % (title, control[0], control[1], control[2]))
        else:
            failures.append("%s: no %r" % (title, control))
    for n in nodes:
        if n.getState().contains(pyatspi.STATE_FOCUSABLE) and not n.name and n.getRoleName() != "table cell":
            failures.append("%s: a focusable %s without a name" % (title, n.getRoleName()))


def press(w, name):
    for n in controls(w):
        if n.getRoleName() == "push button" and n.name == name:
            action = n.queryAction()
            for i in range(action.nActions):
                if action.getName(i) == "Press":
                    action.doAction(i)
                    return
    sys.exit("walk: no %r button to press" % name)


app = wait_for("wse on the accessibility bus", application)
editor = wait_for("editor window", lambda: window(app, "Brannox Weapon Set Editor"))
check("editor", editor, EDITOR)
press(editor, "Load")
saved = wait_for("saved-sets window", lambda: window(app, "Saved Weapon Sets"))
check("saved sets", saved, SAVED_SETS)
for failure in failures:
    print("FAIL " + failure)
sys.exit(1 if failures else 0)
