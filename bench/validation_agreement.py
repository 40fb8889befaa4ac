#!/usr/bin/env python3
"""Compares what `vellumar validate --json` finds with what pyx12's x12valid acknowledges, over
the X12 files of a corpus folder: the verdict of each set and the segments in error.

Usage: bench/validation_agreement.py [--corpus DIR] [--pyx12 DIR] [--program PATH] [--list]

x12valid is run from --pyx12 (default ../shared/peers/pyx12 beside the repository; it needs
python3-defusedxml, so run with the system's python3) on a copy of each file without a UTF-8
byte-order mark, which it cannot read; the 997/999 it writes beside the copy is read back. A file
for which it writes none (no guide, or it fails) is reported and left out. Sets are paired by
their control number (ST02 and AK202). A set is accepted by pyx12 when its AK501/IK501 is A or E;
its segments in error are the positions of its AK3/IK3. Ours are the positions of the set's
segment and element errors (its own trailer's aside, which an acknowledgement says in AK5/IK5).
Prints one line a set and the totals; --list also prints each side's messages where they differ.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent


def pyx12_acknowledgement(path, pyx12_dir):
    """(the acknowledgement x12valid wrote or None, its error log lines)."""
    folder = tempfile.mkdtemp()
    try:
        data = Path(path).read_bytes()
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        copy = Path(folder) / "in.x12"
        copy.write_bytes(data)
        run = subprocess.run([sys.executable, "-m", "pyx12.scripts.x12valid", "in.x12"],
                             cwd=folder, capture_output=True, text=True, timeout=300,
                             env=dict(os.environ, PYTHONPATH=str(pyx12_dir)))
        written = Path(folder) / "in.x12.997"
        text = written.read_text(errors="replace") if written.exists() else None
        log = [line.split("ERROR", 1)[1].strip() for line in run.stderr.splitlines()
               if "ERROR" in line]
        return text, log, run.stderr.strip().splitlines()[-1:] or [""]
    finally:
        shutil.rmtree(folder)


def read_acknowledgement(text):
    """control number -> {"accepted": bool, "positions": set} from a 997 or 999."""
    if not text or len(text) < 106:
        return None
    terminator, separator = text[105], text[3]
    sets, current = {}, None
    for segment in text.split(terminator):
        elements = segment.strip("\r\n ").split(separator)
        if elements[0] == "AK2" and len(elements) > 2:
            current = elements[2]
            sets[current] = {"accepted": None, "positions": set()}
        elif elements[0] in ("AK3", "IK3") and current is not None and len(elements) > 2:
            if elements[2].isdigit():
                sets[current]["positions"].add(int(elements[2]))
        elif elements[0] in ("AK5", "IK5") and current is not None:
            sets[current]["accepted"] = len(elements) > 1 and elements[1] in ("A", "E")
            current = None
    return sets


def our_sets(path, program):
    run = subprocess.run([program, "validate", str(path), "--json"], capture_output=True,
                         text=True)
    try:
        document = json.loads(run.stdout)
    except json.JSONDecodeError:
        return None
    sets = {}
    for entry in document["sets"]:
        positions = {error["position"] for error in entry["errors"]
                     if error["position"] and not (error["segment"] == "SE"
                                                   and error["element"] is None)}
        sets.setdefault(entry["control"], {"accepted": entry["accepted"],
                                           "positions": positions,
                                           "errors": entry["errors"]})
    return sets


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=str(REPO.parent / "shared" / "corpus"))
    parser.add_argument("--pyx12", default=str(REPO.parent / "shared" / "peers" / "pyx12"))
    parser.add_argument("--program", default=str(REPO / "build" / "release" / "vellumar"))
    parser.add_argument("--list", action="store_true")
    options = parser.parse_args()

    files = sorted(p for p in Path(options.corpus).rglob("*")
                   if p.is_file() and p.name != "PROVENANCE.tsv" and "hl7" not in p.parts)
    same = differ = theirs = shared = 0
    for path in files:
        name = path.relative_to(options.corpus)
        text, log, last = pyx12_acknowledgement(path, options.pyx12)
        acknowledged = read_acknowledgement(text)
        if acknowledged is None:
            print(f"left out {name}: pyx12 wrote no acknowledgement ({last[0][:90]})")
            continue
        ours = our_sets(path, options.program)
        if ours is None:
            print(f"left out {name}: validate printed no JSON")
            continue
        for control, answer in acknowledged.items():
            mine = ours.get(control)
            if mine is None:
                print(f"{name} set {control}: not among our sets")
                continue
            agree = answer["accepted"] == mine["accepted"]
            same += agree
            differ += not agree
            theirs += len(answer["positions"])
            shared += len(answer["positions"] & mine["positions"])
            verdicts = ("A" if answer["accepted"] else "R") + "/" + ("A" if mine["accepted"] else "R")
            only = sorted(answer["positions"] - mine["positions"])
            print(f"{name} set {control}: verdicts {verdicts} {'same' if agree else 'DIFFER'}; "
                  f"pyx12 {len(answer['positions'])} segments, ours {len(mine['positions'])}, "
                  f"only pyx12's: {only}")
            if options.list and (not agree or answer["positions"] != mine["positions"]):
                for line in log:
                    print("    pyx12:", line[:150])
                for error in mine["errors"]:
                    print(f"    ours: {error['position']} {error['segment']} {error['element']} "
                          f"{error['code']} {error['text'][:110]}")
    print(f"sets: verdicts agree {same}, differ {differ}; pyx12's segments in error {theirs}, "
          f"ours too {shared} ({100.0 * shared / max(theirs, 1):.1f} %)")


if __name__ == "__main__":
    main()
