/*
 * Builds result lines from one shared level label followed by the award or the undetermined
 * wording, without a line break.
 */
#include "textbox/level_line_text.hpp"

namespace textbox {
namespace {

std::string levelLabel(std::int64_t level) {
    return level == firstListedLevel ? "Níveis 1-3: " : "Nível " + std::to_string(level) + ": ";
}

} // namespace

std::string determinedLine(std::int64_t level, std::string_view awardText) {
    return levelLabel(level).append(awardText).append(" XP");
}

std::string undeterminedLine(std::int64_t level) {
    return levelLabel(level).append("XP indeterminado");
}

} // namespace textbox
