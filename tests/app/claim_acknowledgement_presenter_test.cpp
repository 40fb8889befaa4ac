// The 277CA windows through a scripted port: the registry's choice between the 277 listings, the
// claim listing and its detail, the claims listing's Load 277CA, and a 275's Open Attachment.

#include "app/claim_acknowledgement_presenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/claim_acknowledgement_marks.h"
#include "app/claim_status_presenter.h"
#include "app/claims_listing_presenter.h"
#include "app/hl7_viewer_presenter.h"
#include "app/load_flow.h"
#include "app/text_message_presenter.h"
#include "support/program_run.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::app {
namespace {

using Lines = std::vector<std::string>;

// Ends in a slash, so the relative names below are simply appended. The claims file is not test
// data of this folder but lies in the samples folder two levels up.
const std::string kData = std::string(VELLUMAR_TEST_DATA_DIR) + "/";
const std::string kAcknowledgement = kData + "claim_acknowledgement/two-claims.277";
const std::string kClaims = kData + "../../samples/two-claims.837";

x12::SegmentTable load(const std::string& path) {
  x12::LoadedFile loaded = x12::loadX12File(path, {true, nullptr});
  EXPECT_EQ(loaded.status, x12::LoadStatus::Loaded) << path;
  return std::move(loaded.table);
}

// Takes the list of buttons and not the presenter, so the same helper serves the rows above and
// below a list. The caption must match in full.
void press(std::vector<Button> buttons, const std::string& caption) {
  for (Button& button : buttons) {
    if (button.caption == caption) return button.press();
  }
  ADD_FAILURE() << "no button " << caption;
}

// What the load flow opens for a file: the 277CA listing, the designed 277 listing or another.
enum class Opened { ClaimAcknowledgement, ClaimStatus, Other, Nothing };

// Runs the real load flow with the program's registry and reports the type of the window that was
// shown. The type is noted inside the callback, because the window is on show only while that
// runs.
Opened openedFor(const std::string& path) {
  ui::ScriptedPort port;
  shell::AppState app;
  testing::TempFile settingsDir{"", "no-settings-here"};
  // Keeps this value if no window is shown at all, which sets that outcome apart from a window of
  // some third type.
  Opened opened = Opened::Nothing;
  port.expectShow([&](ui::Presenter& presenter) {
    if (dynamic_cast<ClaimAcknowledgementListingPresenter*>(&presenter) != nullptr) {
      opened = Opened::ClaimAcknowledgement;
    } else if (dynamic_cast<ClaimStatusListingPresenter*>(&presenter) != nullptr) {
      opened = Opened::ClaimStatus;
    } else {
      opened = Opened::Other;
    }
  });
  LoadFlow flow(port, app, viewers(), std::filesystem::path(settingsDir.path()).parent_path());
  flow.open(path);
  return opened;
}

TEST(ClaimAcknowledgementDispatch, TheRegistryTellsTheTwoSevenSevensApart) {
  // Both files have set type 277, so the right window can only be picked by looking into the
  // loaded table.
  EXPECT_EQ(openedFor(kAcknowledgement), Opened::ClaimAcknowledgement);
  EXPECT_EQ(openedFor(kData + "claim_status/status.277"), Opened::ClaimStatus);
  // The set type alone still names the designed 277 entry.
  EXPECT_EQ(viewers().resolve("277").name, "claim status listing");
  const x12::SegmentTable table = load(kAcknowledgement);
  // The same set type resolves to another entry once the table is passed along, so a caller that
  // leaves the table out gets the designed listing even for a 277CA.
  EXPECT_EQ(viewers().resolve("277", table).name, "claim acknowledgement listing");
  const std::filesystem::path corpus = testing::corpusDir();
  // The corpus is optional. The skip returns from the test here, which is why the checks that need
  // only the local files stand before it: they have run by then.
  if (corpus.empty() || !std::filesystem::exists(corpus / "277")) {
    GTEST_SKIP() << "no corpus: the corpus 277s were not opened";
  }
  const struct {
    const char* file;
    Opened opened;
  } corpusCases[] = {
      {"277/X12Parser__FromAlexbrodsky.txt", Opened::ClaimAcknowledgement},
      {"277/X12Parser__FromLatitude81uk.txt", Opened::ClaimAcknowledgement},
      {"277/imsweb-x12__x12_277CA_accepted.txt", Opened::ClaimAcknowledgement},
      {"277/imsweb-x12__x12_277_x212.txt", Opened::ClaimStatus},
  };
  for (const auto& c : corpusCases) {
    EXPECT_EQ(openedFor((corpus / c.file).string()), c.opened) << c.file;
  }
}

// Members are built in the order they are declared and destroyed in reverse. The listing is
// declared last because it is given the port, the table and the clock's address, so all three are
// there before it and outlast it.
class ClaimAcknowledgementListingTest : public ::testing::Test {
 protected:
  ClaimAcknowledgementListingTest() : m_table(load(kAcknowledgement)) {
    HierarchyViewOptions options;
    options.filePath = kAcknowledgement;
    options.setIdentifier = "277";
    // Only the address is passed, so the clock must live as long as the listing that uses it.
    options.clock = &m_clock;
    m_listing = std::make_unique<ClaimAcknowledgementListingPresenter>(m_port, m_table, options);
  }
  ui::ScriptedPort m_port;
  output::FixedPrintClock m_clock{"10:11:12", "01/02/24"};
  x12::SegmentTable m_table;
  std::unique_ptr<ClaimAcknowledgementListingPresenter> m_listing;
};

TEST_F(ClaimAcknowledgementListingTest, ListsClaimsAndOpensTheCurrentOnesDetail) {
  EXPECT_EQ(m_listing->title(), "View X12 277 Claim Acknowledgement");
  ASSERT_EQ(m_listing->lineCount(), 3u);
  // Eighteen characters cover the line number, its padding and the name: "2" and five blanks make
  // 6, and "MARSH, ELLIS" adds 12.
  EXPECT_EQ(m_listing->line(2).substr(0, 18), "2     MARSH, ELLIS");
  EXPECT_EQ(m_listing->textBelow(), Lines{"3 claims: 1 accepted, 2 rejected; charges $250.50"});
  Lines detail;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* presenter = dynamic_cast<ClaimAcknowledgementDetailPresenter*>(&shown);
    ASSERT_NE(presenter, nullptr);
    // The lines are copied while the detail is on show, to be checked after the press has
    // returned.
    detail = presenter->lines();
  });
  m_listing->setCurrentLine(2);
  press(m_listing->buttonsAbove(), "Select");
  ASSERT_FALSE(detail.empty());
  EXPECT_EQ(detail.front(), "Claim 2 of 3 : Rejected");
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(ClaimAcknowledgementListingTest, PrintsItsLinesUnderItsOwnTitle) {
  // Answers must be queued before the action that asks for them; print() asks where to print and
  // gets this one.
  m_port.expectDestination(ui::Destination::Printer);
  m_listing->print();
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  bool titled = false;
  // The title is sought in the text of the recorded calls, in any of them, so the test does not
  // fix which call carries it.
  for (const std::string& call : m_port.calls()) {
    if (call.find("X12 277CA Claim Acknowledgement") != std::string::npos) titled = true;
  }
  EXPECT_TRUE(titled);
}

