#!/usr/bin/env python3
"""What the web game costs to download: each published file in bytes and in gzip -9 bytes, the
data file by folder, and the whole with and without the narration.

    tools/web/bundle-size.py [APP_DIR] [--assets]

APP_DIR is the published web folder (build/web/app by default). --assets also lists every packed
file. "Without narration" is the data file packed again without Audio/Narration, gzipped whole."""
import json
import re
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

NARRATION = "Audio/Narration/"


def gzip9(data: bytes) -> int:
    return len(subprocess.run(["gzip", "-9", "-n", "-c"], input=data, capture_output=True, check=True).stdout)


def packed_files(js: str):
    """The data file's table of contents, from the loader the linker put into the program's JS
    (plain JSON there, or a minified object literal, its keys unquoted and its lines broken)."""
    entry = re.compile(r'\{\s*"?filename"?:\s*"([^"]+)",\s*"?start"?:\s*(\d+),\s*"?end"?:\s*(\d+)')
    files = [{"filename": m[1], "start": int(m[2]), "end": int(m[3])} for m in entry.finditer(js)]
    if not files:
        sys.exit("bundle-size: no file table in the program's JS (not a web build with packed assets?)")
    return files


def folder_of(name: str) -> str:
    parts = name.removeprefix("/assets/").split("/")
    return "/".join(parts[:-1]) or "."


def main() -> None:
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    app = Path(args[0] if args else "build/web/app")
    listing = json.loads((app / "pixel-detective.files.json").read_text())["files"]
    blobs = {kind: (app / entry["name"]).read_bytes() for kind, entry in listing.items()}

    print(f"{'file':<48}{'bytes':>12}{'gzip -9':>12}")
    gz = {}
    for kind, entry in listing.items():
        gz[kind] = gzip9(blobs[kind])
        print(f"{entry['name']:<48}{len(blobs[kind]):>12,}{gz[kind]:>12,}")

    files = packed_files(blobs["js"].decode())
    data = blobs["data"]
    by_folder = defaultdict(list)
    for f in files:
        by_folder[folder_of(f["filename"])].append(data[f["start"]:f["end"]])
    print(f"\n{'data by folder (its files gzipped together)':<48}{'bytes':>12}{'gzip -9':>12}")
    for folder in sorted(by_folder, key=lambda k: -sum(map(len, by_folder[k]))):
        joined = b"".join(by_folder[folder])
        print(f"{folder + f' ({len(by_folder[folder])})':<48}{len(joined):>12,}{gzip9(joined):>12,}")

    if "--assets" in sys.argv:
        print(f"\n{'packed file':<48}{'bytes':>12}{'gzip -9':>12}")
        for f in sorted(files, key=lambda f: f["start"] - f["end"]):
            part = data[f["start"]:f["end"]]
            print(f"{f['filename'].removeprefix('/assets/'):<48}{len(part):>12,}{gzip9(part):>12,}")

    without = b"".join(data[f["start"]:f["end"]] for f in files if NARRATION not in f["filename"])
    code = gz["js"] + gz["wasm"]
    print(f"\njs + wasm + data, gzip -9: {code + gz['data']:,} B with narration, "
          f"{code + gzip9(without):,} B without")


if __name__ == "__main__":
    main()
