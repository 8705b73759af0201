#!/usr/bin/env python3
"""Builds the asset bundles the bundle self-tests load, from their sources in
content/selftests/bundle-sources/<name>/: each bundle is a copy of its source
folder with a manifest.json ({"name", "hash", "crc"}). The crc is the CRC-32
of every file but the manifest, in sorted order of its "/"-separated relative
path: the path, a zero byte, the file's bytes; the hash is the MD5 of the
same stream, as 32 hexadecimal digits.

  demobundle-editor   -> content/selftests/data/Bundles/Build/Editor/  (the local copy)
                         content/server/bundles/                       (the copy orchard-server serves)
  demobundle-android,
  demobundle2-android -> content/selftests/data/Bundles/Build/Android/

With --check it changes nothing and fails when a built bundle differs from
what its source gives (run by CTest). Run from anywhere; the output is committed.
"""
import hashlib
import json
import os
import shutil
import sys
import zlib

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
SOURCES = os.path.join(CONTENT, "selftests", "bundle-sources")
TARGETS = {
    "demobundle-editor": ["selftests/data/Bundles/Build/Editor", "server/bundles"],
    "demobundle-android": ["selftests/data/Bundles/Build/Android"],
    "demobundle2-android": ["selftests/data/Bundles/Build/Android"],
}


def files_of(folder):
    out = {}
    for base, _, names in os.walk(folder):
        for n in names:
            full = os.path.join(base, n)
            rel = os.path.relpath(full, folder).replace(os.sep, "/")
            if rel != "manifest.json":
                with open(full, "rb") as f:
                    out[rel] = f.read()
    return out


def manifest(name, files):
    crc, md5 = 0, hashlib.md5()
    for rel in sorted(files):
        chunk = rel.encode() + b"\0" + files[rel]
        crc = zlib.crc32(chunk, crc)
        md5.update(chunk)
    return json.dumps({"name": name, "hash": md5.hexdigest(), "crc": crc & 0xFFFFFFFF}, indent=2)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, targets in TARGETS.items():
        files = files_of(os.path.join(SOURCES, name))
        wanted = dict(files)
        wanted["manifest.json"] = manifest(name, files).encode()
        for target in targets:
            folder = os.path.join(CONTENT, target, name)
            if check:
                present = files_of(folder) if os.path.isdir(folder) else {}
                mpath = os.path.join(folder, "manifest.json")
                if os.path.isfile(mpath):
                    with open(mpath, "rb") as f:
                        present["manifest.json"] = f.read()
                if present != wanted:
                    stale.append(os.path.relpath(folder, CONTENT))
                continue
            shutil.rmtree(folder, ignore_errors=True)
            for rel, data in wanted.items():
                path = os.path.join(folder, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
            print("built", os.path.relpath(folder, CONTENT), json.loads(wanted["manifest.json"]))
    if stale:
        print("stale bundles (run tools/make-test-bundles.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
