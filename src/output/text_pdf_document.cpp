#include "output/text_pdf_document.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "output/pdf_text.h"
#include "shell/safe_file.h"
#include "shell/trace.h"

namespace vellumar::output {
namespace {

// Objects 1 to 7 are written first; each page then adds its content and its page object.
constexpr int kCatalog = 1;
// The number is fixed up front because the catalog and every page refer to it, though the object
// itself is written last.
constexpr int kPages = 2;
// The order matches kFaces and the sum in textAt: bit 1 is bold, bit 2 oblique.
constexpr int kFirstFont = 3;  // Courier, bold, oblique, bold oblique
constexpr int kInfo = 7;
constexpr int kFirstPageObject = 8;
constexpr const char* kFaces[] = {"Courier", "Courier-Bold", "Courier-Oblique",
                                  "Courier-BoldOblique"};
constexpr int kDefaultFontSize = 10;
constexpr double kCourierAdvance = 0.6;  // of the font size, for every character
// A cross-reference entry has ten digits for an offset, so close() reports failure for anything
// longer.
constexpr std::uint64_t kLargestOffset = 9'999'999'999ULL;

struct PageSize {
  double width;
  double height;
};

// Sizes are portrait, in points. Case and spaces are ignored, so "a 4" is A4; an unknown or empty
// name gives letter.
PageSize paperSize(std::string_view paper) {
  std::string name;
  for (char c : paper) {
    if (c != ' ') name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  if (name == "LEGAL") return {612, 1008};
  if (name == "A4") return {595.28, 841.89};
  return {612, 792};
}

// `letter` must be a capital, since the lower-case form is computed from it.
bool hasStyle(std::string_view style, char letter) {
  const char lower = static_cast<char>(letter - 'A' + 'a');
  return style.find(letter) != std::string_view::npos ||
         style.find(lower) != std::string_view::npos;
}

class TextPdfDocument final : public ui::PdfDocument {
 public:
  explicit TextPdfDocument(std::unique_ptr<shell::AtomicFileWriter> file)
      : m_file(std::move(file)) {
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    startObject(kCatalog);
    write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    for (int face = 0; face < 4; ++face) {
      startObject(kFirstFont + face);
      write(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + kFaces[face] +
            " /Encoding /WinAnsiEncoding >>\nendobj\n");
    }
    startObject(kInfo);
    write("<< /Creator (Vellumar) /Producer (Vellumar) >>\nendobj\n");
  }

  TextPdfDocument(const TextPdfDocument&) = delete;
  TextPdfDocument& operator=(const TextPdfDocument&) = delete;

  // PDFNEWPAGE
  void newPage(std::string_view paper, char orientation, int fontSize) override {
    // The finished page must go out before the size, font size and content below are replaced, as
    // endPage() reads them.
    endPage();
    const PageSize size = paperSize(paper);
    const bool landscape = orientation == 'L' || orientation == 'l';
    m_width = landscape ? size.height : size.width;
    m_height = landscape ? size.width : size.height;
    m_fontSize = fontSize > 0 ? fontSize : kDefaultFontSize;
    m_pageOpen = true;
    m_content.clear();
  }

  // PDFATSAY: y counts up from the bottom edge; the text's baseline sits there.
  void textAt(double y, double x, std::string_view text, std::string_view style) override {
    if (!m_pageOpen) newPage("LETTER", 'P', kDefaultFontSize);
    // Style "BI" gives 1 + 2 = 3, so the text uses /F4, the bold oblique face.
    const int face = (hasStyle(style, 'B') ? 1 : 0) + (hasStyle(style, 'I') ? 2 : 0);
    m_content += "BT /F";
    m_content += std::to_string(face + 1);
    m_content += ' ';
    appendPdfNumber(m_content, m_fontSize);
    m_content += " Tf ";
    appendPdfNumber(m_content, x);
    m_content += ' ';
    appendPdfNumber(m_content, y);
    m_content += " Td (";
    appendPdfString(m_content, text);
    m_content += ") Tj ET\n";
    if (hasStyle(style, 'U') && !text.empty()) {
      // Courier has no underlined face: a rule under the baseline, as long as the text.
      const double below = y - 0.15 * m_fontSize;
      appendPdfNumber(m_content, 0.05 * m_fontSize);
      m_content += " w ";
      appendPdfNumber(m_content, x);
      m_content += ' ';
      appendPdfNumber(m_content, below);
      m_content += " m ";
      // Five bytes at size 10 give a rule of 0.6 * 10 * 5 = 30 points.
      appendPdfNumber(m_content,
                      x + kCourierAdvance * m_fontSize * static_cast<double>(text.size()));
      m_content += ' ';
      appendPdfNumber(m_content, below);
      m_content += " l S\n";
    }
  }

  // PDFCLOSE
  bool close() override {
    if (m_closed) return false;
    m_closed = true;
    if (m_file->failed()) return closeFailed();
    if (m_pageCount == 0 && !m_pageOpen) newPage("LETTER", 'P', kDefaultFontSize);
    endPage();
    writePageTree();
    writeCrossReference();
    // Offsets beyond ten digits cannot be written in the cross-reference table.
    if (m_offset > kLargestOffset) return closeFailed();
    return m_file->commit() || closeFailed();
  }

  std::string failure() const override {
    if (m_file->failed()) return m_file->error();
    return m_offset > kLargestOffset ? m_file->destination() + ": the PDF could not be written"
                                     : std::string();
  }

 private:
  bool closeFailed() {
    shell::trace("PDF <ERROR> " + failure());
    return false;
  }

  void endPage() {
    if (!m_pageOpen) return;
    m_pageOpen = false;
    // Two numbers per page: the first page takes 8 for content and 9 for the page, the second 10
    // and 11.
    const int content = kFirstPageObject + 2 * m_pageCount;
    startObject(content);
    // The length covers the content alone; the line break before "endstream" is not counted.
    write("<< /Length " + std::to_string(m_content.size()) + " >>\nstream\n");
    write(m_content);
    write("\nendstream\nendobj\n");
    startObject(content + 1);
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendPdfNumber(page, m_width);
    page += ' ';
    appendPdfNumber(page, m_height);
    page += "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> /Contents ";
    page += std::to_string(content);
    page += " 0 R >>\nendobj\n";
    write(page);
    ++m_pageCount;
  }

  // Runs after the last page, when the count is final. Kids names the page objects, the odd
  // numbers from 9, not their contents.
  void writePageTree() {
    startObject(kPages);
    std::string tree = "<< /Type /Pages /Count " + std::to_string(m_pageCount) + " /Kids [";
    for (int page = 0; page < m_pageCount; ++page) {
      tree += std::to_string(kFirstPageObject + 2 * page + 1);
      tree += " 0 R ";
    }
    tree += "] >>\nendobj\n";
    write(tree);
  }

  // Must come after all objects, since the table lists their offsets. Each entry is exactly 20
  // bytes, including the space before the line break, because readers find entries by position.
  void writeCrossReference() {
    // Taken before anything is written: startxref must point at the "xref" keyword.
    const std::uint64_t start = m_offset;
    std::string table = "xref\n0 " + std::to_string(m_offsets.size()) + "\n0000000000 65535 f \n";
    for (std::size_t number = 1; number < m_offsets.size(); ++number) {
      char entry[24];
      std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                    static_cast<unsigned long long>(m_offsets[number]));
      table += entry;
    }
    table += "trailer\n<< /Size " + std::to_string(m_offsets.size()) +
             " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    write(table);
  }

  void startObject(int number) {
    if (m_offsets.size() <= static_cast<std::size_t>(number)) m_offsets.resize(number + 1);
    // Recorded before the header is written, so the offset points at the object's number. The
    // resize allows objects out of order, as with object 2.
    m_offsets[number] = m_offset;
    write(std::to_string(number) + " 0 obj\n");
  }

  void write(std::string_view bytes) {
    m_offset += bytes.size();
    m_file->write(bytes);  // a failure is kept by the writer and said at the close
  }

  std::unique_ptr<shell::AtomicFileWriter> m_file;
  bool m_closed = false;
  std::uint64_t m_offset = 0;
  std::vector<std::uint64_t> m_offsets;  // by object number; 0 is the free head
  int m_pageCount = 0;
  bool m_pageOpen = false;
  std::string m_content;
  double m_width = 612;
  double m_height = 792;
  double m_fontSize = kDefaultFontSize;
};

}  // namespace

std::unique_ptr<ui::PdfDocument> makeTextPdfDocument(const std::string& path) {
  // Replacing was confirmed before (the save dialog, or --yes): the writer keeps the old file
  // until the new one is complete, writes into a device or pipe, and replaces a link's target.
  auto file = std::make_unique<shell::AtomicFileWriter>(path, shell::ReplaceExisting::Yes);
  if (file->failed()) shell::trace("PDF <ERROR> " + file->error());
  return std::make_unique<TextPdfDocument>(std::move(file));
}

}  // namespace vellumar::output
