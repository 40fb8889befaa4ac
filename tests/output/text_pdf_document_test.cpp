// Report PDFs without a toolkit: a well-formed file with one page per newPage, each page's paper
// and orientation, text where it was placed in the face its style asks for, and failures said.
#include "output/text_pdf_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Every failure names the file and the system's reason, in the trace and to the caller.
TEST(TextPdfDocument, FailuresAreSaidWithTheSystemsReason) {
  struct Case {
    const char* path;
    std::string said;
  };
  const Case cases[] = {
      {"/no/such/directory/r.pdf",
       "/no/such/directory/r.pdf: cannot create a file in "
       "/no/such/directory: " +
           std::string(std::strerror(ENOENT))},
      {"/dev/full", "/dev/full: cannot write: " + std::string(std::strerror(ENOSPC))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (!std::filesystem::exists(std::filesystem::path(c.path).parent_path())) continue;
    shell::CapturingTraceSink trace;
    auto document = makeTextPdfDocument(c.path);
    ASSERT_NE(document, nullptr);
    document->newPage("LETTER", 'P', 6);
    document->textAt(750, 20, "text", "B");
    EXPECT_FALSE(document->close());
    EXPECT_EQ(document->failure(), c.said);
    ASSERT_FALSE(trace.lines().empty());
    EXPECT_NE(trace.lines().back().find(c.said), std::string::npos);
  }
}

// The document is written as every other file is: a device stays a device, a link stays a link
// and its target gets the document, and an old file is replaced only by a complete one.
TEST(TextPdfDocument, WritesIntoDevicesAndThroughLinks) {
  const testing::ScratchFolder folder("pdfdoc");
  const std::filesystem::path target = folder.path() / "target.pdf";
  const std::filesystem::path link = folder.path() / "link.pdf";
  std::ofstream(target) << "old";
  std::filesystem::create_symlink(target, link);
  auto linked = makeTextPdfDocument(link.string());
  ASSERT_TRUE(linked->close());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(target.string()).substr(0, 5), "%PDF-");

  auto device = makeTextPdfDocument("/dev/null");
  ASSERT_TRUE(device->close());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.pdf", "target.pdf"}));
}

}  // namespace
}  // namespace vellumar::output
