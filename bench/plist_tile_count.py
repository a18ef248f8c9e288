#!/usr/bin/env python3
"""The script a user would otherwise write: read the Dock's preference file and count its tiles."""
import os
import plistlib
import sys

path = sys.argv[1] if len(sys.argv) > 1 else os.environ["MOORVANE_DOCK_PLIST"]
with open(path, "rb") as f:
    dock = plistlib.load(f)
print(len(dock.get("persistent-apps", [])) + len(dock.get("persistent-others", [])))
