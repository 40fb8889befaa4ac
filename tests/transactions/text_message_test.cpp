// The 864/275 view: the title from the last MIT and the message lines of the MSG segments.
#include "transactions/text_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using testing::isaHeader;
using testing::tableFrom;
using Lines = std::vector<std::string>;

std::string textMessage(const std::string& set) {
  return isaHeader() + "GS*TX*SENDER*RECEIVER*20261213*1200*21*X*004010~" + set +
         "GE*1*21~IEA*1*000000001~";
}

struct MessageCase {
  const char* name;
  std::string x12;
  std::string title;
  Lines lines;
};

const MessageCase kCases[] = {
    {"ThreeLines",
     textMessage("ST*864*0001~BMG*00~MIT*1*Holiday schedule~MSG*First line~MSG*Second line*LC~"
                 "MSG*Third line~SE*7*0001~"),
     "Holiday schedule",
     {"First line", "Second line", "Third line"}},
    {"PatientInformationWithoutMessage",
     textMessage("ST*275*0001*005010X210~BGN*11*1*20261213~LX*1~BIN*5*HELLO~SE*5*0001~"),
     "",
     {}},
    // Several messages: the title is the last one's; every message's lines, in order.
    {"TwoMessages",
     textMessage("ST*864*0001~MIT*1*First~MSG*One~MIT*2*Second~MSG*Two~MSG~SE*7*0001~"),
     "Second",
     {"One", "Two"}},
    // A message with no text element reads as an empty line.
    {"EmptyMessage", textMessage("ST*864*0001~MIT*1~MSG*~MSG*After~SE*5*0001~"), "", {"", "After"}},
};

TEST(TextMessage, TitleCountAndLines) {
  for (const MessageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const x12::SegmentTable table = tableFrom(c.x12);
    EXPECT_EQ(messageTitle(table), c.title);
    EXPECT_EQ(messageCount(table), c.lines.size());
    EXPECT_EQ(messageLines(table), c.lines);
    for (std::size_t k = 1; k <= c.lines.size(); ++k) {
      EXPECT_EQ(messageLine(table, k), c.lines[k - 1]) << "line " << k;
    }
    EXPECT_EQ(messageLine(table, c.lines.size() + 1), "");
    EXPECT_EQ(messageLine(table, 0), "");
  }
}

TEST(TextMessage, ViewLines) {
  EXPECT_EQ(textMessageViewLines("Holiday schedule"),
            (Lines{"Message Title :  ", "      Holiday schedule"}));
  EXPECT_EQ(textMessageViewLines(""), (Lines{"Message Title :  ", "      "}));
  EXPECT_EQ(kTextMessageViewTitle, "View X12 ");
}

}  // namespace
}  // namespace vellumar::transactions
