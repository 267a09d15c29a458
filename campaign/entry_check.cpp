#include "campaign/entry_check.hpp"

#include "award/encounter.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/text_rules.hpp"

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace campaign {
namespace {

constexpr std::int64_t largestFieldValue = std::numeric_limits<std::int32_t>::max();

void checkRange(std::int64_t value, std::int64_t low, std::int64_t high, const char* what) {
    if (value < low || value > high) {
        throw CampaignError(std::string(what) + ": " + std::to_string(value) + " não está entre " +
                            std::to_string(low) + " e " + std::to_string(high));
    }
}

void checkStoredName(const std::string& name) {
    if (checkedName(name) != name) {
        throw CampaignError("Nome: " + quoted(name) + " tem espaços em volta");
    }
}

// Names an entry gives to several characters: each once, at least one.
void checkNameList(const std::vector<std::string>& names) {
    if (names.empty()) {
        throw CampaignError("Personagens: nenhum personagem");
    }
    std::set<std::string> seen;
    for (const std::string& name : names) {
        checkStoredName(name);
        if (!seen.insert(name).second) {
            throw CampaignError("Personagens: " + quoted(name) + " aparece mais de uma vez");
        }
    }
}

void checkFoe(const award::FoeRow& foe) {
    checkRange(foe.quantity, 1, largestFieldValue, "Quantidade de oponentes");
    const bool whole = foe.numerator == 1 && foe.denominator == 1;
    const bool fraction =
        foe.numerator >= 1 && foe.numerator < foe.denominator && foe.denominator <= 10;
    if (!whole && !fraction) {
        throw CampaignError("Oponentes: a fração " + std::to_string(foe.numerator) + "/" +
                            std::to_string(foe.denominator) + " não tem 1 ≤ p < q ≤ 10");
    }
}

struct ShapeCheck {
    std::int64_t number;

    void operator()(const Join& join) const {
        checkStoredName(join.name);
        checkRange(join.xp, 0, maxXp, "XP");
    }
    void operator()(const Retire& retire) const { checkStoredName(retire.name); }
    void operator()(const EncounterAward& fight) const {
        checkNameList(fight.present);
        if (fight.foes.empty() || fight.foes.size() > award::maxFoeRows) {
            throw CampaignError("Oponentes: de 1 a " + std::to_string(award::maxFoeRows) +
                                " linhas de oponentes");
        }
        for (const award::FoeRow& foe : fight.foes) {
            checkFoe(foe);
        }
        checkRange(fight.allies, 0, largestFieldValue, "Aliados");
        checkRange(fight.divisor, 1, largestFieldValue, "Dividir por");
        checkRange(fight.multiplier, 0, largestFieldValue, "Multiplicar por");
    }
    void operator()(const StoryAward& story) const {
        checkNameList(story.names);
        checkRange(story.xp, 0, maxXp, "XP");
    }
    void operator()(const XpCost& cost) const {
        checkStoredName(cost.name);
        checkRange(cost.xp, 0, maxXp, "XP");
    }
    void operator()(const LevelLoss& loss) const { checkStoredName(loss.name); }
    void operator()(const Undo& undo) const {
        checkRange(undo.target, 1, number - 1, "Entrada a desfazer");
    }
};

} // namespace

void checkEntryShape(const Entry& entry) {
    checkDate(entry.date);
    checkNote(entry.note);
    std::visit(ShapeCheck{entry.number}, entry.action);
}

} // namespace campaign
