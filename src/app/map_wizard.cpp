/*
 * Builds an XML map file from a run of yes/no and number questions. runMapWizard settles the map
 * type and the path, asks whether to create or replace the file, and lets askQuestions choose the
 * routine for the type's label. That routine appends field names to one Questions object, which
 * holds both the port and the growing list, so the order of the questions is also the order of the
 * names. The list is turned into text and written once, after the last answer. Whether or not it
 * was written, a map that exists at the path is then opened in the text editor.
 */
#include "app/map_wizard.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "app/button_choice_presenter.h"
#include "shell/safe_file.h"
#include "shell/trace.h"

namespace vellumar::app {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string_view>;

// These lists hold whole field names, except those called Parts, whose entries are tails to be
// joined to a prefix. The views point at string literals and so stay valid for the whole run.
const Names kSubmitter = {"SUBMITTERLNAME", "SUBMITTERADDR1", "SUBMITTERADDR2",   "SUBMITTERCITY",
                          "SUBMITTERST",    "SUBMITTERZIP",   "SUBMITTERCONTACT", "SUBMITTERID"};
const Names kReceiver = {"RECEIVERNAME",  "RECEIVERADDITIONALNAME", "RECEIVERID", "RECEIVERADDR1",
                         "RECEIVERADDR2", "RECEIVERCITY",           "RECEIVERST", "RECEIVERZIP"};
// Shared by two prefixes: "BILLINGPROVIDER" with "ADDR1" gives BILLINGPROVIDERADDR1, and
// "PAYTOPROVIDER" gives PAYTOPROVIDERADDR1.
const Names kProviderParts = {"NAME", "ADDR1",  "ADDR2",  "CITY", "ST",
                              "ZIP",  "IDTYPE", "IDCODE", "ID"};
const Names kSubscriber = {"SUBLNAME",  "SUBFNAME", "SUBMI",  "SUBIDCODE", "SUBADDR1",
                           "SUBADDR2",  "SUBCITY",  "SUBST",  "SUBZIP",    "SUBSEX",
                           "SUBSTATUS", "SUBDOB",   "SUBREL", "SUBORDER"};
const Names kPatient = {"PATLNAME", "PATFNAME", "PATMI",  "PATADDR1", "PATADDR2", "PATCITY",
                        "PATST",    "PATZIP",   "PATSEX", "PATMSTAT", "PATDOB",   "PATREL"};
const Names kPayer = {"PAYERNAME", "PAYERADDR1", "PAYERADDR2", "PAYERCITY", "PAYERST", "PAYERZIP"};
const Names kReferring = {"REFLNAME",  "REFFNAME",       "REFID",
                          "REFIDTYPE", "REFSECONDARYID", "REFSECONDARYIDCODE"};
// Joined to ATTEND and OPERATE, as in ATTENDLNAME. The referring provider has a list of its own
// because its names are built differently, for example REFIDTYPE.
const Names kDoctorParts = {"LNAME", "FNAME", "ID", "SECONDARYID", "SECONDARYIDCODE"};
const Names kFacility = {"FACILITYNAME",
                         "FACILITYADDR1",
                         "FACILITYADDR2",
                         "FACILITYCITY",
                         "FACILITYST",
                         "FACILITYZIP",
                         "FACILITYIDTYPE",
                         "FACILITYIDCODE",
                         "FACILITYID",
                         "FACILITYSECONDARYIDTYPE",
                         "FACILITYSECONDARYIDCODE",
                         "FACILITYSECONDARYID"};
// Joined to SERVICELOCATION, ILAB and TLAB.
const Names kPlaceParts = {"NAME", "ADDR1", "ADDR2", "CITY", "ST", "ZIP"};

// One repeating group of the 837I map. On a Yes, the names in fixed are added once as they stand,
// while family is the stem to which addFamily attaches numbers or letters.
struct Family {
  std::string_view question;
  std::string_view title;
  std::string_view words;  // X in the prompts
  Names fixed;
  std::string_view family;
};

// The order here is the order in which ask837I puts the questions, and so the order of the names
// in the map. An empty fixed list means that the group has numbered names only.
const Family kFamilies[] = {
    {"Include Diagnosis Information?",
     "OtherDX",
     "Diagnosis",
     {"ADMITDX", "PRINCIPALDX"},
     "OTHERDX"},
    {"Include Procedure Information?",
     "OTHERPROC",
     "Procedure",
     {"PRINCIPLEPROC", "PRINCIPLEPROCDATE"},
     "OTHERPROC"},
    {"Include Other Procedure Date Information?",
     "OTHERPROCDATE",
     "Procedure Date",
     {},
     "OTHERPROCDATE"},
    {"Include Other Occurence Span Information?",
     "OCCURRENCESPAN",
     "Occurence Span",
     {},
     "OCCURRENCESPAN"},
    {"Include Other Occurence Code Information?",
     "OCCURRENCECODE",
     "Occurence Code",
     {},
     "OCCURRENCECODE"},
    {"Include Other Occurence Date Information?",
     "OCCURRENCEDATE",
     "Occurence Date",
     {},
     "OCCURRENCEDATE"},
    {"Include Other Value Code Information?", "VALUECODE", "Value Code", {}, "VALUECODE"},
    {"Include Other Value Amount Information?", "VALUEAMOUNT", "Value Amount", {}, "VALUEAMOUNT"},
    {"Include Other Value Quantity  Information?", "VALUEQTY", "Value Quantity ", {}, "VALUEQTY"},
    {"Include Other Condition Code Information?",
     "CONDITIONCODE",
     "Condition Code",
     {},
     "CONDITIONCODE"},
    {"Include Other Condition Date Information?",
     "CONDITIONDATE",
     "Condition Date",
     {},
     "CONDITIONDATE"},
    {"Include Other Treatment Code Information?",
     "TREATMENTCODE",
     "Treatment Code",
     {},
     "TREATMENTCODE"},
};

// Pads to at least two digits: 7 gives "07" and 12 gives "12".
std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The questions of one run and the names its answers collect.
class Questions {
 public:
  explicit Questions(ui::Port& port) : m_port(port) {}

