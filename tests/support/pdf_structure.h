#pragma once
// Checks a PDF the way a reader finds its way through it: the cross-reference table through
// startxref, every object's offset, the trailer's /Size and the root page tree's count.

#include <string>

namespace vellumar::testing {

struct PdfStructure {
  long long size = 0;
  long long pageObjects = 0;
  long long rootCount = -1;
};

// Failures are reported through gtest and leave zeros.
PdfStructure checkPdfStructure(const std::string& pdf);

}  // namespace vellumar::testing
