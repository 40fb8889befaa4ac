#!/usr/bin/env python3
"""Writes src/guides/guide_tables_data.cpp, the implementation-guide tables, from the guide maps.

Usage: tools/generate_ig_tables.py [MAP_DIR] [--output FILE]

MAP_DIR defaults to ../shared/ig/pyx12-maps beside the repository: the X12 implementation-guide
maps of the pyx12 project (BSD-3-Clause, copyright John Holland). The generated file is committed
and carries their notice: the build never runs this script. Standard library only.

What is written (the types are declared in src/guides/guide_tables.h):
  - one text pool; every name, identifier and code is an offset and length into it
  - the data element dictionary (dataele.xml), sorted by number
  - the external code sets (codes.xml)
  - the code lists of the maps, each distinct list once
  - element definitions, segment definitions and loop definitions, each distinct one once
  - per guide a tree of loops and segments in document order (pre-order, subtree ends)
  - the choices of maps.xml: ISA12, GS01, GS08 (and the purpose code where two maps share them)
"""

import argparse
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
DEFAULT_MAPS = REPO.parent / "shared" / "ig" / "pyx12-maps"
DEFAULT_OUTPUT = REPO / "src" / "guides" / "guide_tables_data.cpp"

# Maps present beside the others that maps.xml does not list: (file, ISA12, GS01, GS08, name).
# The 5010 claim status response has its own guide; without it a 277 of X212 would fall back to
# the acknowledgement guide X214.
EXTRA_CHOICES = [("277.5010.X212.xml", "00501", "HN", "005010X212", "277")]

USAGE = {"R": "R", "S": "S", "N": "N"}


class Pool:
    """Every text once, in one buffer."""

    def __init__(self):
        self.parts = []
        self.offsets = {}
        self.size = 0

    def add(self, text):
        text = text or ""
        if text not in self.offsets:
            data = text.encode("utf-8")
            if len(data) > 0xFFFF:
                raise SystemExit(f"text too long for the pool: {text[:40]}...")
            self.offsets[text] = (self.size, len(data))
            self.parts.append(data)
            self.size += len(data)
        return self.offsets[text]


class Interned:
    """A list of distinct records; adding a record again gives the index it already has."""

    def __init__(self, first=None):
        self.items = []
        self.index = {}
        if first is not None:
            self.add(first)

    def add(self, item):
        if item not in self.index:
            self.index[item] = len(self.items)
            self.items.append(item)
        return self.index[item]


def text_of(node, tag, default=""):
    child = node.find(tag)
    if child is None or child.text is None:
        return default
    return child.text.strip()


def count_of(text):
    """Repeat and maximum use: '>1' (and anything not a number) is unbounded, written 0."""
    text = (text or "").strip()
    return int(text) if text.isdigit() else 0


def syntax_positions(rule):
    kind, digits = rule[0], rule[1:]
    if kind not in "PRCEL" or len(digits) % 2 or not digits.isdigit() or len(digits) > 20:
        raise SystemExit(f"syntax rule not understood: {rule}")
    return kind, [int(digits[i:i + 2]) for i in range(0, len(digits), 2)]


