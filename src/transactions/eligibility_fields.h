#pragma once
// The 270/271 field accessors: values of one subscriber loop, of its n-th benefit (EB) and of
// the file (information receiver, first request validation), read by name.

#include <cstddef>
#include <string>
#include <string_view>

#include "transactions/hierarchy_items.h"

namespace vellumar::transactions {

// CTL39412AB: a subscriber-loop field of loop k (XOVERCARRIER, SUBLNAME, SUBADDIDCODEDESC,
// REQVALREJECTREASONCODE, TRACEREFID ...); empty for an unknown name or loop.
std::string subscriberLoopField(HierarchyItems& items, std::size_t loop, std::string_view name);

// CTL39412AE: a field of benefit n of loop k (BENEFITCODE, BENEFIT, COVERAGECODE, COVERAGELEVEL,
// SERVICECODE, SERVICETYPE, INSURANCECODE, INSURANCETYPE, DESCRIPTION, TIMEPERIOD, AMOUNT).
std::string benefitField(HierarchyItems& items, std::size_t loop, std::size_t benefit,
                         std::string_view name);
// The same read from an EB row.
std::string benefitFieldAt(const x12::SegmentTable& table, std::size_t ebRow,
                           std::string_view name);

// CTL39412AC: a file-level field searched among `rows`: LINE, INFORMATIONRECEIVERNAME,
// INFORMATIONRECEIVERIDTYPECODE, INFORMATIONRECEIVERIDCODE, INFORMATIONRECEIVERIDTYPEDESC,
// REQVALREJECTREASONCODE, REQVALREJECTREASONDESC.
std::string fileLevelField(HierarchyItems& items, RowRange rows, std::string_view name);
// The same over the whole table.
std::string fileLevelField(HierarchyItems& items, std::string_view name);

// Finds, in one pass over the table, every row the file-level fields read (information receiver
// NM1s, AAA) and the interchange headers; the fields would otherwise pass over it once each.
void indexReceiverRows(HierarchyItems& items);

// The description of an information receiver's NM108, or "Code Error = " and the code.
std::string receiverIdTypeText(std::string_view code);

// CTL39412A: the EB rows of loop k.
std::size_t benefitCount(HierarchyItems& items, std::size_t loop);

// CTL39412AA: the number of subscriber loops (HL rows whose HL03 begins with "22").
inline std::size_t subscriberLoopCount(HierarchyItems& items) {
  return items.subscriberLoopCount();
}

}  // namespace vellumar::transactions
