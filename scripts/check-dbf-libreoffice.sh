#!/usr/bin/env bash
# Reads the dBase/FoxPro files of the program's writer with LibreOffice, a third
# independent reader beside the Python readers of `make test` (this check is not
# part of it: LibreOffice is large and slow to start).
#
# Writes the sample table in all seven formats (build/dbfsample), converts each
# file to CSV with `soffice --headless --infilter=dBase:61` (61: code page 936)
# and compares every field name and value with what was written. LibreOffice
# reads FoxPro 3.0 memo fields (4-byte block numbers) as text, so those memos
# are checked by the Python readers only.
#
#   scripts/check-dbf-libreoffice.sh [build folder]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"

missing=()
for p in libreoffice-calc-nogui libreoffice-base-drivers; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -x "$build/dbfsample" ]; then
  cmake --build "$build" --target dbfsample
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/dbfsample" "$work/files"
mkdir -p "$work/csv" "$work/profile"

for f in "$work"/files/*.dbf; do
  soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
    --infilter="dBase:61" --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false" \
    --outdir "$work/csv" "$f" >/dev/null 2>&1 || true
done

/usr/bin/python3 - "$work" <<'EOF'
import csv, datetime, json, os, re, sys

work = sys.argv[1]
with open(os.path.join(work, "files", "expected.json"), encoding="utf-8") as f:
    expected = json.load(f)
names = [f["name"] for f in expected["fields"]]
types = [f["type"] for f in expected["fields"]]

def as_date(text):
    text = text.strip()
    if not text:
        return None
    for fmt in ("%Y-%m-%d", "%m/%d/%Y", "%m/%d/%y", "%Y/%m/%d", "%d.%m.%Y", "%Y%m%d"):
        try:
            return datetime.datetime.strptime(text, fmt).date()
        except ValueError:
            pass
    return text

def want(t, v):
    if t == "D":
        return datetime.date.fromisoformat(v) if v else None
    if t == "N":
        return None if v is None else str(v)
    return v or ""

def got(t, v):
    if t == "D":
        return as_date(v)
    if t == "N":
        v = v.strip()
        return v or None
    return v.rstrip(" ")

failures, compared = [], 0
for entry in expected["files"]:
    fmt, base = entry["format"], os.path.splitext(entry["file"])[0]
    path = os.path.join(work, "csv", base + ".csv")
    if not os.path.exists(path):
        failures.append("%s: LibreOffice wrote no CSV" % fmt)
        continue
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    head = [re.split(",", h)[0].upper() for h in rows[0]]
    compared += 1
    if head != names:
        failures.append("%s: field names %r, want %r" % (fmt, head, names))
    body = rows[1:]
    compared += 1
    if len(body) != len(expected["rows"]):
        failures.append("%s: %d rows, want %d" % (fmt, len(body), len(expected["rows"])))
    for r, (g, w) in enumerate(zip(body, expected["rows"])):
        for c, t in enumerate(types):
            if t == "M" and fmt == "FoxPro 3.0;":
                continue
            compared += 1
            gv = got(t, g[c] if c < len(g) else "")
            wv = want(t, w[c])
            if t == "M":
                gv, wv = gv.replace("\r\n", "\n"), wv.replace("\r\n", "\n")
            if gv != wv:
                failures.append("%s row %d %s: got %r, want %r" % (fmt, r + 1, names[c], gv, wv))

for line in failures:
    print("FAIL " + line)
print("LibreOffice: %d files, %d values compared, %d differences"
      % (len(expected["files"]), compared, len(failures)))
sys.exit(1 if failures else 0)
EOF
