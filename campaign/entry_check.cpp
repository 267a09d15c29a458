/*
 * Refuses an entry whose own contents break a bound, without consulting the book. checkEntryShape
 * tests the date and the note first, then visits the action with ShapeCheck, which has an overload
 * for each alternative of Action. The helpers throw CampaignError at the first problem, so later
 * fields go untested once one has failed. Nothing is kept between calls.
 */
#include "campaign/entry_check.hpp"

#include "award/encounter.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/text_rules.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>

namespace campaign {
namespace {

constexpr std::int64_t largestFieldValue = std::numeric_limits<std::int32_t>::max();

// Both ends are allowed: with 0 and 20 as bounds, 20 passes and 21 throws. `what` opens the
// message, so it is the field's name as the user reads it.
void checkRange(std::int64_t value, std::int64_t low, std::int64_t high, const char* what) {
    if (value < low || value > high) {
        throw CampaignError(std::string(what) + ": " + std::to_string(value) + " não está entre " +
                            std::to_string(low) + " e " + std::to_string(high));
    }
}

void checkStoredName(const std::string& name) {
    checkKeptName(name);
}

// Names an entry gives to several characters: each once, at least one.
void checkNameList(const std::vector<std::string>& names) {
    if (names.empty()) {
        throw CampaignError("Personagens: nenhum personagem");
    }
    // Every stored entry is checked each time a journal is read, and most
    // list the whole party: the names' hashes are compared first, so two
    // names' bytes are compared only when their hashes agree.
    constexpr std::size_t shortList = 32;
    // Filled as the loop goes: at name i only the slots below i are read, so the initial zeros are
    // never taken for hashes.
    std::array<std::size_t, shortList> hashes{};
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        checkStoredName(name);
        bool repeated = false;
        // Up to 32 names are compared pairwise with no set to allocate. A longer list goes through
        // the set, whose views point into `names`.
        if (names.size() <= shortList) {
            const std::size_t hash = std::hash<std::string_view>{}(name);
            for (std::size_t j = 0; j < i && !repeated; ++j) {
                repeated = hashes[j] == hash && names[j] == name;
            }
            hashes[i] = hash;
        } else {
            repeated = !seen.insert(name).second;
        }
        if (repeated) {
            throw CampaignError("Personagens: " + quoted(name) + " aparece mais de uma vez");
        }
    }
}

void checkFoe(const award::FoeRow& foe) {
    checkRange(foe.quantity, 1, largestFieldValue, "Quantidade de oponentes");
    // 1/1 stands for a whole foe, whatever its rating. 1/2 can pass only with rating 1, and 2/2 is
    // neither whole nor a proper fraction, so it throws.
    const bool whole = foe.numerator == 1 && foe.denominator == 1;
    // A fraction is a part of a rating-1 foe, and is kept so, so that one
    // fight has one way of being written.
    const bool fraction = foe.numerator >= 1 && foe.numerator < foe.denominator &&
                          foe.denominator <= award::largestDenominator && foe.challengeRating == 1;
    if (!whole && !fraction) {
        throw CampaignError("Oponentes: a fração " + std::to_string(foe.numerator) + "/" +
                            std::to_string(foe.denominator) + " de um oponente de ND " +
                            std::to_string(foe.challengeRating) + " não tem " +
                            award::fractionBoundsText() + " e ND 1");
    }
}

struct ShapeCheck {
    // The number of the entry being checked; only the undo rule needs it.
    std::int64_t number;

    void operator()(const Join& join) const {
        checkStoredName(join.name);
        checkRange(join.xp, 0, maxXp, "XP");
        checkRange(join.adjustment, 0, maxAdjustment, "Ajuste de nível");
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
        // An undo must aim below its own number: entry 5 may name 1 to 4. For entry 1 the range is
        // 1 to 0, so no target passes.
        checkRange(undo.target, 1, number - 1, "Entrada a desfazer");
    }
};

} // namespace

void checkEntryShape(const Entry& entry) {
    checkDate(entry.date);
    checkNote(entry.note);
    // An alternative added to Action without an overload in ShapeCheck does not compile.
    std::visit(ShapeCheck{entry.number}, entry.action);
}

} // namespace campaign