// Each case builds a 277CA in memory and matches it with the same two claims. The cases differ in
// control number, charge and verdict, so every expected line follows from the answers listed in
// that case.
TEST(ClaimAcknowledgementMarks, EachClaimGroupIsMatchedByControlNumberAndCharge) {
  struct Case {
    const char* name;
    std::string answers;  // the 277CA's claims: patient control number and charge
    Lines verdicts;       // what follows the claim line of each group
    const char* summary;
  };
  // Builds one patient level of the 277CA. The number goes to TRN02, the category to STC01 and the
  // charge to STC04, so claim("NWFP-1002", "A2:20", "81") ends in
  // "TRN*2*NWFP-1002~STC*A2:20*20261202*WQ*81~".
  const auto claim = [](const char* number, const char* category, const char* charge) {
    return std::string("HL*9*3*PT~NM1*QC*1*X*Y~TRN*2*") + number + "~STC*" + category +
           "*20261202*WQ*" + charge + "~";
  };
  const Case cases[] = {
      {"both answered",
       claim("NWFP-1001", "A2:20", "125.5") + claim("NWFP-1002", "A7:562:85", "80"),
       {"Accepted A2:20 Accepted for processing.",
        "Rejected A7:562:85 Entity's National Provider Identifier (NPI). Note: This code requires "
        "use of an Entity Code."},
       "277CA: 1 accepted, 1 rejected, 0 not answered"},
      {"another charge is another claim",
       claim("NWFP-1002", "A2:20", "81"),
       {"Not in the 277CA", "Not in the 277CA"},
       "277CA: 0 accepted, 0 rejected, 2 not answered"},
      {"an answer without a charge matches on the number",
       claim("NWFP-1001", "A3:21", ""),
       {"Rejected A3:21 Missing or invalid information. Note: At least one other status code is "
        "required to identify the missing or invalid information.",
        "Not in the 277CA"},
       "277CA: 0 accepted, 1 rejected, 1 not answered"},
  };
  // Loaded once, since matching only reads it; each case makes its own context on it.
  x12::SegmentTable claims = load(kClaims);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three levels, HL 1 to 3, come first because the patient levels name HL 3 as their parent.
    const x12::SegmentTable answers = testing::tableFrom(
        testing::isaHeader() +
        "GS*HN*A*B*20261202*0800*1*X*005010X214~ST*277*1*005010X214~HL*1**20*1~HL*2*1*21*1~"
        "HL*3*2*19*1~" +
        c.answers + "SE*2*1~GE*1*1~IEA*1*000000001~");
    claims837::ClaimFieldContext context(claims);
    const ClaimAcknowledgementMarks marks =
        markClaimGroups(context, transactions::acknowledgedClaims(answers));
    // Stops the test on a wrong count, because the loop below uses one index for both lists.
    ASSERT_EQ(marks.lines.size(), c.verdicts.size());
    for (std::size_t k = 0; k < marks.lines.size(); ++k) {
      // A marked line is the claim's usual line with the verdict starting at offset 62. Its first
      // 32 characters must still be those of claimLine, which counts claims from 1 while the marks
      // count from 0.
      EXPECT_EQ(marks.lines[k].substr(62), c.verdicts[k]);
      EXPECT_EQ(marks.lines[k].substr(0, 32),
                claims837::claimLine(context, int(k) + 1).substr(0, 32));
    }
    EXPECT_EQ(marks.summary, c.summary);
  }
}

