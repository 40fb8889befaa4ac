#!/usr/bin/env python3
"""Writes src/hl7/hl7_tables_data.cpp, the built-in HL7 v2 field names, data types and code tables.

Usage: tools/generate_hl7_tables.py [CODELIST_DIR] [--output FILE]

CODELIST_DIR defaults to ../shared/codelists beside the repository; its hl7/fields.csv names every
field of every segment per version with its data type, hl7/components.csv names the components of
every data type per version and hl7/tables.csv holds the code tables. The generated file is
committed: the build never runs this script. Standard library only.

Names are stored once and shared: per segment field, only the versions where its name or code
table changes get a run; a field absent from a version gets a run without a name. A data type's
components are stored the same way, each run naming the component's own data type, so that a
component's subcomponents are named by the components of its type. Code tables are kept only when
some field that holds a coded value refers to them.
"""

import argparse
import csv
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
DEFAULT_CODELISTS = REPO.parent / "shared" / "codelists"
DEFAULT_OUTPUT = REPO / "src" / "hl7" / "hl7_tables_data.cpp"

# Must match kVersions in src/hl7/hl7_tables.h, oldest first.
VERSIONS = ["2.1", "2.2", "2.3", "2.3.1", "2.4", "2.5", "2.5.1", "2.6", "2.7", "2.7.1"]

# Fields whose name a version abbreviates, as (version, segment, field): they take the name the
# next version gives the same field, which spells it out.
ABBREVIATED = {("2.1", "UB1", 12), ("2.3", "UB1", 12)}


def spell_out_abbreviated(fields):
    for version, segment, number in ABBREVIATED:
        per_version = fields.get((segment, number), {})
        index = VERSIONS.index(version)
        if index in per_version and index + 1 in per_version:
            per_version[index] = (per_version[index + 1][0],) + per_version[index][1:]


# Components named by their data type's code, where the long title says no more than that.
NAMES_BY_COMPONENT_TYPE = {"GTS": "General Timing (GTS)"}

# Data types whose value (or first component) is a code of the field's table.
CODED_TYPES = {"ID", "IS", "CE", "CWE", "CNE", "CF"}


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch == "\\" or ch == '"':
            out.append("\\" + ch)
        elif 32 <= byte < 127 and ch != "?":  # "?" avoided so no trigraph can appear
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


class Strings:
    """One pool of texts; index 0 is the empty text, meaning "no name"."""

    def __init__(self):
        self.texts = [""]
        self.index = {"": 0}

    def add(self, text):
        if text not in self.index:
            self.index[text] = len(self.texts)
            self.texts.append(text)
        return self.index[text]


