"""What the tree checks share: the C++ files of the tiers, and scratch trees for their self-tests."""
import os
import tempfile
from contextlib import contextmanager

TIERS = ('core', 'ui', 'apps')


def source_files(root, tiers=TIERS):
    """(path from the root with '/', text) of every .cpp and .h file below the tiers' folders."""
    for tier in tiers:
        for folder, _, files in os.walk(os.path.join(root, tier)):
            for name in sorted(files):
                if name.endswith(('.cpp', '.h')):
                    path = os.path.join(folder, name)
                    with open(path, encoding='utf-8') as source:
                        yield os.path.relpath(path, root).replace(os.sep, '/'), source.read()


@contextmanager
def scratch_tree(files):
    """A temporary folder holding the files (path -> text), removed afterwards."""
    with tempfile.TemporaryDirectory() as root:
        for relative, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
            with open(os.path.join(root, relative), 'w', encoding='utf-8') as out:
                out.write(text)
        yield root


def self_test_result(found, expected, passed):
    """A self-test's exit status: 0 with the passed text when it found what was planted."""
    if found != expected:
        print('expected:', expected, 'got:', found, sep='\n')
        return 1
    print(passed)
    return 0


def report(faults):
    """Prints one line per fault; the exit status is 1 when there is any."""
    for fault in faults:
        print(fault)
    return 1 if faults else 0
