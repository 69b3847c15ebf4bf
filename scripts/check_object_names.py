#!/usr/bin/env python3
"""Checks the guide's object-name tables (docs/ARCHITECTURE.md, section "Object names") against the
code: every object name the window code gives appears in the section, and every name in the
tables' name columns is one the code gives. The names are collected from the calls that name a
control (setObjectName, named, createHtmlView, the tabs' name tables and the helpers that pass a
name on) and the names made from another ("…Label", "…Panel0", "…Panel1", "Timer…").

usage: check_object_names.py SOURCE_DIR            check, one line per stale or missing name
       check_object_names.py --list SOURCE_DIR     print every name the code gives, one a line
       check_object_names.py --self-test
Exit status 1 when the guide and the code differ."""
import os
import re
import sys

from source_tree import report, scratch_tree, self_test_result, source_files

NAMING_CALL = re.compile(
    r'(setObjectName|createHtmlView|addToolButton|addPopupEntry|addScaleBox|makeButton|makeToolButton|'
    r'objectName\s*=|Name\[\]\s*=|chooseBackupFile|ExchangeNotice\(|TextPanel\()')
# named(new QLabel(QStringLiteral("Caption")), "Name"): the name is the helper's last argument.
NAMED_HELPER = re.compile(r'named\([^;]*?,\s*"([A-Za-z][A-Za-z0-9_]*)"\)')
# A literal joined to a name made elsewhere ("Welcome" + suffix, name + "Label") is part of a name.
JOINED = re.compile(r'"([A-Za-z][A-Za-z0-9_]*)"\)?\s*\+|\+\s*(?:QString\w*|QLatin1String)?\(?"([A-Za-z][A-Za-z0-9_]*)"')
NAME_TABLE = re.compile(r'const\s+(RecipeBrowserNames|RecipeTabControls)\s+\w+\s*=\s*\{(.*?)\};', re.DOTALL)
LITERAL = re.compile(r'"([A-Za-z][A-Za-z0-9_]*)"')

# A token of a name cell that is a name: with a digit, or in camel case.
NAME_TOKEN = re.compile(r'\b([A-Za-z][A-Za-z0-9]*[0-9]|[A-Z][a-z0-9]+[A-Z][A-Za-z0-9]*|[a-z]+[A-Z][A-Za-z0-9]*)\b')
SECTION = '## 7. Object names'


def code_names(root):
    """The names the code gives whole, and the parts it joins to names made elsewhere."""
    names, parts = set(), set()
    for _, text in source_files(root, ('ui', 'apps')):
        for line in text.splitlines():
            line = line.split('//', 1)[0]
            joined = {a or b for a, b in JOINED.findall(line)}
            parts |= joined
            names.update(NAMED_HELPER.findall(line))
            if NAMING_CALL.search(line):
                names.update(set(LITERAL.findall(line)) - joined)
        for _, body in NAME_TABLE.findall(text):
            names.update(n for n in LITERAL.findall(body) if not n.isdigit())
    return names, parts


def guide_section(root):
    with open(os.path.join(root, 'docs', 'ARCHITECTURE.md'), encoding='utf-8') as guide:
        text = guide.read()
    start = text.index(SECTION)
    end = text.find('\n## ', start + len(SECTION))
    return text[start:end if end != -1 else len(text)]


def guide_names(section):
    """The tokens of the tables' name columns: the first column, and the second where it lists
    the names inside a window."""
    names = set()
    columns = (0,)
    for line in section.splitlines():
        if not line.startswith('|'):
            continue
        cells = [cell.strip() for cell in line.strip().strip('|').split('|')]
        if cells[0] in ('name', 'names', 'window'):
            columns = (0, 1) if len(cells) > 1 and cells[1] == 'names inside' else (0,)
            continue
        if set(cells[0]) <= set('-'):
            continue
        for column in columns:
            cell = re.sub(r'`[^`]*`|"[^"]*"', ' ', cells[column])
            names.update(NAME_TOKEN.findall(cell))
    return names


def given(name, names, parts):
    """A name given whole, or made of a given name or a joined part and a joined part or a number
    (the tabs' "…1" and "…2", the scale box's "…Label", the timer's "Timer…")."""
    if name in names:
        return True
    pieces = names | parts
    for cut in range(1, len(name)):
        head, tail = name[:cut], name[cut:]
        if head in pieces and tail in parts:
            return True
        if head in parts and (tail in pieces or tail.isdigit()):
            return True
    # The measures box is named after its scale box, "Scale" becoming "Measures".
    return name.replace('Measures', 'Scale', 1) in names


def faults(root):
    names, parts = code_names(root)
    section = guide_section(root)
    words = set(re.findall(r'[A-Za-z0-9_]+', section))
    found = [f'{name}: named in the code but not in the guide' for name in sorted(names - words)]
    found += [f'{name}: in the guide\'s tables but named nowhere in the code'
              for name in sorted(guide_names(section)) if not given(name, names, parts)]
    return found


def self_test():
    """A name missing from the guide and a name the code no longer gives are both found; names
    joined from parts and numbered per tab pass."""
    tree = {
        'ui/x/A.cpp': 'void f() {\n    a->setObjectName(QStringLiteral("Alpha"));\n'
                      '    b(named(new QLabel(QStringLiteral("Caption")), "Beta1"));\n'
                      '    c->setObjectName(QStringLiteral("Gamma") + suffix);\n}\n',
        'docs/ARCHITECTURE.md': '# Guide\n\n## 7. Object names\n\n| name | kind | what it is |\n|---|---|---|\n'
                                '| Alpha | window | the window |\n| Gamma1 / Gamma2 | panel | one per tab |\n'
                                '| Stale1 | button | gone from the code |\n\n## 8. Next\n\nBeta1\n',
    }
    with scratch_tree(tree) as root:
        found = faults(root)
    expected = ['Beta1: named in the code but not in the guide',
                "Stale1: in the guide's tables but named nowhere in the code"]
    return self_test_result(found, expected, 'the missing and the stale name were found; the joined ones passed')


def main(argv):
    if len(argv) == 2 and argv[1] == '--self-test':
        return self_test()
    if len(argv) == 3 and argv[1] == '--list':
        for name in sorted(code_names(argv[2])[0]):
            print(name)
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    return report(faults(argv[1]))


if __name__ == '__main__':
    sys.exit(main(sys.argv))
