#!/usr/bin/env python3
"""Lists the English texts that the program passes through its language tool, one per line, sorted.

They are the keys of a language file's [string] section. Texts are collected from the places that are
translated: calls of the translation helpers, the resource scripts' dialogs and menus, the tables of
result texts and commands, and the tool tips and menu names of the installed skins. Placeholders
"$Product$" and "$Company$" are substituted, as the language tool does before its lookup.

    tools/lang/english_texts.py                list the texts
    tools/lang/english_texts.py --missing F    list the texts that language file F does not translate
    tools/lang/english_texts.py --check F      fail when F misses a text or keeps one the program lost
"""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
PLACEHOLDERS = {"$Product$": "Tunestrand", "$Company$": "Parvolane"}

# A wide literal, with the literals that follow it (C joins adjacent literals).
LITERAL = r'(L"(?:[^"\\]|\\.)*"(?:\s*L?"(?:[^"\\]|\\.)*")*)'
CALL_START = re.compile(r'\b(?:Tr|TranslateText|Translate|TranslateFormat|Tell|Message|ShowFailure|WriteFailure|'
                        r'MakeOptionLabel)\s*\(')
# A file translates when it calls a translation helper or hands texts to a localizer of windows.
TRANSLATES = re.compile(CALL_START.pattern + r'|\b(?:CWndTextLocalizer|CTreeTextLocalizer)\b|\.Capture\(')
# In a file that translates, the texts of its tables (rows starting with a literal) and of its named
# text constants are translated too, as the code passes them on.
TABLE_TEXT = re.compile(r'^\s*(?:\{|.*=\s*\{*\s*L"|L"(?:[^"\\]|\\.)*"\s*,)', re.M)
# Files whose tables hold names that are matched, never shown: language names, skin attributes.
NOT_SHOWN = ("src/base/language.cpp", "src/skin/")
# Rows of text tables: {code, L"text"} and {L"ID_NAME", ID_NAME, L"text"} (or CMD_NAME).
RESULT_ROW = re.compile(r'\{\s*-?\d+\s*,\s*' + LITERAL + r'\s*\}')
COMMAND_ROW = re.compile(r'\{\s*L"(?:ID|CMD)_\w+"\s*,\s*\w+\s*,\s*' + LITERAL)
RC_TEXT = re.compile(r'^\s*(?:CAPTION|LTEXT|RTEXT|CTEXT|PUSHBUTTON|DEFPUSHBUTTON|AUTOCHECKBOX|CHECKBOX|'
                     r'AUTORADIOBUTTON|RADIOBUTTON|GROUPBOX|MENUITEM|POPUP|CONTROL)\s+"((?:[^"]|"")*)"',
                     re.M)
RC_STRING = re.compile(r'^\s*\w+\s*,?\s*"((?:[^"]|"")*)"\s*$', re.M)
# Skins' tool tips, window captions and menu items are shown translated.
XML_TEXT = re.compile(r'\b(?:ToolTip|Caption)="([^"]*)"|<Item\b[^>]*\bName="([^"]*)"', re.I)

TABLE_FILES = ["src/base/result_codes.cpp", "src/MPShared/host/command_table.cpp"]
# Files whose named text constants reach the screen through the translation of an error text: the
# fallbacks of codes without a text, and last-error texts.
ERROR_TEXT_FILES = ["src/base/result_codes.cpp", "src/lyrics/io/lyrics_open.cpp"]
NAMED_TEXT = re.compile(r'\bconstexpr\s+wchar_t\s+k\w+\[\]\s*=\s*' + LITERAL)


def unescape_c(literals):
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', literals)
    text = "".join(parts)
    return text.replace(r'\"', '"').replace(r'\\', '\\')


def call_texts(source):
    """The literals inside the parentheses of each translation call: L"a" and cond ? L"a" : L"b"."""
    for match in CALL_START.finditer(source):
        depth, i, inner = 1, match.end(), []
        while i < len(source) and depth:
            c = source[i]
            if c == '"':
                end = i + 1
                while end < len(source) and source[end] != '"':
                    end += 2 if source[end] == "\\" else 1
                inner.append(source[i:end + 1])
                i = end
            elif c == "(":
                depth += 1
                inner.append(c)
            elif c == ")":
                depth -= 1
                inner.append(c)
            elif c not in " \t\r\n":
                inner.append(c)
            i += 1
        # Adjacent literals are one text; a nested call's parentheses end the group.
        text = "".join(inner)
        for group in re.findall(r'L("(?:[^"\\]|\\.)*"(?:L?"(?:[^"\\]|\\.)*")*)', text):
            yield unescape_c(group)


