// The command line's port answers each question by what it asks, whatever its wording.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/cli_port.h"
#include "cli/output.h"

namespace vellumar::cli {
namespace {

// One question put to a port with given options. Either answer holds the expected reply, or it is
// empty and exitCode tells how the command ends.
struct AnswerCase {
  const char* name;
  ui::Question question;
  Answers answers;
  std::optional<ui::Answer> answer;  // empty: the question ends the command
  // Read only when answer is empty, so answered cases leave it at the default.
  int exitCode = kSuccess;
};

Answers withSet() {
  Answers answers;
  answers.set = 2;
  return answers;
}
Answers withMerge() {
  Answers answers;
  answers.merge = true;
  return answers;
}
Answers withNonStandard() {
  Answers answers;
  answers.nonStandard = true;
  return answers;
}
// Used with three questions to show that --yes is no blanket consent: it allows replacing a file,
// still keeps the text editor closed, and leaves the question about sets unanswered.
Answers withYes() {
  Answers answers;
  answers.yes = true;
  return answers;
}

const AnswerCase kCases[] = {
    {"sets one by one with --set", ui::Question::SetsOneByOne, withSet(), ui::Answer::Yes},
    {"sets merged with --merge", ui::Question::SetsOneByOne, withMerge(), ui::Answer::No},
    {"sets without a choice", ui::Question::SetsOneByOne, {}, std::nullopt, kUsage},
    {"a file without ISA, --non-standard", ui::Question::NonStandardFile, withNonStandard(),
     ui::Answer::Yes},
    {"a file without ISA", ui::Question::NonStandardFile, {}, std::nullopt, kNotX12},
    {"never the text editor", ui::Question::NonStandardInEditor, withYes(), ui::Answer::No},
    {"replace with --yes", ui::Question::ReplaceFile, withYes(), ui::Answer::Yes},
    {"replace without --yes", ui::Question::ReplaceFile, {}, std::nullopt, kUsage},
    {"a set question is not a replace", ui::Question::SetsOneByOne, withYes(), std::nullopt,
     kUsage},
};

TEST(CliPort, AnswersByWhatIsAskedNotByItsWording) {
  for (const AnswerCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CliPort port(c.answers, Services{});
    // A title and text no question of the program has: only the identity can tell them apart.
    const auto ask = [&] {
      // The default button is Yes in every case, so the cases expecting No or an exception show
      // that the port does not simply take the default.
      return port.askYesNo(c.question, "Reworded title", "Reworded text?", ui::DefaultButton::Yes);
    };
    if (c.answer) {
      EXPECT_EQ(ask(), *c.answer);
    } else {
      // Caught by hand because the exit code inside the exception is checked as well. ADD_FAILURE
      // is reached only if the port returns an answer instead of throwing.
      try {
        ask();
        ADD_FAILURE() << "the question was answered";
      } catch (const MissingAnswer& missing) {
        EXPECT_EQ(missing.exitCode(), c.exitCode);
      }
    }
  }
}

}  // namespace
}  // namespace vellumar::cli
