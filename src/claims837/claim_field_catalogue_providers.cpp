// Rows for the transaction-level fields (submitter, receiver, billing and pay-to provider of the
// header) and the billing and pay-to provider read per claim group.
#include "claims837/claim_field_catalogue.h"

namespace vellumar::claims837 {
namespace {

// Header fields: the entity's NM1 must come before the h-th HL of the table.
constexpr ClaimFieldRow head(std::string_view name, int group, std::string_view q, int element,
                             int hl) {
  // The HL limit depends on where the 837 puts the entity. Submitter and receiver stand before the
  // first HL, so their names pass 1. The billing and pay-to providers come inside the first HL
  // loop, so they pass 2: their NM1 lies after the first HL but before the second, and a limit of
  // 1 would leave it out of reach. The limit also keeps an NM1*85 after the second HL from being
  // taken as the header's.
  return field(name, group, header("NM1", q, element, hl));
}
// Goes from the entity's NM1 to segment t and reads an element there, under the same HL limit as
// head(). In PER*IC*DESK*TE*A1*EM*B2, SUBMITTERCONTACT reads DESK, SUBMITTERCOMMQUALA TE,
// SUBMITTERCOMMNUMBERA A1, SUBMITTERCOMMQUALB EM and SUBMITTERCOMMNUMBERB B2. Qualifier and number
// thus come in pairs, elements 3 and 4, 5 and 6, 7 and 8, and have to be changed together.
constexpr ClaimFieldRow headTo(std::string_view name, int group, std::string_view q,
                               std::string_view t, int element, int hl) {
  return field(name, group, headerTo("NM1", q, t, "", element, hl));
}
// Reads a numbered REF of the entity: element 1 is its qualifier, element 2 the identifier, and
// the number at the end of the name picks the REF. No HL limit is passed. The CLAIM rows of groups
// 236 and 237 are built here as well, so a change reaches them along with the header groups 106
// and 109.
constexpr ClaimFieldRow headRef(std::string_view name, int group, std::string_view q, int element) {
  return field(name, group, headerRef("NM1", q, element)).suffixed(Suffix::Occurrence);
}

// Claim-level provider: the first HL after claim k, then the NM1*q after it.
constexpr ClaimFieldRow claimProvider(std::string_view name, int group, std::string_view q,
                                      int element) {
  // The anchor is the HL that follows claim k, not the one that contains it, so
  // CLAIMBILLINGPROVIDERID comes from a provider that stands later in the file than the claim. A
  // claim with no HL after it has no anchor to start from.
  return field(name, group, lineAt("HL", "", "NM1", q, element));
}
// Extends claimProvider() by one step, from the NM1*q to a segment after it:
// CLAIMBILLINGPROVIDERCITY goes through HL, NM1*85 and N4 and reads element 1. Passing through the
// NM1 ties the address to the right provider, since N3 and N4 name no owner.
constexpr ClaimFieldRow claimProviderPlace(std::string_view name, int group, std::string_view q,
                                           std::string_view next, int element) {
  return field(name, group, follow("HL", "", "NM1", q, next, element));
}

// Provider of the billing-provider group the claim group belongs to.
constexpr ClaimFieldRow hierarchical(std::string_view name, int group, std::string_view q,
                                     int element) {
  // Searches from the provider group around the claim, where claimProvider() starts from the HL
  // after it. The two can give different providers for the same claim, so
  // HIERARCHIALCLAIMBILLINGPROVIDERNAME and CLAIMBILLINGPROVIDERNAME aren't interchangeable.
  return field(name, group, billingTo("HL", "", "NM1", q, element));
}
// Reaches the N3 or N4 behind the provider's NM1 in the same billing group that hierarchical()
// uses, so that name and address describe one provider when both rows pass the same q.
constexpr ClaimFieldRow hierarchicalPlace(std::string_view name, int group, std::string_view q,
                                          std::string_view next, int element) {
  // This call has no qualifier after "HL", unlike the follow() call in claimProviderPlace(), so
  // the argument lists can't be copied from one to the other.
  return field(name, group, billingFollow("HL", "NM1", q, next, element));
}

// TSCONTROLNUMBER reads 0001 from ST*837*0001. Apart from secondary IDs, the provider name
// families differ in where the search starts: plain names in the header, CLAIM names after the
// claim, HIERARCHIALCLAIM names in the claim's billing group. That last spelling is part of the
// lookup key, so correcting it would stop existing names from matching. In the billing group,
// secondary IDs come from billingSecondaryId() for 85 but from billingRef() for 87. Code, ID and
// type rows of one provider need the same recipe, so that one number keeps meaning one REF.
constexpr ClaimFieldRow kRows[] = {
    // Set (101)
    field("TSCONTROLNUMBER", 101, header("ST", "837", 2, 1)),
    field("BHTREFID", 101, header("BHT", "", 3, 1)),

    // Submitter (102) and its contact (110)
    head("SUBMITTERNAME", 102, "41", 3, 1),
    head("SUBMITTERID", 102, "41", 9, 1),
    headTo("SUBMITTERADDR1", 102, "41", "N3", 1, 1),
    headTo("SUBMITTERADDR2", 102, "41", "N3", 2, 1),
    headTo("SUBMITTERCITY", 102, "41", "N4", 1, 1),
    headTo("SUBMITTERST", 102, "41", "N4", 2, 1),
    headTo("SUBMITTERZIP", 102, "41", "N4", 3, 1),
    headTo("SUBMITTERCONTACT", 110, "41", "PER", 2, 1),
    headTo("SUBMITTERPHONE", 110, "41", "PER", 4, 1),
    headTo("SUBMITTERCOMMQUALA", 110, "41", "PER", 3, 1),
    headTo("SUBMITTERCOMMNUMBERA", 110, "41", "PER", 4, 1),
    headTo("SUBMITTERCOMMQUALB", 110, "41", "PER", 5, 1),
    headTo("SUBMITTERCOMMNUMBERB", 110, "41", "PER", 6, 1),
    headTo("SUBMITTERCOMMQUALC", 110, "41", "PER", 7, 1),
    headTo("SUBMITTERCOMMNUMBERC", 110, "41", "PER", 8, 1),

    // Receiver (103)
    head("RECEIVERNAME", 103, "40", 3, 1),
    head("RECEIVERID", 103, "40", 9, 1),
    headTo("RECEIVERADDITIONALNAME", 103, "40", "N2", 1, 1),
    headTo("RECEIVERADDR1", 103, "40", "N3", 1, 2),
    headTo("RECEIVERADDR2", 103, "40", "N3", 2, 2),
    headTo("RECEIVERCITY", 103, "40", "N4", 1, 2),
    headTo("RECEIVERST", 103, "40", "N4", 2, 2),
    headTo("RECEIVERZIP", 103, "40", "N4", 3, 2),

    // Billing provider of the header (104, 105, 111 contact, 106 secondary IDs)
    head("BILLINGPROVIDERTYPE", 104, "85", 2, 2),
    head("BILLINGPROVIDERNAME", 104, "85", 3, 2),
    head("BILLINGPROVIDERLASTNAME", 104, "85", 3, 2),
    head("BILLINGPROVIDERFIRSTNAME", 104, "85", 4, 2),
    head("BILLINGPROVIDERIDCODE", 104, "85", 8, 2),
    head("BILLINGPROVIDERID", 104, "85", 9, 2),
    head("BILLINGPROVIDERIDTYPE", 104, "85", 8, 2).describe(kProviderIdTypes),
    headTo("BILLINGPROVIDERADDR1", 105, "85", "N3", 1, 2),
    headTo("BILLINGPROVIDERADDR2", 105, "85", "N3", 2, 2),
    headTo("BILLINGPROVIDERCITY", 105, "85", "N4", 1, 2),
    headTo("BILLINGPROVIDERST", 105, "85", "N4", 2, 2),
    headTo("BILLINGPROVIDERZIP", 105, "85", "N4", 3, 2),
    headTo("BILLINGPROVIDERCONTACT", 111, "85", "PER", 2, 2),
    headTo("BILLINGPROVIDERCOMMQUALA", 111, "85", "PER", 3, 2),
    headTo("BILLINGPROVIDERCOMMNUMBERA", 111, "85", "PER", 4, 2),
    headTo("BILLINGPROVIDERCOMMQUALB", 111, "85", "PER", 5, 2),
    headTo("BILLINGPROVIDERCOMMNUMBERB", 111, "85", "PER", 6, 2),
    headTo("BILLINGPROVIDERCOMMQUALC", 111, "85", "PER", 7, 2),
    headTo("BILLINGPROVIDERCOMMNUMBERC", 111, "85", "PER", 8, 2),
    headRef("BILLINGPROVIDERSECONDARYIDCODE", 106, "85", 1),
    headRef("BILLINGPROVIDERSECONDARYID", 106, "85", 2),
    headRef("BILLINGPROVIDERSECONDARYIDTYPE", 106, "85", 1).describe(kSecondaryIdTypes),

    // Pay-to provider of the header (107, 108, 109 secondary IDs)
    head("PAYTOPROVIDERNAME", 107, "87", 3, 2),
    head("PAYTOPROVIDERIDCODE", 107, "87", 8, 2),
    head("PAYTOPROVIDERID", 107, "87", 9, 2),
    head("PAYTOPROVIDERIDTYPE", 107, "87", 8, 2).describe(kProviderIdTypes),
    headTo("PAYTOPROVIDERADDR1", 108, "87", "N3", 1, 2),
    headTo("PAYTOPROVIDERADDR2", 108, "87", "N3", 2, 2),
    headTo("PAYTOPROVIDERCITY", 108, "87", "N4", 1, 2),
    headTo("PAYTOPROVIDERST", 108, "87", "N4", 2, 2),
    headTo("PAYTOPROVIDERZIP", 108, "87", "N4", 3, 2),
    headRef("PAYTOPROVIDERSECONDARYIDCODE", 109, "87", 1),
    headRef("PAYTOPROVIDERSECONDARYID", 109, "87", 2),
    headRef("PAYTOPROVIDERSECONDARYIDTYPE", 109, "87", 1).describe(kSecondaryIdTypes),

    // Billing (232, 234, 236) and pay-to (233, 235, 237) provider found after the claim
    claimProvider("CLAIMBILLINGPROVIDERNAME", 232, "85", 3),
    claimProvider("CLAIMBILLINGPROVIDERIDCODE", 232, "85", 8),
    claimProvider("CLAIMBILLINGPROVIDERID", 232, "85", 9),
    claimProvider("CLAIMBILLINGPROVIDERIDTYPE", 232, "85", 8).describe(kProviderIdTypes),
    claimProvider("CLAIMPAYTOPROVIDERNAME", 233, "87", 3),
    claimProvider("CLAIMPAYTOPROVIDERIDCODE", 233, "87", 8),
    claimProvider("CLAIMPAYTOPROVIDERID", 233, "87", 9),
    claimProvider("CLAIMPAYTOPROVIDERIDTYPE", 233, "87", 8).describe(kProviderIdTypes),
    claimProviderPlace("CLAIMBILLINGPROVIDERADDR1", 234, "85", "N3", 1),
    claimProviderPlace("CLAIMBILLINGPROVIDERADDR2", 234, "85", "N3", 2),
    claimProviderPlace("CLAIMBILLINGPROVIDERCITY", 234, "85", "N4", 1),
    claimProviderPlace("CLAIMBILLINGPROVIDERST", 234, "85", "N4", 2),
    claimProviderPlace("CLAIMBILLINGPROVIDERZIP", 234, "85", "N4", 3),
    claimProviderPlace("CLAIMPAYTOPROVIDERADDR1", 235, "87", "N3", 1),
    claimProviderPlace("CLAIMPAYTOPROVIDERADDR2", 235, "87", "N3", 2),
    claimProviderPlace("CLAIMPAYTOPROVIDERCITY", 235, "87", "N4", 1),
    claimProviderPlace("CLAIMPAYTOPROVIDERST", 235, "87", "N4", 2),
    claimProviderPlace("CLAIMPAYTOPROVIDERZIP", 235, "87", "N4", 3),
    headRef("CLAIMBILLINGPROVIDERSECONDARYIDCODE", 236, "85", 1),
    headRef("CLAIMBILLINGPROVIDERSECONDARYID", 236, "85", 2),
    headRef("CLAIMBILLINGPROVIDERSECONDARYIDTYPE", 236, "85", 1).describe(kSecondaryIdTypes),
    headRef("CLAIMPAYTOPROVIDERSECONDARYIDCODE", 237, "87", 1),
    headRef("CLAIMPAYTOPROVIDERSECONDARYID", 237, "87", 2),
    headRef("CLAIMPAYTOPROVIDERSECONDARYIDTYPE", 237, "87", 1).describe(kSecondaryIdTypes),

    // Billing (239, 241, 243) and pay-to (240, 242, 244) provider of the billing-provider group
    hierarchical("HIERARCHIALCLAIMBILLINGPROVIDERNAME", 239, "85", 3),
    hierarchical("HIERARCHIALCLAIMBILLINGPROVIDERIDCODE", 239, "85", 8),
    hierarchical("HIERARCHIALCLAIMBILLINGPROVIDERID", 239, "85", 9),
    hierarchical("HIERARCHIALCLAIMBILLINGPROVIDERIDTYPE", 239, "85", 8).describe(kProviderIdTypes),
    hierarchical("HIERARCHIALCLAIMPAYTOPROVIDERNAME", 240, "87", 3),
    hierarchical("HIERARCHIALCLAIMPAYTOPROVIDERIDCODE", 240, "87", 8),
    hierarchical("HIERARCHIALCLAIMPAYTOPROVIDERID", 240, "87", 9),
    hierarchical("HIERARCHIALCLAIMPAYTOPROVIDERIDTYPE", 240, "87", 8).describe(kProviderIdTypes),
    hierarchicalPlace("HIERARCHIALCLAIMBILLINGPROVIDERADDR1", 241, "85", "N3", 1),
    hierarchicalPlace("HIERARCHIALCLAIMBILLINGPROVIDERADDR2", 241, "85", "N3", 2),
    hierarchicalPlace("HIERARCHIALCLAIMBILLINGPROVIDERCITY", 241, "85", "N4", 1),
    hierarchicalPlace("HIERARCHIALCLAIMBILLINGPROVIDERST", 241, "85", "N4", 2),
    hierarchicalPlace("HIERARCHIALCLAIMBILLINGPROVIDERZIP", 241, "85", "N4", 3),
    hierarchicalPlace("HIERARCHIALCLAIMPAYTOPROVIDERADDR1", 242, "87", "N3", 1),
    hierarchicalPlace("HIERARCHIALCLAIMPAYTOPROVIDERADDR2", 242, "87", "N3", 2),
    hierarchicalPlace("HIERARCHIALCLAIMPAYTOPROVIDERCITY", 242, "87", "N4", 1),
    hierarchicalPlace("HIERARCHIALCLAIMPAYTOPROVIDERST", 242, "87", "N4", 2),
    hierarchicalPlace("HIERARCHIALCLAIMPAYTOPROVIDERZIP", 242, "87", "N4", 3),
    // The n-th provider ID qualifier (in list order) that has a REF after the group's NM1*85.
    field("HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDCODE", 243, billingSecondaryId("85", 1))
        .suffixed(Suffix::Occurrence),
    field("HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID", 243, billingSecondaryId("85", 2))
        .suffixed(Suffix::Occurrence),
    field("HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDTYPE", 243, billingSecondaryId("85", 0))
        .suffixed(Suffix::Occurrence)
        .describe(kSecondaryIdTypes),
    field("HIERARCHIALCLAIMPAYTOPROVIDERSECONDARYIDCODE", 244, billingRef("NM1", "87", 1))
        .suffixed(Suffix::Occurrence),
    field("HIERARCHIALCLAIMPAYTOPROVIDERSECONDARYID", 244, billingRef("NM1", "87", 2))
        .suffixed(Suffix::Occurrence),
    field("HIERARCHIALCLAIMPAYTOPROVIDERSECONDARYIDTYPE", 244, billingRef("NM1", "87", 1))
        .suffixed(Suffix::Occurrence)
        .describe(kSecondaryIdTypes),
};

}  // namespace

// Returns the transaction-level and provider rows in table order. The array is initialised at
// compile time, so the rows are complete even when this is called from a static initialiser in
// another source file.
std::span<const ClaimFieldRow> providerCatalogueRows() {
  return kRows;
}

}  // namespace vellumar::claims837
