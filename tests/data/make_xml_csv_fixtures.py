#!/usr/bin/env python3
"""Fixtures for the XML and CSV tests, made by Python's own xml.etree and csv modules.

    make_xml_csv_fixtures.py          writes the fixtures beside this script
    make_xml_csv_fixtures.py --check  reads our writer's saved output back with xml.etree

Trees and records are also written as plain dumps that the C++ tests read: one item a line,
"E name" opens an element, "A name value" is an attribute, "V value" its text, "/" closes it;
"R" starts a CSV record and "F value" is a field. Backslash, CR, LF and tab are escaped.
"""
import csv
import io
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent


def escape(text):
    return (text.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n')
            .replace('\t', '\\t'))


def dump_tree(element, lines):
    # A value is the first text run, spaces trimmed; text of nothing but whitespace counts as none.
    lines.append('E ' + element.tag)
    for name, value in element.attrib.items():
        lines.append('A %s %s' % (name, escape(value)))
    text = (element.text or '').strip(' ')
    if text.strip():
        lines.append('V ' + escape(text))
    for child in element:
        dump_tree(child, lines)
    lines.append('/')
    return lines


def general_tree():
    root = ET.Element('skin', {'name': 'Blue & "Gold"', 'version': '2'})
    window = ET.SubElement(root, 'window', {'id': 'main', 'title': "It's <new>"})
    ET.SubElement(window, 'button', {'id': 'play', 'x': '10', 'y': '-4'})
    ET.SubElement(window, 'caption').text = 'Café 歌词 \U0001F3B5 > a & b'
    ET.SubElement(window, 'empty-text').text = ''
    ET.SubElement(root, 'lyrics').text = 'first line\nsecond line'
    deep = root
    for level in range(20):
        deep = ET.SubElement(deep, 'level_%d' % level, {'n': str(level)})
    deep.text = 'bottom'
    return root


def cyrillic_tree():
    root = ET.Element('theme', {'name': 'Тёмная'})
    ET.SubElement(root, 'font', {'face': 'Шрифт'}).text = 'Привет, мир'
    return root


XML_FIXTURES = [
    # file, tree, encoding
    ('python_utf8.xml', general_tree, 'utf-8'),
    ('python_utf16.xml', general_tree, 'utf-16'),  # FF FE and UTF-16LE
    ('python_cp1251.xml', cyrillic_tree, 'windows-1251'),
]

CSV_RECORDS = [
    ['a', 'b,c', 'say "hi" twice ""'],
    ['', '', 'after two empty fields'],
    ['', 'x'],
    ['Café', '歌词', '\U0001F3B5', 'ünïcödé, "quoted"'],
    ['trailing', ''],
    ['', ''],
    ['"', ',', '""'],
    ['only'],
]


def write_fixtures():
    for name, make, encoding in XML_FIXTURES:
        tree = make()
        data = ET.tostring(tree, encoding=encoding, xml_declaration=True)
        if encoding == 'utf-16':
            assert data.startswith(b'\xff\xfe')
        (HERE / 'xml' / name).write_bytes(data)
        lines = dump_tree(tree, [])
        (HERE / 'xml' / (name + '.tree')).write_text('\n'.join(lines) + '\n', encoding='utf-8')

    out = io.StringIO(newline='')
    csv.writer(out, lineterminator='\r\n').writerows(CSV_RECORDS)
    (HERE / 'csv' / 'python.csv').write_bytes(out.getvalue().encode('utf-8'))
    lines = []
    for record in CSV_RECORDS:
        lines.append('R')
        lines.extend('F ' + escape(field) for field in record)
    (HERE / 'csv' / 'python.csv.records').write_text('\n'.join(lines) + '\n', encoding='utf-8')


def check_our_output():
    """Our writer's saved output of each tree must read back as the same tree."""
    failed = False
    for name, make, encoding in XML_FIXTURES:
        ours = HERE / 'xml' / ('ours_' + name)
        if encoding == 'utf-16':
            continue  # saved in the system code page, which the declaration does not name
        if not ours.exists():
            print('%s is missing' % ours.name)
            failed = True
            continue
        got = dump_tree(ET.parse(ours).getroot(), [])
        want = dump_tree(make(), [])
        if got != want:
            failed = True
            print('%s differs from the tree it was written from:' % ours.name)
            for g, w in zip(got + ['<end>'] * len(want), want + ['<end>'] * len(got)):
                if g != w:
                    print('  got %r, want %r' % (g, w))
                    break
        else:
            print('%s reads back as written' % ours.name)
    return 1 if failed else 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--check']:
        sys.exit(check_our_output())
    write_fixtures()
