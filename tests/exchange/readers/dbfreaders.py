#!/usr/bin/python3
"""Independent readers of the program's dBase/FoxPro files.

Runs the sample writer (dbfsample) into a temporary folder, then reads every
file with Debian's python3-dbfread (all seven formats) and python3-dbf (dBase
III, FoxPro 2.x and FoxPro 3.0; it does not read dBase IV memo tables), and
compares every field name and value with what was given to the writer. The
code page comes from the files themselves (byte 29), never from the reader's
options.

    dbfreaders.py <path of dbfsample>
"""

import datetime
import json
import os
import subprocess
import sys
import tempfile

import dbf
import dbfread

PYDBF_FORMATS = {"Dbase III;", "FoxPro 2.0;", "FoxPro 2.5;", "FoxPro 2.6;", "FoxPro 3.0;"}


def expected_value(ftype, value):
    """What a reader should give for a value handed to the writer."""
    if ftype == "C":
        return value or ""
    if ftype == "M":
        return value or None
    if ftype == "N":
        return value
    if ftype == "D":
        return datetime.date.fromisoformat(value) if value else None
    raise ValueError(ftype)


def normalise(ftype, value):
    """Readers differ in how they give an empty value: '' or None for texts."""
    if ftype in ("C", "M") and value is not None:
        value = value.rstrip(" ") if ftype == "C" else value
        if ftype == "M" and value == "":
            return None
    if ftype == "C" and value is None:
        return ""
    return value


class Checker:
    def __init__(self):
        self.failures = []
        self.compared = 0

    def check(self, reader, fmt, where, got, want):
        self.compared += 1
        if got != want:
            self.failures.append("%s %s %s: got %r, want %r" % (reader, fmt, where, got, want))


def read_dbfread(path):
    table = dbfread.DBF(path, char_decode_errors="strict")
    if table.encoding != "cp936":
        raise AssertionError("dbfread took code page %s" % table.encoding)
    names = [f.name for f in table.fields]
    types = [f.type for f in table.fields]
    rows = [[rec[n] for n in names] for rec in table]
    return names, types, rows


def read_pydbf(path):
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        if table.codepage.name != "cp936":
            raise AssertionError("dbf took code page %s" % table.codepage.name)
        names = [n.upper() for n in table.field_names]
        types = []
        for n in table.field_names:
            info = table.field_info(n)
            types.append(chr(info.field_type) if isinstance(info.field_type, int) else str(info.field_type))
        rows = []
        for rec in table:
            rows.append([rec[n] for n in table.field_names])
        return names, types, rows
    finally:
        table.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True)
        with open(os.path.join(folder, "expected.json"), encoding="utf-8") as f:
            expected = json.load(f)
        fields = expected["fields"]
        want_names = [f["name"] for f in fields]
        want_types = [f["type"] for f in fields]
        want_rows = [[expected_value(t, v) for t, v in zip(want_types, row)] for row in expected["rows"]]

        checker = Checker()
        readers = [("dbfread", read_dbfread, None), ("python3-dbf", read_pydbf, PYDBF_FORMATS)]
        for entry in expected["files"]:
            fmt = entry["format"]
            path = os.path.join(folder, entry["file"])
            for reader, read, only in readers:
                if only is not None and fmt not in only:
                    continue
                try:
                    names, types, rows = read(path)
                except Exception as e:  # a reader that cannot read the file at all
                    checker.failures.append("%s %s: %s: %s" % (reader, fmt, type(e).__name__, e))
                    continue
                checker.check(reader, fmt, "field names", names, want_names)
                checker.check(reader, fmt, "field types", types, want_types)
                checker.check(reader, fmt, "row count", len(rows), len(want_rows))
                for r, (got_row, want_row) in enumerate(zip(rows, want_rows)):
                    for c, (got, want) in enumerate(zip(got_row, want_row)):
                        t = want_types[c]
                        checker.check(reader, fmt, "row %d %s" % (r + 1, want_names[c]),
                                      normalise(t, got), normalise(t, want))

        for line in checker.failures:
            print("FAIL " + line)
        print("%d values compared, %d differences" % (checker.compared, len(checker.failures)))
        return 1 if checker.failures else 0


if __name__ == "__main__":
    sys.exit(main())