def table_texts(source):
    for line in source.splitlines():
        if TABLE_TEXT.match(line):
            row = "{" in line
            for literal in re.findall(r'L"((?:[^"\\]|\\.)*)"', line):
                text = unescape_c('"' + literal + '"')
                # Setting keys, locators and file names carry no space; a table row's single capitalised
                # word is a column or list text.
                if " " in text or (row and re.fullmatch(r"[A-Z][a-z]+", text)):
                    if "\\" not in literal and "://" not in text:
                        yield text


def substitute(text):
    for key, value in PLACEHOLDERS.items():
        text = text.replace(key, value)
    return text


def keep(text):
    # Texts with a line break cannot be keys of a line-based file; single symbols need no translation;
    # names such as "MainMenu" or "INSERT_SKIN_POS" mark places and are never shown.
    if re.fullmatch(r"[A-Z_]+_[A-Z_]+|[A-Z][a-z]+(?:[A-Z][a-z]*)+", text):
        return False
    return any(c.isalpha() for c in text) and "\n" not in text and "\r" not in text


def collect():
    texts = set()
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            source = path.read_text(encoding="utf-8", errors="replace")
            texts.update(call_texts(source))
            if not path.relative_to(ROOT).as_posix().startswith(NOT_SHOWN) and TRANSLATES.search(source):
                texts.update(table_texts(source))
            if path.relative_to(ROOT).as_posix() in ERROR_TEXT_FILES:
                texts.update(unescape_c(m) for m in NAMED_TEXT.findall(source))
            if path.relative_to(ROOT).as_posix() in TABLE_FILES or path.name.endswith("_texts.cpp"):
                texts.update(unescape_c(m) for m in RESULT_ROW.findall(source))
                texts.update(unescape_c(m) for m in COMMAND_ROW.findall(source))
        elif path.suffix == ".rc":
            source = path.read_text(encoding="utf-8", errors="replace")
            # A menu item's accelerator, after its tab, is not translated.
            texts.update(m.replace('""', '"').split("\\t")[0] for m in RC_TEXT.findall(source))
            for table in re.findall(r'STRINGTABLE.*?BEGIN(.*?)END', source, re.S):
                texts.update(m.replace('""', '"') for m in RC_STRING.findall(table))
    for path in sorted((ROOT / "data").rglob("*.xml")):
        texts.update(a or b for a, b in XML_TEXT.findall(path.read_text(encoding="utf-8", errors="replace")))
    texts = {t.replace("&amp;", "&") for t in texts}
    return sorted({substitute(t) for t in texts if keep(t)})


def translated_keys(language_file, with_empty=False):
    raw = pathlib.Path(language_file).read_bytes()
    if raw.startswith(b"\xff\xfe"):
        text = raw[2:].decode("utf-16-le")
    elif raw.startswith(b"\xef\xbb\xbf"):
        text = raw[3:].decode("utf-8")
    else:
        text = raw.decode("cp1252")
    keys, section = set(), ""
    for line in text.splitlines():
        if line.startswith("[") and line.rstrip().endswith("]"):
            section = line.strip()[1:-1].lower()
        elif section == "string" and "=" in line:
            key, value = line.split("=", 1)
            if value or with_empty:
                keys.add(key)
    return keys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--missing", metavar="FILE")
    parser.add_argument("--check", metavar="FILE")
    args = parser.parse_args()
    texts = collect()
    if args.check:
        have = translated_keys(args.check, with_empty=True)
        missing = [t for t in texts if t not in translated_keys(args.check)]
        stale = sorted(have - set(texts))
        for label, items in (("not translated", missing), ("no longer in the program", stale)):
            sys.stdout.write("".join(f"{label}: {t}\n" for t in items))
        return 1 if missing or stale else 0
    if args.missing:
        have = translated_keys(args.missing)
        texts = [t for t in texts if t not in have]
    sys.stdout.write("".join(t + "\n" for t in texts))


if __name__ == "__main__":
    sys.exit(main())
