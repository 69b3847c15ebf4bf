#!/usr/bin/env python3
"""Checks that the window code names its members, locals, parameters and functions for what they are:
no C++ identifier in ui/ or apps/ keeps a form-designer name (TntEdit1, ComboBox2, RumaCalendar1,
EmbeddedWB4, TB76, Delete1 ...). String literals and comments are not looked at, so the object names
the controls keep, and notes about them, stay allowed.

usage: check_plain_names.py SOURCE_DIR
       check_plain_names.py --self-test
Exit status 1 and one line per offending name when one is found."""
import os
import re
import sys
import tempfile

FOLDERS = ('ui', 'apps')
SOURCES = ('.h', '.cpp')

# String and character literals (raw ones too) and comments, which are blanked before the names are read.
NOT_CODE = re.compile(
    r'(?:u8|u|U|L)?R"(?P<d>[^(\s]{0,16})\(.*?\)(?P=d)"'
    r'|(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"'
    r"|(?<![\w'])'(?:\\.|[^'\\\n])+'"
    r'|//[^\n]*|/\*.*?\*/',
    re.S)
IDENTIFIER = re.compile(r'\b[A-Za-z_]\w*\b')
# The designer's own prefix, a numbered control of a form, and a numbered menu entry or tool button.
DESIGNER = re.compile(r'Tnt[A-Z]\w*|[A-Z][A-Za-z]*\d+|TB\d+')
# Library names that end in a number by nature.
LIBRARY_NAMES = {'Utf8', 'Utf16', 'Utf32', 'Latin1', 'Md4', 'Md5', 'Sha1', 'Sha224', 'Sha256', 'Sha384',
                 'Sha512', 'Base64', 'A3', 'A4', 'A5', 'B5', 'Int8', 'Int16', 'Int32', 'Int64', 'UInt8', 'UInt16', 'UInt32', 'UInt64'}


def designer_names(text):
    code = NOT_CODE.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)
    for match in IDENTIFIER.finditer(code):
        name = match.group(0)
        if DESIGNER.fullmatch(name) and name not in LIBRARY_NAMES:
            yield code.count('\n', 0, match.start()) + 1, name


def faults(root):
    found = []
    for tier in FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, tier)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8') as source:
                    text = source.read()
                relative = os.path.relpath(path, root)
                found += [f'{relative}:{line}: {ident}' for line, ident in designer_names(text)]
    return found


def self_test():
    """The check refuses each kind of planted name, passes the names that only look alike, and reads
    only the window code."""
    planted = [
        'class A { QLineEdit *TntEdit1; };',
        'void f() { Button2->click(); }',
        'auto *RumaCalendar1 = new MonthCalendar;',
        'void show(HtmlView *EmbeddedWB4) {}',
        'QToolButton *TB76 = nullptr;',
        'QAction *Delete1 = menu->addAction(text);',
    ]
    clean = [
        'm_nameEdit->setObjectName(QStringLiteral("TntEdit1")); // the TntEdit1 of the files',
        'const char *names[] = {"ComboBox2", R"(Button1)"}; /* Panel15 */',
        "auto text = QString::fromUtf8(bytes, QStringConverter::Utf8); char c = '1';",
        'if (key == Qt::Key_F1) image.convertToFormat(QImage::Format_RGB32);',
    ]
    missed = [line for line in planted if not list(designer_names(line))]
    wrong = [line for line in clean if list(designer_names(line))]
    with tempfile.TemporaryDirectory() as root:
        for relative in ('ui/editor/A.h', 'apps/saffin/B.cpp', 'core/store/C.cpp'):
            os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
            with open(os.path.join(root, relative), 'w', encoding='utf-8') as out:
                out.write(planted[0] + '\n')
        read = sorted(fault.split(':', 1)[0] for fault in faults(root))
    if missed or wrong or read != ['apps/saffin/B.cpp', 'ui/editor/A.h']:
        print('missed:', missed, 'refused:', wrong, 'read:', read)
        return 1
    return 0


def main():
    if sys.argv[1:2] == ['--self-test']:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = faults(sys.argv[1])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
