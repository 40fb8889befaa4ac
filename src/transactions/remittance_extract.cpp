/*
 * Passes the context's table, item start index and numbering to the single-item extract, which
 * returns remittance k's text.
 */
#include "transactions/remittance_extract.h"

#include "claims837/single_item_extract.h"

namespace vellumar::transactions {

std::string remittanceExtract(const RemittanceContext& context, int k) {
  return claims837::singleItemExtract(context.table(), context.itemStartIndex(), k,
                                      context.numbering());
}

}  // namespace vellumar::transactions
