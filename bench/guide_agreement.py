#!/usr/bin/env python3
"""Compares the loop id and segment name `vellumar explain --json` gives each segment with the ones
the pyx12 package gives, over the X12 files of a corpus folder.

Usage: bench/guide_agreement.py [--corpus DIR] [--pyx12 DIR] [--program PATH] [--list]

pyx12 is imported at run time from --pyx12 (default ../shared/peers/pyx12 beside the repository)
and needs python3-defusedxml; run with the system's python3. A file pyx12 cannot walk (no guide,
or an error) is reported and left out of the figure. Segments are paired by their order in the
file. Prints one line a file (segments, agreeing loop ids and names) and the total; --list also
prints every segment where the two differ.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent


def pyx12_walk(path, pyx12_dir):
    """(segment id, loop id, segment name) for each segment as pyx12 places it."""
    sys.path.insert(0, str(pyx12_dir))
    import pyx12.error_handler
    import pyx12.params
    import pyx12.x12context

    params = pyx12.params.params()
    errors = pyx12.error_handler.errh_null()
    found = []
    data = Path(path).read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        # pyx12 reads no byte-order mark; the copy without it is the same interchange.
        path = Path("no-mark.x12")
        path.write_bytes(data[3:])
    with open(path, encoding="latin-1") as source:
        reader = pyx12.x12context.X12ContextReader(params, errors, source)
        for node in reader.iter_segments():
            parts = node.cur_path.split("/")
            loop = parts[-2] if len(parts) >= 2 else ""
            # A segment pyx12 finds no place for keeps the node it stood at: its loop is the
            # loop open then, and it has no name of its own.
            lost = any("not found" in str(error[1]) for error in getattr(node, "err_seg", []))
            name = "" if lost else (node.x12_map_node.name or "")
            found.append((node.seg_data.get_seg_id(), loop, name))
    return found


def vellumar_walk(path, program):
    result = subprocess.run([program, "explain", str(path), "--json"], capture_output=True,
                            check=False)
    if result.returncode != 0:
        raise RuntimeError(result.stderr.decode(errors="replace").strip())
    segments = json.loads(result.stdout)["segments"]
    return [(s["id"], s["loop"], s["name"], s["row"]) for s in segments]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=str(REPO.parent / "shared" / "corpus"))
    parser.add_argument("--pyx12", default=str(REPO.parent / "shared" / "peers" / "pyx12"))
    parser.add_argument("--program", default=str(REPO / "build" / "release" / "vellumar"))
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--worker", help=argparse.SUPPRESS)
    args = parser.parse_args()

    if args.worker:
        # One file in a process of its own: pyx12 keeps state between files.
        print(json.dumps(pyx12_walk(args.worker, args.pyx12)))
        return

    files = sorted(p for p in Path(args.corpus).rglob("*")
                   if p.is_file() and p.suffix.lower() not in (".tsv", ".md", ".hl7")
                   and not p.parent.name.lower().startswith("hl7"))
    total = loops = names = 0
    differences = []
    skipped = []
    for path in files:
        with tempfile.TemporaryDirectory() as work:
            run = subprocess.run([sys.executable, __file__, "--pyx12", args.pyx12, "--worker",
                                  str(path)], capture_output=True, cwd=work, check=False,
                                 timeout=600)
        if run.returncode != 0 or not run.stdout.strip():
            skipped.append((path, "pyx12: " + run.stderr.decode(errors="replace").strip()
                            .splitlines()[-1:][0] if run.stderr.strip() else "pyx12: no output"))
            continue
        theirs = json.loads(run.stdout)
        try:
            ours = vellumar_walk(path, args.program)
        except RuntimeError as error:
            skipped.append((path, f"vellumar: {error}"))
            continue
        if [t[0] for t in theirs] != [o[0] for o in ours]:
            skipped.append((path, f"segments differ: pyx12 {len(theirs)}, vellumar {len(ours)}"))
            continue
        file_loops = file_names = 0
        for (seg, their_loop, their_name), (_, our_loop, our_name, row) in zip(theirs, ours):
            same_loop = their_loop == our_loop
            same_name = their_name == our_name
            file_loops += same_loop
            file_names += same_name
            if not (same_loop and same_name):
                differences.append((path, row, seg, their_loop, our_loop, their_name, our_name))
        total += len(theirs)
        loops += file_loops
        names += file_names
        print(f"{path.relative_to(args.corpus)}\t{len(theirs)} segments\t{file_loops} loops\t"
              f"{file_names} names agree")
    for path, why in skipped:
        print(f"{path.relative_to(args.corpus)}\tleft out: {why}")
    agreeing = total - len(differences)
    print(f"total: {total} segments; loop id agrees {loops} ({100 * loops / max(total, 1):.2f}%), "
          f"name agrees {names} ({100 * names / max(total, 1):.2f}%), both {agreeing} "
          f"({100 * agreeing / max(total, 1):.2f}%)")
    if args.list:
        for path, row, seg, their_loop, our_loop, their_name, our_name in differences:
            print(f"{path.relative_to(args.corpus)}\trow {row}\t{seg}\tpyx12 {their_loop} "
                  f"'{their_name}'\tvellumar {our_loop} '{our_name}'")


if __name__ == "__main__":
    main()
