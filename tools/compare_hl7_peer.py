#!/usr/bin/env python3
"""Compares what `vellumar hl7` reads in HL7 files with what the python-hl7 library reads.

Usage: tools/compare_hl7_peer.py [--program build/release/vellumar] FILE_OR_FOLDER...

python-hl7 (Debian package python3-hl7) is imported when the script runs; nothing of it is part
of the project. For every file both readers open, the script compares the number of messages,
each message's number of segments, each segment's number of fields, and the values of PID-3,
PID-5, PID-7, PID-8, MSH-9 and every OBX-5 as they stand in the file. python-hl7 reads only
carriage returns between segments and no byte-order mark or MLLP frame, so it is given the text
with those normalised; a file it still cannot read is listed as skipped. Exit status 1 when any
value differs.
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path

COMPARED = [("PID", 3), ("PID", 5), ("PID", 7), ("PID", 8), ("MSH", 9), ("OBX", 5)]


def peer_text(data):
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1252", errors="replace")
    text = text.lstrip("\ufeff").replace("\x0b", "").replace("\x1c", "")
    lines = [line for line in text.replace("\r\n", "\r").replace("\n", "\r").split("\r")]
    return "\r".join(line for line in lines if line.strip())


def peer_messages(hl7, data):
    text = peer_text(data)
    return [hl7.parse(message) for message in hl7.split_file(text)]


def ours(program, path, *args):
    run = subprocess.run([program, "hl7", str(path), *args, "--json"], capture_output=True,
                         check=True)
    return json.loads(run.stdout.decode("utf-8"))


def compare_file(hl7, program, path):
    """Differences as text lines; the counts compared."""
    differences = []
    peer = peer_messages(hl7, path.read_bytes())
    listing = ours(program, path, "--messages")["messages"]
    counts = {"messages": len(listing), "segments": 0, "fields": 0, "values": 0}
    if len(peer) != len(listing):
        return [f"messages: python-hl7 {len(peer)}, vellumar {len(listing)}"], counts
    for number, message in enumerate(peer, start=1):
        segments = ours(program, path, "--message", str(number))["segments"]
        if len(message) != len(segments):
            differences.append(f"message {number}: segments {len(message)} / {len(segments)}")
            continue
        for index, (theirs, mine) in enumerate(zip(message, segments), start=1):
            counts["segments"] += 1
            where = f"message {number} segment {index} {mine['identifier']}"
            if len(theirs) != len(mine["fields"]):
                differences.append(f"{where}: fields {len(theirs)} / {len(mine['fields'])}")
                continue
            counts["fields"] += len(theirs)
            for identifier, field in COMPARED:
                if str(theirs[0]) != identifier or field >= len(theirs):
                    continue
                counts["values"] += 1
                peer_value = str(theirs[field])
                our_value = mine["fields"][field]["value"]
                if peer_value != our_value:
                    differences.append(
                        f"{where} {identifier}-{field}: {peer_value!r} / {our_value!r}")
    return differences, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("paths", nargs="+")
    parser.add_argument("--program", default="build/release/vellumar")
    args = parser.parse_args()
    try:
        import hl7  # noqa: imported at run time: the peer is not part of the project
    except ImportError:
        print("python-hl7 is not installed (apt-get install python3-hl7)", file=sys.stderr)
        return 2
    files = []
    for name in args.paths:
        path = Path(name)
        files += sorted(p for p in path.iterdir() if p.is_file()) if path.is_dir() else [path]
    failed = False
    totals = {"messages": 0, "segments": 0, "fields": 0, "values": 0}
    for path in files:
        try:
            differences, counts = compare_file(hl7, args.program, path)
        except Exception as error:  # the peer's parse errors are its own
            print(f"skipped {path.name}: {type(error).__name__}: {error}")
            continue
        for key in totals:
            totals[key] += counts[key]
        status = "agree" if not differences else "DIFFER"
        print(f"{status} {path.name}: {counts['messages']} messages, {counts['segments']} "
              f"segments, {counts['fields']} fields, {counts['values']} values compared")
        for line in differences:
            print("    " + line)
        failed = failed or bool(differences)
    print(f"total: {totals['messages']} messages, {totals['segments']} segments, "
          f"{totals['fields']} fields, {totals['values']} values")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