def runs_of(values):
    """(version index, value) for each version where the value differs from the version before."""
    runs = []
    previous = None
    for version, value in enumerate(values):
        if value != previous:
            runs.append((version, value))
            previous = value
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("codelists", nargs="?", default=str(DEFAULT_CODELISTS))
    parser.add_argument("--output", default=str(DEFAULT_OUTPUT))
    args = parser.parse_args()
    folder = Path(args.codelists) / "hl7"

    fields = {}  # (segment, field) -> {version index: (name, table)}
    descriptions = {}  # segment -> {version index: description}
    with open(folder / "fields.csv", newline="", encoding="utf-8") as handle:
        for row in csv.DictReader(handle):
            segment = row["segment"].strip()
            if len(segment) != 3:  # HL7 segment identifiers have three characters
                continue
            version = VERSIONS.index(row["version"].strip())
            table = 0
            if row["table"].strip() and row["datatype"].strip() in CODED_TYPES:
                table = int(row["table"])
            number = int(row["field"])
            fields.setdefault((segment, number), {})[version] = (
                row["field_name"].strip(), table, row["datatype"].strip())
            descriptions.setdefault(segment, {})[version] = row["segment_description"].strip()
    spell_out_abbreviated(fields)

    used_tables = {entry[1] for per_version in fields.values() for entry in per_version.values()}
    codes = {}
    with open(folder / "tables.csv", newline="", encoding="utf-8") as handle:
        for row in csv.DictReader(handle):
            table = int(row["table"])
            if table in used_tables:
                codes[(table, row["code"].strip())] = row["description"].strip()
    known_tables = {table for table, _ in codes}
    # A field whose table has no codes holds no value we could describe.
    for per_version in fields.values():
        for version, (name, table, datatype) in per_version.items():
            if table not in known_tables:
                per_version[version] = (name, 0, datatype)

    components = {}  # (datatype, component) -> {version index: (name, component datatype)}
    with open(folder / "components.csv", newline="", encoding="utf-8") as handle:
        for row in csv.DictReader(handle):
            version = VERSIONS.index(row["version"].strip())
            key = (row["datatype"].strip(), int(row["component"]))
            datatype = row["component_datatype"].strip()
            name = NAMES_BY_COMPONENT_TYPE.get(datatype, row["component_name"].strip())
            components.setdefault(key, {})[version] = (name, datatype)
    datatype_names = {entry[2] for per_version in fields.values() for entry in per_version.values()}
    datatype_names |= {datatype for datatype, _ in components}
    datatype_names |= {entry[1] for per_version in components.values() for entry in per_version.values()}
    datatype_names.discard("")
    datatypes = sorted(datatype_names)
    datatype_number = {name: index + 1 for index, name in enumerate(datatypes)}  # 0: none

    strings = Strings()
    segment_rows = []
    field_rows = []
    runs = []
    for segment in sorted(descriptions):
        count = max(number for seg, number in fields if seg == segment)
        description_values = [descriptions[segment].get(v, "") for v in range(len(VERSIONS))]
        first_description = len(runs)
        for version, text in runs_of(description_values):
            runs.append((version, strings.add(text), 0, 0))
        description_runs = len(runs) - first_description
        first_field = len(field_rows)
        for number in range(1, count + 1):
            per_version = fields.get((segment, number), {})
            values = [per_version.get(v, ("", 0, "")) for v in range(len(VERSIONS))]
            first_run = len(runs)
            for version, (name, table, datatype) in runs_of(values):
                runs.append((version, strings.add(name), table, datatype_number.get(datatype, 0)))
            field_rows.append((first_run, len(runs) - first_run))
        segment_rows.append((segment, first_description, description_runs, first_field, count))

    datatype_rows = []
    for datatype in datatypes:
        numbers = [number for name, number in components if name == datatype]
        count = max(numbers) if numbers else 0
        first_component = len(field_rows)
        for number in range(1, count + 1):
            per_version = components.get((datatype, number), {})
            values = [per_version.get(v, ("", "")) for v in range(len(VERSIONS))]
            first_run = len(runs)
            for version, (name, component_type) in runs_of(values):
                runs.append((version, strings.add(name), 0, datatype_number.get(component_type, 0)))
            field_rows.append((first_run, len(runs) - first_run))
        datatype_rows.append((datatype, first_component, count))

    lines = [
        "// Generated by tools/generate_hl7_tables.py from the HL7 v2 field and table lists; do not",
        "// edit by hand. Field names and data types per segment and version, the components of every",
        "// data type, and the code tables the fields refer to.",
        "// clang-format off",
        "",
        '#include "hl7/hl7_tables_data.h"',
        "",
        "namespace vellumar::hl7::data {",
        "namespace {",
        "",
        "constexpr std::string_view kTextData[] = {",
    ]
    lines += [f"    {c_string(text)}," for text in strings.texts]
    lines += ["};", "", "constexpr VersionRun kRunData[] = {"]
    for start in range(0, len(runs), 6):
        chunk = runs[start:start + 6]
        lines.append("    " + " ".join(f"{{{v}, {n}, {t}, {d}}}," for v, n, t, d in chunk))
    lines += ["};", "", "constexpr FieldRow kFieldData[] = {"]
    for start in range(0, len(field_rows), 8):
        chunk = field_rows[start:start + 8]
        lines.append("    " + " ".join(f"{{{first}, {count}}}," for first, count in chunk))
    lines += ["};", "", "constexpr SegmentRow kSegmentData[] = {"]
    for segment, first_description, description_runs, first_field, count in segment_rows:
        lines.append(
            f'    {{"{segment}", {first_description}, {description_runs}, {first_field}, {count}}},')
    lines += ["};", "", "constexpr DataTypeRow kDataTypeData[] = {"]
    for datatype, first_component, count in datatype_rows:
        lines.append(f"    {{{c_string(datatype)}, {first_component}, {count}}},")
    lines += ["};", "", "constexpr CodeRow kCodeData[] = {"]
    for (table, code), description in sorted(codes.items(), key=lambda item: (item[0][0], item[0][1].encode())):
        lines.append(f"    {{{table}, {c_string(code)}, {c_string(description)}}},")
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "const std::span<const std::string_view> kTexts = kTextData;",
        "const std::span<const VersionRun> kRuns = kRunData;",
        "const std::span<const FieldRow> kFields = kFieldData;",
        "const std::span<const SegmentRow> kSegments = kSegmentData;",
        "const std::span<const DataTypeRow> kDataTypes = kDataTypeData;",
        "const std::span<const CodeRow> kCodes = kCodeData;",
        "",
        "}  // namespace vellumar::hl7::data",
        "",
    ]

    Path(args.output).write_text("\n".join(lines), encoding="utf-8")
    print(f"{args.output}: {len(segment_rows)} segments, {len(field_rows)} fields, {len(runs)} runs, "
          f"{len(datatype_rows)} data types, {len(strings.texts)} texts, {len(codes)} codes", file=sys.stderr)


if __name__ == "__main__":
    main()
