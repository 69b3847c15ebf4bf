#!/usr/bin/env python3
"""Writes the seed archives of fuzz_backup into fuzz/corpus/backup/: small whole backups (stored and
deflated, with and without a recipe index) and a few damaged ones, so the fuzzer starts past the
zip directory."""
import hashlib
import io
import json
import os
import zipfile

RECORD = [b"K\xc3\xa4sesp\xc3\xa4tzle", b"J\xc3\xbcrgen", b"1", b"010010", b"German", b"True", b"",
          b"0", b"12", b"12", b"9", b"-1", b"-1", b"-1", b"-1", b"-1", b"False", b"False"]
DATA = b"Alles r\xc3\xbchren500 g Mehl"


def backup(files, method=zipfile.ZIP_DEFLATED, manifest_files=None):
    listed = files if manifest_files is None else manifest_files
    manifest = {"program": "Saffin", "version": "1.2", "created": "2024-03-05T12:00:00Z",
                "files": [{"name": n, "size": len(b), "sha256": hashlib.sha256(b).hexdigest()}
                          for n, b in listed.items()]}
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as archive:
        # A fixed time keeps the seeds the same on every run.
        for name, data in [("manifest.json", json.dumps(manifest, indent=1).encode())] + list(files.items()):
            archive.writestr(zipfile.ZipInfo(name, date_time=(2024, 3, 5, 12, 0, 0)), data, compress_type=method)
    return out.getvalue()


index = b"".join(line + b"\r\n" for line in RECORD)
full = {"RezList.dat": index, "Rezepte.dat": DATA, "Lang.ini": b"German\r\n", "Cal.dat": b"05.03.2024\r\n"}
seeds = {
    "whole-deflated.zip": backup(full),
    "whole-stored.zip": backup(full, zipfile.ZIP_STORED),
    "settings-only.zip": backup({"Lang.ini": b"English\r\n"}),
    "bad-sum.zip": backup(full, manifest_files={**full, "Cal.dat": b"06.03.2024\r\n"}),
    "unlisted.zip": backup(full, manifest_files={"Lang.ini": b"German\r\n"}),
}
folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "backup")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(data)