  bool ask(std::string_view title, std::string_view question) {
    return m_port.askYesNo(ui::Question::IncludeMapField, title, question,
                           ui::DefaultButton::Yes) == ui::Answer::Yes;
  }

  // A number below `limit`, asked again with the trace line until it is.
  int number(ui::Question id, std::string_view initial, std::string_view prompt, int limit,
             std::string_view rangeMessage) {
    for (;;) {
      // A dismissed prompt counts as the initial text. That ends the loop only if the initial text
      // itself reads as a number below the limit, so each caller has to pass one that does, such
      // as " 10" with limit 13.
      const std::optional<std::string> answer = m_port.promptText(id, prompt, initial, 3);
      const long long value = readMapNumber(answer.value_or(std::string(initial)));
      // The limit is exclusive: 13 lets 12 through and asks again at 13. No lower bound is tested
      // because readMapNumber never returns a negative value, and its three digits fit an int.
      if (value < limit) return static_cast<int>(value);
      shell::trace(rangeMessage);
    }
  }

  // The suffix goes behind each name, so "IPROC" with "3" becomes IPROC3. Names are appended as
  // they come; a repeated one is not dropped.
  void add(const Names& names, std::string_view suffix = {}) {
    for (std::string_view name : names) m_names.push_back(std::string(name) + std::string(suffix));
  }
  // The counterpart of add: the shared text goes in front of each entry instead of behind it.
  void addParts(std::string_view prefix, const Names& parts) {
    for (std::string_view part : parts) m_names.push_back(std::string(prefix) + std::string(part));
  }
  void addOne(std::string name) { m_names.push_back(std::move(name)); }

