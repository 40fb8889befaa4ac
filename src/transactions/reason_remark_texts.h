#pragma once
// The texts of claim adjustment reason codes and remittance remark codes, and the labelled,
// word-wrapped description lines the remittance detail shows for them.

#include <string>
#include <string_view>
#include <vector>

namespace vellumar::transactions {

// CTL00015: the text of a claim adjustment reason code; an unknown code is returned unchanged.
std::string reasonCodeText(std::string_view code);

// CTL00016: the text of a remittance remark code; an unknown code is returned unchanged. Files
// write MA01 to MA09 with a leading zero, the table keys them MA1 to MA9: both forms are found.
std::string remarkCodeText(std::string_view code);

// The description of a text under a 21-character label: one line when the text has at most 30
// characters, else pieces cut at the first blank met once a piece holds more than 28 characters,
// the later ones indented by 21 blanks.
std::vector<std::string> descriptionLines(std::string_view label, std::string_view text);

// CTL39407AG: appends "Reason Description = " lines of a reason code.
std::vector<std::string>& appendReasonLines(std::string_view code, std::vector<std::string>& lines);

// CTL39407AH: appends "Remark Description = " lines of a remark code.
std::vector<std::string>& appendRemarkLines(std::string_view code, std::vector<std::string>& lines);

}  // namespace vellumar::transactions
