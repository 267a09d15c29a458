#include "campaign/texts.hpp"

#include "campaign/levels.hpp"

namespace campaign::texts {
namespace {

std::string signedXp(Xp xp) {
    return (xp >= 0 ? "+" : "") + std::to_string(xp) + " XP";
}

std::string plural(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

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

struct Details {
    std::string operator()(const EncounterAward& fight) const {
        std::string text =
            " (oponentes " + foeList(fight.foes) + "; " +
            plural(static_cast<std::int64_t>(fight.present.size()), "presente", "presentes");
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
    template <class Other> std::string operator()(const Other& /*other*/) const { return {}; }
};

} // namespace

std::string_view kindLabel(const Action& action) {
    constexpr std::array<std::string_view, std::variant_size_v<Action>> labels{
        "novo personagem", "retirada",       "encontro", "prêmio",
        "custo de XP",     "perda de nível", "desfazer"};
    return labels[action.index()];
}

std::string entryTitle(const EntryEffect& effect) {
    const Entry& entry = effect.entry;
    std::string title = "Entrada " + std::to_string(entry.number) + ", " + entry.date + ": " +
                        std::string(kindLabel(entry.action)) + std::visit(Details{}, entry.action);
    if (!entry.note.empty()) {
        title += " — " + entry.note;
    }
    return effect.undone ? title + " [desfeita]" : title;
}

std::string changeLine(const Action& action, const Change& change) {
    std::string line = change.name + ": ";
    if (std::holds_alternative<Join>(action)) {
        return line + "entra na campanha com " + std::to_string(change.total) + " XP, nível " +
               std::to_string(change.levelAfter);
    }
    if (std::holds_alternative<Retire>(action)) {
        return line + "deixa a campanha com " + std::to_string(change.total) + " XP, nível " +
               std::to_string(change.levelAfter);
    }
    line += signedXp(change.gained);
    if (change.undeterminedFoes > 0) {
        line += " (" + plural(change.undeterminedFoes, "oponente distante", "oponentes distantes") +
                " demais do nível, sem XP)";
    }
    if (change.withheld > 0) {
        line += ", " + std::to_string(change.withheld) + " XP retidos (um nível por vez)";
    }
    line += "; total " + std::to_string(change.total) + " XP";
    if (change.levelAfter > change.levelBefore) {
        return line + ", sobe para o nível " + std::to_string(change.levelAfter);
    }
    if (change.levelAfter < change.levelBefore) {
        return line + ", desce para o nível " + std::to_string(change.levelAfter);
    }
    return line + ", nível " + std::to_string(change.levelAfter);
}

std::vector<std::string> entryLines(const EntryEffect& effect) {
    std::vector<std::string> lines{entryTitle(effect)};
    for (const Change& change : effect.changes) {
        lines.push_back("  " + changeLine(effect.entry.action, change));
    }
    return lines;
}

std::vector<std::string> recordedLines(const Book& book, std::int64_t number) {
    const EntryEffect& effect = book.history.at(static_cast<std::size_t>(number - 1));
    std::vector<std::string> lines{"Registrada a entrada " + std::to_string(number) + "."};
    const std::vector<std::string> entry = entryLines(effect);
    lines.insert(lines.end(), entry.begin(), entry.end());
    return lines;
}

std::string characterLine(const Character& character) {
    const std::int64_t level = levelForXp(character.xp);
    std::string line = character.name + ": nível " + std::to_string(level) + ", " +
                       std::to_string(character.xp) + " XP, faltam " +
                       std::to_string(xpToNextLevel(character.xp)) + " XP para o nível " +
                       std::to_string(level + 1);
    return character.active ? line : line + " (retirado da campanha)";
}

} // namespace campaign::texts
