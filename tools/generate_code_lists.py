#!/usr/bin/env python3
"""Writes src/x12/code_lists_data.cpp, the built-in X12 code lists, from the CSV code lists.

Usage: tools/generate_code_lists.py [CODELIST_DIR] [--output FILE]

CODELIST_DIR defaults to ../shared/codelists beside the repository. The generated file is committed:
the build never runs this script. Each table below fixes the codes and their order; the CSV files
give the descriptions, and the texts in OVERRIDES are the system's own wording and win over them.
Standard library only.
"""

import argparse
import csv
import re
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
HEADER = REPO / "src" / "x12" / "code_lists.h"


def numbered(prefix, first, last, skip=()):
    return [f"{prefix}{n}" for n in range(first, last + 1) if n not in skip]


def split_codes(text):
    return [code.strip() for code in text.split(",")]


# The texts the system carries as its own: wherever one is given it replaces the CSV's text.
OVERRIDES = {
    "kBillingProviderIdQualifier": [
        ("24", "Employers ID"), ("34", "Social Security"), ("XX", "National Provider ID")],
    "kPayerResponsibility": [("P", "Primary"), ("S", "Secondary"), ("T", "Tertiary")],
    "kSubscriberRelationship": [("18", "Self")],
    "kFacilityCode": [
        ("11", "Office"), ("12", "Home"), ("21", "Inpatient"), ("22", "Outpatient")],
    "kPatientRelationship": [
        ("24", "Depndent of a Minor Dependent"), ("41", "Injured Plantiff")],
    "kProviderSecondaryIdQualifier": [
        ("0B", "State Licence Number"), ("B3", "Prefered Provider Organization Number"),
        ("U3", "Unique Suppier Identification Number"),
        ("X5", "State Industial Accident Provider Number")],
    "kTransactionHandling": [
        ("C", "Payment Accompanies Remittance Advice"), ("D", "Make Payment Only"),
        ("H", "Notification Only"), ("I", "Remittance Information Only"),
        ("P", "Prenotification of Future Transfers"), ("U", "Split Payment and Remittance"),
        ("X", "Handling Partys Option to Split Payment and Remittance")],
    "kCreditDebitFlag": [("C", "Credit"), ("D", "Debit")],
    "kPaymentMethod": [
        ("ACH", "Automated Clearing House"), ("BOP", "Financial Institution Option"),
        ("CHK", "Check"), ("FWT", "Federal Reserve Funds/Wire Transfer"),
        ("NON", "Non-Payment Data"), ("CCP", "Cash Concentration/Disbursement"),
        ("CTX", "Corporate Trade Exchange")],
    "kPayeeIdQualifier": [
        ("FI", "Federal Taxpayers Identification Number"),
        ("XX", "Health Care Financing Administration National")],
    "kClaimStatus": [("1", "Processed as Primary"), ("27", "Reviewed")],
    "kClaimAdjustmentGroup": [
        ("CO", "Contractual Obligations"), ("CR", "Correction and Reversals"),
        ("OA", "Other adjustments"), ("PI", "Payor Initiated Reductions"),
        ("PR", "Patient Responsibility")],
    "kPatientIdQualifier835": [
        ("34", "Social Security Number"), ("HN", "Health Insurance Claim (HIC) Number"),
        ("II", "United States National Individual Identifier"),
        ("MI", "Member Identification Number"), ("MR", "Medicaid Recipient Identification Number")],
    "kServiceProviderIdQualifier835": [
        ("BD", "Blue Cross Provider Number"), ("BS", "Blue Shield Provider Number"),
        ("FI", "Federal Taxpayers Identification Number"), ("MC", "Medicaid Provider Number"),
        ("PC", "Provider Commercial Number"), ("SL", "State License Number"),
        ("UP", "Unique Physician Identification Number (UPIN)"),
        ("XX", "Health Care Financing Administration National")],
    "kCoverageLevel": [
        ("CHD", "Children Only"), ("DEP", "Dependents Only"), ("ECH", "Employee and Children"),
        ("EMP", "Employee Only"), ("ESP", "Employee and Spouse"), ("FAM", "Family"),
        ("IND", "Individual"), ("SPC", "Spouse and Children"), ("SPO", "Spouse Only")],
    "kReferenceQualifier271": [("18", "Plan Number"), ("Y", "Social Security Number")],
    "kRejectReason": [
        ("04", "Authorized Quantity Exceeded"), ("15", "Required application data is missing"),
        ("41", "Authorization/Access Restrictions"), ("42", "Unable to Respond at Current Time"),
        ("43", "Service Provider Number invalid"), ("50", "Provider Ineligible For Inquiries"),
        ("51", "Provider Not on File"), ("56", "Inappropriate Issue Date"),
        ("57", "Invalid Missing Date of Service"), ("58", "Missing Subscriber DOB"),
        ("62", "Date of Service out of allowable range"), ("63", "Date of Service in Future"),
        ("64", "Invalid or Missing Subscriber ID"), ("66", "Invalid Missing Patient Gender Code"),
        ("67", "Patient Not Found"), ("72", "Invalid Missing Subscriber Insured ID"),
        ("75", "Subscriber/Insured not Found"), ("79", "Invalid Participant Identification"),
        ("T4", "Missing data for Information Source")],
    "kClaimStatusCategory": [
        ("A1", "Acknowledgement Receipt"),
        ("A2", "Acknowledgement Accepted into adjudication system"),
        ("A3", "Acknowledgement Returned"), ("A4", "Acknowledgement Not Found"),
        ("P1", "Pending In Process"), ("P3", "Pending Requested Information"),
        ("F0", "Finalized"), ("F1", "Finalized Payment"), ("F2", "Finalized Denied"),
        ("F3", "Finalized Revised"), ("F3F", "Finalized Forward"),
        ("E0", "Error in Submitted Data"), ("E1", "Response Not Possible")],
    # Some texts begin or end with a blank that belongs to them.
    "kClaimStatusCode": [
        ("1", "For more detail information, see Remittance Advice"),
        ("3", "Claim has been adjudicated and is awaiting payment cycle."),
        ("9", "No payment will be made for this claim."),
        ("12", "One or more originally submitted procedure codes have been combined."),
        ("16", "Claim/encounter has been forwarded to entity."),
        ("21", "Missing or invalid information."),
        ("24", "Entity not approved as an electronic submitter."),
        ("28", "Claim submitted to wrong payer."),
        ("33", "Subscriber and Subscriber ID not found."),
        ("41", "Special handling required at payer site."),
        ("46", "Internal review/audit."),
        ("48", "Referral/authorization."),
        ("50", "Claim waiting for internal provider verification."),
        ("52", "Investigating existence of other insurance coverage."),
        ("54", "Duplicate of a previously processed claim/line."),
        ("56", "Awaiting eligibility determination."),
        ("81", "Contract/plan does not cover pre-existing conditions."),
        ("83", "No coverage for newborns. "),
        ("84", " Service not authorized. "),
        ("88", " Entity not eligible for benefits for submitted dates of service. "),
        ("89", " Entity not eligible for dental benefits for submitted dates of service."),
        ("90", " Entity not eligible benefit for dates of service "),
        ("92", " Entity does not meet dependent or student qualification. "),
        ("94", " Entity not referred by selected primary care provider. "),
        ("95", " Requested additional information not received. "),
        ("97", " Patient eligibility not found with entity. "),
        ("98", " Charges applied to deductible. "),
        ("100", " Pre-certification penalty taken. "),
        ("101", " Claim was processed as adjustment to previous claim. "),
        ("107", " Processed according to contract/plan provisions."),
        ("109", "Not eligible."),
        ("114", " Should be handled by entity. "),
        ("116", " Claim submitted to incorrect payer. "),
        ("122", " Missing/invalid data prevents payer from processing claim. "),
        ("123", " Additional information requested from entity. "),
        ("158", " Entity's date of birth "),
        ("159", " Entity's date of death "),
        ("182", " Allowable/paid from primary coverage."),
        ("184", " Purchase price for the rented durable medical equipment."),
        ("187", " Dates of service "),
        ("280", " Itemized claim by provider."),
        ("287", " Medical necessity for service. "),
        ("317", " Patient's medical records. "),
        ("363", " Will worker's compensation cover submitted charges? "),
        ("365", " Is service the result of an accident? "),
        ("414", " Need for more than one physician to treat patient. "),
        ("454", " Procedure code for services rendered. "),
        ("474", " Procedure code and patient gender mismatch."),
        ("483", " Maximum coverage amount met or exceeded for benefit period."),
        ("487", " Claim not found; claim should have been submitted to/through another entity. ")],
    "kClaimAdjustmentReason": [
        ("1", "Deductible Amount"), ("2", "Coinsurance Amount"), ("3", "Co-payment Amount"),
        ("45", "Charge exceeds fee schedule/maximum allowable or contracted/legislated fee "
               "arrangement."),
        ("96", "Non-covered charge."), ("225", "Penalty or Interest Payment by Payer"),
        ("A0", "Patient refund amount."),
        ("W1", "Workers Compensation State Fee Schedule Adjustment")],
    "kRemittanceRemark": [
        ("M1", "X-ray not taken within the past 12 months or near enough to the start of "
               "treatment."),
        ("MA130", "Your claim contains incomplete and/or invalid information, and no appeal rights "
                  "are afforded because the claim is unprocessable. Please submit a new claim with "
                  "the complete/correct information."),
        ("N130", "Alert: Consult plan benefit documents/guidelines for information about "
                 "restrictions for this service."),
        ("N504", "Incomplete/invalid Work Status Report.")],
}

