#!/usr/bin/env python3
"""Writes the seed corpora of the exchange kit's fuzz targets: a few good uploads (deflated and
stored, with and without picture) as archives in corpus/server_archive, as mails in corpus/server_mail, and as
the unpacked pair of files in corpus/server_records (4 bytes little-endian index length, index, data)."""
import email.message
import io
import pathlib
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
PICTURE = HERE.parent.parent / "exchange" / "sources" / "pictures" / "pancakes.jpg"
CRLF = b"\r\n"


def package(recipes):
    index, data = [], bytearray()
    for name, picture in recipes:
        preparation, ingredients = "Kartoffeln schälen.\r\nBraten.".encode(), "500 g Kartoffeln\r\nÖl".encode()
        fields = [name.encode(), "Jürgen".encode(), b"4", b"1" + b"0" * 20, b"German", b"False", b"",
                  str(len(data)).encode(), str(len(preparation)).encode()]
        data += preparation
        fields += [str(len(data)).encode(), str(len(ingredients)).encode()]
        data += ingredients
        if picture:
            fields += [str(len(data)).encode(), str(len(picture) // 256).encode(), str(len(picture) % 256).encode()]
            data += picture
        else:
            fields += [b"-1", b"-1", b"-1"]
        index += fields + [b"-1", b"-1", b"False", b"False"]
    return b"".join(line + CRLF for line in index), bytes(data)


def archive(index, data, compression):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression) as z:
        for name, content in (("RezList.new", index), ("Rezepte.new", data)):
            z.writestr(zipfile.ZipInfo(name, date_time=(2026, 12, 12, 18, 30, 0)), content, compression)
    return out.getvalue()


def mail(attachment):
    message = email.message.EmailMessage()
    message["From"] = "Upload <upload@saffin.invalid>"
    message["To"] = "recipes@saffin.invalid"
    message["Subject"] = "Dizevadi.dat, Filesize: %d" % len(attachment)
    message.set_content("Version: 1.1\r\nFilesize: %d" % len(attachment))
    message.add_attachment(attachment, maintype="application", subtype="zip", filename="Upload.zip")
    message.set_boundary("saffin-seed-boundary")
    return message.as_bytes()


seeds = {
    "picture-deflated": (package([("Bratkartoffeln", PICTURE.read_bytes())]), zipfile.ZIP_DEFLATED),
    "two-stored": (package([("Suppe", None), ("Salat", None)]), zipfile.ZIP_STORED),
}
for folder in ("archive", "mail", "records"):
    (HERE / "corpus" / ("server_" + folder)).mkdir(parents=True, exist_ok=True)
for name, ((index, data), compression) in seeds.items():
    zipped = archive(index, data, compression)
    (HERE / "corpus" / "server_archive" / (name + ".zip")).write_bytes(zipped)
    (HERE / "corpus" / "server_mail" / (name + ".eml")).write_bytes(mail(zipped))
    (HERE / "corpus" / "server_records" / (name + ".bin")).write_bytes(len(index).to_bytes(4, "little") + index + data)