  // Gives out the list itself, not a copy, so that runMapWizard can move it away once the
  // questions are over.
  output::FieldList& names() { return m_names; }

 private:
  ui::Port& m_port;
  output::FieldList m_names;
};

// The limit is exclusive, as in Questions::number: with 51 the largest accepted answer is 50,
// which is the figure the message then names.
int serviceLineCount(Questions& q, int limit) {
  return q.number(ui::Question::MapServiceLines, " 10", "Number of service lines to include?",
                  limit,
                  "Must be 0 minimum " + std::to_string(limit == 51 ? 50 : limit) + " maximum.");
}

void addFamily(Questions& q, const Family& family) {
  // A No skips the fixed names as well as the two number questions.
  if (!q.ask(family.title, family.question)) return;
  q.add(family.fixed);
  const std::string words(family.words);
  const int segments = q.number(ui::Question::MapSegments, " 1",
                                "Number of Other " + words + " Segments to include?", 25,
                                "Must be 0 minimum 25 maximum.");
  // Asked even when the segment count was 0; in that case neither branch below runs and only the
  // fixed names remain.
  const int elements = q.number(ui::Question::MapElements, " 10",
                                "Number of Other " + words + " Elements to include per Segment?",
                                13, "Must be 0 minimum 12 maximum.");
  const std::string name(family.family);
  // One segment needs no segment number, so the element number alone follows the stem: 10 elements
  // of OTHERDX give OTHERDX01 to OTHERDX10.
  if (segments == 1) {
    for (int m = 1; m <= elements; ++m) q.addOne(name + twoDigits(m));
  } else if (segments > 1) {
    // With several segments the letter stands for the element and the digits for the segment, and
    // the segments run fastest. Two segments of three elements give OTHERDXA1, OTHERDXA2,
    // OTHERDXB1, OTHERDXB2, OTHERDXC1 and OTHERDXC2. At most 12 elements are accepted, so the
    // letters end at L.
    for (int m = 0; m < elements; ++m) {
      for (int i = 1; i <= segments; ++i) {
        q.addOne(name + static_cast<char>('A' + m) + std::to_string(i));
      }
    }
  }
}

// The opening questions that the 837I and 837P maps have in common. A change here alters both
// maps; the 837D map asks about the subscriber by itself.
void askParties(Questions& q) {
  if (q.ask("Subscriber Data", "Include Submitter Information?")) q.add(kSubmitter);
  if (q.ask("Subscriber Data", "Include Receiver Information?")) q.add(kReceiver);
  if (q.ask("Subscriber Data", "Include Billing Provider Information?")) {
    q.addParts("BILLINGPROVIDER", kProviderParts);
  }
  if (q.ask("Subscriber Data", "Include Pay to Provider Information?")) {
    q.addParts("PAYTOPROVIDER", kProviderParts);
  }
  if (q.ask("Subscriber Data", "Include Subscriber Information?")) q.add(kSubscriber);
}

void ask837I(Questions& q) {
  askParties(q);
  if (q.ask("", "Include Patient Information?")) q.add(kPatient);
  if (q.ask("", "Include Payer Information?")) q.add(kPayer);
  // The claim's own names go in without a question, so even a run of No answers yields these four.
  q.add({"CLAIMID", "CLAIMAMT", "POSCODE", "ICNDCN"});
  if (q.ask("", "Include Referring Provider Information?")) q.add(kReferring);
  if (q.ask("", "Include Attending Provider Information?")) q.addParts("ATTEND", kDoctorParts);
  if (q.ask("Payer", "Include Operating Provider Information?"))
    q.addParts("OPERATE", kDoctorParts);
  if (q.ask("Payer", "Include Facility Information?")) q.add(kFacility);
  for (const Family& family : kFamilies) addFamily(q, family);
  // A No leaves the routine, so a question added after the service lines would be skipped with
  // them.
  if (!q.ask("Service Lines", "Include Service Line Information?")) return;
  // Asked once before the count, because the answer applies to all lines and the drug names have
  // to follow their own line's names inside the loop.
  const bool drugCodes = q.ask("NDC", "Include National Drug Code Information?");
  const int lines = serviceLineCount(q, 999);
  // Lines are numbered from 1 without padding, so the second line has IPROC2 and, if wanted,
  // NDCCODE2. An answer of 0 adds no line names.
  for (int n = 1; n <= lines; ++n) {
    const std::string suffix = std::to_string(n);
    q.add({"IREVCODE", "IPROCTYPE", "IPROC", "IMODA", "IMODB", "IMODC", "IDOS", "IAMT", "IUNITS",
           "IPRICEAMT", "IPRICEREF", "IADJUDID", "IADJUDAMT", "IADJUDDATE"},
          suffix);
    if (drugCodes) q.add({"NDCUNITS", "NDCCODE", "NDCUNITPRICE"}, suffix);
  }
}

void ask837P(Questions& q) {
  askParties(q);
  if (q.ask("Payer", "Include Patient Information?")) q.add(kPatient);
  if (q.ask("Payer", "Include Payer Information?")) q.add(kPayer);
  // The diagnoses are five fixed names here; the repeating families are asked for in the 837I map
  // only.
  q.add({"CLAIMID", "CLAIMAMT", "POSCODE", "ICNDCN", "DX1", "DX2", "DX3", "DX4", "DX5"});
  if (q.ask("Payer", "Include Referring Provider Information?")) q.add(kReferring);
  if (q.ask("Payer", "Include Attending Provider Information?")) q.addParts("ATTEND", kDoctorParts);
  if (q.ask("Payer", "Include Operating Provider Information?"))
    q.addParts("OPERATE", kDoctorParts);
  if (q.ask("Payer", "Include Rendering Provider Information?")) {
    // The rendering provider's names do not follow the kDoctorParts pattern, so they are spelled
    // out instead of being joined to a prefix.
    q.add({"RENLNAME", "RENFNAME", "RENIDTYPECODE", "RENIDTYPE", "RENID"});
  }
  if (q.ask("Payer", "Include Facility Information?")) q.add(kFacility);
  if (q.ask("Payer", "Include Service Location Information?")) {
    q.addParts("SERVICELOCATION", kPlaceParts);
  }
  if (q.ask("Payer", "Include Independent LAB Information?")) q.addParts("ILAB", kPlaceParts);
  if (q.ask("Payer", "Include Testing LAB Information?")) q.addParts("TLAB", kPlaceParts);
  if (!q.ask("Service Lines", "Include Service Line Information?")) return;
  // Limit 51 allows up to 50 lines, against the larger limit that the 837I map passes.
  const int lines = serviceLineCount(q, 51);
  for (int n = 1; n <= lines; ++n) {
    q.add({"PPROC", "MODA", "MODB", "MODC", "DOS", "AMT", "UNITS", "DXLINK", "POSLINECODE",
           "PRICEAMT", "PRICEREF", "ADJUDID"},
          std::to_string(n));
  }
}

// Asks for neither submitter, receiver nor provider, and so does not go through askParties. The
// line names start with D, as in DPROC1, which keeps them apart from the 837P names such as
// PPROC1.
void ask837D(Questions& q) {
  if (q.ask("Subscriber Data", "Include Subscriber Information?")) q.add(kSubscriber);
  if (q.ask("Payer", "Include Patient Information?")) q.add(kPatient);
  if (q.ask("Payer", "Include Payer Information?")) q.add(kPayer);
  q.add({"CLAIMID", "CLAIMAMT", "CLAIMPAIDDATE", "POSCODE", "DX1", "DX2", "DX3", "DX4", "DX5"});
  if (!q.ask("Service Lines", "Include Service Line Information?")) return;
  const int lines = serviceLineCount(q, 51);
  for (int n = 1; n <= lines; ++n) {
    q.add({"DPROC", "DMODA", "DMODB", "DMODC", "DDOS", "DAMT", "DUNITS", "DDXLINK", "DPRICEAMT",
           "DPRICEREF", "DADJUDID"},
          std::to_string(n));
  }
}

void addLineAdjustments(Questions& q, int n, int segments, int occurrences) {
  const std::string line = std::to_string(n);
  if (segments <= 1) {
    q.add({"PROCADJGRPCODE", "PROCADJCODE", "PROCADJAMT", "PROCADJQTY"}, line);
    return;
  }
  for (int k = 1; k <= segments; ++k) {
    const std::string segment = line + "." + std::to_string(k);
    // The group code belongs to the segment, so it appears once per segment and never takes an
    // occurrence number.
    q.addOne("PROCADJGRPCODE" + segment);
    if (occurrences == 1) {
      q.add({"PROCADJCODE", "PROCADJAMT", "PROCADJQTY"}, segment);
      continue;
    }
    for (int j = 1; j <= occurrences; ++j) {
      q.add({"PROCADJCODE", "PROCADJAMT", "PROCADJQTY"}, segment + "." + std::to_string(j));
    }
  }
}

void ask835(Questions& q) {
  if (q.ask("Subscriber Data", "Include Subscriber Information?")) q.add(kSubscriber);
  if (q.ask("Payer", "Include Patient Information?")) q.add(kPatient);
  if (q.ask("CLP Segment Data Loop 2100", "Include Claim Payment Information?")) {
    q.add({"CLAIMPATCTL", "CLAIMSTATUSCODE", "CLAIMSTATUSDESC", "CLAIMTOTALCHARGE",
           "CLAIMTOTALPAID", "PATRESPONSIBLE", "FILIND", "FILINDDESC", "PAYERCLAIMCODE",
           "FACILITYTYPECODE", "CLAIMFREQ", "DATEOFSERVICE", "CLAIMSUPPLEMENTALAMTAU",
           "CLAIMMSTATEMENTPERIODSTART", "CLAIMMSTATEMENTPERIODEND"});
  }
  if (q.ask("CAS Segment Data Loop 2100", "Include Claim Adjustments?")) {
    q.add({"CLMADJGRPCODE", "CLMADJGRPDESC", "CLMADJCODE", "CLMADJAMT", "CLMADJQTY"});
    // These come on top of the unnumbered adjustment added just above. An answer of 2 gives
    // CLMADJCODE, CLMADJCODE1 and CLMADJCODE2; limit 7 allows up to 6 more.
    const int more = q.number(ui::Question::MapClaimAdjustments, "6",
                              "Number of additional claim adjustments to include?", 7,
                              "Must be 0 minimum 6 maximum.");
    for (int k = 1; k <= more; ++k) {
      q.add({"CLMADJCODE", "CLMADJAMT", "CLMADJQTY"}, std::to_string(k));
    }
    // The MOA and MIA names hang on the same Yes as the claim adjustments and follow the numbered
    // ones.
    q.add({"MOAPERCENT",    "MOAMOUNTPAYABLE", "MOAREMARK1",     "MOAREMARK2",
           "MOAREMARK3",    "MOAREMARK4",      "MOAREMARK5",     "MOAPAYMENT",
           "MOANONPAYABLE", "MIACOVDVC",       "MIAOPOUTAMT",    "MIALIFPSYDAYS",
           "MIADRGAMT",     "MIAREMARK1",      "MIASHAREAMT",    "MIAMSPPASSAMT",
           "MIAPPSCAPAMT",  "MIAFSPDRGAMT",    "MIAHSPDRGAMT",   "MIADHSDRGAMT",
           "MIAOLDCAPAMT",  "MIAIMEAMT",       "MIAOHSDRG",      "MIACOSTRPTDATCNT",
           "MIAOFSDRG",     "MIAPPSCAPOUTAMT", "MIAINDTEACHAMT", "MIANONPAYPROAMT",
           "MIAREMARK2",    "MIAREMARK3",      "MIAREMARK4",     "MIACAPEXCPAMT"});
  }
  if (q.ask("Loop 2110 Data", "Include Service Line Information?")) {
    const int lines = serviceLineCount(q, 999);
    const int segments = q.number(ui::Question::MapAdjustmentSegments, " 1",
                                  "Number of ajustment segments per service lines to include?", 99,
                                  "Must be 0 minimum 99 maximum.");
    // Asked only when there are several segments. With fewer, addLineAdjustments returns before it
    // looks at the occurrences, so the 1 is just a filler.
    const int occurrences = segments > 1 ? q.number(ui::Question::MapAdjustmentOccurrences, " 1",
                                                    "Number of ajustment occurrences per segment?",
                                                    10, "Must be 0 minimum 10 maximum.")
                                         : 1;
    for (int n = 1; n <= lines; ++n) {
      q.add({"DATEOFSERVICE",    "PROCEDURE",           "PROCEDUREMODA",
             "PROCEDUREMODB",    "PROCEDUREMODC",       "PROCEDUREMODD",
             "PROCBILLEDAMT",    "PROCPAYAMT",          "PROCREVENUECODE",
             "PROCUNITSPAID",    "PROCUNITS",           "PROCEDUREDESCRIPTION",
             "PROCALLOWEDAMT",   "PROCPERDAYLIMITAMT",  "PROCDEDUCTIONAMT",
             "PROCNETBILLEDAMT", "PROCTAXAMT",          "PROCTOTALBEFORETAXESAMT",
             "PROCDEDUCTAMT",    "PROCCOINSAMT",        "PROCCOADJAMT",
             "PROCPROTHERAM",    "PROCCOPAYAMT",        "SERVICEDATEFROM",
             "SERVICEDATETO",    "PROCPRIORAUTHNUMBER", "PROCCTLNUMBER",
             "PROCREMARKCODE"},
            std::to_string(n));
      // Called inside the loop so that a line's adjustments directly follow that line's other
      // names, before the next line begins.
      addLineAdjustments(q, n, segments, occurrences);
    }
  }
  if (q.ask("Provider Summary Adjustments", "Include Provider Adjustments?")) {
    const int more = q.number(ui::Question::MapProviderAdjustments, "1",
                              "Number of additional claim adjustments to include?", 11,
                              "Must be 0 minimum 10 maximum.");
    // Each round adds 20 names: two for the adjustment itself and three for each of the six
    // letters. For k = 2 they run from PROVADJREFID2 and PROVADJPERIOD2 through
    // PROVADJREASONCODEA2 to PROVADJAMTF2.
    for (int k = 1; k <= more; ++k) {
      const std::string number = std::to_string(k);
      q.add({"PROVADJREFID", "PROVADJPERIOD"}, number);
      for (char letter = 'A'; letter <= 'F'; ++letter) {
        const std::string suffix = std::string(1, letter) + number;
        q.add({"PROVADJREASONCODE", "PROVADJREASONID", "PROVADJAMT"}, suffix);
      }
    }
  }
}

// Serves both the 270 and the 271 map, so a name added here appears in both. It has subscriber
// names of its own instead of kSubscriber, for example SUBGENDER where that list has SUBSEX.
void askEligibility(Questions& q) {
  if (q.ask("Subscriber Data", "Include Subscriber Information?")) {
    q.add({"SUBID", "SUBIDQUAL", "SUBLNAME", "SUBFNAME", "SUBMI", "SUBADDR1", "SUBADDR2", "SUBCITY",
           "SUBST", "SUBZIP", "SUBADDIDCODEDESC", "SUBADDIDCODE", "SUBADDID", "SUBDOB",
           "SUBGENDER"});
  }
  if (q.ask("Dependent", "Include Dependent Information?")) {
    q.add({"DEPID", "DEPLNAME", "DEPFNAME", "DEPMI", "DEPADDR1", "DEPADDR2", "DEPCITY", "DEPST",
           "DEPZIP"});
  }
  // Added whatever the answers were, like the claim names in the 837 maps.
  q.add({"INQUIRYCODE",
         "INQUIRYDESC",
         "REQVALRESPONSECODE",
         "REQVALREJECTREASONDESC",
         "REQVALREJECTREASONCODE",
         "REQVALFOLLOWUPCODE",
         "TRACEREFID",
         "TRACEORGID",
         "TRACEREFRENCEID",
         "INFORMATIONRECEIVERNAME",
         "INFORMATIONRECEIVERIDTYPECODE",
         "INFORMATIONRECEIVERIDTYPEDESC",
         "INFORMATIONRECEIVERIDCODE",
         "XOVERCARRIER",
         "SERVICEDATE",
         "ISSUEDATE",
         "ELIGIBILITYDATE",
         "ADMISSIONSERVICEDATE",
         "SERVICEPROVIDERID",
         "SERVICEPROVIDER"});
  // No yes/no question comes first here; answering 0 is the way to leave the service lines out.
  const int lines = serviceLineCount(q, 999);
  for (int n = 1; n <= lines; ++n) {
    q.add({"BENEFITCODE", "BENEFIT", "COVERAGECODE", "COVERAGELEVEL", "SERVICECODE", "SERVICETYPE",
           "INSURANCECODE", "INSURANCETYPE", "DESCRIPTION", "TIMEPERIOD", "AMOUNT"},
          std::to_string(n));
  }
}

// All three groups are optional and nothing is added without a question, so three No answers give
// an empty list, which runMapWizard still writes as a map.
void askStatus(Questions& q) {
  if (q.ask("Subscriber Data", "Include Subscriber Information?")) q.add(kSubscriber);
  if (q.ask("Payer", "Include Patient Information?")) q.add(kPatient);
  if (q.ask("CLP Segment Data Loop 2100", "Include Claim Information?")) {
    q.add({"DATEOFSERVICE", "CLAIMPERIODDATESTART", "DATERECEIVED", "TRACEID",
           "CLAIMPAYMENTMETHODCOD", "CLAIMCHECKDATE", "CLAIMCHECKNUMBER", "CLAIMTOTALAMOUNT",
           "CLAIMPAYMENTAMOUNT", "CLAIMSTATUS1", "CLAIMSTATUSCODE1", "CLAIMSTATUS2",
           "CLAIMSTATUSCODE2", "CLAIMSTATUS3", "CLAIMSTATUSCODE3"});
  }
}

// Labels are compared whole. A label without a branch of its own ends in askStatus, so a new map
// type needs a branch here or it silently gets the claim status questions.
void askQuestions(Questions& q, std::string_view label) {
  if (label == "837I") return ask837I(q);
  if (label == "837P") return ask837P(q);
  if (label == "837D") return ask837D(q);
  if (label == "835") return ask835(q);
  if (label == "270" || label == "271") return askEligibility(q);
  askStatus(q);
}

// With the error_code form a path that cannot be examined counts as not existing instead of
// throwing.
bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

std::size_t chooseMapType(ui::Port& port) {
  std::vector<std::string> captions;
  captions.reserve(kMapTypes.size());
  // The captions keep the order of kMapTypes, which is what lets the index of the pressed button
  // serve as an index into that table.
  for (const MapType& type : kMapTypes) captions.emplace_back(type.caption);
  ButtonChoicePresenter chooser(std::string(kMapTypeChooserTitle), std::move(captions));
  port.show(chooser);
  // Closing the chooser without a choice picks the first map type; it does not end the wizard. The
  // question about creating or replacing the file is still to come.
  return chooser.chosen().value_or(0);
}

// Reads leniently and never fails: leading blanks are skipped, then up to three digits are taken
// and the first other character ends the number. " 10" gives 10, "12a" gives 12, "1234" gives 123,
// while "", "abc" and "-5" give 0.
long long readMapNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  long long value = 0;
  for (std::size_t digits = 0; at < text.size() && digits < 3; ++at, ++digits) {
    // The cast is needed because isdigit is undefined for a negative char, which a non-ASCII
    // character can be.
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) break;
    value = value * 10 + (text[at] - '0');
  }
  return value;
}

