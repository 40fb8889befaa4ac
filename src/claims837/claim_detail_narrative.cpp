// The narrative view of a claim group: subscriber, patient, other insurances, each claim with its
// type's block and providers, then the billing and pay-to providers, submitter and receiver.
#include <algorithm>
#include <array>

#include "claims837/claim_detail.h"
#include "claims837/claim_detail_parts.h"

namespace vellumar::claims837::detail {
namespace {

// Numbered families stop at their first empty member, and never run past this.
constexpr int kLastFamilyMember = 98;

// A numbered label whose number is right-aligned: one blank fewer before a two-digit number.
std::string numbered(std::string_view before, int i, std::string_view after) {
  // With " : " after it, "     Other Diagnosis " gives "     Other Diagnosis 9 : " for 9 and "
  // Other Diagnosis 10 : " for 10, both 25 characters, so the values line up. Only one leading
  // blank is given up; a label that starts with another character keeps its text and grows by one
  // from 10 on.
  std::string label(before);
  if (i >= 10 && !label.empty() && label.front() == ' ') label.erase(0, 1);
  return label + std::to_string(i) + std::string(after);
}

// Reads through f(name), so the values are those found with the claim count as ordinal, not those
// of one particular claim. The heading, the name, the coverage line and the payer name are written
// even when their values are empty; the other lines depend on a value.
void subscriberSection(Lines& out, const GroupFields& f) {
  out.add("Subscriber:");
  out.add("      " + personName(f("SUBFNAME"), f("SUBMI"), f("SUBLNAME")));
  const std::string sex = f("SUBSEX");
  const std::string birth = f("SUBDOB");
  // Sex and birth date share one line, and either of them is enough to write it. A sex that starts
  // with neither "M" nor "F" adds no word, so the line then begins directly with the birth date
  // label.
  if (!isBlank(sex) || !isBlank(birth)) {
    std::string line = sex.starts_with('M')   ? "      Male"
                       : sex.starts_with('F') ? "      Female"
                                              : "";
    out.add(line + "   Birthdate : " + birth);
  }
  out.addIf("      ", f("SUBADDR1"));
  out.addIf("      ", f("SUBADDR2"));
  const std::string city = f("SUBCITY");
  if (!isBlank(city)) out.add("      " + city + ", " + f("SUBST") + " " + f("SUBZIP"));
  out.add("      " + f("SUBORDER") + " Coverage");
  out.add("         " + f("PAYERNAME"));
  out.addIf("         ", f("PAYERADDR1"));
  out.addIf("         ", f("PAYERADDR2"));
  const std::string payerCity = f("PAYERCITY");
  // The city decides about the whole line: a state or ZIP without a city is not shown. The other
  // city lines of this view that test the city work the same way.
  if (!isBlank(payerCity)) {
    out.add("         " + payerCity + ", " + f("PAYERSTATE") + " " + f("PAYERZIP"));
  }
  out.addIf("     Group Name ", f("SUBGROUPNAME"));
  const std::string relation = f("SUBREL");
  if (!isBlank(relation)) {
    out.blank();
    out.add("Subscriber Relation to Patient : " + relation);
  }
}

// PATREL decides whether there is a patient section at all: when it is blank, nothing is written
// even if a patient name or address could be read. Past that test the name, the first address line
// and the city line are written unconditionally, unlike the subscriber's address and city.
void patientSection(Lines& out, const GroupFields& f) {
  const std::string relation = f("PATREL");
  if (isBlank(relation)) return;
  out.blank();
  out.add("Patient:");
  out.add("      " + personName(f("PATFNAME"), f("PATMI"), f("PATLNAME")));
  out.add("      " + f("PATADDR1"));
  out.addIf("      ", f("PATADDR2"));
  out.add("      " + f("PATCITY") + ", " + f("PATST") + " " + f("PATZIP"));
  out.blank();
  out.add("Patient Relation to Subscriber : " + relation);
  const std::string birth = f("PATDOB");
  if (!isBlank(birth)) {
    out.blank();
    out.add("Patient Date of Birth : " + birth);
  }
  const std::string sex = f("PATSEX");
  if (sex.starts_with('M')) out.add("      Gender : Male");
  if (sex.starts_with('F')) out.add("       Gender : Female");
}

// Each coverage order uses the same field names behind its own prefix, so "PRIMARY" reads
// PRIMARYSUBLNAME, PRIMARYPAYERNAME and so on. The array order is the order of output.
void otherInsuranceSection(Lines& out, const GroupFields& f) {
  struct Order {
    std::string_view prefix;
    std::string_view heading;
    bool nameWhenPayerName;  // otherwise the payer's name shows only with its first address line
  };
  constexpr std::array<Order, 3> kOrders{{
      {"PRIMARY", "Primary Insurance Subscriber:", false},
      {"SECONDARY", "SECONDARY Insurance Subscriber:", true},
      {"TERTIARY", "TERTIARY Insurance Subscriber:", false},
  }};
  for (const Order& order : kOrders) {
    const std::string o(order.prefix);
    const std::string last = f(o + "SUBLNAME");
    // The subscriber's last name controls only the heading and the name line. The payer and ID
    // lines below are tested on their own, so they can appear without a heading above them.
    if (!isBlank(last)) {
      out.blank();
      out.add(std::string(order.heading));
      out.add("      " + personName(f(o + "SUBFNAME"), f(o + "SUBMI"), last));
    }
    const std::string payer = f(o + "PAYERNAME");
    const std::string addr1 = f(o + "PAYERADDR1");
    // For SECONDARY a payer name alone is enough to show it. For PRIMARY and TERTIARY the test is
    // on the first address line: with a payer name but no PAYERADDR1 the name is left out, and
    // with PAYERADDR1 but no name an indented empty line is written.
    if (!isBlank(order.nameWhenPayerName ? payer : addr1)) out.add("         " + payer);
    out.addIf("         ", addr1);
    out.addIf("         ", f(o + "PAYERADDR2"));
    const std::string city = f(o + "PAYERCITY");
    if (!isBlank(city)) {
      out.add("         " + city + ", " + f(o + "PAYERSTATE") + " " + f(o + "PAYERZIP"));
    }
    out.addIf("         Group Name:", f(o + "GROUPNAME"));
    out.addIf("         Group ID:", f(o + "GROUPID"));
    out.addIf("         Subscriber ID:", f(o + "SUBID"));
    out.addIf("         Payer ID:", f(o + "PAYERID"));
  }
}

// Every value is read for claim k, so claims of one group keep their own codes and service lines.
// The facility code and frequency lines are written even when empty.
void institutionalBlock(Lines& out, const GroupFields& f, int k) {
  auto c = [&](std::string_view name) { return f.claim(k, name); };
  out.add("    Facility Code Value : " + c("FACILITYCODEVALUE"));
  out.add("    Claim Frequency Type Code : " + c("FREQUENCYTYPECODE"));
  out.addIf("Admission Date and Time : ", c("ADMISSIONDATETIME"));
  out.addIf("Admission Type : ", c("ADMISSIONTYPE"));
  out.addIf("    Source of Admission : ", c("ADMISSIONSOURCE"));
  out.addIf("         Patient Status : ", c("PATIENTSTATUS"));
  out.addIf("    Patient Status Code : ", c("PATIENTSTATUSCODE"));
  out.addIf("         Discharge Hour : ", c("DISCHARGEHOUR"));
  out.addIf("         Discharge Date : ", c("DISCHARGEDATE"));
  out.addIf("         Statement Date : ", c("STATEMENTDATE"));
  out.addIf("  Medical Record Number : ", c("MEDICALRECORDNUMBER"));
  out.addIf("  Principal Diagnosis : ", c("PRINCIPALDX"));
  out.addIf("  Admitting Diagnosis : ", c("ADMITDX"));
  out.addIf("  E-Code : ", c("ECODE"));
  out.addIf("                  DRG : ", c("DRG"));
  out.addIf("                  K3 Data : ", c("K3DATA"));

  // The numbered code families have fixed sizes and are read to their end, so a gap does not hide
  // later members: with OTHERDX02 empty, OTHERDX03 is still shown as number 3. The field names
  // take two digits, the labels the plain number.
  for (int i = 1; i <= 13; ++i) {
    out.addIf(numbered("     Other Diagnosis ", i, " : "), c("OTHERDX" + twoDigits(i)));
  }
  // The date is shown only together with its procedure, and then even when it is empty. In the
  // loop of other procedures below, code and date are tested separately, so a date can stand there
  // without its code.
  const std::string principal = c("PRINCIPLEPROC");
  if (!isBlank(principal)) {
    out.add("     Principle Procedure : " + principal);
    out.add("Principle Procedure Date : " + c("PRINCIPLEPROCDATE"));
  }
  for (int i = 1; i <= 12; ++i) {
    out.addIf(numbered("     Other Procedure ", i, " : "), c("OTHERPROC" + twoDigits(i)));
    out.addIf("     Other Procedure " + std::to_string(i) + " Date : ",
              c("OTHERPROCDATE" + twoDigits(i)));
  }
  for (int i = 1; i <= 12; ++i) {
    out.addIf(numbered("     Occurrence Span ", i, " : "), c("OCCURRENCESPAN" + twoDigits(i)));
  }
  for (int i = 1; i <= 12; ++i) {
    const std::string code = c("OCCURRENCECODE" + twoDigits(i));
    // The code carries the line: an empty one skips its date too, but not the numbers after it.
    if (isBlank(code)) continue;
    // The first code's label has no leading blank, unlike 2 to 9.
    std::string line = (i >= 2 && i <= 9 ? " " : "") + std::string("Occurrence Code ") +
                       std::to_string(i) + " : " + code;
    const std::string date = c("OCCURRENCEDATE" + twoDigits(i));
    if (!isBlank(date)) line += "   Date : " + date;
    out.add(line);
  }
  // Amount and quantity are optional additions to the code's line and are written as read, without
  // amountDisplayForm. Code 01 as the second member with amount 50 and no quantity gives "   Value
  // Code 2 : 01   Amount : 50".
  for (int i = 1; i <= 12; ++i) {
    const std::string code = c("VALUECODE" + twoDigits(i));
    if (isBlank(code)) continue;
    std::string line = numbered("   Value Code ", i, " : ") + code;
    const std::string amount = c("VALUEAMOUNT" + twoDigits(i));
    if (!isBlank(amount)) line += "   Amount : " + amount;
    const std::string quantity = c("VALUEQTY" + twoDigits(i));
    if (!isBlank(quantity)) line += "   Quantity : " + quantity;
    out.add(line);
  }
  for (int i = 1; i <= 12; ++i) {
    out.addIf(numbered(" Condition Code ", i, " : "), c("CONDITIONCODE" + twoDigits(i)));
  }
  for (int i = 1; i <= 12; ++i) {
    out.addIf(numbered("     Treatment Code ", i, " : "), c("TREATMENTCODE" + twoDigits(i)));
  }

  for (int m = 1; m <= kLastFamilyMember; ++m) {
    const std::string n = std::to_string(m);
    if (isBlank(c("ILINE" + n))) break;
    out.blank();
    out.addIf("               Revenue Code : ", c("IREVCODE" + n));
    out.addIf("               Service Code : ", c("IPROC" + n));
    out.addIf("        First Modifier Code : ", c("IMODA" + n));
    out.addIf("       Second Modifier Code : ", c("IMODB" + n));
    out.addIf("        Third Modifier Code : ", c("IMODC" + n));
    out.addIf("       Fourth Modifier Code : ", c("IMODD" + n));
    const std::string amount = c("IAMT" + n);
    // The raw value is tested before formatting, so an absent amount gives no line, whatever
    // amountDisplayForm makes of blank text. The unit rate below follows the same rule.
    if (!isBlank(amount)) out.add("         Service Line Amount : " + amountDisplayForm(amount));
    out.addIf("              Units Type : ", c("IUNITSTYPE" + n));
    out.addIf("              Units Quantity: ", c("IUNITSQTY" + n));
    const std::string rate = c("IUNITSRATE" + n);
    if (!isBlank(rate)) out.add("              Unit Rate: " + amountDisplayForm(rate));
    out.addIf("               Service Date : ", c("IDOS" + n));
    out.addIf("               NDC Code : ", c("NDCCODE" + n));
    out.addIf("               NDC Unit Price : ", c("NDCUNITPRICE" + n));
    out.addIf("               NDC Units : ", c("NDCUNITS" + n));
  }
}

// The ID line and the secondary IDs of a claim's provider.
void providerIds(Lines& out, const GroupFields& f, int k, const std::string& p,
                 std::string_view separator) {
  // The ID line and the secondary IDs are independent: a provider without an ID can still list
  // secondary ones. Callers must have written the provider's heading first, as nothing here names
  // the provider.
  const std::string id = f.claim(k, p + "ID");
  if (!isBlank(id)) out.add("      " + f.claim(k, p + "IDTYPE") + std::string(separator) + id);
  for (int j = 1; j <= kLastFamilyMember; ++j) {
    const std::string n = std::to_string(j);
    // SECONDARYIDCODE decides where the list ends, while the line itself shows SECONDARYIDTYPE and
    // SECONDARYID. An entry with a code but an empty ID is therefore still written and does not
    // end the list.
    if (isBlank(f.claim(k, p + "SECONDARYIDCODE" + n))) break;
    out.add("     " + f.claim(k, p + "SECONDARYIDTYPE" + n) + "  :  " +
            f.claim(k, p + "SECONDARYID" + n));
  }
}

// Writes a claim's place or lab for prefix p, such as FACILITY, which reads FACILITYNAME,
// FACILITYADDR1 and so on. A blank name drops the whole block, address included. The address is
// written here because addressLines takes no claim number and so cannot be asked for claim k.
// ADDR2 appears only after ADDR1.
void placeLines(Lines& out, const GroupFields& f, int k, const std::string& p,
                std::string_view heading, std::string_view indent) {
  const std::string name = f.claim(k, p + "NAME");
  if (isBlank(name)) return;
  out.blank();
  out.add(std::string(heading) + name);
  const std::string addr1 = f.claim(k, p + "ADDR1");
  if (!isBlank(addr1)) {
    out.add(std::string(indent) + addr1);
    out.addIf(indent, f.claim(k, p + "ADDR2"));
  }
  const std::string city = f.claim(k, p + "CITY");
  if (!isBlank(city)) {
    out.add(std::string(indent) + city + ", " + f.claim(k, p + "ST") + " " + f.claim(k, p + "ZIP"));
  }
}

// Writes the people and places of claim k in a fixed order, whatever the claim's type. Each entry
// appears only when its name is present, preceded by an empty line.
void providerBlock(Lines& out, const GroupFields& f, int k) {
  struct Provider {
    std::string_view heading;
    std::string_view prefix;
  };
  constexpr std::array<Provider, 4> kProviders{{
      {"   Attending Physician : ", "ATTEND"},
      {"   Operating Physician : ", "OPERATE"},
      {"   Rendering Provider : ", "REN"},
      {"   Referring Provider : ", "REF"},
  }};
  for (const Provider& provider : kProviders) {
    const std::string p(provider.prefix);
    const std::string last = f.claim(k, p + "LNAME");
    // The last name decides alone: without it the first name and all IDs of that provider are
    // skipped, and the loop goes on to the next role.
    if (isBlank(last)) continue;
    out.blank();
    out.add(std::string(provider.heading) + f.claim(k, p + "FNAME") + " " + last);
    // Only the referring provider's ID line has two blanks after the colon; the separator is
    // passed in so that providerIds can serve all roles.
    providerIds(out, f, k, p, p == "REF" ? " :  " : " : ");
  }
  placeLines(out, f, k, "SERVICELOCATION", "   Service Location : ", std::string(22, ' '));
  placeLines(out, f, k, "FACILITY", "   Facility : ", std::string(14, ' '));
  // placeLines does not report whether it wrote anything, so the name is tested again here.
  // Without this test the facility's IDs could appear under the entry written before it.
  if (!isBlank(f.claim(k, "FACILITYNAME"))) providerIds(out, f, k, "FACILITY", " : ");
  placeLines(out, f, k, "ILAB", "   Independent Lab : ", std::string(21, ' '));
  placeLines(out, f, k, "TLAB", "   Testing Lab : ", std::string(17, ' '));
  out.addIf("   Payer Prior Payment : ", f.claim(k, "PAYERPRIORPAYMENT"));
}

// Shared by the professional and dental blocks. Each of the four is tested by itself, so an empty
// DX2 does not hide DX3. Institutional claims use their own diagnosis fields instead.
void diagnosisLines(Lines& out, const GroupFields& f, int k) {
  out.addIf("   (DX1) Primary Diagnosis : ", f.claim(k, "DX1"));
  out.addIf("   (DX2) Supporting Diagnosis : ", f.claim(k, "DX2"));
  out.addIf("   (DX3) Supporting Diagnosis : ", f.claim(k, "DX3"));
  out.addIf("   (DX4) Supporting Diagnosis : ", f.claim(k, "DX4"));
}

// Writes the diagnoses, claim dates and service lines of a professional claim. The service lines
// run from PROC1 up to the first blank procedure, so a line without a procedure code hides itself
// and all lines after it.
void professionalBlock(Lines& out, const GroupFields& f, int k) {
  auto c = [&](std::string_view name) { return f.claim(k, name); };
  out.blank();
  diagnosisLines(out, f, k);
  out.addIf("   Onset of Illness Date : ", c("ONSETOFILLNESDATE"));
  out.addIf("   Date Last Seen ", c("DATELASTSEEN"));
  out.addIf("   Referral Date  ", c("REFERRALDATE"));
  out.addIf("    Initial Treatment Date ", c("INITIALTREATMENTDATE"));
  for (int m = 1; m <= kLastFamilyMember; ++m) {
    const std::string n = std::to_string(m);
    const std::string procedure = c("PROC" + n);
    if (isBlank(procedure)) break;
    out.blank();
    out.add("   Service Line " + n + " : ");
    out.addIf("     Date of Service : ", c("DOS" + n));
    out.add("      Procedure Code : " + procedure);
    out.addIf("        First Modifier Code : ", c("MODA" + n));
    out.addIf("       Second Modifier Code : ", c("MODB" + n));
    out.addIf("        Third Modifier Code : ", c("MODC" + n));
    // The amount line is written for each service line, even when AMT is blank, so
    // amountDisplayForm must cope with blank text here. The repriced amount below is tested first.
    out.add("        Service Line Amount : " + amountDisplayForm(c("AMT" + n)));
    out.addIf("              Service Units : ", c("UNITS" + n));
    out.addIf("                DX Pointer : ", c("DXLINK" + n));
    const std::string place = c("POSLINECODE" + n);
    if (!isBlank(place)) {
      // The description follows the code with no separator added here, and it is not shown when
      // the code is blank.
      out.add("           Place of Service : " + place + c("POSLINEDESC" + n));
    }
    const std::string price = c("PRICEAMT" + n);
    if (!isBlank(price)) out.add("     Price/Repriced Amount : " + amountDisplayForm(price));
    out.addIf("     Price/Repriced Reference : ", c("PRICEREF" + n));
  }
}

// Works like professionalBlock, but takes the procedure, date, modifiers and amount from fields
// with a leading D, such as DPROC1 and DAMT1. DPROC ends the list at its first blank. The
// diagnoses and PRICEAMT are read under the same names as for professional claims.
void dentalBlock(Lines& out, const GroupFields& f, int k) {
  auto c = [&](std::string_view name) { return f.claim(k, name); };
  out.blank();
  diagnosisLines(out, f, k);
  out.addIf("   Claim Paid Date : ", c("CLAIMPAIDDATE"));
  for (int m = 1; m <= kLastFamilyMember; ++m) {
    const std::string n = std::to_string(m);
    const std::string procedure = c("DPROC" + n);
    if (isBlank(procedure)) break;
    out.blank();
    out.add("               Service Line : " + n);
    out.addIf("     Date of Service : ", c("DDOS" + n));
    out.add("             Procedure Code : " + procedure);
    out.addIf("        First Modifier Code : ", c("DMODA" + n));
    out.addIf("       Second Modifier Code : ", c("DMODB" + n));
    out.addIf("        Third Modifier Code : ", c("DMODC" + n));
    out.add("        Service Line Amount : " + amountDisplayForm(c("DAMT" + n)));
    const std::string price = c("PRICEAMT" + n);
    if (!isBlank(price)) out.add("     Price/Repriced Amount : " + amountDisplayForm(price));
    out.addIf("              Tooth Number : ", c("TOOTH" + n));
    out.addIf("             Tooth Surface : ", c("TOOTHSURFACE" + n));
  }
}

// Writes one claim: the general lines, then the parts its type calls for. k counts from 1 and is
// the ordinal for all reads in here, including those of the blocks it calls.
void claimSection(Lines& out, const GroupFields& f, int k) {
  auto c = [&](std::string_view name) { return f.claim(k, name); };
  // A single claim gets no number. The test also keeps the number away from the one claim section
  // that narrativeView writes for a group with a count of 0.
  if (f.claimCount() > 1) {
    out.blank();
    out.add("   Claim : " + std::to_string(k));
  }
  out.add("Claim ID : " + c("CLAIMID") + "   Claim Amount : " + amountDisplayForm(c("CLAIMAMT")));
  out.addIf("    Provider Signature On File : ", c("PROVSIGNATUREONFILE"));
  out.addIf("             Accept Assignment : ", c("PROVACCEPTASSIGNMENTCODE"));
  out.addIf("             Benefit Indicator : ", c("BENEFITINDICATOR"));
  out.addIf("        Release of Information : ", c("RELEASEOFINFORMATION"));
  out.addIf("                 Related Cause : ", c("RELATEDCAUSE"));
  out.addIf("    Clearing Service ID Number : ", c("CLEARINGIDNUMBER"));
  out.addIf("  Prior Authorization Number : ", c("PRIORAUTHORIZATIONNUMBER"));
  out.addIf("    Patient Paid Amount : ", c("PATIENTAMOUNTPAID"));
  out.addIf("    Total Purchased Service Amount : ", c("TOTALPURCHASEDSERVICEAMOUNT"));

  // The type is taken per claim, so one group may mix layouts. An error text in place of a type
  // matches none of the tests, leaving the general lines and the providers.
  const std::string type = f.claimType(k);
  if (type == "PROFESSIONAL" || type == "DENTAL") {
    out.add("   Place of Sevice : " + c("POSCODE") + " : " + c("POSDESC"));
  }
  if (type == "INSTITUTIONAL") institutionalBlock(out, f, k);
  // The providers come after the institutional block but before the professional or dental one, so
  // the order of these calls is the order on the page.
  providerBlock(out, f, k);
  if (type == "PROFESSIONAL") professionalBlock(out, f, k);
  if (type == "DENTAL") dentalBlock(out, f, k);
}

// A billing provider with its heading, name, address, ID line and secondary IDs.
void billingProviderBlock(Lines& out, const GroupFields& f, std::string_view heading,
                          const std::string& p) {
  const std::string name = f(p + "NAME");
  if (isBlank(name)) return;
  out.blank();
  out.add(std::string(heading));
  out.add("   Billing Provider : " + name);
  addressLines(out, f, p, std::string(22, ' '));
  const std::string id = f(p + "ID");
  if (!isBlank(id)) out.add("         " + f(p + "IDTYPE") + " : " + id);
  for (int j = 1; j <= kLastFamilyMember; ++j) {
    const std::string n = std::to_string(j);
    // Here the secondary ID itself ends the list, whereas providerIds and payToBatchBlock stop at
    // a blank SECONDARYIDCODE.
    const std::string secondary = f(p + "SECONDARYID" + n);
    if (isBlank(secondary)) break;
    out.add("     " + f(p + "SECONDARYIDTYPE" + n) + "  :  " + secondary);
  }
}

// The pay-to counterpart of billingProviderBlock, used only when the group has exactly one billing
// provider. A blank name drops the block with its address and IDs.
void payToBatchBlock(Lines& out, const GroupFields& f) {
  const std::string p = "PAYTOPROVIDER";
  const std::string name = f(p + "NAME");
  if (isBlank(name)) return;
  out.blank();
  out.add("   Batch Level");
  out.add("   PAYTO Provider : " + name);
  addressLines(out, f, p, std::string(20, ' '));
  const std::string id = f(p + "ID");
  if (!isBlank(id)) out.add("         " + f(p + "IDTYPE") + " : " + id);
  for (int j = 1; j <= kLastFamilyMember; ++j) {
    const std::string n = std::to_string(j);
    if (isBlank(f(p + "SECONDARYIDCODE" + n))) break;
    out.add("     " + f(p + "SECONDARYIDTYPE" + n) + "  :  " + f(p + "SECONDARYID" + n));
  }
}

// Writes what belongs to the group as a whole, after all claims. The reads use the claim count as
// ordinal, so they do not follow any single claim section.
void closingSection(Lines& out, const GroupFields& f) {
  // billingProviders stops counting at two, so only the comparison with 1 is meaningful. No
  // billing provider at all takes the same branch as several.
  const bool oneBillingProvider = f.billingProviders() == 1;
  if (oneBillingProvider) {
    billingProviderBlock(out, f, "   Batch Level", "BILLINGPROVIDER");
  } else {
    billingProviderBlock(out, f, "Hierarchial Claim Level", "HIERARCHIALCLAIMBILLINGPROVIDER");
    // With other than one billing provider, the claim-level name decides about two blocks: when it
    // is blank, the batch-level provider is not written either. Otherwise the order is
    // hierarchical, claim, batch, each still subject to its own name.
    if (!isBlank(f("CLAIMBILLINGPROVIDERNAME"))) {
      billingProviderBlock(out, f, "   Claim Level", "CLAIMBILLINGPROVIDER");
      billingProviderBlock(out, f, "   Batch Level", "BILLINGPROVIDER");
    }
  }

  if (oneBillingProvider) {
    payToBatchBlock(out, f);
  } else {
    // At these two levels only the pay-to provider's name is shown, without address or IDs, and
    // each level is tested separately.
    const std::string hierarchical = f("HIERARCHIALCLAIMPAYTOPROVIDERNAME");
    if (!isBlank(hierarchical)) {
      out.blank();
      out.add("Hierarchial Claim Level");
      out.add("   Pay to Provider : " + hierarchical);
    }
    const std::string claimLevel = f("CLAIMPAYTOPROVIDERNAME");
    if (!isBlank(claimLevel)) {
      out.blank();
      out.add("   Claim Level");
      out.add("   PAYTO Provider : " + claimLevel);
    }
  }

  // Submitter and receiver are each left out entirely when their name is blank, so a contact or
  // additional name is not shown without it.
  const std::string submitter = f("SUBMITTERNAME");
  if (!isBlank(submitter)) {
    const std::string indent(14, ' ');
    out.blank();
    out.add("   Submitter : " + submitter);
    const std::string addr1 = f("SUBMITTERADDR1");
    if (!isBlank(addr1)) {
      out.add(indent + addr1);
      out.addIf(indent, f("SUBMITTERADDR2"));
    }
    const std::string city = f("SUBMITTERCITY");
    if (!isBlank(city)) {
      out.add(indent + city + ", " + f("SUBMITTERST") + " " + f("SUBMITTERZIP"));
    }
    out.addIf("     Contact : ", f("SUBMITTERCONTACT"));
  }

  const std::string receiver = f("RECEIVERNAME");
  if (!isBlank(receiver)) {
    const std::string indent(14, ' ');
    out.blank();
    out.add("   Receiver : " + receiver);
    addressLines(out, f, "RECEIVER", indent);
    out.addIf(indent, f("RECEIVERADDITIONALNAME"));
  }

  out.blank();
  // The type shown is that of the last claim: a group of three claims shows the type of claim 3.
  // The text is never empty, so this line closes the view for every group.
  out.add("Claim Type : " + f.claimTypeText(f.claimCount()));
  out.blank();
}

}  // namespace

// Appends the whole view to out in reading order; each section adds its own empty lines, so moving
// a call also moves the spacing. For a group of three claims the sections around the loop read
// with ordinal 3, while the loop reads with 1, 2 and 3.
void narrativeView(Lines& out, const GroupFields& f) {
  subscriberSection(out, f);
  patientSection(out, f);
  otherInsuranceSection(out, f);
  // A group without any CLM still shows one claim line, with empty values.
  const int claims = std::max(f.claimCount(), 1);
  for (int k = 1; k <= claims; ++k) claimSection(out, f, k);
  closingSection(out, f);
}

}  // namespace vellumar::claims837::detail