# (enumerator, CSV file or None, codes in order or None for every CSV row in the file's order,
#  comment). A list whose every text is an override needs no CSV.
TABLES = [
    # 837 claim
    ("kBillingProviderIdQualifier", None, None, "837 NM108 of the billing provider"),
    ("kPayerResponsibility", None, None, "837 SBR01"),
    ("kSubscriberRelationship", None, None, "837 SBR02"),
    ("kClaimFilingIndicator", "claim_filing_indicator.csv",
     split_codes("09, 10, 11, 12, 13, 14, 15, 16, AM, BL, CH, CI, DS, HM, LI, LM, MB, MC, OF, TV, "
                 "VA, WC, ZZ"), "837 SBR09"),
    ("kPatientRelationship", "pat01_individual_relationship.csv",
     split_codes("01, 04, 05, 07, 09, 10, 15, 17, 19, 20, 21, 22, 23, 24, 29, 32, 33, 34, 36, 39, "
                 "40, 41, 43, 53, G8"), "837 PAT01"),
    ("kFacilityCode", None, None, "837 CLM05-1"),
    ("kProviderSecondaryIdQualifier", "provider_secondary_id_qualifier.csv",
     split_codes("0B, 1A, 1B, 1C, 1D, 1G, 1H, 1J, B3, BQ, EI, FH, G2, G5, LU, SY, U3, X5"),
     "837 REF01 of a provider's secondary identification"),
    # 835 remittance
    ("kTransactionHandling", None, None, "835 BPR01"),
    ("kCreditDebitFlag", None, None, "835 BPR03"),
    ("kPaymentMethod", None, None, "835 BPR04"),
    ("kPayeeIdQualifier", None, None, "835 N103 of the payee"),
    ("kPayeeAdditionalIdQualifier", "payee_additional_id_qualifier_835.csv",
     split_codes("0B, 1A, 1B, 1C, 1D, 1E, 1F, 1G, 1H, D3, G2, N5, PQ, TJ"), "835 REF01 after N1*PE"),
    ("kClaimStatus", "clp02_claim_status.csv",
     split_codes("1, 2, 3, 4, 5, 10, 13, 15, 16, 17, 19, 20, 21, 22, 23, 25, 27"), "835 CLP02"),
    ("kClaimFilingIndicator835", "claim_filing_indicator.csv",
     split_codes("12, 13, 14, 15, 16, AM, CH, DS, HM, LM, MA, MB, MC, OF, TV, VA, WC"),
     "835 CLP06"),
    ("kClaimAdjustmentGroup", None, None, "835 CAS01"),
    ("kPatientIdQualifier835", None, None, "835 NM108 of the patient or subscriber"),
    ("kServiceProviderIdQualifier835", None, None, "835 NM108 of the service provider"),
    # 271 eligibility
    ("kEligibilityBenefit", "eb01_eligibility_benefit.csv",
     split_codes("1, 2, 3, 4, 5, 6, 7, 8, A, B, C, CB, D, E, F, G, H, I, J, K, L, M, MC, N, O, P, "
                 "Q, R, S, T, U, V, W, X, Y"), "271 EB01"),
    ("kCoverageLevel", "eb02_coverage_level.csv",
     split_codes("CHD, DEP, ECH, EMP, ESP, FAM, IND, SPC, SPO"), "271 EB02"),
    ("kServiceType", "eb03_service_type.csv",
     split_codes("1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, "
                 "24, 25, 26, 27, 28, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, "
                 "46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, "
                 "66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, "
                 "86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, A0, A1, A2, A3, A4, A5, "
                 "A6, A7, A8, A9, AA, AB, AC, AD, AE, AF, AG, AH, AI, AJ, AK, AL, AM, AN, AO, AQ, "
                 "AR, BA, BB, BC, BD, BE, BF, BG, BH, BI, BJ, BK, BL, BM, BN, BP, BQ, BR, BS"),
     "271 EB03 and 270 EQ01"),
    # The system writes Point of Service "Ps".
    ("kInsuranceType", "eb04_insurance_type.csv",
     split_codes("12, 13, 14, 15, 16, 41, 42, 43, 47, AP, C1, CO, CP, D, DB, EP, FF, GP, HM, HN, "
                 "HS, IN, IP, LC, LD, LI, LT, MA, MB, MC, MH, MI, MP, OT, PE, PL, PP, PR, Ps, QM, "
                 "RP, SP, TF, WC, WU"), "271 EB04"),
    ("kTimePeriodQualifier", "eb06_time_period.csv",
     split_codes("6, 7, 13, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36"),
     "271 EB06"),
    ("kReferenceQualifier271", "ref_qualifier_271.csv",
     split_codes("18, 1L, 1W, 49, 6P, A6, CT, EA, EJ, F6, GH, HJ, IG, N6, NQ, Y"),
     "271 REF01 after NM1*IL"),
    ("kRejectReason", "aaa03_reject_reason.csv",
     split_codes("04, 15, 41, 42, 43, 50, 51, 56, 57, 58, 62, 63, 64, 66, 67, 72, 75, 79, T4"),
     "271 AAA03"),
    # 277 claim status
    ("kEntityIdentifier277", "entity_identifier_277.csv", None, "277 STC01-3"),
    # The status view knows these categories and status codes only, each in its own words;
    # every other code reads as not found.
    ("kClaimStatusCategory", None, None, "277 STC01-1"),
    ("kClaimStatusCode", None, None, "277 STC01-2"),
    # Reason, remark and place-of-service texts
    ("kClaimAdjustmentReason", "carc.csv",
     numbered("", 1, 225) + numbered("A", 0, 8) + numbered("B", 1, 23) + numbered("D", 1, 22)
     + ["W1"], "CAS02 claim adjustment reasons"),
    ("kRemittanceRemark", "rarc.csv",
     numbered("M", 1, 144) + numbered("MA", 1, 134) + numbered("N", 1, 504, skip=(367,)),
     "MOA and LQ remittance remarks"),
    ("kPlaceOfService", "place_of_service.csv", None, "places of service"),
    # The claim acknowledgement (277CA) reads every published category and status code in the
    # lists' own words; the status view above keeps its own few.
    ("kClaimStatusCategoryAll", "claim_status_category.csv", None,
     "277CA STC01-1, every category"),
    ("kClaimStatusCodeAll", "claim_status_code.csv", None, "277CA STC01-2, every status code"),
    # The entity codes of the 5010 277 guides that the 277 list above (a 4010 code set) lacks,
    # which the claim acknowledgement reads after that list's.
    ("kEntityIdentifier5010", None, None, "277CA STC01-3, the 5010 guides' codes beyond the 277 list"),
]