MapWizardResult runMapWizard(ui::Port& port, const MapWizardOptions& options) {
  // The chooser is shown only when the options name no type. An index outside the table makes at()
  // throw instead of reading past the end.
  const MapType& type = kMapTypes.at(options.type ? *options.type : chooseMapType(port));
  MapWizardResult result;
  // An explicit output path wins, and the folder is then ignored.
  if (!options.output.empty()) {
    result.path = options.output;
  } else {
    std::error_code error;
    // If the current directory cannot be found, current_path returns an empty path, and the map's
    // bare file name is used as a relative path.
    const fs::path folder = options.folder.empty() ? fs::current_path(error) : options.folder;
    result.path = (folder / type.file).string();
  }
  const std::string label(type.label);
  // Taken once, before the questions, and used again for the write: replacing is allowed only if
  // the person was asked about replacing.
  const bool existed = exists(result.path);
  // The default buttons differ on purpose of the outcome: overwriting a map needs a deliberate
  // Yes, while creating a new one is the default.
  const bool go =
      existed ? port.askYesNo(ui::Question::ReplaceMapFile,
                              " Erase Existing QX" + label + ".XML Mapping File?",
                              "A map file already exists. Do you wish to replace the existing " +
                                  label + " map file?",
                              ui::DefaultButton::No) == ui::Answer::Yes
              : port.askYesNo(ui::Question::CreateMapFile,
                              " Create a QX" + label + ".XML Mapping File?",
                              "Do you wish to create an " + label + " map file?",
                              ui::DefaultButton::Yes) == ui::Answer::Yes;
  if (go) {
    Questions questions(port);
    askQuestions(questions, label);
    // The names move into the result first, and the text below is built from there. The caller
    // gets them even if the write fails.
    result.names = std::move(questions.names());
    // The old map is replaced only once the new one is complete, never deleted beforehand.
    result.error = shell::writeFileAtomically(
        result.path, output::xmlMapText(result.names),
        existed ? shell::ReplaceExisting::Yes : shell::ReplaceExisting::No);
    // An empty error text is the sign of success.
    result.written = result.error.empty();
    // The 270 and 271 maps also trace a successful write; the other types trace only a failure.
    if (label == "270" || label == "271") {
      shell::trace(result.written ? result.path + " written" : result.error);
    } else if (!result.written) {
      shell::trace(result.error);
    }
  }
  // Looks at the disk again instead of at written, so an existing map is opened even after a No,
  // and a declined new map opens nothing.
  if (exists(result.path)) port.openInTextEditor(result.path);
  return result;
}

// Turns a question's text into a short lower-case key. "Include Other Value Code Information?"
// loses "Include ", "Other ", "?" and " Information" in turn and ends as "value-code".
std::string mapQuestionKey(std::string_view question) {
  // The order matters: "Other " stands at the front only once "Include " is gone. Each of the two
  // is removed at most once.
  for (std::string_view head : {"Include ", "Other "}) {
    if (question.starts_with(head)) question.remove_prefix(head.size());
  }
  // " Information" can match only after the question mark is off, and the blank comes last to
  // clear what is left: "Value Quantity  Information?" shrinks to "Value Quantity" in three steps.
  for (std::string_view tail : {"?", " Information", " "}) {
    while (question.ends_with(tail)) question.remove_suffix(tail.size());
  }
  std::string key;
  bool blank = false;
  for (const char c : question) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    // A dash is written only when another character follows, so a run of blanks gives one dash and
    // the key neither starts nor ends with a dash made from a blank.
    if (blank && !key.empty()) key += '-';
    blank = false;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace vellumar::app
