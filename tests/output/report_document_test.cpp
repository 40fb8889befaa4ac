// The report documents: each layout exactly as laid out, segment text kept as data in HTML and
// RTF, the status text, and the PDF pages of 60 lines.
#include "output/report_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/segment_report.h"
#include "support/test_support.h"

namespace vellumar::output {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// The parentheses matter: with braces the string would be built from a list of two characters,
// "<-", since 60 is the code of '<'.
const std::string kRule(60, '-');

TEST(ReportDocumentTest, LayoutsAreExactlyAsDesigned) {
  struct Case {
    ReportFormat format;
    std::string segments;
    std::string expected;
  };
  // The segments already carry the line ending of their format (CRLF, <BR> or \par), and the
  // layout only wraps them. For PDF the document text is empty whatever the segments hold, as PDF
  // pages are drawn through a ui::PdfDocument.
  const Case cases[] = {
      {ReportFormat::Text, "ST*835*1\r\n",
       "X12 Report\r\n" + kRule + "\r\n\r\nST*835*1\r\n" + kRule +
           "\r\n\r\nGenerated - Date:2024/01/02\r\n Time:10:11:12\r\n" + kRule + "\r\n\r\n"},
      {ReportFormat::Html, "ST*835*1<BR>",
       "<HTML>\r\n<HEAD>\r\n<TITLE>X12 Report</TITLE>\r\n</HEAD>\r\n"
       "<BODY BGCOLOR=\"ffffff\">\r\n<PRE>\r\nST*835*1<BR></PRE><HR>\r\n"
       "Generated - Date:2024/01/02\r\n Time:10:11:12<BR>\r\n<HR>\r\n</BODY>\r\n</HTML>\r\n"},
      {ReportFormat::Rtf, "ST*835*1\\par \r\n",
       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Tms Rmn;}{\\f20\\froman emperorPS;}"
       "{Fsl240\\f5\\fmodern elite;}}\\par X12 Report \\par\r\n\\parST*835*1\\par \r\n\\par\r\n"
       "Generated - Date:2024/01/02\r\n Time:10:11:12\r\n\\par\r\n\\par\r\n}\r\n"},
      {ReportFormat::Pdf, "anything", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    EXPECT_EQ(reportDocument(c.format, c.segments, "2024/01/02", "10:11:12"), c.expected);
  }
}

// One NTE segment holds the special characters of both formats, so each mode can be seen to escape
// its own and leave the others: RTF keeps <script> as it is, and HTML keeps {x}.
TEST(ReportDocumentTest, SegmentTextStaysDataInHtmlAndRtf) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HP*A*B*20240101*1200*1*X*005010~ST*835*1~NTE*<script>&\"'{x}\\~"
                "SE*3*1~GE*1*1~IEA*1*000000001~");
  struct Case {
    SegmentOutputMode mode;
    std::string mustHold;
    std::string mustNotHold;
  };
  // In RTF the note's closing backslash is doubled and then followed by the \par that ends the
  // line. The escaped braces read \{x\}, which no longer contains the plain {x} searched for.
  const Case cases[] = {
      {SegmentOutputMode::Html, "NTE*&lt;script&gt;&amp;&quot;&#39;{x}\\<BR>", "<script>"},
      {SegmentOutputMode::Rtf, "NTE*<script>&\"'\\{x\\}\\\\\\par \r\n", "{x}"},
      {SegmentOutputMode::Text, "NTE*<script>&\"'{x}\\\r\n", "&lt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const std::string text = segmentViewerOutput(table, static_cast<int>(c.mode), 0);
    EXPECT_NE(text.find(c.mustHold), std::string::npos) << text;
    EXPECT_EQ(text.find(c.mustNotHold), std::string::npos) << text;
  }
}

TEST(ReportDocumentTest, EscapingCoversEveryMarkupCharacter) {
  // The & that starts an entity must not be escaped again: < has to give &lt; and not &amp;lt;.
  EXPECT_EQ(htmlEscaped("a<b>c&d\"e'f"), "a&lt;b&gt;c&amp;d&quot;e&#39;f");
  EXPECT_EQ(rtfEscaped("a\\b{c}d"), "a\\\\b\\{c\\}d");
  EXPECT_EQ(htmlEscaped(""), "");
}

TEST(ReportDocumentTest, StatusEndsWithALineBreakForTextOnly) {
  EXPECT_EQ(reportStatus(ReportFormat::Text, "a.txt"), "Format File a.txt Complete\r\n");
  EXPECT_EQ(reportStatus(ReportFormat::Html, "a.htm"), "Format File a.htm Complete");
  EXPECT_EQ(defaultReportName(ReportFormat::Rtf), "format.rtf");
  EXPECT_EQ(reportDialogTitle(ReportFormat::Pdf), "Formatting to PDF");
}

// Stands in for a PDF writer: it keeps the height of each text, grouped by page in drawing order,
// and checks the fixed page setup, column and style as the calls come in.
class RecordingPdf final : public ui::PdfDocument {
 public:
  void newPage(std::string_view paper, char orientation, int fontSize) override {
    pages.emplace_back();
    EXPECT_EQ(paper, "LETTER");
    EXPECT_EQ(orientation, 'P');
    EXPECT_EQ(fontSize, 6);
  }
  void textAt(double y, double x, std::string_view, std::string_view style) override {
    // The assertion leaves the method at once, which keeps pages.back() from being called on an
    // empty vector when text is drawn before the first page.
    ASSERT_FALSE(pages.empty());
    pages.back().push_back(y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(style, "B");
  }
  bool close() override { return true; }
  std::vector<std::vector<double>> pages;
};

TEST(ReportDocumentTest, PdfPagesHoldSixtyLinesFromTheTopDown) {
  // 130 lines: the table's last row (IEA) is left out, so 131 rows.
  std::string x12 = isaHeader() + "GS*HP*A*B*20240101*1200*1*X*005010~ST*835*1~";
  // Three opening segments, 125 notes and three closing ones make the 131 rows. Without the last,
  // 130 lines split into 60, 60 and 10.
  for (int k = 0; k < 125; ++k) x12 += "NTE*" + std::to_string(k) + "~";
  x12 += "SE*127*1~GE*1*1~IEA*1*000000001~";
  const x12::SegmentTable table = tableFrom(x12);
  ASSERT_EQ(table.rowCount(), 131u);
  RecordingPdf pdf;
  // In PDF mode the result is the empty string, and the output goes to the document passed in
  // last.
  EXPECT_EQ(segmentViewerOutput(table, static_cast<int>(SegmentOutputMode::Pdf), 0, &pdf), "");
  ASSERT_EQ(pdf.pages.size(), 3u);
  EXPECT_EQ(pdf.pages[0].size(), 60u);
  EXPECT_EQ(pdf.pages[1].size(), 60u);
  EXPECT_EQ(pdf.pages[2].size(), 10u);
  EXPECT_EQ(pdf.pages[0].front(), 750);
  // Heights fall down the page: 59 steps of 12 from 750 end at 750 - 708 = 42.
  EXPECT_EQ(pdf.pages[0].back(), 42);
}

}  // namespace
}  // namespace vellumar::output