# Codes (and their X12 element 98 names) a table holds after its CSV's, or alone.
ADDED = {
    "kEntityIdentifier5010": [
        ("03", "Dependent"), ("2D", "Miscellaneous Health Care Facility"), ("41", "Submitter"),
        ("AY", "Clearinghouse"), ("HK", "Subscriber"), ("MSC", "Mammography Screening Center"),
        ("PR", "Payer"), ("PRP", "Primary Payer"), ("SEP", "Secondary Payer"),
        ("TL", "Testing Laboratory"), ("TTP", "Tertiary Payer")],
}

# The guides whose STC entity codes (STC01-03, STC10-03, STC11-03) kEntityIdentifier277 and
# kEntityIdentifier5010 together must hold: each one they lack is said.
ENTITY_GUIDES = ["277.5010.X212.xml", "277.5010.X214.xml"]


def read_csv(path):
    rows = []
    with open(path, newline="", encoding="utf-8") as handle:
        reader = csv.reader(handle)
        next(reader, None)
        for row in reader:
            if len(row) < 2:
                continue
            code, text = row[0].strip(), row[1].strip()
            # The remark list's source writes MA1..MA9 with two digits.
            code = re.sub(r"^MA0(\d)$", r"MA\1", code)
            rows.append((code, text))
    return rows


