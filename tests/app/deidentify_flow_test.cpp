/*
 * Runs the de-identifying of X12 files on real files in a temporary folder, with a scripted port
 * giving the answers a person would, and compares the copies byte for byte. One way in asks for
 * the file and puts a "DI_" copy beside it; the other is handed both paths and so reaches the
 * cases a dialog would not offer. Either way the run comes back as an outcome with an output path
 * and an error or warning text. Several tests also list the folder, to show that no partial copy
 * stays behind.
 */
#include "app/deidentify_flow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

namespace fs = std::filesystem;

// The line break after IEA is deliberate input: the expected copy below ends at the last segment
// terminator.
const std::string kClaim = testing::isaHeader() +
                           "GS*HC*S*R~ST*837*0001~NM1*IL*1*SMITH*JOHN*A***MI*123456789~"
                           "N3*123 Main St~SE*3*0001~GE*1*1~IEA*1*1~\r\n";
// Masking keeps lengths, punctuation and delimiters: letters become X or x by their case and
// digits become 0, so "123 Main St" turns into "000 Xxxx Xx". Codes such as IL and MI stay, and so
// do the group's sender and receiver, which only strict masking changes.
const std::string kMasked = testing::isaHeader() +
                            "GS*HC*S*R~ST*837*0001~NM1*IL*1*XXXXX*XXXX*X***MI*000000000~"
                            "N3*000 Xxxx Xx~SE*3*0001~GE*1*1~IEA*1*1~";

// Reads the bytes unchanged, so line ends and a byte order mark can be compared. A file that
// cannot be opened reads as empty text.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own per test, so the "DI_" copies never meet.
class DeidentifyFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart, and the test's name
    // keeps the tests of one program apart.
    folder = fs::temp_directory_path() /
             ("deidentify_flow_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    input = (folder / "claims.837").string();
    // The stream is a temporary, so it is closed and its text written out by the end of the
    // statement, before the flow reads the file.
    std::ofstream(input, std::ios::binary) << kClaim;
    copy = (folder / "DI_claims.837").string();
  }
  void TearDown() override { fs::remove_all(folder); }
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  ui::ScriptedPort port;
  fs::path folder;
  std::string input;
  std::string copy;
};

TEST_F(DeidentifyFlow, TheChosenFilesCopyIsWrittenBesideItWithoutAMessage) {
  port.expectFileToOpen(input);
  const DeidentifyRun run = deidentifyX12File(port, folder.string());
  EXPECT_EQ(run.outcome, DeidentifyOutcome::Written);
  EXPECT_EQ(run.output, copy);
  EXPECT_EQ(readFile(copy), kMasked);
  EXPECT_EQ(port.calls(),
            (std::vector<std::string>{"chooseFileToOpen|Select X12 File to de-identify|*.*"}));
  EXPECT_EQ(port.recordingMeter.title, "Parsing File " + input);
  EXPECT_EQ(port.recordingMeter.caption, "Please Wait..");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"DI_claims.837", "claims.837"}));
}

TEST_F(DeidentifyFlow, AnExistingCopyIsReplacedOnlyAfterYes) {
  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    // Written anew in each round, so that the second one also starts from an existing copy. The
    // port is new as well, which leaves just one question in its calls.
    std::ofstream(copy, std::ios::binary) << "earlier";
    ui::ScriptedPort asked;
    asked.expectYesNo(answer);
    const DeidentifyRun run = deidentifyTo(asked, input, copy);
    EXPECT_EQ(asked.calls(),
              (std::vector<std::string>{"askYesNo|WARNING File Exists|Replace " + copy + "?"}));
    const bool yes = answer == ui::Answer::Yes;
    EXPECT_EQ(run.outcome, yes ? DeidentifyOutcome::Written : DeidentifyOutcome::NotReplaced);
    EXPECT_EQ(readFile(copy), yes ? kMasked : "earlier");
  }
}

TEST_F(DeidentifyFlow, ACancelledCopyLeavesNothingBehind) {
  // A file of many blocks, so the meter can be cancelled between them.
  std::string big = kClaim.substr(0, kClaim.size() - 2);
  // The line break and the closing segments are cut off so that more N3 segments can be appended,
  // up to 3 MiB.
  big.erase(big.size() - std::string("SE*3*0001~GE*1*1~IEA*1*1~").size());
  while (big.size() < (std::size_t{3} << 20)) big += "N3*123 Main St~";
  std::ofstream(input, std::ios::binary | std::ios::trunc) << big;
  port.recordingMeter.cancelAfter = 1;
  EXPECT_EQ(deidentifyTo(port, input, copy).outcome, DeidentifyOutcome::Cancelled);
  // Only the input is left, so neither a partial copy nor a working file outlives the cancelling.
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"claims.837"}));
}

