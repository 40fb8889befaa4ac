/*
 * Turns a reason or remark code into its description and wraps that under a label. The append
 * functions chain the two steps: the code goes through lookUp, and descriptionLines cuts the
 * resulting text into lines for the caller's vector. The lookup indexes are built once, on the
 * first lookup, and shared by later calls.
 */
#include "transactions/reason_remark_texts.h"

#include <unordered_map>

#include "x12/code_lists.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kOneLineLimit = 30;
constexpr std::size_t kPieceBeforeBreak = 28;  // a blank ends a piece that holds more than this
// Equals the length of "Reason Description = " and "Remark Description = ", so continuation lines
// start under the text; a label of another length would need this changed too.
constexpr std::size_t kLabelWidth = 21;

// Codes keyed without the trailing blanks a stored code may carry; the first entry of a code wins.
std::unordered_map<std::string_view, std::string_view> indexOf(x12::CodeListId list) {
  // Keys and descriptions are views into the code table, which therefore has to live as long as
  // the static indexes in lookUp.
  std::unordered_map<std::string_view, std::string_view> index;
  for (const x12::CodeEntry& entry : x12::codeTable(list)) {
    std::string_view code = entry.code;
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    // emplace leaves an existing key alone, which is what makes the first entry win.
    index.emplace(code, entry.description);
  }
  return index;
}

std::string lookUp(x12::CodeListId list, std::string_view code) {
  static const std::unordered_map<std::string_view, std::string_view> reasons =
      indexOf(x12::CodeListId::kClaimAdjustmentReason);
  static const std::unordered_map<std::string_view, std::string_view> remarks =
      indexOf(x12::CodeListId::kRemittanceRemark);
  const auto& index = list == x12::CodeListId::kClaimAdjustmentReason ? reasons : remarks;
  const auto found = index.find(code);
  return found == index.end() ? std::string(code) : std::string(found->second);
}

}  // namespace

std::string reasonCodeText(std::string_view code) {
  return lookUp(x12::CodeListId::kClaimAdjustmentReason, code);
}

std::string remarkCodeText(std::string_view code) {
  // MA01 .. MA09 as the published list writes them, MA1 .. MA9 as the table keys them.
  if (code.size() == 4 && code.substr(0, 3) == "MA0" && code[3] >= '1' && code[3] <= '9') {
    return lookUp(x12::CodeListId::kRemittanceRemark, std::string("MA") + code[3]);
  }
  return lookUp(x12::CodeListId::kRemittanceRemark, code);
}

std::vector<std::string> descriptionLines(std::string_view label, std::string_view text) {
  if (text.size() <= kOneLineLimit) return {std::string(label) + std::string(text)};
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    // A blank met after 28 characters stays in the piece; after 29 or more it ends the piece and
    // is dropped. A 29-letter word, a blank and a 10-letter word thus give two lines. Nothing cuts
    // inside a word, so a piece can grow longer.
    if (c == ' ' && piece.size() > kPieceBeforeBreak) {
      pieces.push_back(std::move(piece));
      // After the move the string's content is unspecified; clearing it makes the next piece start
      // empty.
      piece.clear();
    } else {
      piece += c;
    }
  }
  // A text whose last character was the breaking blank leaves nothing here, and no empty line is
  // added.
  if (!piece.empty()) pieces.push_back(std::move(piece));
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    lines.push_back((i == 0 ? std::string(label) : std::string(kLabelWidth, ' ')) + pieces[i]);
  }
  return lines;
}

std::vector<std::string>& appendReasonLines(std::string_view code,
                                            std::vector<std::string>& lines) {
  // descriptionLines copies the text into its own strings, so the temporary from reasonCodeText
  // need not outlive the call.
  for (std::string& line : descriptionLines("Reason Description = ", reasonCodeText(code))) {
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string>& appendRemarkLines(std::string_view code,
                                            std::vector<std::string>& lines) {
  for (std::string& line : descriptionLines("Remark Description = ", remarkCodeText(code))) {
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vellumar::transactions
