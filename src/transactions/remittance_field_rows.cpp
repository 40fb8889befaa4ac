// The three 835 field tables, in their matching order.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "transactions/remittance_field_catalogue.h"

namespace vellumar::transactions {
namespace {

using x12::CodeListId;
using Row = RemittanceFieldRow;
// Short names for the level stored in each row. findRemittanceField picks the table from its own
// level argument and does not compare this member, so a row must both carry the right level and
// stand in the matching table.
constexpr auto kClaim = RemittanceLevel::Claim;
constexpr auto kLine = RemittanceLevel::ServiceLine;
constexpr auto kSet = RemittanceLevel::Transaction;

// NAME: SEG*qualifier ELEMENT[-component]
constexpr Row at(std::string_view name, RemittanceLevel level, std::string_view segment,
                 std::string_view qualifier, int element, int component = 0) {
  // Members not set here keep their defaults: the Element rule, no code list, no payer role, and a
  // qualifier matched by its beginning. The helpers below take such a row by value and return a
  // changed copy, so they can be nested in one table entry.
  Row row{name, level};
  row.segment = segment;
  row.qualifier = qualifier;
  row.element = element;
  row.component = component;
  return row;
}
// With a list set, the field yields the code's description instead of the code. That is why some
// elements appear under two names: CLAIMSTATUSCODE gives CLP element 2 as it stands, CLAIMSTATUS
// gives its text.
constexpr Row described(Row row, CodeListId codes) {
  row.codes = codes;
  return row;
}
// Used where a bare name and a numbered name are read differently. CLMADJCODE stops at the exact
// row; CLMADJCODE2 skips it and reaches the next row of the same name with the suffix "2". The
// exact row must come first in the table, because the other one accepts an empty suffix too and
// would take both.
constexpr Row exactName(Row row) {
  row.exactName = true;
  return row;
}
// Replaces the default Element rule; segment, qualifier and element stay as given, but the new
// rule decides what they mean.
constexpr Row ruled(Row row, FieldRule rule) {
  row.rule = rule;
  return row;
}
// NAME: the element of the `target` after SEG*qualifier
constexpr Row after(std::string_view name, std::string_view segment, std::string_view qualifier,
                    std::string_view target, int element) {
  // Here the element counts in the target, not in the qualifying segment. PAYERCITY finds N1*PR
  // and then reads element 1 of the N4 that follows; PAYEECITY does the same from N1*PE, so the
  // two addresses are told apart only by the N1 they start from.
  Row row = at(name, kSet, segment, qualifier, element);
  row.rule = FieldRule::ElementAfter;
  row.target = target;
  return row;
}
// The number written after the name chooses the CAS: CLMADJAMT2 reads element 3 of the second CAS
// in the run. Each such field is listed after an exact row of the same name, which serves the name
// without a number.
constexpr Row claimCas(std::string_view name, int element) {
  return ruled(at(name, kClaim, "CAS", {}, element), FieldRule::ClaimCas);
}
// Component 0 takes the whole element. SVC element 1 is a composite, so its parts need a
// component: in HC:99213:25, PROCEDURECODE (component 2) gives 99213 and PROCEDUREMODA (component
// 3) gives 25.
constexpr Row svc(std::string_view name, int element, int component = 0) {
  return ruled(at(name, kLine, "SVC", {}, element, component), FieldRule::SvcElement);
}
// Patient responsibility adjustments share one CAS*PR, so the amount is found by its reason code
// and not by a fixed position. In CAS*PR*1*50**2*20, PROCDEDUCTAMT looks for reason 1 and gets 50,
// while PROCCOINSAMT looks for reason 2 and gets 20 from the second triplet.
constexpr Row reasonAmount(std::string_view name, std::string_view reason) {
  Row row = ruled(at(name, kLine, "CAS", "PR", 3), FieldRule::LineReasonAmount);
  row.reason = reason;
  return row;
}
// A PLB holds up to six pairs of reason and amount: reasons in elements 3, 5 to 13, amounts in 4,
// 6 to 14, and each reason splits into a code (component 1) and an id (component 2). Names ending
// in A to F take the PLB's number as suffix, names ending in 1 to 6 name the pair within the first
// PLB. So PROVADJAMTC2 is element 8 of the second PLB, and PROVADJAMT3 is element 8 of the first.
constexpr Row plb(std::string_view name, FieldRule rule, int element, int component = 0) {
  return ruled(at(name, kSet, "PLB", {}, element, component), rule);
}

// --- Claim level --------------------------------------------------------------------------------

constexpr Row kClaimHead[] = {
    at("XOVERCARRIER", kClaim, "NM1", "TT", 3),
    at("CLAIMDATEEXP", kClaim, "DTM", "036", 2),
    at("CLAIMDATEREC", kClaim, "DTM", "050", 2),
    at("CLAIMMSTATEMENTPERIODSTART", kClaim, "DTM", "232", 2),
    at("CLAIMMSTATEMENTPERIODEND", kClaim, "DTM", "233", 2),
    exactName(at("CLMADJCODE", kClaim, "CAS", {}, 2)),
    claimCas("CLMADJCODE", 2),
    exactName(at("CLMADJAMT", kClaim, "CAS", {}, 3)),
    claimCas("CLMADJAMT", 3),
    ruled(at("XCLMADJAMT", kClaim, "CAS", {}, 3), FieldRule::ClaimCasSum),
    ruled(at("XCLMADJQTY", kClaim, "CAS", {}, 4), FieldRule::ClaimCasSum),
    exactName(at("CLMADJQTY", kClaim, "CAS", {}, 4)),
    claimCas("CLMADJQTY", 4),
    exactName(at("CLMADJGRPCODE", kClaim, "CAS", {}, 1)),
    claimCas("CLMADJGRPCODE", 1),
    described(exactName(at("CLMADJGRPDESC", kClaim, "CAS", {}, 1)),
              CodeListId::kClaimAdjustmentGroup),
    described(claimCas("CLMADJGRPDESC", 1), CodeListId::kClaimAdjustmentGroup),
    at("CLMREMARKCODE", kClaim, "LQ", {}, 2),
    at("CLMCODELISTQUALIFIER", kClaim, "LQ", {}, 1),
};

// The fields that also come in PRIMARY, SECONDARY and TERTIARY forms.
constexpr Row kClaimPayment[] = {
    at("CLAIMPATCTL", kClaim, "CLP", {}, 1),
    at("CLAIMSTATUSCODE", kClaim, "CLP", {}, 2),
    described(at("CLAIMSTATUSDESC", kClaim, "CLP", {}, 2), CodeListId::kClaimStatus),
    described(at("CLAIMSTATUS", kClaim, "CLP", {}, 2), CodeListId::kClaimStatus),
    at("CLAIMTOTALCHARGE", kClaim, "CLP", {}, 3),
    at("CLAIMTOTALPAID", kClaim, "CLP", {}, 4),
    at("PATRESPONSIBLE", kClaim, "CLP", {}, 5),
    described(at("FILINDDESC", kClaim, "CLP", {}, 6), CodeListId::kClaimFilingIndicator835),
    at("FILIND", kClaim, "CLP", {}, 6),
    at("PAYERCLAIMCODE", kClaim, "CLP", {}, 7),
    at("FACILITYTYPECODE", kClaim, "CLP", {}, 8),
    at("CLAIMFREQ", kClaim, "CLP", {}, 9),
    at("PATSTATCODE", kClaim, "CLP", {}, 10),
    at("DRGCODE", kClaim, "CLP", {}, 11),
    at("DRGQTY", kClaim, "CLP", {}, 12),
    at("DISCHGPCT", kClaim, "CLP", {}, 13),
};
// Names from kClaimPayment that buildClaimRows repeats for each payer role. The spelling must
// equal the row's name there: a name without such a row adds nothing and raises no error. The
// three CLAIMSTATUS names are not listed, so they have no role forms. FILINDDESC stays before
// FILIND, as in the plain table.
constexpr std::string_view kRoleTwins[] = {
    "CLAIMPATCTL", "CLAIMTOTALCHARGE", "CLAIMTOTALPAID",   "PATRESPONSIBLE", "FILINDDESC",
    "FILIND",      "PAYERCLAIMCODE",   "FACILITYTYPECODE", "CLAIMFREQ",      "PATSTATCODE",
    "DRGCODE",     "DRGQTY",           "DISCHGPCT"};

// Where one name begins another, the longer is listed first (SUBIDQUALCODE, SUBIDQUAL, SUBID). The
// lookup prefers the longest name anyway; this order keeps a plain first match in table order in
// agreement with it.
constexpr Row kClaimParties[] = {
    described(at("SERVICEPROVIDERIDQUAL", kClaim, "NM1", "82", 8),
              CodeListId::kServiceProviderIdQualifier835),
    at("SERVICEPROVIDERID", kClaim, "NM1", "82", 9),
    at("SERVICEPROVIDER", kClaim, "NM1", "82", 3),
    at("SUBIDQUALCODE", kClaim, "NM1", "IL", 8),
    described(at("SUBIDQUAL", kClaim, "NM1", "IL", 8), CodeListId::kPatientIdQualifier835),
    at("SUBID", kClaim, "NM1", "IL", 9),
    at("SUBLNAME", kClaim, "NM1", "IL", 3),
    at("SUBFNAME", kClaim, "NM1", "IL", 4),
    at("SUBMI", kClaim, "NM1", "IL", 5),
    at("MEDICALRECORDIDNUMBER", kClaim, "REF", "EA", 2),
    at("GROUPPOLICYNUMBER", kClaim, "REF", "1L", 2),
    at("MEMBERIDNUMBER", kClaim, "REF", "1W", 2),
    at("REPRICECLAIMREFNUMBER", kClaim, "REF", "9A", 2),
    at("ADJREPRICECLAIMREFNUMBER", kClaim, "REF", "9C", 2),
    at("EMPLOYEEIDNUMBER", kClaim, "REF", "A6", 2),
    at("AUTHORIZATIONNUMBER", kClaim, "REF", "BB", 2),
    at("CLASSCONTRACTCODE", kClaim, "REF", "CE", 2),
    at("ORIGINALREFNUMBER", kClaim, "REF", "F8", 2),
    at("PRIORAUTHORIZATIONMUMBER", kClaim, "REF", "G1", 2),
    at("BENEFITIDNUMBER", kClaim, "REF", "G3", 2),
    at("INSURANCEPOLICYNUMBER", kClaim, "REF", "IG", 2),
    at("SSN", kClaim, "REF", "SY", 2),
    at("RENPROVBLUECROSSID", kClaim, "REF", "1A", 2),
    at("RENPROVBULESHIELDDID", kClaim, "REF", "1B", 2),
    at("RENPROVMEDICAREID", kClaim, "REF", "1C", 2),
    at("RENPROVMEDICAIDID", kClaim, "REF", "1D", 2),
    at("RENPROVUPINID", kClaim, "REF", "1G", 2),
    at("RENPROVCHAMPUSID", kClaim, "REF", "1H", 2),
    at("RENPROVFACILITYID", kClaim, "REF", "1J", 2),
    at("RENPROVNPIID", kClaim, "REF", "HPI", 2),
    at("RENPROVTAXID", kClaim, "REF", "TJ", 2),
};
// Each qualifier serves twice, as the ending of the field name and as the AMT qualifier to find:
// AU makes CLAIMSUPPLEMENTALAMTAU, which reads element 2 of AMT*AU.
constexpr std::string_view kSupplementalAmounts[] = {"AU", "D8", "DY", "F5", "I",  "NL", "T2",
                                                     "ZK", "ZL", "ZM", "ZN", "ZO", "ZZ"};
// Used the same way for QTY segments. ZK to ZO stand in both lists without clashing, since the
// generated names differ in AMT and QTY.
constexpr std::string_view kSupplementalQuantities[] = {
    "CA", "CD", "LA", "LE", "NA", "NE", "NR", "OU", "PS", "VS", "ZK", "ZL", "ZM", "ZN", "ZO"};

// The patient's NM1*QC is read by the same elements as the subscriber's NM1*IL. MOAMIATYPE has
// element 0 because its rule answers with a letter for the segment present, not with an element's
// value.
constexpr Row kClaimPatient[] = {
    at("PATIDQUALCODE", kClaim, "NM1", "QC", 8),
    described(at("PATIDQUAL", kClaim, "NM1", "QC", 8), CodeListId::kPatientIdQualifier835),
    at("PATID", kClaim, "NM1", "QC", 9),
    at("PATFNAME", kClaim, "NM1", "QC", 4),
    at("PATLNAME", kClaim, "NM1", "QC", 3),
    at("PATMI", kClaim, "NM1", "QC", 5),
    ruled(at("MOAMIATYPE", kClaim, "MOA", {}, 0), FieldRule::MoaMiaType),
};
// The position in the list is the element number: MOAPERCENT is MOA element 1, MOANONPAYABLE
// element 9. Inserting, removing or moving a name shifts the elements of those after it.
constexpr std::string_view kMoaNames[] = {"MOAPERCENT", "MOAMOUNTPAYABLE", "MOAREMARK1",
                                          "MOAREMARK2", "MOAREMARK3",      "MOAREMARK4",
                                          "MOAREMARK5", "MOAPAYMENT",      "MOANONPAYABLE"};
// Numbered by position like the MOA names, from 1 to 23. The remark codes are not adjacent in the
// segment, so MIAREMARK1 stands fifth and MIAREMARK2 twentieth; grouping them would make them read
// other elements.
constexpr std::string_view kMiaNames[] = {
    "MIACOVDVC",    "MIAOPOUTAMT",     "MIALIFPSYDAYS",  "MIADRGAMT",       "MIAREMARK1",
    "MIASHAREAMT",  "MIAMSPPASSAMT",   "MIAPPSCAPAMT",   "MIAFSPDRGAMT",    "MIAHSPDRGAMT",
    "MIADHSDRGAMT", "MIAOLDCAPAMT",    "MIAIMEAMT",      "MIAOHSDRG",       "MIACOSTRPTDATCNT",
    "MIAOFSDRG",    "MIAPPSCAPOUTAMT", "MIAINDTEACHAMT", "MIANONPAYPROAMT", "MIAREMARK2",
    "MIAREMARK3",   "MIAREMARK4",      "MIACAPEXCPAMT"};

// --- Service lines ------------------------------------------------------------------------------

constexpr Row kLineRows[] = {
    svc("PROCBILLEDAMT", 2),
    svc("PROCPAYAMT", 3),
    svc("PROCREVENUECODE", 4),
    svc("PROCUNITSPAID", 5),
    svc("PROCUNITS", 7),
    at("PROCALLOWEDAMT", kLine, "AMT", "B6", 2),
    at("PROCPERDAYLIMITAMT", kLine, "AMT", "DY", 2),
    at("PROCDEDUCTIONAMT", kLine, "AMT", "KH", 2),
    at("PROCNETBILLEDAMT", kLine, "AMT", "NE", 2),
    [] {
      // Built in a lambda because exactQualifier has no helper of its own. Matched by its
      // beginning, "T" would also accept AMT*T2, and whichever of the two came first under the
      // line would be read as the tax.
      Row tax = at("PROCTAXAMT", kLine, "AMT", "T", 2);
      tax.exactQualifier = true;  // the tax, not the total before taxes of AMT*T2
      return tax;
    }(),
    at("PROCTOTALBEFORETAXESAMT", kLine, "AMT", "T2", 2),
    at("PROCCOADJAMT", kLine, "CAS", "CO", 3),
    reasonAmount("PROCDEDUCTAMT", "1"),
    ruled(at("PROCPROTHERAMT", kLine, "CAS", "PR", 3), FieldRule::AlwaysEmpty),
    reasonAmount("PROCCOINSAMT", "2"),
    reasonAmount("PROCCOPAYAMT", "3"),
    svc("PROCEDUREMODA", 1, 3),
    svc("PROCEDUREMODB", 1, 4),
    svc("PROCEDUREMODC", 1, 5),
    svc("PROCEDUREMODD", 1, 6),
    svc("PROCEDUREDESCRIPTION", 1, 7),
    svc("PROCEDURECODE", 1, 2),
    svc("PROCEDURE", 1, 2),
    at("DATEOFSERVICE", kLine, "DTM", "472", 2),
    at("SERVICEDATEFROM", kLine, "DTM", "150", 2),
    at("SERVICEDATETO", kLine, "DTM", "151", 2),
    at("PROCPRIORAUTHNUMBER", kLine, "REF", "G1", 2),
    at("PROCCTLNUMBER", kLine, "REF", "6R", 2),
    ruled(at("PROCADJGRPCODE", kLine, "CAS", {}, 1), FieldRule::LineCas),
    ruled(at("PROCADJCODE", kLine, "CAS", {}, 2), FieldRule::LineCas),
    ruled(at("PROCADJAMT", kLine, "CAS", {}, 3), FieldRule::LineCas),
    ruled(at("PROCADJQTY", kLine, "CAS", {}, 4), FieldRule::LineCas),
    ruled(at("XPROCADJAMT", kLine, "CAS", {}, 3), FieldRule::LineCasSum),
    ruled(at("XPROCADJQTY", kLine, "CAS", {}, 4), FieldRule::LineCasSum),
    ruled(at("PROCCODELISTQUALIFIER", kLine, "LQ", {}, 1), FieldRule::LineRemark),
    ruled(at("PROCREMARKCODE", kLine, "LQ", {}, 2), FieldRule::LineRemark),
};

// --- Transaction level --------------------------------------------------------------------------

constexpr Row kSetHead[] = {
    plb("PROVADJREFID", FieldRule::NthPlb, 1),
    plb("PROVADJPERIOD", FieldRule::NthPlb, 2),
    plb("PROVADJREASONCODEA", FieldRule::NthPlb, 3, 1),
    plb("PROVADJREASONCODEB", FieldRule::NthPlb, 5, 1),
    plb("PROVADJREASONCODEC", FieldRule::NthPlb, 7, 1),
    plb("PROVADJREASONCODED", FieldRule::NthPlb, 9, 1),
    plb("PROVADJREASONCODEE", FieldRule::NthPlb, 11, 1),
    plb("PROVADJREASONCODEF", FieldRule::NthPlb, 13, 1),
    plb("PROVADJREASONIDA", FieldRule::NthPlb, 3, 2),
    plb("PROVADJREASONIDB", FieldRule::NthPlb, 5, 2),
    plb("PROVADJREASONIDC", FieldRule::NthPlb, 7, 2),
    plb("PROVADJREASONIDD", FieldRule::NthPlb, 9, 2),
    plb("PROVADJREASONIDE", FieldRule::NthPlb, 11, 2),
    plb("PROVADJREASONIDF", FieldRule::NthPlb, 13, 2),
    plb("PROVADJAMTA", FieldRule::NthPlb, 4),
    plb("PROVADJAMTB", FieldRule::NthPlb, 6),
    plb("PROVADJAMTC", FieldRule::NthPlb, 8),
    plb("PROVADJAMTD", FieldRule::NthPlb, 10),
    plb("PROVADJAMTE", FieldRule::NthPlb, 12),
    plb("PROVADJAMTF", FieldRule::NthPlb, 14),
    plb("PROVADJREASONCODE1", FieldRule::FirstPlb, 3, 1),
    plb("PROVADJREASONCODE2", FieldRule::FirstPlb, 5, 1),
    plb("PROVADJREASONCODE3", FieldRule::FirstPlb, 7, 1),
    plb("PROVADJREASONCODE4", FieldRule::FirstPlb, 9, 1),
    plb("PROVADJREASONCODE5", FieldRule::FirstPlb, 11, 1),
    plb("PROVADJREASONCODE6", FieldRule::FirstPlb, 13, 1),
    plb("PROVADJREASONID1", FieldRule::FirstPlb, 3, 2),
    plb("PROVADJREASONID2", FieldRule::FirstPlb, 5, 2),
    plb("PROVADJREASONID3", FieldRule::FirstPlb, 7, 2),
    plb("PROVADJREASONID4", FieldRule::FirstPlb, 9, 2),
    plb("PROVADJREASONID5", FieldRule::FirstPlb, 11, 2),
    plb("PROVADJREASONID6", FieldRule::FirstPlb, 13, 2),
    plb("PROVADJAMT1", FieldRule::FirstPlb, 4),
    plb("PROVADJAMT2", FieldRule::FirstPlb, 6),
    plb("PROVADJAMT3", FieldRule::FirstPlb, 8),
    plb("PROVADJAMT4", FieldRule::FirstPlb, 10),
    plb("PROVADJAMT5", FieldRule::FirstPlb, 12),
    plb("PROVADJAMT6", FieldRule::FirstPlb, 14),
    at("SETCONTROLNUMBER", kSet, "ST", {}, 2),
    described(at("TRANSHANDCODE", kSet, "BPR", {}, 1), CodeListId::kTransactionHandling),
    at("TRANSTOTALPAYAMT", kSet, "BPR", {}, 2),
    described(at("TRANSDC", kSet, "BPR", {}, 3), CodeListId::kCreditDebitFlag),
    described(at("TRANSPAYMETHOD", kSet, "BPR", {}, 4), CodeListId::kPaymentMethod),
    at("TRANSDATE", kSet, "BPR", {}, 16),
    at("TRACEREFID", kSet, "TRN", {}, 2),
    at("TRACEORGID", kSet, "TRN", {}, 3),
    at("TRACEREFRENCEID", kSet, "TRN", {}, 4),
    at("RECEIVERID", kSet, "REF", "EV", 2),
    at("PRODDATE", kSet, "DTM", "405", 2),
    at("PAYERNAME", kSet, "N1", "PR", 2),
    after("PAYERADDRESS1", "N1", "PR", "N3", 1),
    after("PAYERADDRESS2", "N1", "PR", "N3", 2),
    after("PAYERCITY", "N1", "PR", "N4", 1),
    after("PAYERSTATE", "N1", "PR", "N4", 2),
    after("PAYERZIPCODE", "N1", "PR", "N4", 3),
    described(at("PAYEEIDQUAL", kSet, "N1", "PE", 3), CodeListId::kPayeeIdQualifier),
    at("PAYEEID", kSet, "N1", "PE", 4),
    described(after("PAYEEADIDQUAL", "N1", "PE", "REF", 1),
              CodeListId::kPayeeAdditionalIdQualifier),
    after("PAYEEADID", "N1", "PE", "REF", 2),
    at("PAYEENAME", kSet, "N1", "PE", 2),
    after("PAYEEADDRESS1", "N1", "PE", "N3", 1),
    after("PAYEEADDRESS2", "N1", "PE", "N3", 2),
    after("PAYEECITY", "N1", "PE", "N4", 1),
    after("PAYEESTATE", "N1", "PE", "N4", 2),
    after("PAYEEZIPCODE", "N1", "PE", "N4", 3),
};

// The generated names (role forms, qualifier forms) live here for the program's lifetime.
std::string_view keep(std::string name) {
  // A deque because adding at its end leaves the strings already stored where they are. Rows hold
  // only views of these names; in a vector, growth could move the strings and leave earlier views
  // dangling. Nothing may be removed from it.
  static std::deque<std::string> names;
  return names.emplace_back(std::move(name));
}

// Joins the fixed tables and the generated rows into one list. Rows sharing a name must keep their
// order here, the exact one before the numbered one, since the lookup tries them in the order
// listed.
std::vector<Row> buildClaimRows() {
  std::vector<Row> rows(std::begin(kClaimHead), std::end(kClaimHead));
  rows.insert(rows.end(), std::begin(kClaimPayment), std::end(kClaimPayment));
  constexpr std::pair<std::string_view, PayerRole> kRoles[] = {{"PRIMARY", PayerRole::Primary},
                                                               {"SECONDARY", PayerRole::Secondary},
                                                               {"TERTIARY", PayerRole::Tertiary}};
  // Adds one row per role and twin, 3 times 13. The innermost loop finds the plain row by name, so
  // a change to its element or code list in kClaimPayment carries over to the role forms.
  for (const auto& [prefix, role] : kRoles) {
    for (std::string_view twin : kRoleTwins) {
      for (const Row& plain : kClaimPayment) {
        if (plain.name != twin) continue;
        // A copy that differs from the plain row only in name and role: PRIMARYCLAIMTOTALPAID
        // still reads CLP element 4, and the role is what sets it apart from CLAIMTOTALPAID.
        Row row = plain;
        row.name = keep(std::string(prefix) + std::string(twin));
        row.role = role;
        rows.push_back(row);
      }
    }
  }
  rows.insert(rows.end(), std::begin(kClaimParties), std::end(kClaimParties));
  // Only the composed name needs keep; the qualifier is already a view of a string literal and can
  // be stored directly.
  for (std::string_view qualifier : kSupplementalAmounts) {
    rows.push_back(
        at(keep("CLAIMSUPPLEMENTALAMT" + std::string(qualifier)), kClaim, "AMT", qualifier, 2));
  }
  for (std::string_view qualifier : kSupplementalQuantities) {
    rows.push_back(
        at(keep("CLAIMSUPPLEMENTALQTY" + std::string(qualifier)), kClaim, "QTY", qualifier, 2));
  }
  rows.insert(rows.end(), std::begin(kClaimPatient), std::end(kClaimPatient));
  // Counts elements from 1, as X12 does; the postfix increment gives each name the current number
  // before moving on.
  int element = 1;
  for (std::string_view name : kMoaNames) rows.push_back(at(name, kClaim, "MOA", {}, element++));
  // Restarted for the second segment. Without this the count would go on from 10 and MIACOVDVC
  // would read MIA element 10 instead of 1.
  element = 1;
  for (std::string_view name : kMiaNames) rows.push_back(at(name, kClaim, "MIA", {}, element++));
  return rows;
}

}  // namespace

// Built on the first call and then left unchanged. The catalogue's index keeps pointers to these
// rows and views of their names, so the vector must not grow or be rebuilt afterwards.
std::span<const RemittanceFieldRow> claimFieldRows() {
  static const std::vector<Row> rows = buildClaimRows();
  return rows;
}

// A span over the constant array itself: nothing is generated at this level, and the rows stay in
// place for the whole run, as the index's pointers need.
std::span<const RemittanceFieldRow> serviceLineFieldRows() {
  return kLineRows;
}

// Also the constant array directly, since the payer and payee names are written out in full and
// need no keep.
std::span<const RemittanceFieldRow> transactionFieldRows() {
  return kSetHead;
}

}  // namespace vellumar::transactions
