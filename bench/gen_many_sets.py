#!/usr/bin/env python3
"""Writes an 837P of one interchange and one group holding N transaction sets of one claim each:
the file on which listing or printing every set must cost the size of the file, not its square.

  gen_many_sets.py --sets 100000 -o sets100k.837

Names, numbers and amounts are invented and repeat by a simple rule. Standard library only."""
import argparse

LAST = ["ADAMS", "BAKER", "CRUZ", "DIAZ", "EVANS", "FOX", "GRAY", "HALE", "IVES", "JONES"]
FIRST = ["ANA", "BEN", "CARA", "DAN", "EVE", "FINN", "GIA", "HUGO", "IDA", "JON"]
PROCEDURES = ["99213", "99214", "36415", "80053", "93000", "71046"]


def claim_set(k: int) -> list[str]:
    control = "%09d" % k
    last, first = LAST[k % len(LAST)], FIRST[(k // 7) % len(FIRST)]
    lines = 1 + k % 3
    charge = [(25 + (k * 37 + n * 11) % 400) for n in range(lines)]
    segs = [
        "ST*837*%s*005010X222A1" % control,
        "BHT*0019*00*%s*20260101*1200*CH" % control,
        "NM1*41*2*SUBMITTER CLINIC*****46*S%05d" % (k % 100000),
        "PER*IC*FRONT DESK*TE*5550100",
        "NM1*40*2*PAYER HUB*****46*R0001",
        "HL*1**20*1",
        "PRV*BI*PXC*207Q00000X",
        "NM1*85*2*FAMILY PRACTICE*****XX*1%09d" % (k % 1000000000),
        "N3*%d MAIN ST" % (100 + k % 900),
        "N4*SPRINGFIELD*IL*62701",
        "REF*EI*%09d" % (k * 7 % 1000000000),
        "HL*2*1*22*0",
        "SBR*P*18*******CI",
        "NM1*IL*1*%s*%s****MI*M%08d" % (last, first, k),
        "DMG*D8*19%02d0101*%s" % (40 + k % 50, "F" if k % 2 else "M"),
        "NM1*PR*2*PAYER HUB*****PI*R0001",
        "CLM*P%08d*%d***11:B:1*Y*A*Y*Y" % (k, sum(charge)),
        "HI*ABK:J0690",
    ]
    for n in range(lines):
        segs += ["LX*%d" % (n + 1),
                 "SV1*HC:%s*%d*UN*1***1" % (PROCEDURES[(k + n) % len(PROCEDURES)], charge[n]),
                 "DTP*472*D8*20260101"]
    segs.append("SE*%d*%s" % (len(segs) + 1, control))
    return segs


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sets", type=int, default=100000)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    with open(args.output, "w", newline="") as out:
        out.write("ISA*00*          *00*          *ZZ*SUBMITTER      *ZZ*RECEIVER       "
                  "*260101*1200*^*00501*000000001*0*P*:~")
        out.write("GS*HC*SUBMITTER*RECEIVER*20260101*1200*1*X*005010X222A1~")
        for k in range(1, args.sets + 1):
            out.write("~".join(claim_set(k)) + "~")
        out.write("GE*%d*1~IEA*1*000000001~" % args.sets)


if __name__ == "__main__":
    main()
