// `map`: the map wizard on the command line. Every question is answered from a flag: the yes/no
// questions by the words of --include and --exclude, the number prompts by their own flags, and
// replacing an existing map by --yes; the first question without an answer ends the command
// (exit 2) naming it and the flag that answers it.
#include <algorithm>
#include <string>

#include "app/map_wizard.h"
#include "cli/cli_port.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace vellumar::cli {
namespace {

bool named(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Answers the wizard's questions from the flags, remembering the last yes/no word so the two
// "Number of additional claim adjustments" prompts of an 835 each find their own flag.
class MapAnswerer {
 public:
  MapAnswerer(const MapFlags& flags, bool replace) : m_flags(flags), m_replace(replace) {}

  std::optional<std::string> operator()(const Question& question) {
    if (question.yesNo) return yesNo(question);
    const std::string prompt(question.text);
    if (prompt == m_lastPrompt) {
      throw MissingAnswer(m_lastFlag + " is out of range for \"" + prompt + "\"", kUsage);
    }
    m_lastPrompt = prompt;
    const auto [flag, value] = numberFlag(prompt);
    m_lastFlag = flag;
    if (!value) {
      throw MissingAnswer("\"" + prompt + "\" has no answer; give " + flag + " N", kUsage);
    }
    return std::to_string(*value);
  }

 private:
  std::optional<std::string> yesNo(const Question& question) {
    const std::string text(question.text);
    if (question.id == ui::Question::CreateMapFile) return "yes";
    if (question.id == ui::Question::ReplaceMapFile) {
      if (m_replace) return "yes";
      throw MissingAnswer("the map file exists; replace it with --yes", kUsage);
    }
    m_lastKey = app::mapQuestionKey(text);
    m_lastPrompt.clear();
    const bool include = named(m_flags.include, m_lastKey);
    const bool exclude = named(m_flags.exclude, m_lastKey);
    if (include && !exclude) return "yes";
    if (exclude && !include) return "no";
    if (!include && !exclude) {
      if (named(m_flags.include, "all")) return "yes";
      if (named(m_flags.exclude, "all")) return "no";
    }
    throw MissingAnswer(
        "\"" + text + "\" has no answer; add " + m_lastKey + " to --include or to --exclude",
        kUsage);
  }

  std::pair<std::string, std::optional<int>> numberFlag(const std::string& prompt) const {
    if (prompt == "Number of service lines to include?") {
      return {"--service-lines", m_flags.serviceLines};
    }
    if (prompt.ends_with("Segments to include?")) return {"--segments", m_flags.segments};
    if (prompt.ends_with("Elements to include per Segment?")) {
      return {"--elements", m_flags.elements};
    }
    if (prompt.starts_with("Number of ajustment segments")) {
      return {"--adjustment-segments", m_flags.adjustmentSegments};
    }
    if (prompt.starts_with("Number of ajustment occurrences")) {
      return {"--adjustment-occurrences", m_flags.adjustmentOccurrences};
    }
    if (m_lastKey == "provider-adjustments") {
      return {"--provider-adjustments", m_flags.providerAdjustments};
    }
    return {"--claim-adjustments", m_flags.claimAdjustments};
  }

  const MapFlags& m_flags;
  bool m_replace;
  std::string m_lastKey;
  std::string m_lastPrompt;
  std::string m_lastFlag;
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
