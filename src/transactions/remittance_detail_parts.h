#pragma once
// What the remittance detail views and the EOB build their lines with: the current-line builder
// and the blocks they share (subscriber, patient and status, payer and payee).

#include <string>
#include <string_view>
#include <vector>

#include "transactions/remittance_context.h"

namespace vellumar::transactions {

// Lines built around a current line: `line` writes on it and starts a new one, `append` adds to
// it, `emptyLine` starts a new one keeping what it holds. The list ends with the current line.
class DetailLines {
 public:
  void line(std::string_view text) {
    m_current += text;
    emptyLine();
  }
  void append(std::string_view text) { m_current += text; }
  void emptyLine() {
    m_lines.push_back(std::move(m_current));
    m_current.clear();
  }
  // Whole lines written after the current one, which then starts afresh.
  void lines(std::vector<std::string> more) {
    for (std::string& text : more) m_lines.push_back(std::move(text));
  }
  bool currentIsEmpty() const { return m_current.empty(); }
  std::vector<std::string> finish() {
    emptyLine();
    return std::move(m_lines);
  }

 private:
  std::vector<std::string> m_lines;
  std::string m_current;
};

// The fields of one remittance, read by name.
class RemittanceReader {
 public:
  RemittanceReader(RemittanceContext& context, int k) : m_context(context), m_k(k) {}
  std::string claim(std::string_view name) const;
  std::string line(std::string_view name, int n) const;
  std::string set(std::string_view name) const;
  std::string set(std::string_view name, std::size_t firstRow) const;
  RemittanceContext& context() const { return m_context; }
  int remittance() const { return m_k; }

 private:
  RemittanceContext& m_context;
  int m_k;
};

enum class NameOrder { FirstNameFirst, LastNameFirst };

// Steps shared by the summary view and the EOB: subscriber and patient, then the status block.
struct HeadStyle {
  NameOrder names = NameOrder::FirstNameFirst;
  bool payerClaimCode = false;  // "Payer Claim Control Number = " after the filing indicator
  bool periodAsDates = false;   // the statement period shown as MM/DD/CCYY
};
void addPeopleAndStatus(DetailLines& out, const RemittanceReader& fields, const HeadStyle& style);

// The payer block and the payee block, each after an empty line when its name is not blank.
void addPayerAndPayee(DetailLines& out, const RemittanceReader& fields);

}  // namespace vellumar::transactions
