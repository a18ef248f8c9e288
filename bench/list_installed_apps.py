#!/usr/bin/env python3
"""The script a user would otherwise write: list the application bundles in the folders of
MOORVANE_APPLICATION_DIRS and one folder below them, read each Info.plist with plistlib, and
sort them by name; prints how many there are."""
import os
import plistlib


def bundles(folder, depth):
    try:
        entries = sorted(os.scandir(folder), key=lambda e: e.name)
    except OSError:
        return
    for entry in entries:
        if entry.name.startswith("."):
            continue
        if entry.name.lower().endswith(".app"):
            if entry.is_dir():
                yield entry.path
        elif depth > 0 and entry.is_dir(follow_symlinks=False):
            yield from bundles(entry.path, depth - 1)


def read_info(path):
    fallback = os.path.splitext(os.path.basename(path))[0]
    try:
        with open(os.path.join(path, "Contents", "Info.plist"), "rb") as f:
            info = plistlib.load(f)
    except Exception:
        return fallback, None
    if not isinstance(info, dict):
        return fallback, None
    identifier = info.get("CFBundleIdentifier")
    name = info.get("CFBundleDisplayName")
    if not isinstance(name, str):
        name = info.get("CFBundleName")
    if not isinstance(name, str) or not name:
        name = fallback
    return name, identifier if isinstance(identifier, str) else None


seen, apps = set(), []
for root in filter(None, os.environ["MOORVANE_APPLICATION_DIRS"].split(":")):
    for path in bundles(root, 1):
        if path not in seen:
            seen.add(path)
            name, identifier = read_info(path)
            apps.append((name, path, identifier))
apps.sort(key=lambda app: app[0].casefold())
print(len(apps))
