#!/usr/bin/python3
"""Makes the fonts the page ships: the system's font files cut down to the characters the game's
texts use (the Chinese font alone is 5 MiB whole), and their index fonts.json.

usage: fontbundle.py --out DIR --texts FILE_OR_DIR... --font FAMILY:STYLE:PATH[:INDEX]...
Every character of every text file (tables, templates, sources) goes into every font that has it;
printable ASCII and Latin-1 always do, so typed numbers and names draw too.
"""
import argparse
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = (".csv", ".json", ".txt", ".cpp", ".h", ".md")


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for path in paths:
        files = [path]
        if os.path.isdir(path):
            files = [os.path.join(d, f) for d, _, names in os.walk(path) for f in names if f.endswith(TEXT_SUFFIXES)]
        for name in sorted(files):
            with open(name, encoding="utf-8", errors="ignore") as f:
                chars.update(f.read())
    return {c for c in chars if c.isprintable() or c == " "}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--texts", nargs="+", required=True)
    ap.add_argument("--font", action="append", required=True, help="FAMILY:STYLE:PATH[:INDEX]")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    wanted = characters(args.texts)
    index = []
    for spec in args.font:
        family, style, path, *rest = spec.split(":")
        number = int(rest[0]) if rest else 0
        font = TTCollection(path).fonts[number] if path.endswith(".ttc") else TTFont(path)
        have = set(font.getBestCmap() or {})
        keep = sorted(ord(c) for c in wanted if ord(c) in have)
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=keep)
        subsetter.subset(font)
        out = "".join(ch for ch in f"{family}-{style or 'Regular'}" if ch.isalnum() or ch in "-_") + ".ttf"
        font.save(os.path.join(args.out, out))
        index.append({"family": family, "style": style, "file": out})
        print(f"fontbundle: {out}: {len(keep)} characters", file=sys.stderr)
    with open(os.path.join(args.out, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
