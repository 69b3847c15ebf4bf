#!/usr/bin/env python3
"""Builds the .deb from the build folder, unpacks it into a scratch root as if installed there, and
runs the unpacked program on a scratch data home: usage, a recipe import, its export."""
import glob
import os
import subprocess
import sys
import tempfile

build_dir = sys.argv[1]
APP_ID = "org.saffin.Saffin"
failures = []


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what} {detail}".strip())


with tempfile.TemporaryDirectory() as scratch:
    packed = subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"),
                             "-B", os.path.join(scratch, "pack")], capture_output=True, text=True, timeout=600)
    debs = glob.glob(os.path.join(scratch, "pack", "saffin_*.deb"))
    if packed.returncode != 0 or len(debs) != 1:
        print(packed.stdout, packed.stderr)
        sys.exit("FAILED: cpack made no single saffin_*.deb")
    deb = debs[0]

    def field(name):
        return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True).stdout.strip()

    check("package name", field("Package") == "saffin")
    check("maintainer set", "@" in field("Maintainer"))
    description = field("Description")
    check("description: a summary and one paragraph", len(description.splitlines()) >= 2 and ";" not in description,
          description)
    depends = field("Depends")
    check("Depends from dpkg-shlibdeps names Qt", "libqt6core6" in depends and "libqt6webenginecore6" in depends,
          depends)
    check("Depends names the C library with a version", "libc6 (>=" in depends, depends)

    root = os.path.join(scratch, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    usr = os.path.join(root, "usr")
    for path in ["bin/saffin", "bin/saffin-exchange", "share/saffin/Languages/English.txt",
                 "share/saffin/Languages/German.txt", f"share/applications/{APP_ID}.desktop",
                 f"share/metainfo/{APP_ID}.metainfo.xml", f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                 f"share/icons/hicolor/48x48/apps/{APP_ID}.png", f"share/icons/hicolor/256x256/apps/{APP_ID}.png"]:
        check("packaged: " + path, os.path.isfile(os.path.join(usr, path)))
    sections = subprocess.run(["readelf", "--section-headers", os.path.join(usr, "bin", "saffin")],
                              capture_output=True, text=True).stdout
    check("the program is stripped", ".symtab" not in sections and ".debug_info" not in sections)

    # A fresh user: no display, a home and data home of their own.
    home, data_home = os.path.join(scratch, "home"), os.path.join(scratch, "data")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=home, XDG_DATA_HOME=data_home)
    program = os.path.join(usr, "bin", "saffin")
    data = os.path.join(data_home, "Saffin")

    def run(*arguments):
        return subprocess.run([program, *arguments], capture_output=True, env=env, timeout=120)

    blocked = os.path.join(scratch, "blocked")
    open(blocked, "wb").close()
    refused = subprocess.run([program, "--help"], capture_output=True, env={**env, "XDG_DATA_HOME": blocked},
                             timeout=120)
    check("a data home that cannot be made is told, not a crash",
          refused.returncode == 1 and b"blocked/Saffin" in refused.stderr and b"XDG_DATA_HOME" in refused.stderr,
          repr(refused))

    helped = run("--help")
    check("--help exits 0", helped.returncode == 0, repr(helped.stderr))
    check("--help lists import", b"import SOURCE" in helped.stdout)

    recipe = os.path.join(scratch, "Linsensuppe.json")
    with open(recipe, "w", encoding="utf-8") as f:
        f.write('{"@context": "https://schema.org", "@type": "Recipe", "name": "Linsensuppe mit Spätzle",'
                ' "inLanguage": "de", "recipeCategory": "Suppe", "recipeIngredient": ["200 g Linsen"]}')
    imported = run("import", recipe)
    check("import exits 0", imported.returncode == 0, repr(imported.stderr))
    check("import names the recipe", imported.stdout == "Imported: Linsensuppe mit Spätzle\n".encode(), imported.stdout)
    index_path = os.path.join(data, "RezList.dat")
    check("the data lands in the data home", os.path.isfile(index_path))
    check("nothing is written beside the program",
          sorted(os.listdir(os.path.join(usr, "bin"))) == ["saffin", "saffin-exchange"])
    if os.path.isfile(index_path):
        with open(index_path, "rb") as f:
            lines = f.read().split(b"\r\n")
        check("one record of 18 lines", len(lines) == 19, len(lines))
        check("the recipe's name", "Linsensuppe mit Spätzle".encode() in lines)
        # Language and category come from the installed language files.
        check("its language from the installed German file", b"German" in lines, lines)
        check("its category matched through the language files", b"010000" in lines, lines)

    # The recipe goes out again, as a folder per recipe and as a cookbook printed offscreen.
    exported_json = os.path.join(scratch, "out-json")
    exported = run("export", exported_json)
    check("export exits 0", exported.returncode == 0, repr(exported.stderr))
    check("export writes the recipe's folder",
          os.path.isfile(os.path.join(exported_json, "Linsensuppe mit Spätzle", "recipe.json")), exported.stdout)
    cookbook = os.path.join(scratch, "cookbook.pdf")
    printed = run("export", "--format", "pdf", cookbook)
    check("a PDF export exits 0", printed.returncode == 0, repr(printed.stderr))
    if os.path.isfile(cookbook):
        with open(cookbook, "rb") as f:
            check("the PDF export is a PDF", f.read(5) == b"%PDF-")
    else:
        check("the PDF export writes its file", False)

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
