#!/usr/bin/env python3
"""Writes a synthetic 277 claim status or 271 eligibility response of about a chosen size.

Usage: bench/gen_status_eligibility.py --type 277|271 --size-mb N -o FILE

One interchange and one set. The 277 repeats payer hierarchies (source, receiver, provider) of 40
responses each; a response has a subscriber, every fifth a dependent patient with an address,
claim status with amounts, dates and two service lines. The 271 has one information source and
receiver and then subscriber loops with address, demographics, traces and six benefits; every
tenth has a dependent, every hundredth a request validation (AAA) instead of benefits. Names and
numbers are made up. Standard library only.
"""

import argparse
import sys


def isa(control):
    return ("ISA*00*          *00*          *ZZ*BENCHSENDER    *ZZ*BENCHRECEIVER  *240115*1200*^*"
            f"00501*{control:09d}*0*T*:~")


def status_response(n, hl, provider):
    lines = [f"HL*{hl}*{provider}*22*{1 if n % 5 == 0 else 0}~",
             f"NM1*IL*1*LAST{n}*FIRST{n}*{chr(65 + n % 26)}***MI*W{n:09d}~"]
    if n % 5 == 0:
        hl += 1
        lines += [f"HL*{hl}*{hl - 1}*23~", f"NM1*QC*1*PATIENT{n}*CHILD{n}~",
                  f"N3*{n} MAPLE AVENUE~", "N4*SPRINGFIELD*IL*62701~"]
    amount = 100 + n % 900
    lines += [f"TRN*2*CLM{n:010d}~",
              f"STC*F1:65:IL*20240110*WQ*{amount}.00*{amount - 20}.00**CHK*20240112*CHK{n:08d}~",
              f"REF*1K*PAYER{n:010d}~", "REF*BLT*131~", "DTP*050*D8*20240105~",
              "DTP*472*D8*20240102~",
              f"SVC*HC:99213*{amount - 50}.00*{amount - 60}.00****1~", "STC*F1:65*20240110~",
              "SVC*HC:85025*50.00*40.00*0450***1~", "STC*F1:65*20240110~"]
    return lines, hl + 1


def write_277(out, target):
    out.write(isa(1) + "GS*HN*BENCHSENDER*BENCHRECEIVER*20240115*1200*1*X*005010X212~"
              "ST*277*0001*005010X212~BHT*0010*08*BENCH0001*20240115*1200*DG~")
    written, n, hl, segments, provider = 0, 0, 1, 2, 0
    while written < target:
        block = []
        if n % 40 == 0:
            source = hl
            block += [f"HL*{hl}**20*1~", f"NM1*PR*2*PAYER {n // 40}*****PI*{10000 + n // 40}~",
                      f"HL*{hl + 1}*{source}*21*1~", "NM1*41*2*BENCH BILLING*****46*BB001~",
                      f"HL*{hl + 2}*{hl + 1}*19*1~", "NM1*1P*2*BENCH CLINIC*****XX*1234567893~"]
            provider = hl + 2
            hl += 3
        n += 1
        lines, hl = status_response(n, hl, provider)
        block += lines
        text = "".join(block)
        out.write(text)
        written += len(text)
        segments += len(block)
    out.write(f"SE*{segments + 1}*0001~GE*1*1~IEA*1*000000001~")
    return n


def eligibility_loop(n, hl):
    lines = [f"HL*{hl}*2*22*{1 if n % 10 == 0 else 0}~", f"TRN*2*{n:010d}*9877281234~",
             f"NM1*IL*1*LAST{n}*FIRST{n}*{chr(65 + n % 26)}***MI*M{n:09d}~", "REF*18*PLAN77~",
             f"N3*{n} ELM STREET~", "N4*SPRINGFIELD*IL*62701~", "DMG*D8*19700215*F~",
             "DTP*307*RD8*20240101-20241231~"]
    if n % 100 == 0:
        lines.append("AAA*Y**72*C~")
    else:
        lines += ["EB*1*IND*30**Gold Plan~", "EB*C*IND*30***23*500.00~",
                  "EB*C*FAM*30***23*1500.00~", "EB*B*IND*98*HM**27*25~",
                  "EB*A*IND*33***27*20~", "EB*G*IND*30***29*3000~"]
    hl += 1
    if n % 10 == 0:
        lines += [f"HL*{hl}*{hl - 1}*23*0~", f"NM1*03*1*LAST{n}*CHILD{n}*Q~",
                  "DMG*D8*20100704*M~", "EB*1*IND*30~"]
        hl += 1
    return lines, hl


def write_271(out, target):
    out.write(isa(1) + "GS*HB*BENCHSENDER*BENCHRECEIVER*20240115*1200*1*X*005010X279A1~"
              "ST*271*0001*005010X279A1~BHT*0022*11*BENCH0001*20240115*1200~"
              "HL*1**20*1~NM1*PR*2*BENCH HEALTH PLAN*****PI*12345~"
              "HL*2*1*21*1~NM1*1P*1*WELBY*MARCUS*J***XX*1234567893~")
    written, n, hl, segments = 0, 0, 3, 6
    while written < target:
        n += 1
        lines, hl = eligibility_loop(n, hl)
        text = "".join(lines)
        out.write(text)
        written += len(text)
        segments += len(lines)
    out.write(f"SE*{segments + 1}*0001~GE*1*1~IEA*1*000000001~")
    return n


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--type", choices=["277", "271"], required=True)
    parser.add_argument("--size-mb", type=float, default=100)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    target = int(args.size_mb * 1024 * 1024)
    with open(args.output, "w", encoding="ascii", newline="") as out:
        items = write_277(out, target) if args.type == "277" else write_271(out, target)
    print(f"wrote {args.output}: {items} subscriber loops", file=sys.stderr)


if __name__ == "__main__":
    main()
