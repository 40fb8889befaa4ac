// Rows for the parties of a claim: other payer, subscriber, payer, patient, the providers named in
// the claim and the other insurances by payer order.
#include "claims837/claim_field_catalogue.h"

namespace vellumar::claims837 {
namespace {

// Provider rows: every provider of the claim reads the same elements of its own NM1*q.
constexpr ClaimFieldRow nm1(std::string_view name, int group, std::string_view q, int element) {
  // Element numbers follow NM1: 3 is the last or organisation name, 4 the first name, 5 the middle
  // name, 8 the kind of identifier and 9 the identifier. From NM1*71*1*LAST*FIRST****XX*123,
  // ATTENDLNAME reads LAST, ATTENDFNAME FIRST and ATTENDID 123. The three empty places before XX
  // still count, which is why XX is element 8.
  return field(name, group, at("NM1", q, element));
}
// Reads the NM1 element that says what kind of identifier element 9 holds and has it described
// from kProviderIdTypes. Rows that need the bare code, such as RENIDTYPECODE and FACILITYIDCODE,
// call nm1() with element 8 instead.
constexpr ClaimFieldRow idType(std::string_view name, int group, std::string_view q) {
  return nm1(name, group, q, 8).describe(kProviderIdTypes);
}
// Starts at the party's NM1 and goes on to an N3, because an N3 has no qualifier and doesn't say
// whose address it is. Element 1 is the first address line and element 2 the second, so those are
// the values to pass.
constexpr ClaimFieldRow street(std::string_view name, int group, std::string_view q, int element) {
  return field(name, group, to("NM1", q, "N3", "", element));
}
// Works like street() but ends at the N4, where element 1 is the city, 2 the state and 3 the
// postal code. With N4*DAYTON*OH*45402 after NM1*PR, PAYERSTATE reads OH.
constexpr ClaimFieldRow place(std::string_view name, int group, std::string_view q, int element) {
  return field(name, group, to("NM1", q, "N4", "", element));
}
// Reads the qualifier, element 1, of a numbered REF that goes with the party's NM1.
// Suffix::Occurrence says that the number at the end of the name picks the REF, so
// ATTENDSECONDARYIDCODE2 asks for the second one of NM1*71. secondaryType() is built on this
// function and takes over both the recipe and the suffix rule.
constexpr ClaimFieldRow secondaryCode(std::string_view name, int group, std::string_view q) {
  return field(name, group, nthRef("NM1", q, 1)).suffixed(Suffix::Occurrence);
}
// Differs from secondaryCode() only in reading element 2, the identifier itself. The rest of the
// recipe and the suffix rule have to match there, or a code and an ID requested with the same
// number could come from different REF segments.
constexpr ClaimFieldRow secondaryId(std::string_view name, int group, std::string_view q) {
  return field(name, group, nthRef("NM1", q, 2)).suffixed(Suffix::Occurrence);
}
// Turns the qualifier from secondaryCode() into its text from kSecondaryIdTypes. The rendering
// provider's row is spelled out in the table instead, since it also depends on element 2 of the
// same REF.
constexpr ClaimFieldRow secondaryType(std::string_view name, int group, std::string_view q) {
  return secondaryCode(name, group, q).describe(kSecondaryIdTypes);
}

// Other insurance by payer order: SBR*O, then its NM1*IL / NM1*PR.
constexpr ClaimFieldRow sbr(std::string_view name, std::string_view order, int element) {
  // The order letter is compared with SBR01. With SBR*S*18*G77*PLAN, SECONDARYGROUPID reads G77
  // from element 3 and SECONDARYGROUPNAME reads PLAN from element 4, while the PRIMARY and
  // TERTIARY rows look for a different SBR.
  return field(name, 238, at("SBR", order, element));
}
// Finds the SBR with the given order letter, then segment t with qualifier tq after it. Two steps
// are enough where the target can be told apart by itself: an NM1 by IL or PR, and the DMG because
// it describes the subscriber and not the payer.
constexpr ClaimFieldRow sbrTo(std::string_view name, std::string_view order, std::string_view t,
                              std::string_view tq, int element) {
  return field(name, 238, to("SBR", order, t, tq, element));
}
// Takes three steps: the SBR with the order letter, the NM1 of the entity, then the next segment.
// The middle step is needed because subscriber and payer can both have an N3 and N4 after the same
// SBR. PRIMARYSUBCITY goes through NM1*IL and PRIMARYPAYERCITY through NM1*PR before either reads
// element 1 of an N4; sbrTo() couldn't tell the two apart.
constexpr ClaimFieldRow sbrFollow(std::string_view name, std::string_view order,
                                  std::string_view entity, std::string_view next, int element) {
  // The segment and qualifier arguments are plain strings, so entity and next would still compile
  // if swapped; entity belongs right after "NM1".
  return field(name, 238, follow("SBR", order, "NM1", entity, next, element));
}

// One element often serves a raw and a described row: SUBORDERCODE gives SBR01 as sent, SUBORDER
// its text from kPayerResponsibility. SUBMI is marked exact because a name can otherwise be
// matched by its beginning, so check a new short name against longer ones, in the other tables
// too. The COB qualifiers need the same care: D begins D8 and DY, and T begins T2. The payer
// orders aren't symmetrical: subscriber address, birth date and sex have rows for PRIMARY but not
// for SECONDARY or TERTIARY.
constexpr ClaimFieldRow kRows[] = {
    // Other payer and coordination of benefits (203); AMT qualifiers compare by prefix
    field("COBPAYERPAIDAMT", 203, at("AMT", "D", 2)),
    field("COBAPPROVEDAMT", 203, at("AMT", "AAE", 2)),
    field("COBPAYERALLOWEDAMT", 203, at("AMT", "B6", 2)),
    field("COBPATRESPONSE", 203, at("AMT", "F2", 2)),
    field("COBCOVEREDAMT", 203, at("AMT", "AU", 2)),
    field("COBDISCOUNTAMT", 203, at("AMT", "D8", 2)),
    field("COBPERDAYLIMIT", 203, at("AMT", "DY", 2)),
    field("COBPATPAIDAMT", 203, at("AMT", "F5", 2)),
    field("COBTAX", 203, at("AMT", "T", 2)),
    field("COBCLMTOTTAX", 203, at("AMT", "T2", 2)),
    field("OISUBORDER", 203, to("OI", "", "SBR", "", 1)).describe(kPayerResponsibility),
    field("OISUBID", 203, to("OI", "", "NM1", "IL", 9)),
    field("OISUBLNAME", 203, to("OI", "", "NM1", "IL", 3)),
    field("OISUBFNAME", 203, to("OI", "", "NM1", "IL", 4)),
    field("OISUBMI", 203, to("OI", "", "NM1", "IL", 5)),
    field("OIPAYERNAME", 203, to("OI", "", "NM1", "PR", 3)),
    field("OIPAYERID", 203, to("OI", "", "NM1", "PR", 9)),
    field("OIPAYERADDR1", 203, to("OI", "", "N3", "", 1)),
    field("OIPAYERADDR2", 203, to("OI", "", "N3", "", 2)),
    field("OIPAYERCITY", 203, to("OI", "", "N4", "", 1)),
    field("OIPAYERSTATE", 203, to("OI", "", "N4", "", 2)),
    field("OIPAYERZIP", 203, to("OI", "", "N4", "", 3)),
    field("OIPAYERMEMNUM", 203, to("OI", "", "REF", "1W", 2)),
    field("OIPAYERCLINUM", 203, to("OI", "", "REF", "23", 2)),
    field("OIPAYERPOLNUM", 203, to("OI", "", "REF", "IG", 2)),
    field("OIPAYERSSN", 203, to("OI", "", "REF", "SY", 2)),

    // Subscriber (216), always read with claim ordinal 1
    nm1("SUBID", 216, "IL", 9),
    nm1("SUBLNAME", 216, "IL", 3),
    nm1("SUBFNAME", 216, "IL", 4),
    nm1("SUBMI", 216, "IL", 5).exact(),  // SUBMITTERNAME must not fall into it
    nm1("SUBNAMEPREFIX", 216, "IL", 6),
    nm1("SUBNAMESUFIX", 216, "IL", 7),
    street("SUBADDR1", 216, "IL", 1),
    street("SUBADDR2", 216, "IL", 2),
    place("SUBCITY", 216, "IL", 1),
    place("SUBST", 216, "IL", 2),
    place("SUBZIP", 216, "IL", 3),
    field("SUBDOB", 216, to("NM1", "IL", "DMG", "", 2)),
    field("SUBSEX", 216, to("NM1", "IL", "DMG", "", 3)),
    field("SUBMSTATUS", 216, to("NM1", "IL", "DMG", "", 4)),
    field("SUBSSN", 216, to("NM1", "IL", "REF", "SY", 2)),
    field("SUBACCOUNTID", 216, to("NM1", "IL", "REF", "FY", 2)),
    field("SUBORDERCODE", 216, at("SBR", "", 1)),
    field("SUBGROUPID", 216, at("SBR", "", 3)),
    field("SUBGROUPNAME", 216, at("SBR", "", 4)),
    field("SUBORDER", 216, at("SBR", "", 1)).describe(kPayerResponsibility),
    field("SUBREL", 216, at("SBR", "", 2)).describe(kSubscriberRelation),
    field("SUBCLMTYPE", 216, at("SBR", "", 9)).describe(kClaimFilingIndicator),
    field("SUBCLMTYPECODE", 216, at("SBR", "", 9)).listedIn(kClaimFilingIndicator),

    // Payer (217), claim ordinal k
    nm1("PAYERNAME", 217, "PR", 3),
    nm1("PAYERID", 217, "PR", 9),
    street("PAYERADDR1", 217, "PR", 1),
    street("PAYERADDR2", 217, "PR", 2),
    place("PAYERCITY", 217, "PR", 1),
    place("PAYERSTATE", 217, "PR", 2),
    place("PAYERZIP", 217, "PR", 3),

    // Patient (218), always read with claim ordinal 1
    nm1("PATLNAME", 218, "QC", 3),
    nm1("PATFNAME", 218, "QC", 4),
    nm1("PATMI", 218, "QC", 5),
    street("PATADDR1", 218, "QC", 1),
    street("PATADDR2", 218, "QC", 2),
    place("PATCITY", 218, "QC", 1),
    place("PATST", 218, "QC", 2),
    place("PATZIP", 218, "QC", 3),
    field("PATDOB", 218, to("NM1", "QC", "DMG", "", 2)),
    field("PATSEX", 218, to("NM1", "QC", "DMG", "", 3)),
    field("PROPERYCASUALTYCLAIMNUMBER", 218, to("NM1", "QC", "REF", "", 2)),
    field("PATREL", 218, at("PAT", "", 1)).describe(kPatientRelation),

    // Referring provider (219); it has no IDCODE, so REFIDCODE reads REFID
    nm1("REFLNAME", 219, "DN", 3),
    nm1("REFFNAME", 219, "DN", 4),
    nm1("REFID", 219, "DN", 9),
    idType("REFIDTYPE", 219, "DN"),
    secondaryType("REFSECONDARYIDTYPE", 219, "DN"),
    secondaryCode("REFSECONDARYIDCODE", 219, "DN"),
    secondaryId("REFSECONDARYID", 219, "DN"),

    // Attending (220), operating (221) and rendering (222) physicians
    nm1("ATTENDLNAME", 220, "71", 3),
    nm1("ATTENDFNAME", 220, "71", 4),
    nm1("ATTENDID", 220, "71", 9),
    idType("ATTENDIDTYPE", 220, "71"),
    secondaryType("ATTENDSECONDARYIDTYPE", 220, "71"),
    secondaryCode("ATTENDSECONDARYIDCODE", 220, "71"),
    secondaryId("ATTENDSECONDARYID", 220, "71"),
    nm1("OPERATELNAME", 221, "72", 3),
    nm1("OPERATEFNAME", 221, "72", 4),
    nm1("OPERATEID", 221, "72", 9),
    idType("OPERATEIDTYPE", 221, "72"),
    secondaryType("OPERATESECONDARYIDTYPE", 221, "72"),
    secondaryCode("OPERATESECONDARYIDCODE", 221, "72"),
    secondaryId("OPERATESECONDARYID", 221, "72"),
    nm1("RENLNAME", 222, "82", 3),
    nm1("RENFNAME", 222, "82", 4),
    nm1("RENID", 222, "82", 9),
    idType("RENIDTYPE", 222, "82"),
    nm1("RENIDTYPECODE", 222, "82", 8),
    // The rendering provider's type is shown only for a REF that also has an identifier.
    field("RENSECONDARYIDTYPE", 222, nthRef("NM1", "82", 1))
        .with(nthRef("NM1", "82", 2))
        .combined(Combine::FirstWhenSecond)
        .describe(kSecondaryIdTypes)
        .suffixed(Suffix::Occurrence),
    secondaryCode("RENSECONDARYIDCODE", 222, "82"),
    secondaryId("RENSECONDARYID", 222, "82"),

    // Facility (223), service location (224), independent (225) and testing (226) labs
    nm1("FACILITYNAME", 223, "FA", 3),
    street("FACILITYADDR1", 223, "FA", 1),
    street("FACILITYADDR2", 223, "FA", 2),
    place("FACILITYCITY", 223, "FA", 1),
    place("FACILITYST", 223, "FA", 2),
    place("FACILITYZIP", 223, "FA", 3),
    nm1("FACILITYID", 223, "FA", 9),
    nm1("FACILITYIDCODE", 223, "FA", 8),
    idType("FACILITYIDTYPE", 223, "FA"),
    secondaryType("FACILITYSECONDARYIDTYPE", 223, "FA"),
    secondaryCode("FACILITYSECONDARYIDCODE", 223, "FA"),
    secondaryId("FACILITYSECONDARYID", 223, "FA"),
    nm1("SERVICELOCATIONNAME", 224, "77", 3),
    street("SERVICELOCATIONADDR1", 224, "77", 1),
    street("SERVICELOCATIONADDR2", 224, "77", 2),
    place("SERVICELOCATIONCITY", 224, "77", 1),
    place("SERVICELOCATIONST", 224, "77", 2),
    place("SERVICELOCATIONZIP", 224, "77", 3),
    nm1("SERVICELOCATIONID", 224, "77", 9),
    nm1("ILABNAME", 225, "LI", 3),
    street("ILABADDR1", 225, "LI", 1),
    street("ILABADDR2", 225, "LI", 2),
    place("ILABCITY", 225, "LI", 1),
    place("ILABST", 225, "LI", 2),
    place("ILABZIP", 225, "LI", 3),
    nm1("ILABID", 225, "LI", 9),
    nm1("TLABNAME", 226, "TL", 3),
    street("TLABADDR1", 226, "TL", 1),
    street("TLABADDR2", 226, "TL", 2),
    place("TLABCITY", 226, "TL", 1),
    place("TLABST", 226, "TL", 2),
    place("TLABZIP", 226, "TL", 3),
    nm1("TLABID", 226, "TL", 9),

    // Other insurance by payer order (238): SBR01 P, S or T
    sbr("PRIMARYGROUPID", "P", 3),
    sbr("PRIMARYGROUPNAME", "P", 4),
    sbr("PRIMARYINSURANCETYPECODE", "P", 5),
    sbrTo("PRIMARYSUBID", "P", "NM1", "IL", 9),
    sbrTo("PRIMARYSUBLNAME", "P", "NM1", "IL", 3),
    sbrTo("PRIMARYSUBFNAME", "P", "NM1", "IL", 4),
    sbrTo("PRIMARYSUBMI", "P", "NM1", "IL", 5),
    sbrTo("PRIMARYPAYERNAME", "P", "NM1", "PR", 3),
    sbrTo("PRIMARYPAYERID", "P", "NM1", "PR", 9),
    sbrFollow("PRIMARYPAYERADDR1", "P", "PR", "N3", 1),
    sbrFollow("PRIMARYPAYERADDR2", "P", "PR", "N3", 2),
    sbrFollow("PRIMARYPAYERCITY", "P", "PR", "N4", 1),
    sbrFollow("PRIMARYPAYERSTATE", "P", "PR", "N4", 2),
    sbrFollow("PRIMARYPAYERZIP", "P", "PR", "N4", 3),
    sbrFollow("PRIMARYSUBADDR1", "P", "IL", "N3", 1),
    sbrFollow("PRIMARYSUBADDR2", "P", "IL", "N3", 2),
    sbrFollow("PRIMARYSUBCITY", "P", "IL", "N4", 1),
    sbrFollow("PRIMARYSUBSTATE", "P", "IL", "N4", 2),
    sbrFollow("PRIMARYSUBZIP", "P", "IL", "N4", 3),
    sbrTo("PRIMARYSUBDOB", "P", "DMG", "", 2),
    sbrTo("PRIMARYSUBSEX", "P", "DMG", "", 3),
    sbr("SECONDARYGROUPID", "S", 3),
    sbr("SECONDARYGROUPNAME", "S", 4),
    sbr("SECONDARYINSURANCETYPECODE", "S", 5),
    sbrTo("SECONDARYSUBID", "S", "NM1", "IL", 9),
    sbrTo("SECONDARYSUBLNAME", "S", "NM1", "IL", 3),
    sbrTo("SECONDARYSUBFNAME", "S", "NM1", "IL", 4),
    sbrTo("SECONDARYSUBMI", "S", "NM1", "IL", 5),
    sbrTo("SECONDARYPAYERNAME", "S", "NM1", "PR", 3),
    sbrTo("SECONDARYPAYERID", "S", "NM1", "PR", 9),
    sbrFollow("SECONDARYPAYERADDR1", "S", "PR", "N3", 1),
    sbrFollow("SECONDARYPAYERADDR2", "S", "PR", "N3", 2),
    sbrFollow("SECONDARYPAYERCITY", "S", "PR", "N4", 1),
    sbrFollow("SECONDARYPAYERSTATE", "S", "PR", "N4", 2),
    sbrFollow("SECONDARYPAYERZIP", "S", "PR", "N4", 3),
    sbr("TERTIARYGROUPID", "T", 3),
    sbr("TERTIARYGROUPNAME", "T", 4),
    sbr("TERTIARYINSURANCETYPECODE", "T", 5),
    sbrTo("TERTIARYSUBID", "T", "NM1", "IL", 9),
    sbrTo("TERTIARYSUBLNAME", "T", "NM1", "IL", 3),
    sbrTo("TERTIARYSUBFNAME", "T", "NM1", "IL", 4),
    sbrTo("TERTIARYSUBMI", "T", "NM1", "IL", 5),
    sbrTo("TERTIARYPAYERNAME", "T", "NM1", "PR", 3),
    sbrTo("TERTIARYPAYERID", "T", "NM1", "PR", 9),
    sbrFollow("TERTIARYPAYERADDR1", "T", "PR", "N3", 1),
    sbrFollow("TERTIARYPAYERADDR2", "T", "PR", "N3", 2),
    sbrFollow("TERTIARYPAYERCITY", "T", "PR", "N4", 1),
    sbrFollow("TERTIARYPAYERSTATE", "T", "PR", "N4", 2),
    sbrFollow("TERTIARYPAYERZIP", "T", "PR", "N4", 3),
};

}  // namespace

// Exposes the party rows as a read-only view of static data, so callers may keep the span or
// pointers into it without owning or releasing anything.
std::span<const ClaimFieldRow> partyCatalogueRows() {
  return kRows;
}

}  // namespace vellumar::claims837
