#!/usr/bin/env python3
"""Checks that a PDF written by the print sink is well formed where a reader looks first.

Usage: pdf_structure.py FILE.pdf

startxref points at the cross-reference table, every entry points at its own "N 0 obj", the
trailer's /Size matches the table, and the page tree's /Count matches the page objects. Prints the
page count and the size; exits 1 on the first problem. Reads the file through mmap, so a PDF of
gigabytes needs no memory of its own.
"""
import mmap
import re
import sys


def fail(message):
    print(f"pdf_structure: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) != 2:
        fail("usage: pdf_structure.py FILE.pdf")
    with open(sys.argv[1], "rb") as file:
        pdf = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
    if pdf[:9] != b"%PDF-1.4\n":
        fail("no %PDF-1.4 header")
    tail = re.search(rb"startxref\n(\d+)\n%%EOF\n$", pdf[-64:])
    if not tail:
        fail("no startxref at the end")
    start = int(tail.group(1))
    head = re.match(rb"xref\n0 (\d+)\n", pdf[start : start + 64])
    if not head:
        fail("startxref does not point at xref")
    size = int(head.group(1))
    at = start + head.end()
    for number in range(size):
        entry = pdf[at : at + 20]
        at += 20
        if number == 0:
            continue
        if entry[10:] != b" 00000 n \n":
            fail(f"entry {number} is not an object in use")
        offset = int(entry[:10])
        label = b"%d 0 obj\n" % number
        if pdf[offset : offset + len(label)] != label:
            fail(f"entry {number} points at {offset}, not at its object")
    trailer = re.match(rb"trailer\n<< /Size (\d+) /Root 1 0 R", pdf[at : at + 64])
    if not trailer or int(trailer.group(1)) != size:
        fail("the trailer's /Size does not match the table")
    pages = sum(1 for _ in re.finditer(rb"/Type /Page /Parent", pdf))
    root = re.search(rb"\n2 0 obj\n<< /Type /Pages /Count (\d+) ", pdf)
    if not root or int(root.group(1)) != pages:
        fail("the page tree's /Count does not match the page objects")
    print(f"{pages} pages, {size} objects, {len(pdf)} bytes: well formed")


if __name__ == "__main__":
    main()
