#!/usr/bin/env python3
"""Writes a Dock preference file with N application tiles and one folder: python3 make_dock_plist.py N OUT"""
import plistlib
import sys
import uuid

count, out = int(sys.argv[1]), sys.argv[2]


def tile(kind, url, label, identifier=None):
    data = {"file-data": {"_CFURLString": url, "_CFURLStringType": 15}, "file-label": label}
    if identifier:
        data["bundle-identifier"] = identifier
    return {"GUID": uuid.uuid4().int >> 65, "tile-data": data, "tile-type": kind}


apps = [tile("file-tile", f"file:///Applications/App%20{i}.app/", f"App {i}", f"org.example.app{i}")
        for i in range(count)]
others = [tile("directory-tile", "file:///home/me/Downloads/", "Downloads")]
with open(out, "wb") as f:
    plistlib.dump({"persistent-apps": apps, "persistent-others": others, "tilesize": 48}, f,
                  fmt=plistlib.FMT_BINARY)
