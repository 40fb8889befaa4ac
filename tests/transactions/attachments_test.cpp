// The documents of a 275's BIN segments: read whole from the file's bytes (line breaks and a
// segment terminator inside included), their kinds, and the names saved copies take.

#include "transactions/attachments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

// The declared length decides where the content ends, not the next terminator: in
// "BIN*9*a~b*c:d~e~" the nine bytes run to the "e", across two terminators. Line breaks count as
// well, so "A\r\nB,C D" is 8 bytes. A length beyond the text gives what is left, a missing length
// gives no document, and BINX shows that the segment name must match in full.
TEST(Attachments, BinaryContentIsReadByItsLength) {
  const x12::Delimiters delimiters;  // ~ * :
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> contents;
  };
  const Case cases[] = {
      {"plain", "LX*1~BIN*5*HELLO~SE*2*1~", {"HELLO"}},
      {"line breaks kept", "LX*1~\r\nBIN*8*A\r\nB,C D~\r\nSE*2*1~", {"A\r\nB,C D"}},
      {"a terminator and separators inside", "BIN*9*a~b*c:d~e~SE*2*1~", {"a~b*c:d~e"}},
      {"two", "BIN*1*x~BIN*2*yz~", {"x", "yz"}},
      {"length past the end", "BIN*99*short", {"short"}},
      {"no length", "BIN**x~", {}},
      {"another segment", "BINX*3*abc~", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(binaryContents(c.bytes, delimiters), c.contents);
  }
}

// The kind is found from the content alone. Leading spaces do not hide XML, and a line break does
// not turn text into binary. The saved name drops the source's folder and extension, then adds the
// attachment's number and an extension for its kind: /data/claims.275 with number 2 gives
// claims_attachment2.hl7 for an HL7 message.
TEST(Attachments, KindsAndNames) {
  struct Case {
    std::string content;
    AttachmentKind kind;
    const char* name;
  };
  const Case cases[] = {
      {"MSH|^~\\&|A\rPID|1", AttachmentKind::Hl7, "claims_attachment2.hl7"},
      {"  <levelone/>", AttachmentKind::Xml, "claims_attachment2.xml"},
      {"%PDF-1.4", AttachmentKind::Pdf, "claims_attachment2.pdf"},
      {"HELLO\r\n", AttachmentKind::Text, "claims_attachment2.txt"},
      {std::string("\x01\x02", 2), AttachmentKind::Binary, "claims_attachment2.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attachment attachment;
    attachment.content = c.content;
    attachment.kind = attachmentKind(c.content);
    EXPECT_EQ(attachment.kind, c.kind);
    EXPECT_EQ(attachmentFileName("/data/claims.275", attachment, 2), c.name);
  }
}

TEST(Attachments, TheFileGivesWhatTheTableLost) {
  const std::string path = std::string(VELLUMAR_TEST_DATA_DIR) + "/text_message/hl7-attachment.275";
  x12::LoadedFile loaded = x12::loadX12File(path);
  ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded);
  // The raw bytes go in beside the table, because the table's text has lost the carriage returns
  // that the checks below look for. Inside this namespace, testing:: means the project's helpers
  // and not gtest's namespace.
  const std::vector<Attachment> attachments = attachmentsOf(loaded.table, testing::readFile(path));
  // An ASSERT, since the lines below index the first attachment and must not run on an empty list.
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(attachments[0].kind, AttachmentKind::Hl7);
  EXPECT_EQ(attachments[0].reportType, "AE");
  EXPECT_EQ(attachments[0].format, "HL");
  // The message's segments keep the carriage returns that end them.
  EXPECT_EQ(attachments[0].content.substr(0, 4), "MSH|");
  // HL7 ends its segments with a carriage return, so finding one directly before PID proves that
  // the bytes came from the file.
  EXPECT_NE(attachments[0].content.find("\rPID|1"), std::string::npos);
  EXPECT_EQ(attachmentLine(attachments[0], 1),
            "Attachment 1 : HL7 message, 161 bytes (report type AE, format HL)");
  // Without the file's bytes the table's text stands in.
  EXPECT_EQ(attachmentsOf(loaded.table, "").at(0).content.find('\r'), std::string::npos);
}

TEST(Attachments, AnHl7MessageHoldingTheSegmentTerminatorIsReadWhole) {
  // "~" ends X12 segments here and repeats HL7 fields: the table cuts the BIN at it.
  const std::string message = "MSH|^~\\&|LAB\rPID|1||X~Y\r";
  // The BIN length is taken from the message itself, here 24 bytes: 13 for the MSH segment and 11
  // for the PID segment, each with its carriage return. SE counts 4 segments (ST, CAT, BIN, SE),
  // with the whole BIN as one despite the terminators inside it.
  const std::string x12 = testing::isaHeader() + "GS*PI*A*B*20261213*1200*1*X*005010X210~" +
                          "ST*275*1~CAT*AE*HL~BIN*" + std::to_string(message.size()) + "*" +
                          message + "~SE*4*1~GE*1*1~IEA*1*000000001~";
  const x12::SegmentTable table = testing::tableFrom(x12);
  const std::vector<Attachment> attachments = attachmentsOf(table, x12);
  ASSERT_EQ(attachments.size(), 1u);
  // A read that stopped at the first "~" would give only "MSH|^", so the comparison is with the
  // whole message.
  EXPECT_EQ(attachments[0].content, message);
  EXPECT_EQ(attachments[0].kind, AttachmentKind::Hl7);
}

}  // namespace
}  // namespace vellumar::transactions
