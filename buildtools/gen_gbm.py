#!/usr/bin/env python3
"""Writes the country code table gbm.tsv (ISO 3166-1 numeric codes with their
Simplified Chinese names) from Debian's iso-codes package.

Needed only when the country list is to be refreshed; the build reads the
committed gbm.tsv and never this script.

    apt-get install iso-codes
    python3 buildtools/gen_gbm.py > resources/dbmanage/gbm.tsv

China comes first (the entry windows' default country); the others follow
in code order.
"""
import gettext
import json
import sys

JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
MO = "/usr/share/locale/zh_CN/LC_MESSAGES/iso_3166-1.mo"


def main():
    with open(JSON, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    with open(MO, "rb") as f:
        zh = gettext.GNUTranslations(f)
    rows = sorted((c["numeric"], zh.gettext(c["name"])) for c in countries)
    rows.sort(key=lambda r: (r[0] != "156", r[0]))
    out = sys.stdout
    out.write("beiyong\tdm\tnr\n")
    for code, name in rows:
        if "\t" in name or "," in name:
            sys.exit("unexpected character in the name of %s" % code)
        out.write("\t%s\t%s\n" % (code, name))


if __name__ == "__main__":
    main()
