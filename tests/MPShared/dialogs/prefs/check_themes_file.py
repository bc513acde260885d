#!/usr/bin/python3
"""Reads the shipped Themes.xml with Python's own XML parser and checks that every theme is one the
program can apply whole: both display modes, only known groups and keys, and values of the right form.

    check_themes_file.py data/Themes.xml
"""

import re
import sys
import xml.etree.ElementTree as ET

GROUPS = {
    "LyrColors": {"BgColor", "TagColor", "FocusLineBgColor", "OutlineLyrText", "HilightOBM", "FgColor",
                  "HilightGradient1", "HilightGradient2", "HilightGradient3", "HilightAutoGradient",
                  "HilightBorderColor", "HilightPattern", "LowlightOBM", "FgLowColor", "LowlightGradient1",
                  "LowlightGradient2", "LowlightGradient3", "LowlightAutoGradient", "LowlightBorderColor",
                  "LowlightPattern"},
    "LyrFont": {"Font", "LineSpacing"},
    "LyrStyle": {"LyrAlign", "LyrDrawOpt", "Karaoke", "LyrDisplayStyle"},
    "LyrBgPic": {"UseBgImage", "BgPicFolder", "UseAlbumArtAsBg", "DarkenLyrBg", "SlideDelayTime"},
}
COLOUR = re.compile(r"#[0-9A-Fa-f]{6}$")
FONT = re.compile(r"[^,]+, \d+, (bold|normal|thin), [01], [01], [^,]+$")


def value_error(key, text):
    if key.endswith("Color") or re.match(r"(Hilight|Lowlight)Gradient\d$", key):
        return None if COLOUR.match(text) else "a colour"
    if key.endswith("OBM"):
        return None if text in ("1", "2", "3") else "a fill kind"
    if key == "Font":
        return None if FONT.match(text) else "a font"
    if key in ("OutlineLyrText", "Karaoke", "UseBgImage", "UseAlbumArtAsBg", "DarkenLyrBg"):
        return None if text in ("0", "1") else "0 or 1"
    if key in ("LineSpacing", "SlideDelayTime"):
        return None if text.isdigit() else "a number"
    return None


def main(path):
    root = ET.parse(path).getroot()
    faults = []
    if root.tag != "Themes":
        faults.append("the root is %s" % root.tag)
    names = [theme.get("Name") for theme in root]
    if len(names) < 3 or len(set(n.lower() for n in names if n)) != len(names):
        faults.append("the names are few, missing or repeated: %s" % names)
    for theme in root:
        name = theme.get("Name")
        if theme.tag != "Theme" or [mode.tag for mode in theme] != ["NormalLyr", "FloatingLyr"]:
            faults.append("%s: not a theme of both modes" % name)
        for mode in theme:
            for group in mode:
                for setting in group:
                    where = "%s/%s/%s/%s" % (name, mode.tag, group.tag, setting.tag)
                    if setting.tag not in GROUPS.get(group.tag, ()):
                        faults.append(where + ": not a key of the group")
                    elif value_error(setting.tag, (setting.text or "").strip()):
                        faults.append(where + ": not " + value_error(setting.tag, (setting.text or "").strip()))
    for fault in faults:
        print(fault)
    print("%d themes read, %d faults" % (len(names), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
