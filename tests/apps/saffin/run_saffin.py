#!/usr/bin/env python3
"""Runs the built saffin executable as a user would, without a display: a copy of it in a fresh
data folder (a "portable" file makes the executable's folder the data folder) with the language
files beside it."""
import fcntl
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from portable_program import portable_program  # noqa: E402

executable, source_dir = sys.argv[1], sys.argv[2]
fixtures = os.path.join(source_dir, "tests", "core", "import", "fixtures")
failures = []


def check(what, condition):
    if not condition:
        failures.append(what)


with tempfile.TemporaryDirectory() as data:
    program, env = portable_program(executable, source_dir, data)

    def run(*arguments):
        return subprocess.run([program, *arguments], capture_output=True, env=env, timeout=120)

    helped = run("--help")
    check("--help exits 0", helped.returncode == 0)
    check("--help lists import", b"import SOURCE" in helped.stdout)
    check("no source exits 2", run("import").returncode == 2)

    imported = run("import", os.path.join(fixtures, "mmmmm.mmf"), os.path.join(fixtures, "no-recipe.html"))
    check("a failed source exits 1", imported.returncode == 1)
    check("imported names on stdout in UTF-8",
          imported.stdout == "Imported: Grandma's Apple Pie\nImported: Käsespätzle\n".encode("utf-8"))
    check("the failure on stderr", b"Failed: " in imported.stderr and b"no-recipe.html" in imported.stderr)
    with open(os.path.join(data, "RezList.dat"), "rb") as index:
        check("two records of 18 lines", index.read().count(b"\r\n") == 36)

    again = run("import", os.path.join(fixtures, "mmmmm.mmf"))
    check("all sources gave recipes: 0", again.returncode == 0)
    check("names made free", b"Imported: Grandma's Apple Pie (2)" in again.stdout)

    with open(os.path.join(data, "Rezepte.dat"), "rb+") as held:
        fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        size = os.path.getsize(os.path.join(data, "RezList.dat"))
        locked = run("import", os.path.join(fixtures, "pancakes.cook"))
        check("a locked store exits 3", locked.returncode == 3)
        check("nothing written while locked", os.path.getsize(os.path.join(data, "RezList.dat")) == size)
        check("a locked store exits 3 on export too",
              run("export", os.path.join(data, "locked-out")).returncode == 3)

    # Out again: recipe folders by default, and a PDF cookbook printed offscreen without a display.
    with tempfile.TemporaryDirectory() as out:
        folders = run("export", os.path.join(out, "json"))
        check("json export exits 0", folders.returncode == 0)
        check("one recipe folder each",
              sorted(os.listdir(os.path.join(out, "json"))) ==
              ["Grandma's Apple Pie", "Grandma's Apple Pie (2)", "Käsespätzle", "Käsespätzle (2)"])
        pdf = run("export", "--format", "pdf", os.path.join(out, "book.pdf"), "Käsespätzle")
        check("pdf export exits 0: " + pdf.stderr.decode("utf-8", "replace"), pdf.returncode == 0)
        with open(os.path.join(out, "book.pdf"), "rb") as book:
            check("a PDF was written", book.read(5) == b"%PDF-")
        check("usage error exits 2", run("export", "--format", "odt", os.path.join(out, "x")).returncode == 2)
        check("--help lists export", b"export [--format json|html|pdf]" in helped.stdout)

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
