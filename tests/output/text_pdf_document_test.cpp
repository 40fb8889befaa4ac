// Report PDFs without a toolkit: a well-formed file with one page per newPage, each page's paper
// and orientation, text where it was placed in the face its style asks for, and failures said.
#include "output/text_pdf_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/trace.h"
#include "support/pdf_structure.h"
#include "support/test_support.h"

namespace vellumar::output {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextPdfDocument, PlacesTextOnEveryPageInItsFace) {
  const testing::ScratchFolder folder("pdfdoc");
  const std::string path = (folder.path() / "report.pdf").string();
  auto document = makeTextPdfDocument(path);
  ASSERT_NE(document, nullptr);
  document->newPage("LETTER", 'P', 6);
  document->textAt(750, 20, "ISA*00*(a)\\b", "B");
  document->newPage("legal", 'L', 0);
  document->textAt(738.5, 20, "IEA", "IU");
  ASSERT_TRUE(document->close());

  const std::string pdf = readFile(path);
  const testing::PdfStructure structure = testing::checkPdfStructure(pdf);
  EXPECT_EQ(structure.pageObjects, 2);
  EXPECT_EQ(structure.rootCount, 2);
  EXPECT_NE(pdf.find("/MediaBox [0 0 612 792]"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [0 0 1008 612]"), std::string::npos);
  // Bold is the second face at 6 points; a size of 0 falls back to 10; italic underlined is the
  // oblique face with a rule under the text.
  EXPECT_NE(pdf.find("BT /F2 6 Tf 20 750 Td (ISA*00*\\(a\\)\\\\b) Tj ET"), std::string::npos);
  EXPECT_NE(pdf.find("BT /F3 10 Tf 20 738.5 Td (IEA) Tj ET\n0.5 w 20 737 m 38 737 l S"),
            std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Courier-Bold "), std::string::npos);
}

TEST(TextPdfDocument, ANeverStartedDocumentHasOneEmptyPage) {
  const testing::ScratchFolder folder("pdfdoc");
  const std::string path = (folder.path() / "empty.pdf").string();
  auto document = makeTextPdfDocument(path);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->close());
  EXPECT_EQ(testing::checkPdfStructure(readFile(path)).pageObjects, 1);
}

TEST(TextPdfDocument, FailuresAreSaid) {
  shell::CapturingTraceSink trace;
  EXPECT_EQ(makeTextPdfDocument("/no/such/directory/r.pdf"), nullptr);
  ASSERT_FALSE(trace.lines().empty());
  EXPECT_NE(trace.lines().back().find("/no/such/directory/r.pdf"), std::string::npos);

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto full = makeTextPdfDocument("/dev/full");
  ASSERT_NE(full, nullptr);
  full->newPage("LETTER", 'P', 6);
  full->textAt(750, 20, "text", "B");
  EXPECT_FALSE(full->close());
}

}  // namespace
}  // namespace vellumar::output
