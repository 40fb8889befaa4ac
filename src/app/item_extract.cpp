/*
 * Writes one numbered item of a segment table to a file of its own and reports the outcome as a
 * value. The claim path leaves the choice to replace a file to its caller, while the remittance
 * path asks through the port first. In both, the text is complete before the write begins.
 */
#include "app/item_extract.h"

#include <filesystem>
#include <system_error>

#include "claims837/single_item_extract.h"
#include "transactions/remittance_extract.h"
#include "x12/item_numbering.h"

namespace vellumar::app {

ClaimExtractWrite writeClaimExtract(const x12::SegmentTable& table, x12::ItemNumber item,
                                    const std::string& path, shell::ReplaceExisting replace) {
  ClaimExtractWrite written;
  const auto index = x12::itemStartIndex(table, x12::ItemNumbering::File);
  // Items count only when the table's first one is number 1; otherwise the count is 0 and any item
  // from 1 up is refused. With 3 items, item 4 sets noSuchItem and no file is touched.
  const bool hasItems = !table.empty() && !index.empty() && table.itemInFile(index.front()) == 1u;
  written.itemCount = hasItems ? index.size() : 0;
  if (item.get() > written.itemCount) {
    written.noSuchItem = true;
    return written;
  }
  const std::string text =
      claims837::singleItemExtract(table, index, item.toInt(), x12::ItemNumbering::File);
  written.failure = claims837::writeSingleItemExtract(path, text, replace);
  return written;
}

RemittanceExtractWrite writeRemittanceExtract(ui::Port& port,
                                              const transactions::RemittanceContext& context,
                                              x12::ItemNumber remittance, const std::string& path) {
  std::error_code error;
  // This overload reports an error without throwing; a check that fails counts as no file, and the
  // write below then gets ReplaceExisting::No.
  const bool exists = std::filesystem::exists(path, error);
  if (exists && port.askYesNo(ui::Question::ReplaceFile, transactions::kOverwriteTitle,
                              path + std::string(transactions::kOverwriteQuestionEnd),
                              ui::DefaultButton::No) != ui::Answer::Yes) {
    return {ExtractOutcome::Declined, {}};
  }
  std::string failure =
      shell::writeFileAtomically(path, transactions::remittanceExtract(context, remittance.toInt()),
                                 exists ? shell::ReplaceExisting::Yes : shell::ReplaceExisting::No);
  if (!failure.empty()) return {ExtractOutcome::Failed, std::move(failure)};
  return {ExtractOutcome::Written, {}};
}

RemittanceExtractWrite writeRemittanceExtract(ui::Port& port, const x12::SegmentTable& table,
                                              x12::ItemNumber remittance, const std::string& path) {
  const transactions::RemittanceContext context(table, transactions::remittanceNumbering(table));
  return writeRemittanceExtract(port, context, remittance, path);
}

}  // namespace vellumar::app
