/*
 * Builds the Portuguese sentences that describe entries, changes and characters. An entry's title
 * joins its kind, the details chosen by the action's type, and its note; appendChange() writes
 * what the entry did to one character. entryLines() puts these together, recordedLines() adds a
 * heading, and announcementLines() puts the level changes in front. The append helpers write into
 * the caller's string and most return it so that calls can be chained.
 */
#include "campaign/texts.hpp"

#include "campaign/levels.hpp"
#include "campaign/text_rules.hpp"

#include <algorithm>
#include <iterator>

namespace campaign::texts {
namespace {

std::string plural(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Writes quantity:rating pairs: three foes of rating 5 and four of 1/2 give "3:5, 4:1/2". A
// denominator of 1 takes the rating from challengeRating, not from the numerator.
std::string foeList(const std::vector<award::FoeRow>& foes) {
    std::string list;
    for (const award::FoeRow& foe : foes) {
        list.append(list.empty() ? "" : ", ");
        list.append(std::to_string(foe.quantity)).append(":");
        list.append(foe.denominator == 1
                        ? std::to_string(foe.challengeRating)
                        : std::to_string(foe.numerator) + "/" + std::to_string(foe.denominator));
    }
    return list;
}

// Visitor for std::visit() that returns the text after the kind label, with its own leading space.
// It holds a reference to the absent names, so it must not outlive the effect they come from.
struct Details {
    const std::vector<std::string>& absent;

    // Allies and a multiplier are mentioned only when they matter. A fight with one absentee, one
    // ally and a multiplier of 1 reads " (oponentes 3:5; 4 presentes (ausente: Ana), 1 aliado;
    // dividido por 4)".
    std::string operator()(const EncounterAward& fight) const {
        std::string text =
            " (oponentes " + foeList(fight.foes) + "; " +
            plural(static_cast<std::int64_t>(fight.present.size()), "presente", "presentes");
        for (std::size_t i = 0; i < absent.size(); ++i) {
            // The first name opens the parenthesis and picks singular or plural; it is closed
            // after the loop, and only if there was a name.
            text += i == 0 ? (absent.size() == 1 ? " (ausente: " : " (ausentes: ") : ", ";
            text += absent[i];
        }
        text += absent.empty() ? "" : ")";
        if (fight.allies > 0) {
            text += ", " + plural(fight.allies, "aliado", "aliados");
        }
        text += "; dividido por " + std::to_string(fight.divisor);
        if (fight.multiplier != 1) {
            text += ", multiplicado por " + std::to_string(fight.multiplier);
        }
        return text + ")";
    }
    std::string operator()(const Undo& undo) const {
        return " a entrada " + std::to_string(undo.target);
    }
    // Catches the actions without details. A new alternative in Action would land here silently,
    // with no compile error to ask for its text.
    template <class Other> std::string operator()(const Other& /*other*/) const { return {}; }
};

} // namespace

namespace {

std::string& appendLevelFigure(std::string& out, std::int64_t effectiveLevel,
                               std::int64_t adjustment) {
    if (adjustment == 0) {
        return out.append(std::to_string(effectiveLevel));
    }
    // The effective level includes the adjustment, so it is subtracted to get the class level: 5
    // with an adjustment of 2 gives "3 (NEP 5)".
    return out.append(std::to_string(effectiveLevel - adjustment))
        .append(" (NEP ")
        .append(std::to_string(effectiveLevel))
        .append(")");
}

std::string& appendLevel(std::string& out, std::int64_t effectiveLevel, std::int64_t adjustment) {
    return appendLevelFigure(out.append("nível "), effectiveLevel, adjustment);
}

} // namespace

std::string levelFigure(std::int64_t effectiveLevel, std::int64_t adjustment) {
    std::string figure;
    return appendLevelFigure(figure, effectiveLevel, adjustment);
}

std::string levelText(std::int64_t effectiveLevel, std::int64_t adjustment) {
    std::string text;
    return appendLevel(text, effectiveLevel, adjustment);
}

std::string levelText(const Character& character) {
    // levelForXp() gives the level the XP reaches, which is the effective one that levelText()
    // expects.
    return levelText(levelForXp(character.xp), character.adjustment);
}

std::string_view kindLabel(const Action& action) {
    // The order must match the alternatives of Action, because index() picks the label. The views
    // point to string literals, so they remain valid after the array is gone.
    constexpr std::array<std::string_view, std::variant_size_v<Action>> labels{
        "novo personagem", "retirada",       "encontro", "prêmio",
        "custo de XP",     "perda de nível", "desfazer"};
    return labels[action.index()];
}

std::string entryDescription(const EntryEffect& effect) {
    const Entry& entry = effect.entry;
    std::string text =
        std::string(kindLabel(entry.action)) + std::visit(Details{effect.absent}, entry.action);
    // The isolate matters because " [desfeita]" may follow the note on the same line, and the
    // note's direction controls could otherwise reorder it.
    if (!entry.note.empty()) {
        text += " — " + isolatedText(entry.note);
    }
    return effect.undone ? text + " [desfeita]" : text;
}

std::string entryTitle(const EntryEffect& effect) {
    return "Entrada " + std::to_string(effect.entry.number) + ", " + effect.entry.date + ": " +
           entryDescription(effect);
}

namespace {

std::string& appendNumber(std::string& out, std::int64_t number) {
    return out.append(std::to_string(number));
}

// Adds the level at the end of a line and names the direction only when the level moved; an
// unchanged one reads ", nível 5".
void appendLevel(std::string& line, const Change& change) {
    line.append(change.levelAfter > change.levelBefore   ? ", sobe para o "
                : change.levelAfter < change.levelBefore ? ", desce para o "
                                                         : ", ");
    appendLevel(line, change.levelAfter, change.adjustment);
}

// "11100 → 9900 XP, desce para o nível 4": an undo says what it changed.
void appendUndone(std::string& line, const Change& change) {
    // Apart from `leaves`, which writes its whole sentence and returns, each case writes only an
    // opening; the total and the level after the switch complete it.
    switch (change.party) {
    case Party::leaves:
        line.append("sai da campanha como se nunca tivesse entrado (tinha ");
        appendNumber(line, change.total).append(" XP, ");
        appendLevel(line, change.levelAfter, change.adjustment).append(")");
        return;
    case Party::joins:
        line.append("entra de novo na campanha com ");
        break;
    case Party::returns:
        line.append("volta à campanha com ");
        break;
    case Party::retires:
        line.append("deixa a campanha com ");
        break;
    case Party::stays:
        // The earlier total isn't stored in the change, so it is worked out: a total of 9900 with
        // a gain of -1200 gives 9900 + 1200 = 11100.
        appendNumber(line, change.total - change.gained).append(" → ");
        break;
    }
    appendNumber(line, change.total).append(" XP");
    appendLevel(line, change);
}

// A history lists every change of every entry: each line is built in place,
// with no string made for each piece.
void appendChange(std::string& line, const Action& action, const Change& change) {
    line.append(change.name).append(": ");
    // Undo, joining and retiring must be handled before the rest, because they return without the
    // gain and the "; total" part below.
    if (std::holds_alternative<Undo>(action)) {
        appendUndone(line, change);
        return;
    }
    if (std::holds_alternative<Join>(action) || std::holds_alternative<Retire>(action)) {
        line.append(std::holds_alternative<Join>(action) ? "entra na campanha com "
                                                         : "deixa a campanha com ");
        appendNumber(line, change.total).append(" XP, ");
        appendLevel(line, change.levelAfter, change.adjustment);
        return;
    }
    if (std::holds_alternative<XpCost>(action)) {
        // What was spent, as the game master said it: a cost gives nothing.
        appendNumber(line.append("gasta "), -change.gained).append(" XP");
    } else {
        // Only the plus needs adding, as a negative number brings its own minus; a gain of zero
        // reads "+0 XP".
        line.append(change.gained >= 0 ? "+" : "");
        appendNumber(line, change.gained).append(" XP");
    }
    if (change.undeterminedFoes > 0) {
        line.append(" (")
            .append(plural(change.undeterminedFoes, "oponente distante", "oponentes distantes"))
            .append(" demais do nível, sem XP)");
    }
    if (change.withheld > 0) {
        appendNumber(line.append(", "), change.withheld).append(" XP retidos (um nível por vez)");
    }
    appendNumber(line.append("; total "), change.total).append(" XP");
    appendLevel(line, change);
}

} // namespace

std::string changeLine(const Action& action, const Change& change) {
    std::string line;
    appendChange(line, action, change);
    return line;
}

std::vector<std::string> entryLines(const EntryEffect& effect) {
    // Sized up front with one extra place for the title, because std::transform() writes into
    // existing elements and doesn't add any.
    std::vector<std::string> lines(effect.changes.size() + 1);
    lines.front() = entryTitle(effect);
    std::transform(effect.changes.begin(), effect.changes.end(), lines.begin() + 1,
                   [&](const Change& change) {
                       std::string line = "  ";
                       appendChange(line, effect.entry.action, change);
                       return line;
                   });
    return lines;
}

std::vector<std::string> recordedLines(const Book& book, std::int64_t number) {
    // Entries are numbered from 1 and the history is indexed from 0, so entry 7 is at index 6. A
    // number outside the book, 0 included, makes at() throw std::out_of_range.
    return recordedLines(book.history.at(static_cast<std::size_t>(number - 1)));
}

std::vector<std::string> recordedLines(const EntryEffect& effect) {
    std::vector<std::string> lines{"Registrada a entrada " + std::to_string(effect.entry.number) +
                                   "."};
    const std::vector<std::string> entry = entryLines(effect);
    lines.insert(lines.end(), entry.begin(), entry.end());
    return lines;
}

std::vector<std::string> announcementLines(const EntryEffect& effect) {
    // All level changes share one line, a sentence for each character. When no level changed, the
    // line is left out and the result starts with the recorded lines.
    std::string levels;
    for (const Change& change : effect.changes) {
        if (change.levelAfter != change.levelBefore) {
            levels.append(levels.empty() ? "" : " ").append(change.name);
            levels.append(change.levelAfter > change.levelBefore ? " sobe para o "
                                                                 : " desce para o ");
            appendLevel(levels, change.levelAfter, change.adjustment).append(".");
        }
    }
    std::vector<std::string> lines;
    if (!levels.empty()) {
        lines.push_back(std::move(levels));
    }
    std::vector<std::string> recorded = recordedLines(effect);
    std::move(recorded.begin(), recorded.end(), std::back_inserter(lines));
    return lines;
}

std::string announcement(const EntryEffect& effect) {
    std::string text;
    for (const std::string& line : announcementLines(effect)) {
        // An empty `text` marks the first line, which works because that line has words in it
        // whether or not a level changed.
        text.append(text.empty() ? "" : "\n").append(line);
    }
    return text;
}

std::string missingForNextLevel(Xp xp, std::int64_t adjustment) {
    const Xp missing = xpToNextLevel(xp);
    // One is added to the effective level and levelText() then takes the adjustment off: at
    // effective level 5 with an adjustment of 2, the goal reads "nível 4 (NEP 6)".
    return (missing == 1 ? "falta " : "faltam ") + std::to_string(missing) + " XP para o " +
           levelText(levelForXp(xp) + 1, adjustment);
}

std::string counted(std::int64_t count, std::string_view noun) {
    // Any count but 1 takes the "s", zero included: "0 entradas".
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string characterLine(const Character& character) {
    std::string line = character.name + ": " + levelText(character) + ", " +
                       std::to_string(character.xp) + " XP, " +
                       missingForNextLevel(character.xp, character.adjustment);
    // A retired character still shows its level and missing XP; the suffix is the only difference.
    return character.active ? line : line + " (retirado da campanha)";
}

} // namespace campaign::texts
