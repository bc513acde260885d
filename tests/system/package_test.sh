#!/usr/bin/env bash
# The zip that scripts/build leaves, made here from a stage: Python's zipfile and unzip read it, it
# holds the whole stage and a licence text for each dependency that NOTICE.txt lists, and the demo host
# loads the library unpacked from it.
#   package_test.sh wine64|wine32 STAGE ARCH DEMO_HOST_DIR
set -uo pipefail
here=$(dirname "$0")
source "$here/../../scripts/lib.sh"
kind=$1 stage=$2 arch=$3 host_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zip=$work/Tunestrand-$arch.zip
python3 "$TS_ROOT/tools/package/zip_stage.py" "$stage" "$arch" "$zip" || { echo "FAILED: no zip"; exit 1; }
python3 - "$zip" "$stage" <<'PY' || exit 1
import os, sys, zipfile, zlib
path, stage = sys.argv[1:]
with zipfile.ZipFile(path) as z:
    bad = z.testzip()
    assert bad is None, f"damaged member {bad}"
    names = set(z.namelist())
    staged = {"Tunestrand/" + os.path.relpath(os.path.join(d, f), stage).replace(os.sep, "/")
              for d, _, files in os.walk(stage) for f in files}
    assert staged <= names, f"missing from the zip: {sorted(staged - names)}"
    with open(os.path.join(stage, "Tunestrand.dll"), "rb") as f:
        assert z.getinfo("Tunestrand/Tunestrand.dll").CRC == zlib.crc32(f.read()), "the zip's DLL differs"
    licences = sorted(n[len("Tunestrand/licences/"):] for n in names if n.startswith("Tunestrand/licences/"))
    notice = z.read("Tunestrand/licences/NOTICE.txt").decode()
    texts = [n for n in licences if n != "NOTICE.txt"]
    assert len(texts) >= 7, licences
    for name in texts:
        assert name in notice, f"NOTICE.txt does not list {name}"
        assert len(z.read("Tunestrand/licences/" + name)) > 200, f"{name} is nearly empty"
    assert names - staged == {"Tunestrand/licences/" + n for n in licences}, sorted(names - staged)
PY
listing=$(unzip -l "$zip") || { echo "FAILED: unzip cannot list the zip"; exit 1; }
grep -q ' Tunestrand/Tunestrand.dll$' <<<"$listing" || { echo "FAILED: unzip lists no Tunestrand.dll"; exit 1; }
unzip -q "$zip" -d "$work/unpacked" || { echo "FAILED: unzip cannot unpack the zip"; exit 1; }
bash "$here/demo_host_test.sh" "$kind" "$work/unpacked/Tunestrand" "$host_dir"
