#!/usr/bin/env python3
"""Writes the small corpus of bad inputs under tests/corpus/ that the parser
tests (and scripts/sanitize) feed to the archive, postal-code, money and date
parsers. Every file is one the program must refuse cleanly."""
import io
import os
import struct
import sys
import zipfile

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "corpus")


def write(rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def zip_bytes(entries):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name), data)
    return b.getvalue()


row = '13101,"100  ","1000001","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ","ﾁﾖﾀﾞ","東京都","千代田区","千代田",0,0,0,0,0,0\r\n'.encode("cp932")

# archives
write("zip/entry-name-1024.zip", zip_bytes([("a" * 1024, row)]))
write("zip/entry-name-4000.zip", zip_bytes([("b" * 4000, b"x"), ("13KEN.CSV", row)]))
write("zip/traversal.zip", zip_bytes([("../13KEN.CSV", row)]))
write("zip/not-a-zip.zip", b"PK\x03\x04 this is not a zip archive at all")
write("zip/empty.zip", b"")
good = zip_bytes([("13KEN.CSV", row * 20)])
write("zip/cut.zip", good[: len(good) // 2])
# a central directory that claims a name far longer than the record holds
cd = good.rfind(b"PK\x01\x02")
bad = bytearray(good)
struct.pack_into("<H", bad, cd + 28, 0xFFFF)
write("zip/central-name-length.zip", bytes(bad))
# a CRC that does not match the data
crc = bytearray(good)
struct.pack_into("<I", crc, cd + 16, 0x12345678)
struct.pack_into("<I", crc, 14, 0x12345678)
write("zip/bad-crc.zip", bytes(crc))

# postal-code files
write("postal-csv/empty.csv", b"")
write("postal-csv/blank.csv", b" \r\n\t\r\n\r\n")
write("postal-csv/nul.csv", row[:10] + b"\x00" + row[10:])
write("postal-csv/not-cp932.csv", row + b'13101,"100  ","1000002","\x81\x20","","","\xa0","x","y"\r\n')
write("postal-csv/lead-byte-at-end.csv", row + b"\x81")
write("postal-csv/utf16-odd.csv", b"\xff\xfe" + "13101,".encode("utf-16-le") + b"\x00")
write("postal-csv/short-rows.csv", b"13101,1000001\r\n,,,,,,,,\r\n")
write("postal-csv/bad-code.csv", row.replace(b'"1000001"', b'"100-001"'))
write("postal-csv/bad-prefecture.csv", b"99101" + row[5:])

# postal-code rows whose quoting cannot be read: a quote left open, text
# after a closing quote, a quote inside an unquoted field
write("postal-csv/open-quote.csv", row + row.replace('"千代田"'.encode("cp932"), '"千代田'.encode("cp932")))
write("postal-csv/text-after-quote.csv", row.replace('"千代田"'.encode("cp932"), '"千代田"x'.encode("cp932")))
write("postal-csv/quote-in-field.csv", row.replace(b"0,0,0,0,0,0", b'0,0"0,0,0,0,0'))
# rows that must be read whole: a quoted field holding a comma, a doubled quote
write("postal-csv-ok/comma-in-quotes.csv",
      row + '13101,"100  ","1000004","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ","ｵｵﾃﾏﾁ","東京都","千代田区","大手町（１,２丁目）",0,0,0,0,0,0\r\n'.encode("cp932"))
write("postal-csv-ok/doubled-quote.csv",
      '13101,"100  ","1000005","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ","","東京都","千代田区","""丸の内""",0,0,0,0,0,0\r\n'.encode("cp932"))

# CSV import files of customers (cust-) and goods (goods-) whose second row
# holds a control character
cust = "山田工務店,ﾔﾏﾀﾞ,末,100-0001,東京都千代田区,03-0000-0000,,yamada@example.jp\r\n".encode("cp932")
goods = "足場,枠組,m2,1200\r\n".encode("cp932")
for name, ch in (("nul", b"\x00"), ("esc", b"\x1b"), ("bel", b"\x07"), ("del", b"\x7f"), ("vt", b"\x0b")):
    write(f"csv-import/cust-{name}.csv", cust + cust.replace(b",", ch + b",", 1) + cust)
    write(f"csv-import/goods-{name}.csv", goods + goods.replace(b",", b"," + ch, 1) + goods)

sys.exit(0)
