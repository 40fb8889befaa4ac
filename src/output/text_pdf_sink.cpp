#include "output/text_pdf_sink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/pdf_text.h"
#include "shell/trace.h"

namespace vellumar::output {

namespace {

// The printed page's geometry, in points: the grid covers 8 x 11 inches from a quarter-inch
// margin at the top left of a letter page, as on a printer's printable area.
constexpr double kPointsPerInch = 72.0;
constexpr double kMargin = 0.25 * kPointsPerInch;
constexpr double kGridWidth = 8.0 * kPointsPerInch;
constexpr double kGridHeight = 11.0 * kPointsPerInch;
constexpr double kLetterShort = 8.5 * kPointsPerInch;
constexpr double kLetterLong = 11.0 * kPointsPerInch;
// The desktop draws its PDFs at 600 dots an inch with a font of a whole number of dots; the
// same size keeps this file's text where the desktop's is.
constexpr double kDotsPerInch = 600.0;
// Courier advances 600/1000 of its size; a horizontal scale brings that to one grid column.
constexpr double kCourierAdvance = 0.6;
// The baseline sits below a cell's top by the ascent of the fixed-pitch face the desktop prints
// with (Liberation Mono, 1705 of 2048 units), so both pages put a line's text at one height.
constexpr double kAscent = 1705.0 / 2048.0;

// Objects 1 to 4 come first; the pages follow in groups, each group's page-tree node numbered
// before its pages, so every page knows its parent when it is written.
constexpr long long kCatalog = 1;
constexpr long long kRootPages = 2;
constexpr long long kFont = 3;
constexpr long long kInfo = 4;
constexpr long long kFirstGroup = 5;
constexpr long long kPagesPerNode = 512;
constexpr long long kObjectsPerGroup = 1 + 2 * kPagesPerNode;
constexpr std::uint64_t kLargestOffset = 9'999'999'999ULL;

long long groupNode(long long group) {
  return kFirstGroup + group * kObjectsPerGroup;
}
long long contentObject(long long page) {
  return groupNode(page / kPagesPerNode) + 1 + 2 * (page % kPagesPerNode);
}
long long pageObject(long long page) {
  return contentObject(page) + 1;
}

std::string contentHead(long long number, std::size_t length) {
  return std::to_string(number) + " 0 obj\n<< /Length " + std::to_string(length) + " >>\nstream\n";
}
constexpr std::string_view kContentTail = "\nendstream\nendobj\n";

std::string objectText(long long number, std::string_view body) {
  std::string text = std::to_string(number) + " 0 obj\n";
  text += body;
  text += "\nendobj\n";
  return text;
}

int positiveOr(int value, int fallback) {
  return value > 0 ? value : fallback;
}

}  // namespace

TextPdfSink::TextPdfSink(std::unique_ptr<shell::AtomicFileWriter> file, ui::Orientation orientation,
                         const ui::PageGrid& grid, PdfFailure failed)
    : m_file(std::move(file)), m_failed(std::move(failed)) {
  const ui::PageGrid defaults;
  const bool landscape = orientation == ui::Orientation::Landscape;
  m_pageWidth = landscape ? kLetterLong : kLetterShort;
  m_pageHeight = landscape ? kLetterShort : kLetterLong;
  m_left = kMargin;
  m_top = m_pageHeight - kMargin;
  m_lineHeight = kGridHeight / positiveOr(grid.linesPerPage, defaults.linesPerPage);
  m_columnWidth = kGridWidth / positiveOr(grid.columnsPerPage, defaults.columnsPerPage);
  const double fontDots =
      std::floor(11.0 * kDotsPerInch / positiveOr(grid.fontLines, defaults.fontLines));
  m_fontSize = std::max(1.0, fontDots) * kPointsPerInch / kDotsPerInch;
  m_horizontalScale = 100.0 * m_columnWidth / (kCourierAdvance * m_fontSize);
  m_ascent = kAscent * m_fontSize;

  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  m_fixedOffsets[kCatalog] = m_offset;
  writeObject(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
  m_fixedOffsets[kFont] = m_offset;
  writeObject(kFont,
              "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  m_fixedOffsets[kInfo] = m_offset;
  writeObject(kInfo, "<< /Creator (Vellumar) /Producer (Vellumar) >>");
  m_firstPageOffset = m_offset;
}

TextPdfSink::~TextPdfSink() = default;

void TextPdfSink::beginPage() {
  endPage();
  if (m_finished) return;
  m_pageOpen = true;
  m_content.clear();
}

void TextPdfSink::drawText(double line, int column, std::string_view text) {
  if (m_finished || text.empty()) return;
  if (!m_pageOpen) beginPage();
  if (m_content.empty()) {
    m_content += "BT\n/F1 ";
    appendPdfNumber(m_content, m_fontSize);
    m_content += " Tf\n";
    appendPdfNumber(m_content, m_horizontalScale, 3);
    m_content += " Tz\n";
  }
  m_content += "1 0 0 1 ";
  appendPdfNumber(m_content, m_left + column * m_columnWidth);
  m_content += ' ';
  appendPdfNumber(m_content, m_top - line * m_lineHeight - m_ascent);
  m_content += " Tm (";
  appendPdfString(m_content, text);
  m_content += ") Tj\n";
}

void TextPdfSink::endPage() {
  if (!m_pageOpen) return;
  m_pageOpen = false;
  if (!m_content.empty()) m_content += "ET\n";
  const auto page = static_cast<long long>(m_contentSizes.size());
  m_contentSizes.push_back(static_cast<std::uint32_t>(m_content.size()));
  write(contentHead(contentObject(page), m_content.size()));
  write(m_content);
  write(kContentTail);
  write(pageObjectText(page));
}

std::string TextPdfSink::pageObjectText(long long page) const {
  std::string body = "<< /Type /Page /Parent ";
  body += std::to_string(groupNode(page / kPagesPerNode));
  body += " 0 R /MediaBox [0 0 ";
  appendPdfNumber(body, m_pageWidth);
  body += ' ';
  appendPdfNumber(body, m_pageHeight);
  body += "] /Resources << /Font << /F1 3 0 R >> >> /Contents ";
  body += std::to_string(contentObject(page));
  body += " 0 R >>";
  return objectText(pageObject(page), body);
}

void TextPdfSink::finish() {
  if (m_finished) return;
  endPage();
  if (m_contentSizes.empty()) {
    beginPage();
    endPage();
  }
  m_finished = true;
  writePageTree();
  // The cross-reference table gives every offset in ten digits.
  if (m_offset > kLargestOffset) {
    reportFailure(m_file->destination() + ": too large for a PDF (over 9,999,999,999 bytes)");
    m_file.reset();
    return;
  }
  writeCrossReference();
  // Only a whole document replaces the destination.
  if (!m_file->failed() && m_file->commit()) return;
  reportFailure();
}

void TextPdfSink::abandon() {
  m_finished = true;
  m_pageOpen = false;
  m_file.reset();
}

bool TextPdfSink::write(std::string_view bytes) {
  if (!m_file) return false;
  m_offset += bytes.size();
  if (m_file->write(bytes)) return true;
  reportFailure();
  return false;
}

void TextPdfSink::writeObject(long long number, std::string_view body) {
  write(objectText(number, body));
}

void TextPdfSink::writePageTree() {
  const auto pages = static_cast<long long>(m_contentSizes.size());
  const long long groups = (pages + kPagesPerNode - 1) / kPagesPerNode;
  std::string rootKids;
  for (long long group = 0; group < groups; ++group) {
    const long long first = group * kPagesPerNode;
    const long long count = std::min(kPagesPerNode, pages - first);
    std::string body = "<< /Type /Pages /Parent 2 0 R /Count " + std::to_string(count) + " /Kids [";
    for (long long page = first; page < first + count; ++page) {
      body += std::to_string(pageObject(page));
      body += " 0 R ";
    }
    body += "] >>";
    m_groupOffsets.push_back(m_offset);
    writeObject(groupNode(group), body);
    rootKids += std::to_string(groupNode(group));
    rootKids += " 0 R ";
  }
  m_fixedOffsets[kRootPages] = m_offset;
  writeObject(kRootPages,
              "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + rootKids + "] >>");
}

void TextPdfSink::writeCrossReference() {
  const std::uint64_t start = m_offset;
  const auto pages = static_cast<long long>(m_contentSizes.size());
  const long long size = pageObject(pages - 1) + 1;
  std::string chunk = "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
  auto entry = [&chunk, this](std::uint64_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
    chunk += text;
    if (chunk.size() >= (1U << 16)) {
      write(chunk);
      chunk.clear();
    }
  };
  for (long long number = kCatalog; number < kFirstGroup; ++number) entry(m_fixedOffsets[number]);
  // The pages' objects lie end to end; each one's size follows from its number and content.
  std::uint64_t offset = m_firstPageOffset;
  for (long long page = 0; page < pages; ++page) {
    if (page % kPagesPerNode == 0) entry(m_groupOffsets[page / kPagesPerNode]);
    const std::size_t length = m_contentSizes[page];
    entry(offset);
    offset += contentHead(contentObject(page), length).size() + length + kContentTail.size();
    entry(offset);
    offset += pageObjectText(page).size();
  }
  chunk += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R /Info 4 0 R >>\n";
  chunk += "startxref\n" + std::to_string(start) + "\n%%EOF\n";
  write(chunk);
}

void TextPdfSink::reportFailure(std::string error) {
  if (m_reported || !m_file) return;
  m_reported = true;
  if (error.empty()) {
    error = m_file->failed() ? m_file->error()
                             : m_file->destination() + ": the PDF could not be written";
  }
  shell::trace("PDF <ERROR> " + error);
  if (m_failed) m_failed(error);
}

std::unique_ptr<ui::PageSink> makeTextPdfSink(const std::string& path, ui::Orientation orientation,
                                              const ui::PageGrid& grid,
                                              shell::ReplaceExisting replace, PdfFailure failed) {
  // Creating the temporary file now lets the caller report a bad path before any work is done,
  // and leaves an existing file as it is until the new one is complete.
  auto file = std::make_unique<shell::AtomicFileWriter>(path, replace);
  if (file->failed()) {
    shell::trace("PDF <ERROR> cannot create " + path);
    if (failed) failed(file->error());
    return nullptr;
  }
  return std::make_unique<TextPdfSink>(std::move(file), orientation, grid, std::move(failed));
}

}  // namespace vellumar::output
