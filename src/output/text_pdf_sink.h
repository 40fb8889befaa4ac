#pragma once
// Print jobs written straight into a PDF file, page by page, with no toolkit: letter paper, the
// printed page's grid and the standard Courier font, so a batch of any length holds one page.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/safe_file.h"
#include "ui/port.h"

namespace vellumar::output {

// Told one line naming the file and the system's error when the PDF cannot be written.
using PdfFailure = std::function<void(const std::string& error)>;

// Each page's content is written as the page ends; what stays in memory for the cross-reference
// table is the size of each page's content (four bytes). The destination is replaced only by
// finish().
class TextPdfSink final : public ui::PageSink {
 public:
  TextPdfSink(std::unique_ptr<shell::AtomicFileWriter> file, ui::Orientation orientation,
              const ui::PageGrid& grid, PdfFailure failed);
  ~TextPdfSink() override;
  TextPdfSink(const TextPdfSink&) = delete;
  TextPdfSink& operator=(const TextPdfSink&) = delete;

  void beginPage() override;
  void drawText(double line, int column, std::string_view text) override;
  void endPage() override;
  // Writes the page tree, the cross-reference table and the trailer, then commits the file; a
  // job without pages still makes a document of one empty page.
  void finish() override;
  // Drops the job: the temporary file goes and the destination stays as it was.
  void abandon() override;

 private:
  bool write(std::string_view bytes);
  void writeObject(long long number, std::string_view body);
  // A page's object; written as the page ends and sized again for the cross-reference table.
  std::string pageObjectText(long long page) const;
  void writePageTree();
  void writeCrossReference();
  // Tells of the first failure only: the writer's own error, or `error` when given.
  void reportFailure(std::string error = {});

  std::unique_ptr<shell::AtomicFileWriter> m_file;
  PdfFailure m_failed;
  std::uint64_t m_offset = 0;  // bytes written so far
  // Where a page's text goes, in points from the page's bottom-left corner.
  double m_pageWidth = 0;
  double m_pageHeight = 0;
  double m_left = 0;
  double m_top = 0;
  double m_lineHeight = 0;
  double m_columnWidth = 0;
  double m_fontSize = 0;
  double m_horizontalScale = 0;
  double m_ascent = 0;

  std::string m_content;  // the open page's content stream
  bool m_pageOpen = false;
  bool m_finished = false;
  bool m_reported = false;
  // Offsets of the objects written before the first page and of the page tree written after the
  // last; the pages' own objects follow one another from m_firstPageOffset.
  std::uint64_t m_fixedOffsets[5] = {};
  std::uint64_t m_firstPageOffset = 0;
  std::vector<std::uint64_t> m_groupOffsets;  // the page tree's nodes, one per group of pages
  // Each page's content length; the rest of its two objects follows from its number. A chunked
  // container, so a growing job never copies it.
  std::deque<std::uint32_t> m_contentSizes;
};

// Opens a PDF print job on `path` through a temporary file beside it; nullptr (a trace line, and
// `failed` told) when the file cannot be created. `failed` hears of any later write failure once.
std::unique_ptr<ui::PageSink> makeTextPdfSink(
    const std::string& path, ui::Orientation orientation, const ui::PageGrid& grid,
    shell::ReplaceExisting replace = shell::ReplaceExisting::Yes, PdfFailure failed = {});

}  // namespace vellumar::output