TEST_F(DeidentifyFlow, RefusesToWriteOverItsInputOrToMaskWithUnknownDelimiters) {
  EXPECT_EQ(deidentifyTo(port, input, input).outcome, DeidentifyOutcome::SameFile);
  EXPECT_EQ(readFile(input), kClaim);

  const std::string letter = (folder / "letter.txt").string();
  // The delimiters are read from the ISA header, which must come first. Here a whole interchange
  // follows some text, and "Visa" even holds the letters of the tag, so finding ISA somewhere is
  // not enough.
  std::ofstream(letter, std::ios::binary) << "Dear Visa holder, " << kClaim;
  const DeidentifyRun run = deidentifyTo(port, letter, copy);
  EXPECT_EQ(run.outcome, DeidentifyOutcome::NotX12);
  EXPECT_NE(run.error.find("does not begin with an ISA"), std::string::npos) << run.error;
  EXPECT_FALSE(fs::exists(copy));
}

TEST_F(DeidentifyFlow, AByteOrderMarkBeforeTheHeaderIsKeptAndTheRestMasked) {
  const std::string marked = (folder / "marked.837").string();
  std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF" << kClaim;
  EXPECT_EQ(deidentifyTo(port, marked, copy).outcome, DeidentifyOutcome::Written);
  EXPECT_EQ(readFile(copy), "\xEF\xBB\xBF" + kMasked);
  // Strict masking still finds the header's sender and receiver behind the mark.
  ui::ScriptedPort strictPort;
  // The first run has already written the copy, so this one is asked whether to replace it.
  strictPort.expectYesNo(ui::Answer::Yes);
  utilities::DeidentifyOptions strict;
  strict.strict = true;
  EXPECT_EQ(deidentifyTo(strictPort, marked, copy, strict).outcome, DeidentifyOutcome::Written);
  // The mark takes 3 bytes, and the sender field starts at offset 35 of the header and is 15 wide.
  EXPECT_EQ(readFile(copy).substr(3 + 35, 15), "XXXXXX         ");
}

TEST_F(DeidentifyFlow, AFailedWriteIsSaidWithTheDestinationAndTheSystemsReason) {
  const std::string unwritable = (folder / "missing" / "copy.837").string();
  const DeidentifyRun run = deidentifyTo(port, input, unwritable);
  EXPECT_EQ(run.outcome, DeidentifyOutcome::Failed);
  // A search backwards that may only match at position 0 tests whether the message starts with the
  // path.
  EXPECT_EQ(run.error.rfind(unwritable, 0), 0u) << run.error;
  EXPECT_NE(run.error.find("No such file or directory"), std::string::npos) << run.error;
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"claims.837"}));
}

TEST_F(DeidentifyFlow, AWriteThatFailsDuringTheCopyIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail writes";
  // Large enough that the copy is written while it is made, not only when it is complete.
  std::string body;
  // 20000 segments of 15 characters make 300,000 bytes. The device opens normally and refuses each
  // write, so the failure comes after the copy has been opened.
  for (int k = 0; k < 20000; ++k) body += "N3*123 MAIN ST~";
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      << testing::isaHeader() << "ST*837*1~" << body << "SE*20001*1~IEA*1*1~";
  shell::CapturingTraceSink trace;
  port.expectYesNo(ui::Answer::Yes);  // the device is there: "Replace /dev/full?"
  const DeidentifyRun run = deidentifyTo(port, input, "/dev/full");
  EXPECT_EQ(run.outcome, DeidentifyOutcome::Failed);
  EXPECT_EQ(run.error.rfind("/dev/full", 0), 0u) << run.error;
  EXPECT_NE(run.error.find("No space left on device"), std::string::npos) << run.error;
  // 28 is the system's error number for a full device, the same reason that the error text gives
  // in words.
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"Cfile <ERROR> FC-Open Read #28"}));
}

