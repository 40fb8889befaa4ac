// `map`: the map wizard on the command line. Every question is answered from a flag: the yes/no
// questions by the words of --include and --exclude, the number prompts by their own flags, and
// replacing an existing map by --yes; the first question without an answer ends the command
// (exit 2) naming it and the flag that answers it.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/map_wizard.h"
#include "cli/cli_port.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace vellumar::cli {
namespace {

bool named(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Answers the wizard's questions from the flags: each number prompt by its identity, and the
// same prompt asked again straight after is a flag's value out of its range.
class MapAnswerer {
 public:
  MapAnswerer(const MapFlags& flags, bool replace) : m_flags(flags), m_replace(replace) {}

  std::optional<std::string> operator()(const Question& question) {
    if (question.yesNo) return yesNo(question);
    const std::optional<NumberFlag> number = numberFlag(question.id);
    if (!number) return std::nullopt;  // not the wizard's: the port says it has no answer
    const std::string prompt(question.text);
    const std::string flag(number->flag);
    if (m_lastPrompt == question.id) {
      throw MissingAnswer(flag + " is out of range for \"" + prompt + "\"", kUsage);
    }
    m_lastPrompt = question.id;
    if (!number->value) {
      throw MissingAnswer("\"" + prompt + "\" has no answer; give " + flag + " N", kUsage);
    }
    return std::to_string(*number->value);
  }

 private:
  std::optional<std::string> yesNo(const Question& question) {
    const std::string text(question.text);
    if (question.id == ui::Question::CreateMapFile) return "yes";
    if (question.id == ui::Question::ReplaceMapFile) {
      if (m_replace) return "yes";
      throw MissingAnswer("the map file exists; replace it with --yes", kUsage);
    }
    const std::string key = app::mapQuestionKey(text);
    m_lastPrompt.reset();
    const bool include = named(m_flags.include, key);
    const bool exclude = named(m_flags.exclude, key);
    if (include && !exclude) return "yes";
    if (exclude && !include) return "no";
    if (!include && !exclude) {
      if (named(m_flags.include, "all")) return "yes";
      if (named(m_flags.exclude, "all")) return "no";
    }
    throw MissingAnswer(
        "\"" + text + "\" has no answer; add " + key + " to --include or to --exclude", kUsage);
  }

  // The flag that answers a number prompt, and its value when given.
  struct NumberFlag {
    std::string_view flag;
    std::optional<int> value;
  };
  std::optional<NumberFlag> numberFlag(ui::Question id) const {
    switch (id) {
      case ui::Question::MapServiceLines:
        return NumberFlag{"--service-lines", m_flags.serviceLines};
      case ui::Question::MapSegments:
        return NumberFlag{"--segments", m_flags.segments};
      case ui::Question::MapElements:
        return NumberFlag{"--elements", m_flags.elements};
      case ui::Question::MapAdjustmentSegments:
        return NumberFlag{"--adjustment-segments", m_flags.adjustmentSegments};
      case ui::Question::MapAdjustmentOccurrences:
        return NumberFlag{"--adjustment-occurrences", m_flags.adjustmentOccurrences};
      case ui::Question::MapClaimAdjustments:
        return NumberFlag{"--claim-adjustments", m_flags.claimAdjustments};
      case ui::Question::MapProviderAdjustments:
        return NumberFlag{"--provider-adjustments", m_flags.providerAdjustments};
      default:
        return std::nullopt;
    }
  }

  const MapFlags& m_flags;
  bool m_replace;
  std::optional<ui::Question> m_lastPrompt;  // the number prompt asked last, since a yes/no
};

}  // namespace

int runMapCommand(const CommandOptions& options, const Services& services) {
  std::size_t type = 0;
  while (type < app::kMapTypes.size() && app::kMapTypes[type].caption != options.map.type) ++type;
  if (type == app::kMapTypes.size()) {
    printError("--type " + options.map.type + ": not a map type");
    return kUsage;
  }
  Answers answers = options.answers;
  answers.answer = MapAnswerer(options.map, options.answers.yes);
  CliPort port(answers, services);
  app::MapWizardOptions wizard;
  wizard.type = type;
  wizard.output = options.output;
  try {
    const app::MapWizardResult result = app::runMapWizard(port, wizard);
    if (!result.error.empty()) {
      printError(result.error);
      return kFailure;
    }
  } catch (const MissingAnswer& missing) {
    printError(std::string("map: ") + missing.what());
    return missing.exitCode();
  }
  return kSuccess;
}

}  // namespace vellumar::cli