def loose(code):
    return code.upper().lstrip("0") or "0"


def build_table(name, csv_name, codes, source_dir, warnings):
    overrides = dict(OVERRIDES.get(name, []))
    rows = read_csv(source_dir / csv_name) if csv_name else []
    texts = dict(rows)
    if codes is None:
        codes = ([code for code, _ in rows] if rows
                 else [code for code, _ in OVERRIDES.get(name, [])])
    entries = []
    for code in codes:
        if code in texts and code in overrides:
            entries.append((code, overrides[code]))
        elif code in texts:
            entries.append((code, texts[code]))
        elif csv_name is None:
            entries.append((code, overrides[code]))
        else:
            near = [text for other, text in rows if loose(other) == loose(code)]
            if code in overrides:
                text, how = overrides[code], "the system's own text"
            elif near:
                text, how = near[0], "the text of the CSV's nearest code"
            else:
                text, how = code, "the code itself"
            warnings.append(f"warning: {name}: code {code!r} is not in {csv_name}; "
                            f"using {how}: {text!r}")
            entries.append((code, text))
    for code in overrides:
        if code not in codes:
            warnings.append(f"warning: {name}: override for {code!r} names no code of the list")
    for code, text in ADDED.get(name, []):
        if code in texts:
            warnings.append(f"warning: {name}: added code {code!r} is in {csv_name} already")
        else:
            entries.append((code, text))
    return entries


