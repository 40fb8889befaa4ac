// Claim-level rows: the claim itself, its dates, indicators, references, codes, HI families and
// diagnoses, and the names recognised without a source.
#include "claims837/claim_field_catalogue.h"

namespace vellumar::claims837 {
namespace {

// Builds a claim date row from its name and DTP qualifier, with the group fixed at 202.
// date("ORDERDATE", "938") gives a row that looks for DTP*938 and reads its third element. In X12
// that element holds the date itself, while the second holds its format, which these rows don't
// carry along. The value can therefore be a single date, a range or a time, depending on what the
// sender put in the second element, and a caller must not assume one fixed length.
constexpr ClaimFieldRow date(std::string_view name, std::string_view qualifier) {
  // Elements are counted from 1 after the segment tag: in DTP*938*D8*value, 938 is element 1, D8
  // element 2 and value element 3. A date whose first source is another segment is written with
  // field() instead, as DISCHARGEDATE is, which starts from CR6 and adds DTP*096.
  return field(name, 202, at("DTP", qualifier, 3));
}

// A row gives a field's name, its group and where its value is read: segment, qualifier, element
// and, in composites, component. From CLM*A7*150***11:B:1, CLAIMID reads A7, CLAIMAMT 150, POSCODE
// 11 and FREQUENCYCODE 1, while TYPEOFBILL joins 11 and 1 without the B. Paired HI fields must
// stay aligned: in HI*BE:A1:::125, VALUECODE takes component 2, A1, and VALUEAMOUNT component 5,
// 125. Groups don't ascend throughout (205, 245, 206), so don't rely on their order. Names are
// lookup keys, so odd spellings such as PRINCIPLEPROC have to stay.
constexpr ClaimFieldRow kRows[] = {
    // Claim (201)
    field("CLAIMID", 201, at("CLM", "", 1)),
    field("CLAIMAMT", 201, at("CLM", "", 2)),
    field("CLAIMAMTDDDDDD_CC", 201, at("CLM", "", 2)).then(Post::AmountDdCc),
    field("MULTICLAIMTOTAL", 201, at("CLM", "", 2)).combined(Combine::ClaimTotal),
    field("CLEARINGIDNUMBER", 201, to("CLM", "", "REF", "D9", 2)),
    field("PATSIGNATURESOURCE", 201, at("CLM", "", 10)),
    field("RELATEDCAUSECODE", 201, at("CLM", "", 11)),

    // Claim dates (202): the DTP with the qualifier, counted from claim ordinal k
    date("ADJUDDATE", "573"),
    date("ORDERDATE", "938"),
    date("INITIALTREATMENTDATE", "454"),
    date("REFERRALDATE", "330"),
    date("DATELASTSEEN", "304"),
    date("ONSETOFILLNESDATE", "431"),
    date("ACUTEMANIFESTATIONDATE", "453"),
    date("SIMILARILLNESSONSETDATE", "438"),
    date("ACCIDENTDATE", "439"),
    date("LMPDATE", "484"),
    date("LASTXRAYDATE", "455"),
    date("HEARINGVISIONPRESCRIPTIONDATE", "471"),
    date("DISABILITYBEGINDATE", "360"),
    date("DISABILITYENDDATE", "361"),
    date("DATELASTWORKED", "297"),
    date("RETURNTOWORK", "296"),  // RETURNTOWORKDATE reaches it by prefix
    date("ASSUMEDCAREDATE", "090"),
    date("RELINQUISHEDCAREDATE", "091"),
    date("DISCHARGEHOUR", "096"),
    date("STATEMENTDATE", "434"),
    date("ADMISSIONDATETIME", "435"),
    date("ESTIMATEDDATEOFBIRTH", "ABC"),

    // Indicators and references (202)
    field("DISCHARGEDATE", 202, at("CR6", "", 5)).with(at("DTP", "096", 3)),
    field("PROVSIGNATUREONFILE", 202, at("CLM", "", 6)).then(Post::YesNo),
    field("PROVACCEPTASSIGNMENTCODE", 202, at("CLM", "", 7)).then(Post::Assignment),
    field("BENEFITINDICATOR", 202, at("CLM", "", 8)).then(Post::YesNo),
    field("RELEASEOFINFORMATION", 202, at("CLM", "", 9)).then(Post::YesNo),
    field("RELATEDCAUSE", 202, at("CLM", "", 11, 1)).then(Post::RelatedCause),
    field("ADMISSIONTYPECODE", 202, at("CL1", "", 1)),
    field("ADMISSIONTYPE", 202, at("CL1", "", 1)).then(Post::AdmissionType),
    field("ADMISSIONSOURCECODE", 202, at("CL1", "", 2)),
    field("ADMISSIONSOURCE", 202, at("CL1", "", 2)).then(Post::AdmissionSource),
    field("PATIENTSTATUSCODE", 202, at("CL1", "", 3)),
    field("PATIENTSTATUS", 202, at("CL1", "", 3)).then(Post::PatientStatus),
    field("MEDICALRECORDNUMBER", 202, at("REF", "EA", 2)),
    field("PRIORAUTHORIZATIONNUMBER", 202, at("REF", "G1", 2)),
    field("ICNDCN", 202, at("REF", "F8", 2)),
    field("EMPLOYERIDNUM", 202, at("REF", "EI", 2)),
    field("TAXONOMYCODE", 202, at("PRV", "PE", 3)),
    field("PATIENTAMOUNTPAID", 202, at("AMT", "F5", 2)),
    field("TOTALPURCHASEDSERVICEAMOUNT", 202, at("AMT", "NE", 2)),
    field("CLAIMNOTEADD", 202, at("NTE", "ADD", 2)),
    field("CLAIMNOTECER", 202, at("NTE", "CER", 2)),
    field("CLAIMNOTEDCP", 202, at("NTE", "DCP", 2)),
    field("CLAIMNOTEDGN", 202, at("NTE", "DGN", 2)),
    field("CLAIMNOTEPMT", 202, at("NTE", "PMT", 2)),
    field("CLAIMNOTETPO", 202, at("NTE", "TPO", 2)),

    // Claim codes (204)
    field("POSCODE", 204, at("CLM", "", 5, 1)),
    field("FACILITYCODEVALUE", 204, at("CLM", "", 5, 1)),
    field("FACILITYCODEQUALIFIER", 204, at("CLM", "", 5, 2)),
    field("FREQUENCYTYPECODE", 204, at("CLM", "", 5, 3)),
    field("FREQUENCYCODE", 204, at("CLM", "", 5, 3)),
    field("TYPEOFBILL", 204, at("CLM", "", 5, 1))
        .with(at("CLM", "", 5, 3))
        .combined(Combine::Concat),
    field("POSDESC", 204, at("CLM", "", 5, 1)).describe(kFacilityCodes),
    field("SEGMENTNOTE", 204, to("NM1", "IL", "DMG", "", 3)),
    field("K3DATA", 204, at("K3", "", 1, 1)).suffixed(Suffix::K3Substring),
    field("PRINCIPALDX", 204, at("HI", "ABK", 1, 2)).with(at("HI", "BK", 1, 2)),
    field("ADMITDX", 204, at("HI", "ABJ", 2, 2)).with(at("HI", "BJ", 2, 2)),
    field("ECODE", 204, at("HI", "ABN", 3, 2)).with(at("HI", "BN", 3, 2)),
    field("DRG", 204, at("HI", "DR", 1, 2)),

    // Numbered HI families: the element comes from the name's nn, the HI from its letter
    field("OTHERDX", 205, at("HI", "ABF", 0, 2)).with(hiAt("BF", 2)).suffixed(Suffix::HiElement),
    field("OTHERPROC", 245, hiAt("BO", 2)).with(hiAt("BQ", 2)).suffixed(Suffix::HiElement),
    field("OTHERPROCDATE", 206, at("HI", "BBQ", 0, 4))
        .with(at("HI", "BQ", 0, 4))
        .with(at("HI", "BO", 0, 4))
        .suffixed(Suffix::HiElementOnly),
    field("OCCURRENCESPAN", 207, hiAt("BI", 2)).suffixed(Suffix::HiElement),
    field("OCCURRENCECODE", 208, hiAt("BH", 2)).suffixed(Suffix::HiElement),
    field("OCCURRENCEDATE", 209, hiAt("BH", 4)).suffixed(Suffix::HiElement),
    field("VALUECODE", 210, hiAt("BE", 2)).suffixed(Suffix::HiElement),
    field("VALUEAMOUNT", 211, hiAt("BE", 5)).suffixed(Suffix::HiElement),
    field("VALUEQTY", 212, hiAt("BE", 6)).suffixed(Suffix::HiElement),
    field("CONDITIONCODE", 213, hiAt("BG", 2)).suffixed(Suffix::HiElement),
    field("CONDITIONDATE", 214, hiAt("BG", 4)).suffixed(Suffix::HiElement),
    field("TREATMENTCODE", 215, hiAt("TC", 2)).suffixed(Suffix::HiElement),

    // Principal procedure (206)
    field("PRINCIPLEPROC", 206, at("HI", "BBR", 1, 2))
        .with(at("HI", "BR", 1, 2))
        .with(at("HI", "BP", 1, 2)),
    field("PRINCIPLEPROCDATE", 206, at("HI", "BP", 1, 4)).with(at("HI", "BR", 1, 4)),

    // Diagnoses (227): element n of the first HI, whatever its qualifier
    field("DX1", 227, at("HI", "", 1, 2)),
    field("DX2", 227, at("HI", "", 2, 2)),
    field("DX3", 227, at("HI", "", 3, 2)),
    field("DX4", 227, at("HI", "", 4, 2)),
    field("DX5", 227, at("HI", "", 5, 2)),
    field("DX6", 227, at("HI", "", 6, 2)),
    field("DX7", 227, at("HI", "", 7, 2)),
    field("DX8", 227, at("HI", "", 8, 2)),
    field("DX9", 227, at("HI", "", 9, 2)),
    field("DX10", 227, at("HI", "", 10, 2)),
    field("DX11", 227, at("HI", "", 11, 2)),
    field("DX12", 227, at("HI", "", 12, 2)),
    field("DX1_XX", 227, at("HI", "", 1, 2)).then(Post::DiagnosisSpaced),
    field("DX2_XX", 227, at("HI", "", 2, 2)).then(Post::DiagnosisSpaced),
    field("DX3_XX", 227, at("HI", "", 3, 2)).then(Post::DiagnosisSpaced),
    field("DX4_XX", 227, at("HI", "", 4, 2)).then(Post::DiagnosisSpaced),

    // Prior payment (246)
    field("PAYERPRIORPAYMENT", 246, at("AMT", "C4", 2)),

    // Recognised without a source (999)
    field("PATMSTAT", 999),
    field("PATNAMEPREFIX", 999),
    field("PATNAMESUFIX", 999),
    field("PAYERST", 999),
};

}  // namespace

// Gives callers the claim-level rows as a view, not a copy. kRows has static storage, so the span
// and references to its rows stay valid for the whole run, and because the rows are const and
// built at compile time, threads can read them together without locking. Other files reach the
// rows through this function, since kRows lives in an unnamed namespace; that is also what lets
// the other row tables use the same array name.
std::span<const ClaimFieldRow> claimCatalogueRows() {
  // The array converts to a span whose length comes from the array type, so adding or removing a
  // row needs no count changed here. The rows arrive in the order in which they are written above.
  return kRows;
}

}  // namespace vellumar::claims837