TEST_F(DeidentifyFlow, TheSafeHarborEntryWritesAStrictCopy) {
  port.expectFileToOpen(input);
  const DeidentifyRun run = deidentifyX12FileStrictly(port, folder.string());
  EXPECT_EQ(run.outcome, DeidentifyOutcome::Written);
  EXPECT_EQ(port.calls(),
            (std::vector<std::string>{
                "chooseFileToOpen|Select X12 File to de-identify (Safe Harbor)|*.*"}));
  const std::string copied = readFile(copy);
  // The interchange's sender, receiver, date and time are masked too; the rest by the standard
  // list.
  EXPECT_EQ(copied.substr(35, 15), "XXXXXX         ");
  // The receiver ends at offset 68, so the separator, the six-digit date, another separator and
  // the four-digit time fill offsets 69 to 80.
  EXPECT_EQ(copied.substr(69, 12), "*260101*0000");
  // The header is 106 characters long with its terminator. In what follows, "GS*HC*" takes 6
  // characters, so the three replaced are the group's sender and receiver, S*R.
  EXPECT_EQ(copied.substr(106), kMasked.substr(106).replace(6, 3, "X*X"));
}

TEST_F(DeidentifyFlow, WhatNoRuleMasksIsCountedAndStrictModeWritesNothing) {
  const std::string unknown = testing::isaHeader() +
                              "GS*HC*S*R~ST*837*0001~Nd4*SPRINGFIELD*IL~NM31*IL*1*DOE~"
                              "Nd4*X~SE*5*0001~GE*1*1~IEA*1*1~";
  std::ofstream(input, std::ios::binary | std::ios::trunc) << unknown;
  const std::string report =
      input + ": not all of it could be masked: 3 segments match no masking rule (Nd4, NM31)";
  // The copy is written all the same; the person is told what was left.
  port.expectFileToOpen(input);
  DeidentifyRun run = deidentifyX12File(port, folder.string());
  EXPECT_EQ(run.outcome, DeidentifyOutcome::Written);
  EXPECT_EQ(run.warning, report);
  EXPECT_EQ(port.calls().back(), "showMessage|X12 File De-Identifier|" + report);
  EXPECT_EQ(readFile(copy), unknown);
  // A strict copy is refused: nothing is written, an earlier copy stays.
  ui::ScriptedPort strictPort;
  strictPort.expectYesNo(ui::Answer::Yes);
  utilities::DeidentifyOptions strict;
  strict.strict = true;
  run = deidentifyTo(strictPort, input, copy, strict);
  EXPECT_EQ(run.outcome, DeidentifyOutcome::NotMasked);
  // The strict run gives the same report as an error instead of a warning. The Yes to replacing
  // does not override the refusal.
  EXPECT_EQ(run.error, report + "; nothing was written");
  EXPECT_EQ(readFile(copy), unknown);
}

TEST_F(DeidentifyFlow, TheMessageBarSaysWhatBecameOfTheCopy) {
  {
    ui::ScriptedPort written;
    written.expectFileToOpen(input);
    deidentifyX12File(written, folder.string());
    EXPECT_EQ(written.statusTexts,
              (std::vector<std::string>{"De-identified copy written: " + copy}));
  }
  {
    std::ofstream(copy, std::ios::binary) << "earlier";
    ui::ScriptedPort kept;
    kept.expectFileToOpen(input);
    kept.expectYesNo(ui::Answer::No);
    deidentifyX12File(kept, folder.string());
    EXPECT_EQ(kept.statusTexts, (std::vector<std::string>{"The existing copy was kept: " + copy}));
  }
  {
    ui::ScriptedPort none;
    none.expectFileToOpen(std::nullopt);
    deidentifyX12File(none, folder.string());
    EXPECT_EQ(none.statusTexts,
              (std::vector<std::string>{"No file chosen; nothing was de-identified"}));
  }
  // These two outcomes are turned into text directly, without a run. For a missing input the error
  // text is used as it is.
  EXPECT_EQ(deidentifyStatusText({DeidentifyOutcome::Cancelled, copy, {}}),
            "De-identifying cancelled; nothing was written");
  EXPECT_EQ(deidentifyStatusText({DeidentifyOutcome::MissingInput, copy, input + ": no such file"}),
            input + ": no such file");
}

TEST_F(DeidentifyFlow, NoFileChosenDoesNothing) {
  port.expectFileToOpen(std::nullopt);
  EXPECT_EQ(deidentifyX12File(port, "").outcome, DeidentifyOutcome::NoFile);
  // The meter still opens and closes, as around every copy.
  EXPECT_EQ(port.recordingMeter.openCount, 1);
  EXPECT_FALSE(port.recordingMeter.isOpen);
}

}  // namespace
}  // namespace vellumar::app
