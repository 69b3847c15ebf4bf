#!/usr/bin/env python3
"""Checks that includes follow the tiers: core/ includes only core/ and no window module of Qt
(QtGui only in core/pictures), ui/ includes nothing of apps/.

usage: check_include_direction.py SOURCE_DIR QT_HEADERS_DIR
       check_include_direction.py --self-test QT_HEADERS_DIR
Exit status 1 and one line per offending include when the direction is broken."""
import os
import re
import sys

from source_tree import TIERS, scratch_tree, source_files

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
WINDOW_MODULES = ('QtWidgets', 'QtWebEngineCore', 'QtWebEngineWidgets', 'QtPrintSupport', 'QtPdf')
PICTURE_FOLDERS = ('core/pictures/',)


def module_headers(qt_headers, module):
    folder = os.path.join(qt_headers, module)
    return set(os.listdir(folder)) if os.path.isdir(folder) else set()


def forbidden_modules(qt_headers):
    """Header name -> the Qt module it belongs to, for the modules the core must not use."""
    owner = {}
    for module in WINDOW_MODULES + ('QtGui',):
        for header in module_headers(qt_headers, module):
            owner.setdefault(header, module)
    for header in module_headers(qt_headers, 'QtCore'):  # a name in QtCore is never a window header
        owner.pop(header, None)
    return owner


def faults(root, qt_headers):
    owner = forbidden_modules(qt_headers)
    found = []
    for relative, text in source_files(root):
        for line, (bracket, header) in enumerate_includes(text):
            reason = fault_of(relative, bracket, header, owner)
            if reason:
                found.append(f'{relative}:{line}: #include {header}: {reason}')
    return found


def enumerate_includes(text):
    for match in INCLUDE.finditer(text):
        yield text.count('\n', 0, match.start()) + 1, (match.group(1), match.group(2))


def fault_of(relative, bracket, header, owner):
    tier = relative.split('/', 1)[0]
    if bracket == '"':
        target = header.split('/', 1)[0]
        if target in TIERS and TIERS.index(target) > TIERS.index(tier):
            return f'{tier}/ must not include from {target}/'
        return None
    if tier != 'core':
        return None
    module = header.split('/', 1)[0] if '/' in header else owner.get(header)
    if module in WINDOW_MODULES:
        return f'core/ has no windows ({module})'
    if module == 'QtGui' and not relative.startswith(PICTURE_FOLDERS):
        return 'core/ uses QtGui only where pictures are decoded or scaled'
    return None


def self_test(qt_headers):
    """The check refuses each kind of planted include and passes a clean tree."""
    planted = {
        'core/store/A.cpp': '#include "ui/common/HtmlView.h"\n',
        'core/store/B.h': '#include <QWidget>\n',
        'core/kitchen/C.cpp': '#include <QtWebEngineCore/QWebEnginePage>\n',
        'core/store/D.cpp': '#include <QImage>\n',
        'ui/browse/E.cpp': '#include "apps/saffin/cli/CommandLine.h"\n',
    }
    clean = {
        'core/pictures/F.cpp': '#include <QImage>\n#include "core/common/Error.h"\n',
        'ui/browse/G.cpp': '#include <QWidget>\n#include "core/store/RecipeStore.h"\n',
        'apps/saffin/H.cpp': '#include "ui/main/Program.h"\n#include <QString>\n',
    }
    with scratch_tree({**planted, **clean}) as root:
        reported = {fault.split(':', 1)[0] for fault in faults(root, qt_headers)}
    if reported != set(planted):
        print('expected refusals:', sorted(planted), 'got:', sorted(reported))
        return 1
    print('every planted include was refused; the clean ones passed')
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == '--self-test':
        return self_test(argv[2])
    if len(argv) != 3:
        print(__doc__)
        return 2
    found = faults(argv[1], argv[2])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
