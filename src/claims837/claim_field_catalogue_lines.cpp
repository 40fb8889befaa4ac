// Rows for service lines (named with their line number: PROC3 is line 3) and the claim kind.
#include "claims837/claim_field_catalogue.h"

namespace vellumar::claims837 {
namespace {

constexpr ClaimFieldRow numbered(std::string_view name, int group, Recipe recipe) {
  return field(name, group, recipe).suffixed(Suffix::Line);
}

// The segment depends on the kind of line: SV1 for professional, SV2 for institutional and SV3 for
// dental. From SV1*HC:P1:25*80*UN*3*11**1:2, PROC reads P1, MODA 25, AMT 80, UNITS 3, POSLINECODE
// 11, SUPDXLINKA 1 and SUPDXLINKB 2. Positions can't be carried over between layouts: the amount
// is element 2 in SV1 and SV3 but element 3 in SV2. CLAIMTYPE starts from LX*1 and lists SV1, SV2
// and SV3 with element 0, which is no data element, since X12 counts those from 1.
constexpr ClaimFieldRow kRows[] = {
    // Dental lines and claim kind (228)
    numbered("DPROC", 228, line("SV3", "", 1, 2)),
    numbered("DMODA", 228, line("SV3", "", 1, 3)),
    numbered("DMODB", 228, line("SV3", "", 1, 4)),
    numbered("DMODC", 228, line("SV3", "", 1, 5)),
    numbered("DAMT", 228, line("SV3", "", 2)),
    numbered("TOOTH", 228, line("TOO", "", 2)),
    // The surfaces of the claim's first line: n picks the component of TOO03.
    field("TOOTHSURFACE", 228, lineAt("LX", "", "TOO", "", 3))
        .suffixed(Suffix::LineComponent)
        .then(Post::ToothSurface),
    field("CLAIMTYPE", 228, lineAt("LX", "1", "SV1", "", 0))
        .with(lineAt("LX", "1", "SV2", "", 0))
        .with(lineAt("LX", "1", "SV3", "", 0))
        .then(Post::ClaimType),
    field("CLAIMPAIDDATE", 228, at("DTP", "573", 3)),
    field("DLINEITEMCONTROLNUMBER", 228),

    // Professional lines (229)
    numbered("PROC", 229, line("SV1", "", 1, 2)),
    numbered("PPROC", 229, line("SV1", "", 1, 2)),
    numbered("MODA", 229, line("SV1", "", 1, 3)),
    numbered("MODB", 229, line("SV1", "", 1, 4)),
    numbered("MODC", 229, line("SV1", "", 1, 5)),
    numbered("AMT", 229, line("SV1", "", 2)),
    numbered("DDDDDD_CC", 229, line("SV1", "", 2)).then(Post::AmountDdCc),
    numbered("UNITS", 229, line("SV1", "", 4)),
    numbered("POSLINECODE", 229, line("SV1", "", 5)),
    numbered("DXLINK", 229, line("SV1", "", 7, 1)),
    numbered("SUPDXLINKA", 229, line("SV1", "", 7, 1)),
    numbered("SUPDXLINKB", 229, line("SV1", "", 7, 2)),
    numbered("SUPDXLINKC", 229, line("SV1", "", 7, 3)),
    numbered("SUPDXLINKD", 229, line("SV1", "", 7, 4)),
    numbered("DOS", 229, line("DTP", "472", 3)),
    numbered("DDOS", 229, line("DTP", "472", 3)),
    numbered("MM_DD_YY_DOSF", 229, line("DTP", "472", 3)).then(Post::DateFrom),
    numbered("MM_DD_YY_DOST", 229, line("DTP", "472", 3)).then(Post::DateTo),
    numbered("LINEITEMCONTROLNUMBER", 229, line("REF", "6R", 2)),

    // Institutional lines (230)
    numbered("ILINE", 230, line("SV2", "", 0)),
    numbered("IREVCODE", 230, line("SV2", "", 1)),
    numbered("IPROCTYPE", 230, line("SV2", "", 2, 1)),
    numbered("IPROC", 230, line("SV2", "", 2, 2)),
    numbered("IMODA", 230, line("SV2", "", 2, 3)),
    numbered("IMODB", 230, line("SV2", "", 2, 4)),
    numbered("IMODC", 230, line("SV2", "", 2, 5)),
    numbered("IMODD", 230, line("SV2", "", 2, 6)),
    numbered("IAMT", 230, line("SV2", "", 3)),
    numbered("IUNITSTYPE", 230, line("SV2", "", 4)).then(Post::UnitsType),
    numbered("IUNITSQTY", 230, line("SV2", "", 5)),
    numbered("IUNITS", 230, line("SV2", "", 5)),
    numbered("IUNITSRATE", 230, line("SV2", "", 6)),
    numbered("IDOS", 230, line("DTP", "472", 3)),
    numbered("IADJUDDATE", 230, line("DTP", "573", 3)),
    numbered("NDCCODE", 230, line("LIN", "", 3)),
    numbered("NDCUNITPRICE", 230, line("CTP", "", 3)),
    numbered("NDCUNITS", 230, line("CTP", "", 4)),
    numbered("IADJUDID", 230, line("SVD", "", 1)),
    numbered("IADJUDAMT", 230, line("SVD", "", 2)),

    // Line pricing and descriptions (231)
    numbered("POSLINEDESC", 231, line("SV1", "", 5)).describe(kFacilityCodes),
    numbered("PRICEAMT", 231, line("HCP", "", 2)),
    numbered("PRICEREF", 231, line("HCP", "", 4)),
};

}  // namespace

// Hands out a view of the line rows that stays valid for the whole run, because the table is
// static. The rows are const, so a caller can't adjust them in place.
std::span<const ClaimFieldRow> serviceLineCatalogueRows() {
  return kRows;
}

}  // namespace vellumar::claims837
