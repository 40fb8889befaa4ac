// The 999/997 a receiver would send: its exact segments, and that loading it as any received
// acknowledgement is loaded marks the same segments as validation marks itself.
#include "validation/acknowledgement_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "claims837/acknowledgement_marking.h"
#include "support/test_support.h"
#include "validation/error_marking.h"
#include "validation/report_frame.h"
#include "validation/validator.h"
#include "x12/file_loader.h"

namespace vellumar::validation {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// A claim whose second HL names no parent before it and whose charge is not its lines' sum.
const std::string kClaims = isaHeader() + "GS*HC*SENDER*RECEIVER*20261213*1200*1*X*005010X222A1~" +
                            "ST*837*0001*005010X222A1~BHT*0019*00*0123*20261213*1200*CH~HL*1**20*1~"
                            "NM1*85*2*CITY CLINIC*****XX*1234567893~HL*2*9*22*0~SBR*P*18*******CI~"
                            "CLM*C1*100***11:B:1*Y*A*Y*Y~LX*1~SV1*HC:99213*60*UN*1***1~SE*10*0001~"
                            "ST*837*0002*005010X222A1~BHT*0019*00*0124*20261213*1200*CH~SE*3*0002~"
                            "GE*2*1~IEA*1*000000001~";

AcknowledgementStamp fixedStamp() {
  AcknowledgementStamp stamp;
  stamp.date = "20261214";
  stamp.time = "0930";
  stamp.interchangeControl = 42;
  stamp.groupControl = 7;
  return stamp;
}

CheckChoice withoutGuide() {
  CheckChoice checks;
  checks.guide = false;
  return checks;
}

TEST(AcknowledgementWriterTest, A999AnswersEachSetOfTheGroup) {
  const x12::SegmentTable table = tableFrom(kClaims);
  const ValidationReport report = validateTable(table, withoutGuide());
  const std::string written =
      writeAcknowledgement(report, {0, 1}, table.delimiters(), fixedStamp());
  EXPECT_EQ(written,
            "ISA*00*          *00*          *ZZ*RECEIVER       *ZZ*SENDER         *261214*0930*^*"
            "00501*000000042*0*P*:~\n"
            "GS*FA*RECEIVER*SENDER*20261214*0930*7*X*005010X231A1~\n"
            "ST*999*0001*005010X231A1~\n"
            "AK1*HC*1*005010X222A1~\n"
            "AK2*837*0001*005010X222A1~\n"
            "IK3*HL*5**8~\n"
            "IK4*2*734*7*9~\n"
            "IK3*CLM*7**8~\n"
            "IK4*2*782*I12*100~\n"
            "IK5*R*5~\n"
            "AK2*837*0002*005010X222A1~\n"
            "IK5*A~\n"
            "AK9*P*2*2*1~\n"
            "SE*12*0001~\n"
            "GE*1*7~\n"
            "IEA*1*000000042~\n");
}

TEST(AcknowledgementWriterTest, A4010GroupIsAnsweredBy997WithoutImplementationCodes) {
  std::string file = kClaims;
  file.replace(file.find("*00501*"), 7, "*00401*");
  file.replace(file.find("005010X222A1~ST"), 12, "004010X098A1");
  const x12::SegmentTable table = tableFrom(file);
  const ValidationReport report = validateTable(table, withoutGuide());
  const std::string written = writeAcknowledgement(report, {0}, table.delimiters(), fixedStamp());
  EXPECT_NE(written.find("*U*00401*000000042*"), std::string::npos) << written;
  EXPECT_NE(written.find("GS*FA*RECEIVER*SENDER*20261214*0930*7*X*004010~\nST*997*0001~\n"
                         "AK1*HC*1~\nAK2*837*0001~\nAK3*HL*5**8~\nAK4*2*734*7*9~\n"
                         "AK3*CLM*7**8~\nAK5*R*5~\nAK9*R*1*1*0~\nSE*9*0001~\n"),
            std::string::npos)
      << written;
}

TEST(AcknowledgementWriterTest, SetsOfNoGroupAreNotAnswered) {
  const x12::SegmentTable table = tableFrom(isaHeader() + "ST*837*0001~SE*2*0001~IEA*0*000000001~");
  const ValidationReport report = validateTable(table, withoutGuide());
  EXPECT_EQ(writeAcknowledgement(report, {0}, table.delimiters(), fixedStamp()), "");
}

// Whatever validation marks, its acknowledgement loaded against the same file marks too.
TEST(AcknowledgementWriterTest, LoadingItMarksWhatValidationMarks) {
  const x12::SegmentTable source = tableFrom(kClaims);
  const ValidationReport report = validateTable(source, withoutGuide());
  const std::string written =
      writeAcknowledgement(report, {0, 1}, source.delimiters(), fixedStamp());

  x12::SegmentTable byValidation = tableFrom(kClaims);
  const std::vector<std::size_t> rows = markErrors(report, {0, 1}, byValidation, byValidation);
  EXPECT_EQ(rows, (std::vector<std::size_t>{7, 9}));

  x12::SegmentTable byAcknowledgement = tableFrom(kClaims);
  const claims837::MarkingResult marking =
      claims837::markAcknowledgedSets(tableFrom(written), byAcknowledgement, byAcknowledgement);
  ASSERT_EQ(marking.status, claims837::AcknowledgementStatus::Marked);
  for (std::size_t row = 1; row <= source.rowCount(); ++row) {
    EXPECT_EQ(byValidation.segmentErrorNote(row), byAcknowledgement.segmentErrorNote(row)) << row;
    EXPECT_EQ(byValidation.elementErrorNote(row), byAcknowledgement.elementErrorNote(row)) << row;
  }
  EXPECT_EQ(byValidation.segmentErrorNote(7), "Segment has data element errors");
  EXPECT_EQ(byValidation.elementErrorNote(7), "Invalid code value");
}

x12::SegmentTable loadedTable(const std::string& path, bool& ok) {
  x12::LoadedFile loaded = x12::loadX12File(path);
  if (loaded.status == x12::LoadStatus::NotStandard)
    loaded = x12::loadX12File(path, {true, nullptr});
  ok = loaded.status == x12::LoadStatus::Loaded;
  return std::move(loaded.table);
}

// Files whose control numbers repeat cannot be answered set by set: an acknowledgement names
// its sets by those numbers.
bool controlNumbersRepeat(const ValidationReport& report) {
  for (const ValidationError& error : report.envelopeErrors) {
    if (error.code == "025" || error.code == "19") return true;
  }
  for (const SetResult& set : report.sets) {
    for (const ValidationError& error : set.errors) {
      if (error.level == ErrorLevel::Set && error.code == "23") return true;
    }
  }
  return false;
}

TEST(AcknowledgementWriterTest, EveryCorpusFilesAcknowledgementMarksWhatValidationMarks) {
  const std::vector<std::filesystem::path> files = vellumar::testing::corpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus folder";
  std::size_t answered = 0;
  for (const std::filesystem::path& file : files) {
    if (file.string().find("/hl7/") != std::string::npos) continue;
    SCOPED_TRACE(file.string());
    bool ok = false;
    const x12::SegmentTable source = loadedTable(file.string(), ok);
    if (!ok) continue;
    const ValidationReport report = validateTable(source);
    if (controlNumbersRepeat(report)) continue;
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < report.sets.size(); ++i) {
      if (report.sets[i].group != kNoGroup) chosen.push_back(i);
    }
    const std::string written =
        writeAcknowledgement(report, chosen, source.delimiters(), fixedStamp());
    if (written.empty()) continue;
    ++answered;
    const x12::Delimiters& d = source.delimiters();
    const x12::SegmentTable acknowledgement =
        tableFrom(written, d.segmentTerminator, d.elementSeparator, d.subElementSeparator);
    bool again = false;
    x12::SegmentTable byValidation = loadedTable(file.string(), again);
    x12::SegmentTable byAcknowledgement = loadedTable(file.string(), again);
    markErrors(report, chosen, byValidation, byValidation);
    claims837::markAcknowledgedSets(acknowledgement, byAcknowledgement, byAcknowledgement);
    for (std::size_t row = 1; row <= source.rowCount(); ++row) {
      ASSERT_EQ(byValidation.segmentErrorNote(row), byAcknowledgement.segmentErrorNote(row))
          << "row " << row;
      ASSERT_EQ(byValidation.elementErrorNote(row), byAcknowledgement.elementErrorNote(row))
          << "row " << row;
    }
  }
  EXPECT_GT(answered, 30u);
}

}  // namespace
}  // namespace vellumar::validation
