#include "transactions/claim_status_texts.h"

#include "x12/code_list_dictionary.h"
#include "x12/code_lists.h"

namespace vellumar::transactions {
namespace {

// STC01 component 3 in the 277 dictionary: segment entry 14, element 1.
constexpr int kStcEntry = 14;
constexpr int kStcElement = 1;
constexpr int kEntityComponent = 3;

std::string describedOr(x12::CodeListId list, std::string_view code, std::string_view notFound) {
  for (const x12::CodeEntry& entry : x12::codeTable(list)) {
    if (entry.code == code) return std::string(entry.description);
  }
  std::string text(code);
  text += notFound;
  return text;
}

}  // namespace

std::string statusCategoryText(std::string_view code) {
  return describedOr(x12::CodeListId::kClaimStatusCategory, code, " Industry Code Not Found");
}

std::string statusCodeText(std::string_view code) {
  return describedOr(x12::CodeListId::kClaimStatusCode, code, " F2 Industry Status Code Not Found");
}

std::string_view entityDescription(std::string_view code) {
  // Looked up within the list's own entries, however many codes the list is said to hold.
  return x12::describe(x12::kDictionary277, kStcEntry, kStcElement, kEntityComponent, code);
}

}  // namespace vellumar::transactions
