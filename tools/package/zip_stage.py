#!/usr/bin/env python3
"""Zips a staged folder for players, with the licence texts of what Tunestrand.dll links statically.

    zip_stage.py STAGE ARCH ZIP [--deps-src FOLDER]

The zip holds one folder, "Tunestrand", with the stage and "licences": one text per dependency and
NOTICE.txt, which lists them. The texts come from the dependencies' sources (the cache of scripts/deps,
$TS_DEPS_ROOT/src) and from Debian's copyright files of the packages that were linked. A missing text
is an error: nothing ships without its notice.
"""

import argparse
import glob
import os
import subprocess
import sys
import zipfile

TOP = "Tunestrand"

# (file name, what it is, [(where, pattern)...]): "src" patterns are under the source cache, "doc"
# ones under /usr/share/doc. Every pattern must match; the texts are joined in this order.
DEPENDENCIES = [
    ("agg.txt", "Anti-Grain Geometry (drawing)", [("doc", "libagg-dev/copyright")]),
    ("libjpeg-turbo.txt", "libjpeg-turbo (JPEG pictures)",
     [("src", "libjpeg-turbo/*/LICENSE.md"), ("src", "libjpeg-turbo/*/README.ijg")]),
    ("libpng.txt", "libpng (PNG pictures)", [("src", "libpng1.6/*/LICENSE")]),
    ("sqlite.txt", "SQLite (the search cache)", [("src", "sqlite3/*/LICENSE.md")]),
    ("zlib.txt", "zlib (compression, for PNG)", [("doc", "libz-mingw-w64-dev/copyright")]),
    ("gcc-runtime.txt", "GCC's runtime libraries: libstdc++ and libgcc",
     [("doc", "g++-mingw-w64-{arch}-posix/copyright")]),
    ("mingw-w64.txt", "MinGW-w64's C runtime start-up and winpthreads", [("doc", "mingw-w64-{arch}-dev/copyright")]),
]
# The Debian packages whose versions the notice names (the source packages name theirs in their folder).
PACKAGES = {"agg.txt": "libagg-dev", "zlib.txt": "libz-mingw-w64-dev", "gcc-runtime.txt": "g++-mingw-w64-{arch}-posix",
            "mingw-w64.txt": "mingw-w64-{arch}-dev"}


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def licence(arch, deps_src, parts):
    texts, versions = [], []
    for where, pattern in parts:
        root = deps_src if where == "src" else "/usr/share/doc"
        found = sorted(glob.glob(os.path.join(root, pattern.format(arch=arch))))
        if not found:
            sys.exit(f"zip_stage.py: no licence text matches {os.path.join(root, pattern.format(arch=arch))}")
        with open(found[0], encoding="utf-8", errors="replace") as f:
            texts.append(f.read().strip() + "\n")
        version = os.path.basename(os.path.dirname(found[0]))
        if where == "src" and version not in versions:
            versions.append(version)
    return "\n\n".join(texts), versions


def package_version(name):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("stage")
    parser.add_argument("arch", choices=["i686", "x86_64"])
    parser.add_argument("zip")
    default_src = os.path.join(os.environ.get("TS_DEPS_ROOT", os.path.expanduser("~/.cache/tunestrand/deps")), "src")
    parser.add_argument("--deps-src", default=default_src)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.stage, "Tunestrand.dll")):
        sys.exit(f"zip_stage.py: no Tunestrand.dll in {args.stage}")

    deb_arch = args.arch.replace("_", "-")
    notice = [f"Tunestrand.dll ({args.arch}) includes these libraries, each under its own licence; the texts "
              "are in this folder.", ""]
    texts = {}
    for name, what, parts in DEPENDENCIES:
        texts[name], versions = licence(deb_arch, args.deps_src, parts)
        if name in PACKAGES:
            package = PACKAGES[name].format(arch=deb_arch)
            versions.append(f"{package} {package_version(package)}")
        notice.append(f"{name:<20} {what}: {', '.join(versions)}")
    notice += ["", "The texts of packages built for Debian are Debian's copyright files of those packages."]

    os.makedirs(os.path.dirname(os.path.abspath(args.zip)), exist_ok=True)
    partial = args.zip + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as out:
        for folder, subfolders, files in os.walk(args.stage):
            subfolders.sort()
            for file in sorted(files):
                path = os.path.join(folder, file)
                out.write(path, os.path.join(TOP, os.path.relpath(path, args.stage)))
        for name, text in texts.items():
            out.writestr(f"{TOP}/licences/{name}", crlf(text))
        out.writestr(f"{TOP}/licences/NOTICE.txt", crlf("\n".join(notice) + "\n"))
    os.replace(partial, args.zip)


if __name__ == "__main__":
    main()
