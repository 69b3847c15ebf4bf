#!/usr/bin/env python3
"""Checks that every message of the program has a finished German translation: lupdate collects the
messages of core/, ui/ and apps/ into a copy of translations/saffin_de.ts, and any message that is
new, unfinished or no longer in the code, or whose translation drops or adds a %N placeholder, is a
fault. After changing messages, update the file from the source folder and translate what is new:
    lupdate -extensions cpp,h -locations none -no-obsolete core ui apps -ts translations/saffin_de.ts

usage: check_translations.py SOURCE_DIR LUPDATE
       check_translations.py --self-test LUPDATE
Exit status 1 and one line per fault when a translation is missing or wrong."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TS_FILE = os.path.join('translations', 'saffin_de.ts')
FOLDERS = ('core', 'ui', 'apps')
PLACEHOLDER = re.compile(r'%(\d+)')


def lupdate_command(lupdate, ts_file):
    return [lupdate, '-silent', '-extensions', 'cpp,h', '-locations', 'none', '-source-language', 'en',
            '-target-language', 'de', *FOLDERS, '-ts', ts_file]


def faults(root, lupdate):
    with tempfile.TemporaryDirectory() as scratch:
        collected = os.path.join(scratch, 'saffin_de.ts')
        shutil.copyfile(os.path.join(root, TS_FILE), collected)
        subprocess.run(lupdate_command(lupdate, collected), cwd=root, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = []
        for context in ET.parse(collected).getroot().iter('context'):
            name = context.findtext('name')
            for message in context.iter('message'):
                source = message.findtext('source') or ''
                translation = message.find('translation')
                state = translation.get('type') if translation is not None else 'unfinished'
                shown = f'{name}: "{source[:60]}"'
                if state in ('vanished', 'obsolete'):
                    found.append(f'{shown}: no longer in the code')
                elif state == 'unfinished' or not (translation.text or ''):
                    found.append(f'{shown}: no German translation')
                elif sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(translation.text))):
                    found.append(f'{shown}: the translation has other placeholders')
        return found


def self_test(lupdate):
    """A finished file passes; a new message, a lost placeholder and a message gone are refused."""
    code = 'void f() { QCoreApplication::translate("Check", "%1 recipes"); }\n'
    ts = ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="de" '
          'sourcelanguage="en">\n<context>\n    <name>Check</name>\n{}</context>\n</TS>\n')
    entry = '    <message>\n        <source>{}</source>\n        <translation>{}</translation>\n    </message>\n'
    cases = [
        ('finished', code, entry.format('%1 recipes', '%1 Rezepte'), 0),
        ('new message', code + 'void g() { QCoreApplication::translate("Check", "New"); }\n',
         entry.format('%1 recipes', '%1 Rezepte'), 1),
        ('lost placeholder', code, entry.format('%1 recipes', 'Rezepte'), 1),
        ('gone from the code', code, entry.format('%1 recipes', '%1 Rezepte') + entry.format('Old', 'Alt'), 1),
    ]
    failed = False
    for what, source, entries, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, 'core'))
            os.makedirs(os.path.join(root, 'translations'))
            for folder in ('ui', 'apps'):
                os.makedirs(os.path.join(root, folder))
            with open(os.path.join(root, 'core', 'A.cpp'), 'w', encoding='utf-8') as file:
                file.write(source)
            with open(os.path.join(root, TS_FILE), 'w', encoding='utf-8') as file:
                file.write(ts.format(entries))
            found = faults(root, lupdate)
            if len(found) != expected:
                print(f'self-test "{what}": expected {expected} fault(s), found {found}')
                failed = True
    return 1 if failed else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--self-test':
        return self_test(sys.argv[2])
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    found = faults(sys.argv[1], sys.argv[2])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
