#!/usr/bin/env python3
"""Fails when a built program or library holds one of the accounts or
passwords that the installation's settings file supplies.

    no_builtin_accounts.py SETTINGS_INI BINARY...

The values are read from SETTINGS_INI (resources/install/UBRA_Path.ini), so
this file names none of them. Each is looked for as 8-bit text and as
UTF-16 (QStringLiteral). A value of 8 characters or more counts wherever it
appears; a shorter one (a user name such as the FTP account's, which is also
part of the server's folder paths) counts as a whole string: preceded by no
letter or digit and followed by the string's end.
"""
import configparser
import sys

# The keys whose values must come from the settings file only.
SECRET_KEYS = {
    "UBRA_SERVER_LOGIN": ("user", "pass"),
    "UBRA_FTP": ("host", "user", "pass"),
    "UBRA_SAMPLE_MAIL": ("user", "pass"),
}


def values(ini_path):
    cp = configparser.ConfigParser(interpolation=None, comment_prefixes=(";", "#"))
    cp.optionxform = str
    with open(ini_path, encoding="utf-8-sig") as f:
        cp.read_file(f)
    out = []
    for section, keys in SECRET_KEYS.items():
        for key in keys:
            v = cp.get(section, key, fallback="").strip()
            if not v:
                sys.exit(f"{ini_path}: [{section}] {key} is missing")
            out.append((f"[{section}] {key}", v))
    return out


def found(data, value):
    for enc, unit in (("latin-1", 1), ("utf-16-le", 2)):
        try:
            needle = value.encode(enc)
        except UnicodeEncodeError:
            needle = value.encode("utf-8")
        if len(value) >= 8:
            if needle in data:
                return True
            continue
        end = b"\0" * unit
        at = data.find(needle + end)
        while at >= 0:
            before = data[at - unit:at] if at >= unit else b""
            if not before or not before.decode(enc, "replace").isalnum():
                return True
            at = data.find(needle + end, at + 1)
    return False


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    wanted = values(sys.argv[1])
    bad = []
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            data = f.read()
        for name, v in wanted:
            if found(data, v):
                bad.append(f"{path}: holds the value of {name}")
    for line in bad:
        print(line)
    if bad:
        return 1
    print(f"{len(sys.argv) - 2} files, {len(wanted)} values: none built in")
    return 0


if __name__ == "__main__":
    sys.exit(main())
