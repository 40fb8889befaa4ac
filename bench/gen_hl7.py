#!/usr/bin/env python3
"""Writes a synthetic HL7 v2 file of about a chosen size, for benchmarks.

Messages are ADT^A01, ORU^R01 and ORM^O01 in turn, each an MSH, an EVN or ORC, a PID with
invented names and numbers, a PV1 and a few OBX/NTE segments; every value is derived from --seed,
so the same arguments give the same bytes. Standard library only. Examples:
  gen_hl7.py --size-mb 100 -o messages100.hl7
  gen_hl7.py --size-mb 5 --eol lf --version 2.3 -o lf.hl7

--shape writes input no sender should send, for the reader's limits instead:
  long-line        one message whose PID-5 is one value of the whole size (a 2 GB line)
  many-fields      messages whose ZZZ segment has a million fields each
  deep-repetition  messages whose PID-3 repeats a million times, with components and
                   subcomponents in every repetition
"""

import argparse
import random
import sys

FAMILY = ["NOVAK", "ORTIZ", "LUND", "PATEL", "OKAFOR", "BRANDT", "SILVA", "TANAKA", "MOREAU"]
GIVEN = ["ADA", "BEN", "CLARA", "DMITRI", "ELIF", "FARAH", "GUS", "HANNA", "IVO", "JUNE"]
TESTS = [("2345-7", "Glucose", "mg/dL", "70-99"), ("718-7", "Hemoglobin", "g/dL", "12-16"),
         ("2160-0", "Creatinine", "mg/dL", "0.6-1.3"), ("6690-2", "Leukocytes", "10*3/uL", "4-11")]
EOLS = {"cr": "\r", "lf": "\n", "crlf": "\r\n"}


def message(number, rng, version):
    stamp = "2026%02d%02d%02d%02d00" % (rng.randint(1, 12), rng.randint(1, 28),
                                         rng.randint(0, 23), rng.randint(0, 59))
    kind = ["ADT^A01^ADT_A01", "ORU^R01^ORU_R01", "ORM^O01^ORM_O01"][number % 3]
    family, given = rng.choice(FAMILY), rng.choice(GIVEN)
    mrn = "%08d" % rng.randint(0, 99999999)
    segments = [
        f"MSH|^~\\&|GENAPP|GENFAC|RECVAPP|RECVFAC|{stamp}||{kind}|MSG{number:09d}|P|{version}",
        f"EVN|A01|{stamp}" if number % 3 == 0 else f"ORC|NW|ORD{number:08d}|||CM",
        f"PID|1||{mrn}^^^GENFAC^MR||{family}^{given}^Q||19{rng.randint(30, 99)}0{rng.randint(1, 9)}15"
        f"|{rng.choice('FMU')}|||{rng.randint(1, 999)} ELM ST^^SPRINGFIELD^IL^62{rng.randint(100, 999)}"
        f"||(555)555-{rng.randint(1000, 9999)}|||{rng.choice('SMDW')}",
        f"PV1|1|{rng.choice('IOE')}|WARD{rng.randint(1, 9)}^{rng.randint(100, 499)}^A|||"
        f"|{rng.randint(1000, 9999)}^WELBY^MARCUS",
    ]
    for index in range(rng.randint(1, 5)):
        code, name, unit, reference = rng.choice(TESTS)
        segments.append(f"OBX|{index + 1}|NM|{code}^{name}^LN||{rng.uniform(1, 200):.1f}|{unit}"
                        f"|{reference}|N|||F")
    if rng.random() < 0.3:
        segments.append("NTE|1|L|Specimen received in good condition; results reviewed.")
    return segments


HEADER = "MSH|^~\\&|GENAPP|GENFAC|RECVAPP|RECVFAC|20260101120000||ADT^A01|MSG{n:09d}|P|2.5.1"


def write_shape(out, shape, target, eol):
    """Writes the odd shapes in pieces, never holding more than a few megabytes."""
    written = 0
    number = 0
    piece = 1 << 20
    if shape == "long-line":
        head = HEADER.format(n=0) + eol + "PID|1||12345^^^GENFAC^MR||"
        out.write(head)
        written += len(head)
        chunk = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" * (piece // 26)
        while written < target:
            out.write(chunk)
            written += len(chunk)
        out.write("^GIVEN||19800101|F" + eol)
        return written + 20, 1
    while written < target:
        text = HEADER.format(n=number) + eol + "PID|1||"
        if shape == "deep-repetition":
            text += "~".join(f"{k}^^^AUTH&1.2.3&ISO^MR" for k in range(1_000_000))
            text += "||DOE^JANE||19800101|F" + eol
        else:
            text += "1||DOE^JANE||19800101|F" + eol + "ZZZ" + "|x" * 1_000_000 + eol
        out.write(text)
        written += len(text)
        number += 1
    return written, number


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size-mb", type=float, required=True, help="approximate size in MB")
    parser.add_argument("--eol", choices=sorted(EOLS), default="cr", help="segment end")
    parser.add_argument("--version", default="2.5.1", help="MSH-12 of every message")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--shape", choices=["long-line", "many-fields", "deep-repetition"])
    args = parser.parse_args()
    if args.shape:
        with open(args.output, "w", encoding="ascii", newline="") as out:
            written, number = write_shape(out, args.shape, int(args.size_mb * 1_000_000),
                                          EOLS[args.eol])
        print(f"{args.output}: {written} bytes, {number} messages", file=sys.stderr)
        return

    rng = random.Random(args.seed)
    target = int(args.size_mb * 1_000_000)
    eol = EOLS[args.eol]
    written = 0
    number = 0
    with open(args.output, "w", encoding="ascii", newline="") as out:
        while written < target:
            chunk = "".join(segment + eol for segment in message(number, rng, args.version))
            out.write(chunk)
            written += len(chunk)
            number += 1
    print(f"{args.output}: {written} bytes, {number} messages", file=sys.stderr)


if __name__ == "__main__":
    main()
