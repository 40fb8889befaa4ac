#!/usr/bin/env python3
"""Writes src/utilities/segment_catalogue_data.cpp, what strict de-identification knows of every
X12 segment: the kind of each element (and component) that can identify a person.

Usage: tools/generate_segment_catalogue.py [MAP_DIR] [--output FILE]

MAP_DIR defaults to ../shared/ig/pyx12-maps beside the repository: the implementation-guide maps
give each segment's elements with their data element numbers, and dataele.xml the numbers' names.
Every segment of every map is listed, so a segment outside the list is one the de-identifier does
not know. The kind of a data element is fixed by KINDS below; SUPPLEMENT adds the segments of the
sets the program shows that no map covers (275, 864). The generated file is committed: the build
never runs this script; run clang-format -i on what it writes. Standard library only.
"""

import argparse
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent

# Data element number -> kind letter. N name, A address or place, I identifying number or
# reference, C communication number (telephone, fax, e-mail, web address), F free text, D date,
# T time, P date or period whose format the element before it names. Any other: '-'.
KINDS = {
    # names
    "93": "N", "1035": "N", "1036": "N", "1037": "N", "1038": "N", "1039": "N", "1204": "N",
    # addresses and places below a state, and the state and country with them
    "166": "A", "19": "A", "116": "A", "156": "A", "26": "A", "310": "A", "1715": "A",
    # identifiers, account, check, contract and reference numbers, sender and receiver codes
    "67": "I", "127": "I", "1028": "I", "429": "I", "507": "I", "508": "I", "509": "I",
    "510": "I", "324": "I", "328": "I", "350": "I", "367": "I", "443": "I", "142": "I",
    "124": "I", "9998": "I", "724": "I",
    "I02": "I", "I04": "I", "I06": "I", "I07": "I",
    # communication numbers
    "364": "C",
    # free text
    "352": "F", "933": "F", "61": "F", "449": "F", "785": "F",
    # dates, times and periods
    "373": "D", "29": "D", "I08": "D",
    "337": "T", "30": "T", "I09": "T",
    "1251": "P",
}

# Segments of the 275 and 864 sets that no map holds: identifier -> data element numbers by
# position (a list for a composite).
SUPPLEMENT = {
    "BGN": ["353", "127", "373", "337", "623", "127", "640", "306", "786"],
    "BDS": ["1560", "784", "785"],
    "BIN": ["784", "785"],
    "CAT": ["1271", "1270", "1271", "1270", "799"],
    "EFI": ["1565", "1566", "1567", "1568", "1570", "450", "1571"],
    "BMG": ["353", "352", "640"],
    "MIT": ["127", "352", "3", "4"],
}


def kind(number):
    return KINDS.get(number, "-")


def merge(old, new):
    # Where maps differ, the kind that masks wins.
    return new if old == "-" else old


def position_of(node):
    return int(node.findtext("seq"))


def read_segment(segment, catalogue):
    identifier = segment.get("xid")
    kinds = catalogue.setdefault(identifier, {})
    for child in segment:
        if child.tag == "element":
            position = position_of(child)
            old = kinds.get(position, "-")
            kinds[position] = merge(old if isinstance(old, str) else "-",
                                    kind(child.findtext("data_ele")))
        elif child.tag == "composite":
            position = position_of(child)
            old = kinds.get(position)
            components = old if isinstance(old, dict) else {}
            for component in child.iter("element"):
                at = position_of(component)
                components[at] = merge(components.get(at, "-"),
                                       kind(component.findtext("data_ele")))
            kinds[position] = components


def encode(kinds):
    text = ""
    for position in range(1, max(kinds) + 1 if kinds else 1):
        value = kinds.get(position, "-")
        if isinstance(value, dict):
            last = max(value, default=0)
            text += "(" + "".join(value.get(k, "-") for k in range(1, last + 1)) + ")"
        else:
            text += value
    return text.rstrip("-")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("maps", nargs="?", default=str(REPO.parent / "shared/ig/pyx12-maps"))
    parser.add_argument("--output", default=str(REPO / "src/utilities/segment_catalogue_data.cpp"))
    args = parser.parse_args()
    maps = Path(args.maps)
    files = sorted(p for p in maps.glob("*.xml")
                   if (p.name[0].isdigit() or p.name.startswith("x12.control."))
                   and not p.name.endswith(".v2.xml"))
    if not files:
        sys.exit(f"no maps in {maps}")
    catalogue = {}
    for path in files:
        for segment in ET.parse(path).getroot().iter("segment"):
            read_segment(segment, catalogue)
    for identifier, numbers in SUPPLEMENT.items():
        kinds = catalogue.setdefault(identifier, {})
        for position, number in enumerate(numbers, 1):
            kinds[position] = merge(kinds.get(position, "-"), kind(number))
    lines = [
        "// Generated by tools/generate_segment_catalogue.py from the X12 implementation-guide",
        "// maps of the pyx12 project (BSD-3-Clause); do not edit by hand.",
        "// NOTICE: segment and element facts of the pyx12 maps, BSD-3-Clause (see their LICENSE.txt).",
        "",
        '#include "utilities/segment_catalogue.h"',
        "",
        "namespace vellumar::utilities {",
        "",
        "// Every known segment, sorted by identifier, with the kinds of its elements.",
        "const SegmentKinds kSegmentCatalogue[] = {",
    ]
    for identifier in sorted(catalogue):
        lines.append(f'    {{"{identifier}", "{encode(catalogue[identifier])}"}},')
    lines += [
        "};",
        "",
        "const std::size_t kSegmentCatalogueSize = sizeof kSegmentCatalogue / sizeof kSegmentCatalogue[0];",
        "",
        "}  // namespace vellumar::utilities",
        "",
    ]
    Path(args.output).write_text("\n".join(lines))


if __name__ == "__main__":
    main()