def guide_entity_codes(maps_dir):
    codes = set()
    for name in ENTITY_GUIDES:
        text = (maps_dir / name).read_text(encoding="utf-8")
        for match in re.finditer(r'<element xid="STC(?:01|10|11)-03">(.*?)</element>', text, re.S):
            codes.update(re.findall(r"<code>([^<]*)</code>", match.group(1)))
    return codes


def literal(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    out.append('"')
    return "".join(out)


def header_enumerators():
    text = HEADER.read_text(encoding="utf-8")
    match = re.search(r"enum class CodeListId[^{]*\{(.*?)\};", text, re.S)
    if not match:
        return None
    body = re.sub(r"//[^\n]*", "", match.group(1))
    return [item.split("=")[0].strip() for item in body.split(",") if item.strip()]


def render(tables):
    lines = [
        "// Generated by tools/generate_code_lists.py from the CSV code lists; do not edit by hand.",
        "// The built-in X12 code tables, one array per list, in the order the system shows them.",
        "",
        '#include "x12/code_lists.h"',
        "",
        "namespace vellumar::x12 {",
        "namespace {",
        "",
    ]
    for name, comment, entries in tables:
        lines.append(f"// {comment}: {len(entries)} codes")
        lines.append(f"constexpr CodeEntry {name}Table[] = {{")
        for code, text in entries:
            lines.append(f"    {{{literal(code)}, {literal(text)}}},")
        lines.append("};")
        lines.append("")
    lines += [
        "}  // namespace",
        "",
        "std::span<const CodeEntry> codeTable(CodeListId list) {",
        "  switch (list) {",
    ]
    for name, _, _ in tables:
        lines.append(f"    case CodeListId::{name}:")
        lines.append(f"      return {name}Table;")
    lines += [
        "    case CodeListId::kCount:",
        "      break;",
        "  }",
        "  return {};",
        "}",
        "",
        "}  // namespace vellumar::x12",
        "",
    ]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("codelists", nargs="?", default=str(REPO.parent / "shared" / "codelists"))
    parser.add_argument("--output", default=str(REPO / "src" / "x12" / "code_lists_data.cpp"))
    args = parser.parse_args()
    source_dir = Path(args.codelists)
    if not source_dir.is_dir():
        sys.exit(f"error: no code list folder at {source_dir}")

    warnings = []
    tables = [(name, comment, build_table(name, csv_name, codes, source_dir, warnings))
              for name, csv_name, codes, comment in TABLES]

    maps_dir = source_dir.parent / "ig" / "pyx12-maps"
    if maps_dir.is_dir():
        held = {code for name, _, entries in tables
                if name in ("kEntityIdentifier277", "kEntityIdentifier5010")
                for code, _ in entries}
        for code in sorted(guide_entity_codes(maps_dir) - held):
            warnings.append(f"warning: kEntityIdentifier5010: the 5010 277 guides' entity code "
                            f"{code!r} has no words")
    else:
        warnings.append(f"warning: no guide maps at {maps_dir}; entity codes not checked")

    declared = header_enumerators()
    generated = [name for name, _, _ in tables] + ["kCount"]
    if declared is not None and declared != generated:
        sys.exit(f"error: CodeListId in {HEADER} does not match the tables: "
                 f"declared {declared}, generated {generated}")

    Path(args.output).write_text(render(tables), encoding="utf-8", newline="\n")
    for line in warnings:
        print(line, file=sys.stderr)
    total = sum(len(entries) for _, _, entries in tables)
    print(f"wrote {args.output}: {len(tables)} tables, {total} codes")


if __name__ == "__main__":
    main()