class Generator:
    def __init__(self, map_dir):
        self.map_dir = map_dir
        self.pool = Pool()
        self.codes = Interned(())  # code list 0: none
        self.code_items = []  # flattened codes of every list
        self.code_ranges = []
        self.elements = []
        self.element_lists = Interned()
        self.element_ranges = []
        self.syntax = []
        self.syntax_lists = Interned()
        self.syntax_ranges = []
        self.segments = Interned()
        self.loops = Interned()
        self.nodes = []
        self.guides = []
        self.guide_of_file = {}
        self.choices = []
        self.externals = {}
        self.data_elements = []
        self.code_ranges.append((0, 0))

    # --- code lists -------------------------------------------------------------------------
    def code_list(self, codes):
        codes = tuple(codes)
        if not codes:
            return 0
        before = len(self.codes.items)
        index = self.codes.add(codes)
        if index == before:
            self.code_ranges.append((len(self.code_items), len(codes)))
            self.code_items.extend(self.pool.add(c) for c in codes)
        return index

    def read_externals(self):
        root = ET.parse(self.map_dir / "codes.xml").getroot()
        for number, codeset in enumerate(root.findall("codeset"), start=1):
            ident = text_of(codeset, "id")
            codes = [c.text.strip() for c in codeset.findall("version/code") if c.text]
            self.externals[ident] = (number, text_of(codeset, "name"), text_of(codeset, "data_ele"),
                                     self.code_list(sorted(set(codes))))

    def read_data_elements(self):
        root = ET.parse(self.map_dir / "dataele.xml").getroot()
        for item in root.findall("data_ele"):
            self.data_elements.append((item.get("ele_num"), item.get("data_type"),
                                       int(item.get("min_len")), int(item.get("max_len")),
                                       item.get("name")))
        self.data_elements.sort(key=lambda e: e[0])

    # --- segments ---------------------------------------------------------------------------
    def element_record(self, node, segment_id, component, component_count):
        ref = node.get("xid") or text_of(node, "refdes")
        seq = int(text_of(node, "seq", "0"))
        if not ref:
            ref = f"{segment_id}{seq:02d}"
        codes_node = node.find("valid_codes")
        external = 0
        codes = 0
        if codes_node is not None:
            name = codes_node.get("external")
            if name:
                if name not in self.externals:
                    raise SystemExit(f"unknown external code set {name} ({ref})")
                external = self.externals[name][0]
            else:
                codes = self.code_list(c.text.strip() for c in codes_node.findall("code") if c.text)
        repeat = text_of(node, "repeat", "1")
        return (self.pool.add(ref), self.pool.add(text_of(node, "name")),
                self.pool.add(text_of(node, "data_ele")), USAGE[text_of(node, "usage")], seq,
                component, component_count, codes, external, count_of(repeat),
                self.pool.add(text_of(node, "regex")))

    def segment_elements(self, segment):
        segment_id = segment.get("xid")
        records = []
        for child in segment:
            if child.tag == "element":
                records.append(self.element_record(child, segment_id, 0, 0))
            elif child.tag == "composite":
                parts = child.findall("element")
                records.append(self.element_record(child, segment_id, 0, len(parts)))
                for number, part in enumerate(parts, start=1):
                    records.append(self.element_record(part, segment_id, number, 0))
        key = tuple(records)
        before = len(self.element_lists.items)
        index = self.element_lists.add(key)
        if index == before:
            self.element_ranges.append((len(self.elements), len(records)))
            self.elements.extend(records)
        return index, records

    def segment_syntax(self, segment):
        rules = tuple(syntax_positions(s.text.strip()) for s in segment.findall("syntax"))
        key = tuple((kind, tuple(p)) for kind, p in rules)
        before = len(self.syntax_lists.items)
        index = self.syntax_lists.add(key)
        if index == before:
            self.syntax_ranges.append((len(self.syntax), len(key)))
            self.syntax.extend(key)
        return index

    @staticmethod
    def match_key(segment_id, records):
        """The element whose codes tell one segment of an identifier from another where the
        guide gives it: HL03 for HL, else element 01 (its first component when a composite)."""
        wanted = 3 if segment_id == "HL" else 1
        for at, record in enumerate(records):
            seq, component, component_count, codes = record[4], record[5], record[6], record[7]
            if component != 0 or seq != wanted:
                continue
            if component_count:
                first = records[at + 1] if at + 1 < len(records) else None
                if first is not None and first[7]:
                    return wanted, 1, first[7]
                return 0, 0, 0
            return (wanted, 0, codes) if codes else (0, 0, 0)
        return 0, 0, 0

    def segment_record(self, segment):
        segment_id = segment.get("xid")
        elements, records = self.segment_elements(segment)
        syntax = self.segment_syntax(segment)
        key_position, key_component, key_codes = self.match_key(segment_id, records)
        return self.segments.add((self.pool.add(segment_id), self.pool.add(text_of(segment, "name")),
                                  USAGE[text_of(segment, "usage")], int(text_of(segment, "pos", "0")),
                                  count_of(text_of(segment, "max_use")), elements, syntax,
                                  key_position, key_component, key_codes))

    # --- trees ------------------------------------------------------------------------------
    LOOP_TYPES = {None: "kLoop", "explicit": "kExplicit", "implicit": "kImplicit",
                  "wrapper": "kWrapper"}

    def add_tree(self, node, parent, depth):
        at = len(self.nodes)
        if node.tag == "loop":
            loop = self.loops.add((self.pool.add(node.get("xid")), self.pool.add(text_of(node, "name")),
                                   USAGE[text_of(node, "usage")], int(text_of(node, "pos", "0")),
                                   count_of(text_of(node, "repeat")),
                                   self.LOOP_TYPES[node.get("type")]))
            self.nodes.append(["true", loop, parent, 0, depth])
            for child in node:
                if child.tag in ("loop", "segment"):
                    self.add_tree(child, at, depth + 1)
        else:
            self.nodes.append(["false", self.segment_record(node), parent, 0, depth])
        self.nodes[at][3] = len(self.nodes)
        return at

    def guide(self, file_name, set_id_hint=None):
        if file_name in self.guide_of_file:
            return self.guide_of_file[file_name]
        root = ET.parse(self.map_dir / file_name).getroot()
        first = len(self.nodes)
        for child in root:
            if child.tag == "loop":
                self.add_tree(child, 0xFFFFFFFF, 0)
        # The set a guide serves is what its ST01 must hold (the root's xid is not always it).
        set_id = root.get("xid") or ""
        for segment in root.iter("segment"):
            if segment.get("xid") == "ST":
                codes = [c.text.strip() for c in segment.findall("element/valid_codes/code")
                         if c.text]
                if codes:
                    set_id = codes[0]
                break
        self.guides.append((self.pool.add(file_name), self.pool.add(set_id),
                            self.pool.add(text_of(root, "name")), first, len(self.nodes) - first))
        self.guide_of_file[file_name] = len(self.guides) - 1
        return self.guide_of_file[file_name]

    def read_choices(self):
        root = ET.parse(self.map_dir / "maps.xml").getroot()
        for version in root.findall("version"):
            icvn = version.get("icvn")
            for entry in version.findall("map"):
                # An entry without GS01 is the envelope alone: for the ISA, GS, GE and IEA of an
                # interchange whose sets have no guide.
                self.choices.append((icvn, entry.get("fic"), entry.get("vriic"),
                                     entry.get("tspc") or "", entry.get("abbr"),
                                     entry.text.strip()))
        for file_name, icvn, fic, vriic, abbr in EXTRA_CHOICES:
            if (self.map_dir / file_name).exists():
                self.choices.append((icvn, fic, vriic, "", abbr, file_name))

    def run(self):
        self.read_data_elements()
        self.read_externals()
        self.read_choices()
        for choice in self.choices:
            self.guide(choice[5])

    # --- output -----------------------------------------------------------------------------
    def ref(self, pooled):
        return f"{{{pooled[0]}, {pooled[1]}}}"

    def write(self, out):
        licence = (self.map_dir / "LICENSE.txt").read_text(encoding="utf-8").strip().splitlines()
        w = out.append
        w("// Generated by tools/generate_ig_tables.py from the X12 implementation-guide maps of the")
        w("// pyx12 project (BSD-3-Clause licence). Do not edit: run the script again. Its notice:")
        w("//")
        for line in licence:
            w(("// " + line.rstrip()).rstrip())
        w("")
        w('#include "guides/guide_tables.h"')
        w("")
        w("namespace vellumar::guides::data {")
        w("")
        w("// NOLINTBEGIN")
        pool = b"".join(self.pool.parts)
        w(f"extern const char kText[{len(pool) + 1}];")
        w(f"const char kText[{len(pool) + 1}] =")
        for start in range(0, len(pool), 96):
            chunk = pool[start:start + 96]
            escaped = "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\?' else f"\\{b:03o}"
                              for b in chunk)
            w(f'    "{escaped}"')
        w("    ;")
        w(f"const std::size_t kTextSize = {len(pool)};")
        w("")
        w("const DataElementRecord kDataElements[] = {")
        for number, kind, low, high, name in self.data_elements:
            w(f"    {{{self.ref(self.pool.add(number))}, {self.ref(self.pool.add(kind))}, {low}, "
              f"{high}, {self.ref(self.pool.add(name))}}},")
        w("};")
        w("const std::size_t kDataElementCount = std::size(kDataElements);")
        w("")
        w("const CodeSetRecord kCodeSets[] = {")
        w("    {{0, 0}, {0, 0}, {0, 0}, 0},")
        for ident, (number, name, element, codes) in sorted(self.externals.items(),
                                                            key=lambda e: e[1][0]):
            w(f"    {{{self.ref(self.pool.add(ident))}, {self.ref(self.pool.add(name))}, "
              f"{self.ref(self.pool.add(element))}, {codes}}},")
        w("};")
        w("const std::size_t kCodeSetCount = std::size(kCodeSets);")
        w("")
        w("const TextRef kCodes[] = {")
        for start in range(0, len(self.code_items), 6):
            w("    " + " ".join(self.ref(c) + "," for c in self.code_items[start:start + 6]))
        w("};")
        w("const Range kCodeLists[] = {")
        for start in range(0, len(self.code_ranges), 6):
            w("    " + " ".join(f"{{{a}, {b}}}," for a, b in self.code_ranges[start:start + 6]))
        w("};")
        w("const std::size_t kCodeListCount = std::size(kCodeLists);")
        w("")
        w("const ElementRecord kElements[] = {")
        for (ref, name, element, usage, seq, component, count, codes, external, repeat,
             pattern) in self.elements:
            w(f"    {{{self.ref(ref)}, {self.ref(name)}, {self.ref(element)}, {self.ref(pattern)}, "
              f"{codes}, {repeat}, '{usage}', {seq}, {component}, {count}, {external}}},")
        w("};")
        w("const std::size_t kElementCount = std::size(kElements);")
        w("const Range kElementLists[] = {")
        for start in range(0, len(self.element_ranges), 6):
            w("    " + " ".join(f"{{{a}, {b}}}," for a, b in self.element_ranges[start:start + 6]))
        w("};")
        w("")
        w("const SyntaxRecord kSyntaxRules[] = {")
        for kind, positions in self.syntax:
            padded = list(positions) + [0] * (10 - len(positions))
            w(f"    {{'{kind}', {len(positions)}, {{{', '.join(str(p) for p in padded)}}}}},")
        w("};")
        w("const Range kSyntaxLists[] = {")
        for start in range(0, len(self.syntax_ranges), 6):
            w("    " + " ".join(f"{{{a}, {b}}}," for a, b in self.syntax_ranges[start:start + 6]))
        w("};")
        w("")
        w("const SegmentRecord kSegments[] = {")
        for (ident, name, usage, pos, max_use, elements, syntax, key_position, key_component,
             key_codes) in self.segments.items:
            w(f"    {{{self.ref(ident)}, {self.ref(name)}, {max_use}, {elements}, {syntax}, "
              f"{key_codes}, {pos}, '{usage}', {key_position}, {key_component}}},")
        w("};")
        w("")
        w("const LoopRecord kLoops[] = {")
        for ident, name, usage, pos, repeat, kind in self.loops.items:
            w(f"    {{{self.ref(ident)}, {self.ref(name)}, {repeat}, {pos}, '{usage}', "
              f"LoopKind::{kind}}},")
        w("};")
        w("")
        w("const NodeRecord kNodes[] = {")
        for is_loop, definition, parent, end, depth in self.nodes:
            w(f"    {{{definition}, {parent}, {end}, {depth}, {is_loop}}},")
        w("};")
        w("const std::size_t kNodeCount = std::size(kNodes);")
        w("")
        w("const GuideRecord kGuides[] = {")
        for file_name, set_id, name, first, count in self.guides:
            w(f"    {{{self.ref(file_name)}, {self.ref(set_id)}, {self.ref(name)}, {first}, {count}}},")
        w("};")
        w("const std::size_t kGuideCount = std::size(kGuides);")
        w("")
        w("const ChoiceRecord kChoices[] = {")
        for icvn, fic, vriic, tspc, abbr, file_name in self.choices:
            w(f"    {{{self.ref(self.pool.add(icvn))}, {self.ref(self.pool.add(fic))}, "
              f"{self.ref(self.pool.add(vriic))}, {self.ref(self.pool.add(tspc))}, "
              f"{self.ref(self.pool.add(abbr))}, {self.guide_of_file[file_name]}}},")
        w("};")
        w("const std::size_t kChoiceCount = std::size(kChoices);")
        w("// NOLINTEND")
        w("")
        w("}  // namespace vellumar::guides::data")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map_dir", nargs="?", default=str(DEFAULT_MAPS))
    parser.add_argument("--output", default=str(DEFAULT_OUTPUT))
    args = parser.parse_args()
    map_dir = Path(args.map_dir)
    if not (map_dir / "maps.xml").exists():
        sys.exit(f"{map_dir}: no maps.xml there")
    generator = Generator(map_dir)
    generator.run()
    # The pool is filled while the tables are written out, so write twice: the second time every
    # text is already in it and the pool written first is complete.
    lines = []
    generator.write(lines)
    lines = []
    generator.write(lines)
    Path(args.output).write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{args.output}: {len(generator.guides)} guides, {len(generator.nodes)} nodes, "
          f"{len(generator.segments.items)} segments, {len(generator.elements)} elements, "
          f"{generator.pool.size} bytes of text")


if __name__ == "__main__":
    main()
