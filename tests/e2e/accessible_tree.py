#!/usr/bin/python3
"""Prints what a screen reader finds of a program on the accessibility bus:
every object under the program's windows, one a line, indented by its depth,
as "role: name" (the name in quotes), or nothing when the program is not there.
    accessible_tree.py PROGRAM_NAME"""
import sys

import pyatspi


def role_name(accessible):
    # Newer at-spi2-core (Debian 13) names the push button's role "button":
    # one name on every release.
    if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return accessible.getRoleName()


def walk(accessible, depth):
    print(f"{'  ' * depth}{role_name(accessible)}: {accessible.name!r}")
    for child in accessible:
        if child is not None:
            walk(child, depth + 1)


for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == sys.argv[1]:
        for window in application:
            if window is not None:
                walk(window, 0)
