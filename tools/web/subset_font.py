#!/usr/bin/python3
"""Cuts the Chinese face down to the characters the game can show, for the browser's download.

    subset_font.py SOURCE_ROOT FONT OUT

Keeps every character of the content documents and of the code (where the texts the game composes
live), printable ASCII and Latin-1, and the punctuation, arrow and symbol blocks numbers and notices
use. The face's 28,000 glyphs become a few thousand: about 2 MB less to download, compressed.
Needs Debian's python3-fonttools (tools/web/setup.sh installs it).
"""
import pathlib
import sys

from fontTools import subset

KEPT_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1
    (0x2000, 0x206F),  # general punctuation
    (0x2190, 0x21FF),  # arrows
    (0x2200, 0x22FF),  # mathematical operators (×, ≥)
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x27BF),  # symbols and dingbats
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0xFF00, 0xFFEF),  # full-width forms
]
TEXT_FILES = ("*.json", "*.cpp", "*.h")
TEXT_FOLDERS = ("assets", "app", "core", "battle", "weapons", "enemies", "ui", "services", "host", "platform")


def characters(root: pathlib.Path) -> set:
    chars = set()
    for lo, hi in KEPT_RANGES:
        chars.update(range(lo, hi + 1))
    for folder in TEXT_FOLDERS:
        for pattern in TEXT_FILES:
            for path in (root / folder).rglob(pattern):
                chars.update(ord(c) for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7E)
    return chars


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    root, font, out = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    chars = characters(root)
    options = subset.Options()
    options.font_number = 0  # the collection's first face, as the game opens it
    options.layout_features = []  # the browser build shapes no text: its SDL_ttf has no HarfBuzz
    options.name_IDs = ["*"]  # the licence and copyright records stay with the face
    options.notdef_outline = True
    face = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=chars)
    subsetter.subset(face)
    subset.save_font(face, out, options)
    print(f"subset_font: {len(chars)} characters kept in {out}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
