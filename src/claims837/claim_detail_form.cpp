// The form view of a claim group: the boxes of the professional and dental paper claim forms and
// the form locators of the institutional form, each heading followed by its values.
#include <initializer_list>

#include "claims837/claim_detail.h"
#include "claims837/claim_detail_parts.h"

namespace vellumar::claims837::detail {
namespace {

constexpr std::string_view kValue = "      ";
// Upper bound for probing numbered secondary ID fields; the loops normally end sooner, at the
// first blank code.
constexpr int kLastSecondaryId = 98;
// The professional form prints this many service line headings whether or not the claim fills
// them.
constexpr int kFormServiceLines = 6;
// Upper bound for the institutional revenue lines, which end earlier at the first blank line
// number.
constexpr int kLastServiceLine = 98;

// Skips blank parts so that no doubled or trailing space appears: "DOE", "", "J" gives "DOE J".
// When all parts are blank the result is empty, which box leaves out and valueLine turns into an
// empty line.
std::string joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (isBlank(part)) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// A professional or dental box: blank values are left out.
void box(Lines& out, std::string_view heading, std::initializer_list<std::string> values = {}) {
  // The heading is written before the values are looked at, so a box with nothing to show still
  // appears on the form.
  out.add(std::string(heading));
  for (const std::string& value : values) out.addIf(kValue, value);
}

// An institutional form locator: every value has its line, an empty value an empty line; a locator
// without values has one empty line.
void valueLine(Lines& out, const std::string& value) {
  if (isBlank(value)) {
    out.blank();
  } else {
    out.add(std::string(kValue) + value);
  }
}

// Unlike box, this keeps the line count fixed: the heading, then one line for each value passed,
// blank or not. A locator called with no values and one called with a single blank value look the
// same.
void locator(Lines& out, std::string_view heading, std::initializer_list<std::string> values = {}) {
  out.add(std::string(heading));
  if (values.size() == 0) out.blank();
  for (const std::string& value : values) valueLine(out, value);
}

// The billing provider of the form: the set's first, a transaction-level value read once per
// table. Its IDs are read only when it has a name: the search for an absent header entity runs
// through the whole table.
constexpr std::string_view kBilling = "BILLINGPROVIDER";

// IDs are numbered from 1 and the first blank code ends the list, so an ID stored after a gap is
// not shown. The code only controls the loop; what is printed is the type text and the ID, as
// type, "  :  ", ID.
void secondaryIds(Lines& out, const GroupFields& f, const std::string& p) {
  for (int j = 1; j <= kLastSecondaryId; ++j) {
    const std::string n = std::to_string(j);
    if (isBlank(f(p + "SECONDARYIDCODE" + n))) break;
    out.add(std::string(kValue) + f(p + "SECONDARYIDTYPE" + n) + "  :  " +
            f(p + "SECONDARYID" + n));
  }
}

// Writes the boxes in numeric order. Boxes called without values are headings only, and a blank
// field drops its own line but never its heading. Claim-level fields are those of the claim that
// the GroupFields claim count selects.
void professionalForm(Lines& out, const GroupFields& f) {
  box(out, "Box 1 : Type of Coverage ");
  box(out, "Box 1A : Insured ID Number", {f("SUBID")});
  // Patient and insured names go last name first here, while Box 9 puts the first name in front;
  // joined keeps whatever order it is given.
  box(out, "Box 2 : Patient Name", {joined({f("PATLNAME"), f("PATFNAME"), f("PATMI")})});
  box(out, "Box 3 : Patient Birthdate", {f("PATDOB")});
  box(out, "Box 4 : Insured Name", {joined({f("SUBLNAME"), f("SUBFNAME"), f("SUBMI")})});
  box(out, "Box 5 : Patient Address");
  box(out, "Box 6 : Patient Relation to Insured", {f("PATREL")});
  box(out, "Box 7 : Insured Address");
  box(out, "Box 8 : Patient Status");
  box(out, "Box 9 : Other Insured Name",
      {joined({f("OISUBFNAME"), f("OISUBMI"), f("OISUBLNAME")})});
  box(out, "Box 10 : Patient condition Related to");
  box(out, "Box 11 : Insured Policy Information");
  box(out, "Box 12 : Patient Signature");
  box(out, "Box 13 : Insured Signature");
  box(out, "Box 14 : Diagnosis Date");
  box(out, "Box 15 : Prior Diagnosis Date");
  box(out, "Box 16 : Unable to Work Dates");
  box(out, "Box 17 : Referring Provider", {joined({f("REFLNAME"), f("REFFNAME")})});
  // The ID is tested before the text is put together, because the type and the "  :  " separator
  // would make the value non-blank and box would then print a line with no ID in it.
  const std::string legacyId = f("REFSECONDARYID1");
  box(out, "Box 17a : Referring Provider Legacy ID",
      {isBlank(legacyId) ? std::string() : f("REFSECONDARYIDTYPE1") + "  :  " + legacyId});
  // The ID type is part of the heading, so it shows even when the ID code itself is blank.
  box(out, "Box 17b : Referring Provider " + f("REFIDTYPE"), {f("REFIDCODE")});
  box(out, "Box 18 : Hospitalization Dates");
  box(out, "Box 19 : Local Use");
  box(out, "Box 20 : Outside Lab");
  out.add("Box 21 : Diagnosis");
  // The diagnosis lines carry their own labels, so they bypass box and its plain indent; addIf
  // drops label and value together when a code is blank.
  out.addIf("         Prinary Code ", f("DX1"));
  // Each supporting code is tested on its own, so a blank DX2 does not hide DX3 or DX4.
  for (const char* name : {"DX2", "DX3", "DX4"}) out.addIf("      Supporting Code ", f(name));
  box(out, "Box 22 : Medicaid Resubmission Code");
  box(out, "Box 23 : Prior Authorization");

  out.add("Box 24 : Procedure Lines");
  for (int m = 1; m <= kFormServiceLines; ++m) {
    const std::string n = std::to_string(m);
    const std::string indent = "   " + std::string(kValue);
    out.add("   Line " + n + " :");
    // The two dates share one line; if only one is filled, joined shows it alone, and if neither
    // is, the label goes too.
    out.addIf(indent + "Date of Service : ",
              joined({f("MM_DD_YY_DOSF" + n), f("MM_DD_YY_DOST" + n)}));
    out.addIf(indent + "Place of Service : ", f("POSLINECODE" + n));
    out.addIf(indent + "Procedure Code : ", f("PROC" + n));
    for (const char* modifier : {"MODA", "MODB", "MODC"}) {
      out.addIf(indent + "Modifier : ", f(modifier + n));
    }
    out.addIf(indent + "Linked to Diagnosis : ", f("DXLINK" + n));
    out.addIf(indent + "Amount : ", f("AMT" + n));
    out.addIf(indent + "Units : ", f("UNITS" + n));
  }

  const std::string billing(kBilling);
  // Guards both the tax ID loop here and the secondary IDs of Box 33A, so the name is looked up
  // once for the two of them.
  const bool hasBilling = !isBlank(f(billing + "NAME"));
  out.add("Box 25 : Federal Tax ID");
  // Walks the same numbered IDs as secondaryIds but prints only the codes EI and SY. Other codes
  // are passed over without ending the loop; a blank code ends it. With codes G2, EI, blank, only
  // the second ID is printed, as an EIN.
  for (int j = 1; hasBilling && j <= kLastSecondaryId; ++j) {
    const std::string n = std::to_string(j);
    const std::string code = f(billing + "SECONDARYIDCODE" + n);
    if (isBlank(code)) break;
    if (code == "EI") out.add("   EIN : " + f(billing + "SECONDARYID" + n));
    if (code == "SY") out.add("   SSN : " + f(billing + "SECONDARYID" + n));
  }
  box(out, "Box 26 : Patient Account Number", {f("CLAIMID")});
  box(out, "Box 27 : Accept Assignment");
  box(out, "Box 28 : Total Charges", {f("CLAIMAMTDDDDDD_CC")});
  box(out, "Box 29 : Amount Paid");
  box(out, "Box 30 : Balance Due");
  box(out, "Box 31 : Physician Supplier");

  // Serves as an empty label for addIf, so the facility lines are indented and still disappear
  // when blank.
  const std::string facility(23, ' ');
  out.add("Box 32 : Service Facility");
  out.addIf(facility, f("FACILITYNAME"));
  out.addIf(facility, f("FACILITYADDR1"));
  const std::string city = f("FACILITYCITY");
  // State and ZIP are printed only along with a city, as in addressLines; the name, address and ID
  // lines are each decided separately.
  if (!isBlank(city)) out.add(facility + city + ", " + f("FACILITYST") + " " + f("FACILITYZIP"));
  out.addIf(facility, f("FACILITYID"));

  box(out, "Box 33 : Billing Provider", {f(billing + "NAME")});
  addressLines(out, f, billing, kValue);
  out.add("Box 33A : Billing Provider Legacy Number");
  // The heading above stays without IDs when there is no billing name, since the search is
  // skipped.
  if (hasBilling) secondaryIds(out, f, billing);
  box(out, "Box 33B : Billing Provider NPI", {f(billing + "ID")});
}

// Writes the form locators in order, mostly through locator, so empty ones keep a line of their
// own. The provider name and revenue sections write their lines directly because how many they
// have depends on the data.
void institutionalForm(Lines& out, const GroupFields& f) {
  const std::string billing(kBilling);
  out.add("Form Locator : 1 - Provider Name");
  const std::string name = f(billing + "NAME");
  // The ID and the secondary IDs are read only under a provider name. Without one, this locator is
  // just its heading, with no empty line after it.
  if (!isBlank(name)) {
    out.add(std::string(kValue) + name);
    const std::string id = f(billing + "ID");
    if (!isBlank(id)) out.add(std::string(kValue) + f(billing + "IDTYPE") + " : " + id);
    secondaryIds(out, f, billing);
  }
  locator(out, "Form Locator : 3 - Patient Control Number", {f("CLAIMID")});
  locator(out, "Form Locator : 4 - Type of Bill", {f("TYPEOFBILL")});
  locator(out, "Form Locator : 6 - Statement Covers Period (From-Through)", {f("STATEMENTDATE")});
  locator(out, "Form Locator : 12 - Patient  Name");
  locator(out, "Form Locator : 13 - Patient  Address");
  locator(out, "Form Locator : 14 - Patient  Birthdate");
  // Only the first letter counts, and it must be upper case: "F" gives Female, "M" gives Male, and
  // anything else, such as "U" or an empty value, leaves an empty line.
  const std::string sex = f("PATSEX");
  locator(out, "Form Locator : 15 - Patient  Sex",
          {sex.starts_with('F')   ? "Female"
           : sex.starts_with('M') ? "Male"
                                  : ""});
  locator(out, "Form Locator : 16 - Patient  Marital Status");
  locator(out, "Form Locator : 17 & 18 - Admission Date and Time");
  locator(out, "Form Locator : 19 - Type of Admission");
  locator(out, "Form Locator : 20 - Source of Admission");
  locator(out, "Form Locator : 21 - Discharge Hour");
  locator(out, "Form Locator : 22 - Patient Status");
  locator(out, "Form Locator : 23 - Medical Record Number");

  out.add("Form Locator : 24 through 30 - Condition Codes");
  // Always twelve lines, one per code position. The field names need the padded number,
  // CONDITIONCODE01 to CONDITIONCODE12, and a blank code keeps its empty line so that later codes
  // hold their positions.
  for (int i = 1; i <= 12; ++i) valueLine(out, f("CONDITIONCODE" + twoDigits(i)));
  out.add("Form Locator : 32 through 35 - Occurence Codes and Dates");
  for (int i = 1; i <= 12; ++i) {
    // Code and date share one line; the line is empty only when both are blank.
    valueLine(out,
              joined({f("OCCURRENCECODE" + twoDigits(i)), f("OCCURRENCEDATE" + twoDigits(i))}));
  }
  locator(out, "Form Locator : 36 - Occurance Span Codes and Dates ");
  locator(out, "Form Locator : 37 - ICN/DCN", {f("CLAIMID")});
  locator(out, "Form Locator : 38 - Responsible Party (Hospice Only)");
  out.add("Form Locator : 39 through 41 - Value Codes and Amounts");
  for (int i = 1; i <= 12; ++i) {
    const std::string n = twoDigits(i);
    // Code, amount and quantity are joined on one line, so a missing amount closes up and the
    // quantity follows the code directly.
    valueLine(out, joined({f("VALUECODE" + n), f("VALUEAMOUNT" + n), f("VALUEQTY" + n)}));
  }

  out.add("Form Locator : 42 - 49 Revenue Data");
  for (int m = 1; m <= kLastServiceLine; ++m) {
    const std::string n = std::to_string(m);
    // The line number field decides whether a service line exists; the first blank one ends the
    // section even if a later number is filled.
    if (isBlank(f("ILINE" + n))) break;
    // Sets each service line apart from the one before it, and the first from the heading. The
    // labels below are added unconditionally, so an empty modifier still shows its label.
    out.blank();
    out.add("               Revenue Code : " + f("IREVCODE" + n));
    out.add("               Service Code : " + f("IPROC" + n));
    out.add("        First Modifier Code : " + f("IMODA" + n));
    out.add("       Second Modifier Code : " + f("IMODB" + n));
    out.add("        Third Modifier Code : " + f("IMODC" + n));
    out.add("         Service Line Amount : " + amountDisplayForm(f("IAMT" + n)));
    out.add("              Units Quantity: " + f("IUNITS" + n));
    out.add("               Service Date : " + f("IDOS" + n));
  }

  // Titles of locators that carry no values; each comes out as its heading followed by one empty
  // line.
  for (const char* title : {"50 - Payer Identification",
                            "51 - Provider Number",
                            "52 - Release of Information",
                            "53 - Assinment of Benefits",
                            "54 - Prior Payments",
                            "55 - Estimated Amount Due",
                            "58 - Insured  Name",
                            "59 - Patient Relationship",
                            "60 - Health Insurance Claim Number",
                            "61 - Insured Group Name",
                            "62 - Insured Group Number",
                            "63 - Treatment Authorization",
                            "64 - Employment Status",
                            "65 - Employer Name",
                            "66 - Employer Location of Insured",
                            "67 - Principle Diagnosis",
                            "68 - Other Diagnosis",
                            "69 - Other Diagnosis",
                            "70 - Other Diagnosis",
                            "71 - Other Diagnosis",
                            "72 - Other Diagnosis",
                            "73 - Other Diagnosis",
                            "74 - Other Diagnosis",
                            "75 - Other Diagnosis",
                            "76 - Admitting Diagnosis",
                            "77 - External Cause of Injury"}) {
    locator(out, std::string("Form Locator : ") + title);
  }
  // The procedure and its date are passed as two values, so they take two lines, each left empty
  // if blank.
  locator(out, "Form Locator : 80 - Principle Procedure",
          {f("PRINCIPLEPROC"), f("PRINCIPLEPROCDATE")});
  locator(out, "Form Locator : 81 - Other Procedure Codes");
  locator(out, "Form Locator : 82 - Attending Physician ID");
  locator(out, "Form Locator : 83 - Other Physician ID");
  locator(out, "Form Locator : 84 - Remarks");
}

// Every box is listed in order, but only the subscriber (Box 12) and the patient (Box 20) carry a
// value; the loops between them write bare headings.
void dentalForm(Lines& out, const GroupFields& f) {
  for (const char* heading :
       {"Box 1 : Type of Transaction ", "Box 2 : Preauthorization Number",
        "Box 3 : Primary Insurance Coverage", "Box 4 : Other Coverage",
        "Box 5 : Other coverage Subscriber Name", "Box 6 : Other coverage Subscriber Date of Birth",
        "Box 7 : Other coverage Subscriber Gender",
        "Box 8 : Other coverage Subscriber Subscriber ID",
        "Box 9 : Other coverage Subscriber Plan/Group Number",
        "Box 10 : Other coverage Subscriber Patient Relation to Subscriber",
        "Box 11 : Other Insurance Address"}) {
    box(out, heading);
  }
  // With no name fields personName returns a lone space, which box counts as blank, so only the
  // heading remains. Names run first, middle, last here, unlike Boxes 2 and 4 of the professional
  // form.
  box(out, "Box 12 : Subscriber Information",
      {personName(f("SUBFNAME"), f("SUBMI"), f("SUBLNAME"))});
  for (const char* heading :
       {"Box 13 : Subscriber Date of Birth", "Box 14 : Subscriber Gender", "Box 15 : Subscriber ID",
        "Box 16 : Plan/Group number", "Box 17 : Employer Name",
        "Box 18 : Patient Relation to Subscriber", "Box 19 : Student Status"}) {
    box(out, heading);
  }
  box(out, "Box 20 : Patient Information", {personName(f("PATFNAME"), f("PATMI"), f("PATLNAME"))});
  for (const char* heading : {"Box 21 : Patient Date of Birth",
                              "Box 22 : Patient Gender",
                              "Box 23 : Patient ID",
                              "Box 24-31 : Procedure Lines",
                              "Box 32 : Missing Teeth",
                              "Box 35 : Remarks",
                              "Box 36 : Patient Authorization Signature",
                              "Box 37 : Subscriber Authorization Signature",
                              "Box 38 : Place of Treatment",
                              "Box 39 : Number of Enclosures",
                              "Box 40 : Treatment of Orthodontics",
                              "Box 41 : Date Appliance Placed",
                              "Box 42 : Months of Treatment Remaining",
                              "Box 43 : Replacement of Prothesis",
                              "Box 44 : Date Prior Replacement",
                              "Box 45 : Treatment Resulting From ",
                              "Box 46 : Date of Accident",
                              "Box 47 : Auto Accident State",
                              "Box 48 : Billing Dentist",
                              "Box 49 : NPI",
                              "Box 50 : License Number",
                              "Box 51 : SSN or TIN",
                              "Box 52 : Phone Number",
                              "Box 52A : Additional Provider ID",
                              "Box 53 : Treating Dentist and Location",
                              "Box 54 : NPI",
                              "Box 55 : License Number",
                              "Box 56 : Address Information",
                              "Box 56A : Provider Specialty Code",
                              "Box 57 : Phone Number",
                              "Box 58 : Additional Provider ID"}) {
    box(out, heading);
  }
}

}  // namespace

// The type of the claim numbered by the claim count picks the form for the whole group. The
// comparison relies on claimType returning upper case. A type that matches none of the three,
// including the error text for a missing type, adds no lines, so the view is empty.
void formView(Lines& out, const GroupFields& f) {
  const std::string type = f.claimType(f.claimCount());
  if (type == "PROFESSIONAL") professionalForm(out, f);
  if (type == "INSTITUTIONAL") institutionalForm(out, f);
  if (type == "DENTAL") dentalForm(out, f);
}

}  // namespace vellumar::claims837::detail