// One listing goes through a good file, a wrong file and a cancelled choice in turn. The order
// matters: the later steps show that the marks of the first are kept.
TEST(ClaimAcknowledgementMarks, LoadTwoSevenSevenCAInTheClaimsListing) {
  ui::ScriptedPort port;
  x12::SegmentTable claims = load(kClaims);
  ClaimsListingOptions options;
  options.filePath = kClaims;
  ClaimsListingPresenter listing(port, claims, options);
  Lines captions;
  for (const Button& button : listing.buttonsBelow()) captions.push_back(button.caption);
  EXPECT_EQ(captions, (Lines{"Search", "Load 997/999", "Load 277CA"}));

  port.expectFileToOpen(kAcknowledgement);
  // The buttons are fetched again for each press, and the press asks the port for the file queued
  // just above.
  press(listing.buttonsBelow(), "Load 277CA");
  // The verdict starts six characters further right than in the marks themselves, at 68 instead of
  // 62.
  EXPECT_EQ(listing.line(1).substr(68), "Accepted A2:20 Accepted for processing.");
  EXPECT_EQ(listing.line(2).substr(68, 18), "Rejected A7:562:85");
  // The tally counts the claims of this listing, not those of the 277CA. The same 277CA holds
  // three claims, two of them rejected, yet with two claims listed only one rejection is counted.
  EXPECT_EQ(listing.summary(), "277CA: 1 accepted, 1 rejected, 0 not answered");

  // A 999 is not a 277CA: the listing stays as it was and the person is told.
  port.expectFileToOpen(std::string(VELLUMAR_TEST_DATA_DIR) + "/acknowledgement/errors.999");
  press(listing.buttonsBelow(), "Load 277CA");
  EXPECT_EQ(listing.summary(), "277CA: 1 accepted, 1 rejected, 0 not answered");
  // rfind with start position 0 can match only at the beginning, so this asks whether the last
  // call starts with that text and leaves the wording of the message open.
  EXPECT_EQ(port.calls().back().rfind("showMessage|Load 277CA|", 0), 0u) << port.calls().back();
  // Cancelled: nothing happens.
  port.expectFileToOpen(std::nullopt);
  press(listing.buttonsBelow(), "Load 277CA");
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST(TextMessageAttachment, AnHl7MessageOpensInTheHl7Viewer) {
  const std::string path = kData + "text_message/hl7-attachment.275";
  x12::SegmentTable table = load(path);
  ui::ScriptedPort port;
  // The clock's texts are arbitrary, as nothing printed is compared here.
  TextMessagePresenter view(port, table, path, "",
                            std::make_shared<output::FixedPrintClock>("1", "2"));
  Lines segments;
  port.expectShow([&](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<Hl7ViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    for (std::size_t k = 1; k <= viewer->lineCount(); ++k) segments.push_back(viewer->line(k));
  });
  press(view.buttonsAbove(), "Open Attachment");
  ASSERT_EQ(segments.size(), 3u);
  // Searched for within the line and not compared as a whole, so whatever the list puts before or
  // after the segment does not matter.
  EXPECT_NE(segments[1].find("PID|1||XEH654321"), std::string::npos) << segments[1];
  EXPECT_TRUE(port.allAnswersUsed());
}

// Covers the name offered, the bytes written and the returned path, then a second save whose
// target is the 275 that is open.
TEST(TextMessageAttachment, AnotherDocumentIsSavedUnderANameFromItsKind) {
  const std::string path = kData + "text_message/no-mit.275";
  x12::SegmentTable table = load(path);
  ui::ScriptedPort port;
  TextMessagePresenter view(port, table, path, "",
                            std::make_shared<output::FixedPrintClock>("1", "2"));
  testing::TempFile target("", "saved-attachment.txt");
  // The temporary file is deleted so that only its path is used; the text read back below must
  // then have been written by openAttachment().
  std::filesystem::remove(target.path());
  port.expectFileToSave(target.path());
  view.setCurrentLine(1);
  // The chosen path is returned when the attachment was written, and an empty string when it was
  // not, as the second save shows.
  EXPECT_EQ(view.openAttachment(), target.path());
  EXPECT_EQ(testing::readFile(target.path()), "HELLO");
  // The offered name joins the 275's own name without its extension, "_attachment1" and an
  // extension for the kind of content: no-mit.275 gives no-mit_attachment1.txt.
  EXPECT_EQ(port.calls().front(), "chooseFileToSave|Save Attachment|no-mit_attachment1.txt");
  // Saving over the 275 itself is refused.
  port.expectFileToSave(path);
  EXPECT_EQ(view.openAttachment(), "");
  EXPECT_TRUE(port.allAnswersUsed());
}

}  // namespace
}  // namespace vellumar::app
