#!/usr/bin/env python3
"""Checks that every C++ file of the tree is laid out as the checked-in .clang-format says.

usage: check_format.py SOURCE_DIR
       check_format.py --self-test
Exit status 1 and the names of the files clang-format would change, when there are any."""
import os
import shutil
import subprocess
import sys

from source_tree import report, scratch_tree, self_test_result, source_files

FOLDERS = ('core', 'ui', 'apps', 'tests', 'bench', 'fuzz')


def unformatted(root):
    """The files (path from the root) whose layout clang-format would change."""
    tool = shutil.which('clang-format')
    if tool is None:
        return ['clang-format is not installed (scripts/install-deps.sh installs it)']
    found = []
    for relative, text in source_files(root, FOLDERS):
        formatted = subprocess.run([tool, '--style=file', f'--assume-filename={relative}'], cwd=root,
                                   input=text, capture_output=True, text=True, check=True).stdout
        if formatted != text:
            found.append(f'{relative} is not laid out as .clang-format says (run clang-format -i on it)')
    return found


def self_test():
    with open(os.path.join(os.path.dirname(__file__), '..', '.clang-format'), encoding='utf-8') as style:
        files = {'.clang-format': style.read(),
                 'core/kept/Kept.cpp': 'int kept()\n{\n    return 1;\n}\n',
                 'ui/crammed/Crammed.cpp': 'int crammed(){return   1;}\n'}
    with scratch_tree(files) as root:
        found = unformatted(root)
    return self_test_result(found, ['ui/crammed/Crammed.cpp is not laid out as .clang-format says '
                                    '(run clang-format -i on it)'], 'format check finds a crammed file')


if __name__ == '__main__':
    if sys.argv[1:] == ['--self-test']:
        sys.exit(self_test())
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(report(unformatted(sys.argv[1])))
