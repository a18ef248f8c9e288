#!/usr/bin/env python3
"""Lays out N application bundles in the usual application folders under OUT, half with an XML
Info.plist and half with a binary one, some one folder below a root as vendors' suites are:
python3 make_app_bundles.py N OUT. Prints the colon-separated roots for MOORVANE_APPLICATION_DIRS."""
import os
import plistlib
import sys

count, out = int(sys.argv[1]), sys.argv[2]
roots = ["Applications", "System/Applications", "System/Applications/Utilities", "home/Applications"]


def folder_of(i):
    # Most applications straight in /Applications, a fifth in suites below it, the rest spread
    # over the other roots.
    share = i % 20
    if share < 12:
        return "Applications"
    if share < 16:
        return f"Applications/Suite {i % 40}"
    if share < 18:
        return "System/Applications"
    if share < 19:
        return "System/Applications/Utilities"
    return "home/Applications"


def info(i):
    # What a real application's Info.plist holds besides its names, so that each read costs
    # what it costs on a Mac.
    document_types = [{"CFBundleTypeName": f"Document {k}", "CFBundleTypeRole": "Editor",
                       "LSItemContentTypes": [f"org.example.app{i}.doc{k}", "public.data"],
                       "CFBundleTypeExtensions": [f"d{k}", f"x{k}"]} for k in range(4)]
    result = {
        "CFBundleIdentifier": f"org.example.app{i}",
        "CFBundleName": f"App {i}",
        "CFBundleExecutable": f"App{i}",
        "CFBundleIconFile": "AppIcon",
        "CFBundlePackageType": "APPL",
        "CFBundleShortVersionString": f"{i % 7}.{i % 13}.{i % 3}",
        "CFBundleVersion": str(1000 + i),
        "CFBundleDevelopmentRegion": "en",
        "CFBundleInfoDictionaryVersion": "6.0",
        "LSMinimumSystemVersion": "12.0",
        "LSApplicationCategoryType": "public.app-category.productivity",
        "NSHighResolutionCapable": True,
        "NSPrincipalClass": "NSApplication",
        "NSHumanReadableCopyright": f"Copyright {2000 + i % 24} Example Software. All rights reserved.",
        "CFBundleDocumentTypes": document_types,
        "CFBundleURLTypes": [{"CFBundleURLName": f"org.example.app{i}", "CFBundleURLSchemes": [f"app{i}"]}],
    }
    if i % 3 == 0:
        result["CFBundleDisplayName"] = f"Application {i}"
    return result


for i in range(count):
    contents = os.path.join(out, folder_of(i), f"App {i}.app", "Contents")
    os.makedirs(os.path.join(contents, "MacOS"), exist_ok=True)
    with open(os.path.join(contents, "Info.plist"), "wb") as f:
        plistlib.dump(info(i), f, fmt=plistlib.FMT_XML if i % 2 else plistlib.FMT_BINARY)
print(":".join(os.path.join(out, root) for root in roots))
