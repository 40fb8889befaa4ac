// The loop view of a claim group: the billing and pay-to providers, subscriber, payer, patient and
// other insurance under the headings of their 837 loops.
#include "claims837/claim_detail.h"
#include "claims837/claim_detail_parts.h"

namespace vellumar::claims837::detail {
namespace {

// Values sit under their heading, one indent deeper than any heading.
constexpr std::string_view kValue = "        ";
constexpr int kLastSecondaryId = 98;

void providerLines(Lines& out, const GroupFields& f, const std::string& p,
                   std::string_view controllingSuffix) {
  // Without its name the provider is not in the file: its IDs would only be searched for in vain,
  // and a search for an absent header entity runs through the whole table.
  const std::string name = f(p + "NAME");
  if (isBlank(name)) return;
  out.add(std::string(kValue) + name);
  addressLines(out, f, p, kValue);
  const std::string id = f(p + "ID");
  if (!isBlank(id)) out.add(std::string(kValue) + f(p + "IDTYPE") + " : " + id);
  for (int j = 1; j <= kLastSecondaryId; ++j) {
    const std::string n = std::to_string(j);
    if (isBlank(f(p + std::string(controllingSuffix) + n))) break;
    out.add(std::string(kValue) + f(p + "SECONDARYIDTYPE" + n) + "  :  " +
            f(p + "SECONDARYID" + n));
  }
}

void nameLine(Lines& out, const std::string& first, const std::string& middle,
              const std::string& last) {
  const std::string name = personName(first, middle, last);
  if (!isBlank(name)) out.add(std::string(kValue) + name);
}

void cityLine(Lines& out, const std::string& city, const std::string& state,
              const std::string& zip) {
  if (!isBlank(city)) out.add(std::string(kValue) + city + ", " + state + " " + zip);
}

}  // namespace

void loopView(Lines& out, const GroupFields& f) {
  const std::string type = f.claimType(f.claimCount());
  if (type != "PROFESSIONAL" && type != "INSTITUTIONAL" && type != "DENTAL") return;
  out.add("Loop 2000A : - Billing Pay-Provider Name");
  out.add("  -Loop 2010AA : -  Billing Provider : ");
  providerLines(out, f, "BILLINGPROVIDER", "SECONDARYID");
  out.add("  -Loop 2010AB : -  Pay To Provider : ");
  providerLines(out, f, "PAYTOPROVIDER", "SECONDARYIDCODE");

  out.add("  - Loop 2000BA : Subscriber");
  nameLine(out, f("SUBFNAME"), f("SUBMI"), f("SUBLNAME"));
  out.addIf(kValue, f("SUBADDR1"));
  out.addIf(kValue, f("SUBADDR2"));
  cityLine(out, f("SUBCITY"), f("SUBST"), f("SUBZIP"));

  out.add(" - Loop 2000BC : PAYER ");
  out.addIf(kValue, f("PAYERNAME"));
  out.addIf(kValue, f("PAYERADDR1"));
  out.addIf(kValue, f("PAYERADDR2"));
  cityLine(out, f("PAYERCITY"), f("PAYERSTATE"), f("PAYERZIP"));
  out.addIf("Subscriber Relation to Patient : ", f("SUBREL"));

  out.add("- Loop 2000CA : Patient:");
  nameLine(out, f("PATFNAME"), f("PATMI"), f("PATLNAME"));
  out.addIf(kValue, f("PATADDR1"));
  out.addIf(kValue, f("PATADDR2"));
  cityLine(out, f("PATCITY"), f("PATST"), f("PATZIP"));
  out.addIf("Patient Relation to Subscriber : ", f("PATREL"));
  const std::string sex = f("PATSEX");
  if (sex.starts_with('M')) out.add("      Gender : Male");
  if (sex.starts_with('F')) out.add("       Gender : Female");

  out.add("Other Insurance Subscriber:");
  nameLine(out, f("OISUBFNAME"), f("OISUBMI"), f("OISUBLNAME"));
  const std::string order = f("OISUBORDER");
  if (!isBlank(order)) out.add("      " + order + " Coverage");
  out.addIf(kValue, f("OIPAYERNAME"));
  out.addIf(kValue, f("OIPAYERADDR1"));
  out.addIf(kValue, f("OIPAYERADDR2"));
  cityLine(out, f("OIPAYERCITY"), f("OIPAYERSTATE"), f("OIPAYERZIP"));
}

}  // namespace vellumar::claims837::detail
