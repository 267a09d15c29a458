#include "campaign/commands.hpp"

#include "award/encounter_input.hpp"
#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/levels.hpp"
#include "campaign/request_text.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

namespace campaign {
namespace {

// What a command starts from: the entries it holds replayed as a book, after
// the standing of any entries before them (none for a whole journal), or,
// for anything but an undo, the journal's standing alone.
class Context {
public:
    explicit Context(std::span<const Entry> journal)
        : book_(replay(journal)), standing_(standingOf(*book_)) {}
    explicit Context(Standing standing) : standing_(std::move(standing)) {}
    explicit Context(const Book& book) : book_(book), standing_(standingOf(book)) {}
    // The journal's last entries replayed as `tail`, from the standing of
    // those before them: enough for an undo of one of the last entries.
    Context(Standing before, Book tail)
        : book_(std::move(tail)), before_(std::move(before)),
          standing_(standingAfter(before_, *book_)) {}

    const std::vector<Character>& characters() const { return standing_.characters; }
    std::int64_t size() const { return standing_.entries; }

    // The active character a typed name stands for.
    const Character& active(std::string_view typed) const {
        const std::string name = checkedName(typed);
        const auto found = std::find_if(characters().begin(), characters().end(),
                                        [&](const Character& c) { return c.name == name; });
        if (found == characters().end()) {
            throw CampaignError("Nome: não há personagem chamado " + quoted(name));
        }
        if (!found->active) {
            throw CampaignError("Nome: " + quoted(name) + " foi retirado da campanha");
        }
        return *found;
    }

    // Active characters for typed names: each once, at least one.
    std::vector<std::string> activeNames(const std::vector<std::string>& typed) const {
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (const std::string& text : typed) {
            const std::string& name = active(text).name;
            if (!seen.insert(name).second) {
                throw CampaignError("Nome: " + quoted(name) + " aparece mais de uma vez");
            }
            names.push_back(name);
        }
        return names;
    }

    // The next entry, its stamp checked first.
    Entry entry(Action action, const Stamp& stamp) const {
        checkDate(stamp.date);
        checkNote(stamp.note);
        return {.number = size() + 1,
                .date = stamp.date,
                .note = stamp.note,
                .action = std::move(action)};
    }

    // The entry as it will be kept, once the journal with it still replays:
    // the rules in the replay have the last word. The book and the standing
    // then include it. An undo that breaks a later entry names it.
    Entry checked(Entry entry) {
        try {
            if (std::holds_alternative<Undo>(entry.action)) {
                // It can change what every entry after its target did: the
                // entries held are replayed with it.
                std::vector<Entry> entries(book_.value().history.size());
                std::transform(book_->history.begin(), book_->history.end(), entries.begin(),
                               [](const EntryEffect& effect) { return effect.entry; });
                entries.push_back(entry);
                *book_ = replayTail(before_, std::move(entries));
                standing_ = standingAfter(before_, *book_);
                effect_ = book_->history.back();
            } else {
                effect_ = advance(standing_, entry);
                if (book_) {
                    book_->characters = standing_.characters;
                    book_->history.push_back(effect_);
                }
            }
        } catch (const EntryError& error) {
            const auto* undo = std::get_if<Undo>(&entry.action);
            if (undo == nullptr || error.entryNumber() == entry.number) {
                throw CampaignError(error.problem());
            }
            throw CampaignError("Desfazer a entrada " + std::to_string(undo->target) +
                                " tornaria impossível a entrada " +
                                std::to_string(error.entryNumber()) + ": " + error.problem());
        }
        return entry;
    }

    Book takeBook() { return std::move(*book_); }
    Step takeStep() { return {.effect = std::move(effect_), .standing = std::move(standing_)}; }

    bool everJoined(const std::string& name) const {
        return std::any_of(characters().begin(), characters().end(),
                           [&](const Character& c) { return c.name == name; }) ||
               std::find(standing_.undoneJoins.begin(), standing_.undoneJoins.end(), name) !=
                   standing_.undoneJoins.end();
    }

    // The active undo that cancels entry `target`, if any.
    std::optional<std::int64_t> undoneBy(std::int64_t target) const {
        // At most one active undo names an entry (the replay sees to it).
        for (const EntryEffect& effect : book_.value().history) {
            const auto* undo = std::get_if<Undo>(&effect.entry.action);
            if (undo != nullptr && !effect.undone && undo->target == target) {
                return effect.entry.number;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<Book> book_;
    Standing before_; // of the entries before book_'s, when it is a tail
    Standing standing_;
    EntryEffect effect_;
};

std::vector<std::string> activeNamesIn(const std::vector<Character>& characters) {
    std::vector<std::string> names;
    for (const Character& character : characters) {
        if (character.active) {
            names.push_back(character.name);
        }
    }
    return names;
}

Entry joinCharacter(Context& context, const JoinRequest& request, const Stamp& stamp) {
    const std::string name = checkedName(request.name);
    if (context.everJoined(name)) {
        throw CampaignError("Nome: já houve um personagem chamado " + quoted(name) +
                            " nesta campanha");
    }
    if (request.xp && request.level) {
        throw CampaignError("Informe o XP ou o nível do personagem, não os dois");
    }
    const std::int64_t adjustment = request.adjustment ? readAdjustment(*request.adjustment) : 0;
    Xp xp = leastJoiningXp(adjustment);
    if (request.xp) {
        // Below class level 1 the replay refuses it, in its own words.
        xp = readXp(*request.xp);
    } else if (request.level) {
        const std::int64_t level = readLevel(*request.level);
        if (level > maxLevel - adjustment) {
            throw CampaignError("Nível: com ajuste de nível " + std::to_string(adjustment) +
                                ", o nível vai até " + std::to_string(maxLevel - adjustment));
        }
        xp = xpForLevel(level + adjustment);
    }
    return context.checked(
        context.entry(Join{.name = name, .xp = xp, .adjustment = adjustment}, stamp));
}

Entry retireCharacter(Context& context, const RetireRequest& request, const Stamp& stamp) {
    const std::string& name = context.active(request.name).name;
    return context.checked(context.entry(Retire{.name = name}, stamp));
}

Entry recordEncounter(Context& context, const EncounterRequest& request, const Stamp& stamp) {
    const std::vector<std::string> absent = context.activeNames(request.absent);
    EncounterAward fight;
    for (const Character& character : context.characters()) {
        if (character.active &&
            std::find(absent.begin(), absent.end(), character.name) == absent.end()) {
            fight.present.push_back(character.name);
        }
    }
    if (fight.present.empty()) {
        throw CampaignError("O encontro não alcança nenhum personagem: não há personagens "
                            "presentes");
    }
    fight.foes = award::readFoes(request.foes);
    fight.allies = request.allies ? readFieldNumber(*request.allies, "Aliados", 0) : 0;
    fight.divisor = request.divisor
                        ? readFieldNumber(*request.divisor, "Dividir por", 1)
                        : static_cast<std::int64_t>(fight.present.size()) + fight.allies;
    // The divisor the allies make is the allies' to name: it was not typed.
    constexpr std::int64_t largestDivisor = std::numeric_limits<std::int32_t>::max();
    if (!request.divisor && fight.divisor > largestDivisor) {
        throw CampaignError(
            "Aliados: com " + std::to_string(fight.present.size()) +
            (fight.present.size() == 1 ? " presente" : " presentes") + ", no máximo " +
            std::to_string(largestDivisor - static_cast<std::int64_t>(fight.present.size())) +
            " aliados (presentes e aliados dividem o XP)");
    }
    fight.multiplier =
        request.multiplier ? readFieldNumber(*request.multiplier, "Multiplicar por", 0) : 1;
    return context.checked(context.entry(std::move(fight), stamp));
}

Entry storyAward(Context& context, const StoryRequest& request, const Stamp& stamp) {
    StoryAward story{.names = {}, .xp = readXp(request.xp)};
    if (request.names) {
        story.names = context.activeNames(*request.names);
    } else {
        story.names = activeNamesIn(context.characters());
    }
    if (story.names.empty()) {
        // Names given, none of them: the game master unticked everyone.
        throw CampaignError(request.names && !activeNamesIn(context.characters()).empty()
                                ? "O prêmio não alcança nenhum personagem: nenhum foi escolhido; "
                                  "escolha ao menos um em Para"
                                : "O prêmio não alcança nenhum personagem: não há personagens "
                                  "ativos");
    }
    return context.checked(context.entry(std::move(story), stamp));
}

Entry xpCost(Context& context, const CostRequest& request, const Stamp& stamp) {
    // The floor is the replay's rule, which words its refusal.
    const Character& character = context.active(request.name);
    const Xp xp = readXp(request.xp);
    return context.checked(context.entry(XpCost{.name = character.name, .xp = xp}, stamp));
}

Entry levelLoss(Context& context, const LevelLossRequest& request, const Stamp& stamp) {
    const Character& character = context.active(request.name);
    return context.checked(context.entry(LevelLoss{.name = character.name}, stamp));
}

Entry undoEntry(Context& context, const UndoRequest& request, const Stamp& stamp) {
    const std::int64_t target = readEntryNumber(request.entry);
    if (target > context.size()) {
        throw CampaignError("Entrada: não há entrada " + std::to_string(target));
    }
    if (const std::optional<std::int64_t> by = context.undoneBy(target)) {
        throw CampaignError("Entrada: a entrada " + std::to_string(target) +
                            " já está desfeita (pela entrada " + std::to_string(*by) +
                            "; desfaça esta para restaurá-la)");
    }
    return context.checked(context.entry(Undo{.target = target}, stamp));
}

Entry decideIn(Context& context, const Request& request, const Stamp& stamp) {
    return std::visit(
        [&](const auto& typed) -> Entry {
            using Type = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<Type, JoinRequest>) {
                return joinCharacter(context, typed, stamp);
            } else if constexpr (std::is_same_v<Type, RetireRequest>) {
                return retireCharacter(context, typed, stamp);
            } else if constexpr (std::is_same_v<Type, EncounterRequest>) {
                return recordEncounter(context, typed, stamp);
            } else if constexpr (std::is_same_v<Type, StoryRequest>) {
                return storyAward(context, typed, stamp);
            } else if constexpr (std::is_same_v<Type, CostRequest>) {
                return xpCost(context, typed, stamp);
            } else if constexpr (std::is_same_v<Type, LevelLossRequest>) {
                return levelLoss(context, typed, stamp);
            } else {
                return undoEntry(context, typed, stamp);
            }
        },
        request);
}

} // namespace

Entry decide(std::span<const Entry> journal, const Request& request, const Stamp& stamp) {
    Context context(journal);
    return decideIn(context, request, stamp);
}

Decision decision(std::span<const Entry> journal, const Request& request, const Stamp& stamp) {
    Context context(journal);
    Entry entry = decideIn(context, request, stamp);
    return {.entry = std::move(entry), .book = context.takeBook()};
}

bool needsJournal(const Request& request) {
    return std::holds_alternative<UndoRequest>(request);
}

Step decideStep(Standing standing, const Request& request, const Stamp& stamp) {
    if (needsJournal(request)) {
        throw std::logic_error("an undo is decided on the whole journal");
    }
    Context context(std::move(standing));
    decideIn(context, request, stamp);
    return context.takeStep();
}

namespace {

// Where an undo's check on a book may start: the first entry its target (down
// a chain of undos of undos) or any undo after it reaches. Nullopt when the
// request names no entry of the book, which the whole book's check reports.
std::optional<std::int64_t> undoReach(const Book& book, const UndoRequest& undo) {
    std::int64_t reach = 0;
    try {
        reach = readEntryNumber(undo.entry);
    } catch (const CampaignError&) {
        return std::nullopt;
    }
    if (reach > static_cast<std::int64_t>(book.history.size())) {
        return std::nullopt;
    }
    for (auto i = static_cast<std::int64_t>(book.history.size()); i >= reach; --i) {
        const auto* earlier =
            std::get_if<Undo>(&book.history[static_cast<std::size_t>(i - 1)].entry.action);
        if (earlier != nullptr && earlier->target < reach) {
            reach = earlier->target;
        }
    }
    return reach;
}

} // namespace

Step decideOn(const Book& book, const Request& request, const Stamp& stamp) {
    if (!needsJournal(request)) {
        return decideStep(standingOf(book), request, stamp);
    }
    // An undo of a recent entry is checked on the entries since its reach
    // alone, as the SQLite store does from a checkpoint: a form previews it
    // on every change without replaying the whole journal.
    if (const std::optional<std::int64_t> reach = undoReach(book, std::get<UndoRequest>(request))) {
        Book tail{.characters = book.characters,
                  .history = {book.history.begin() + (*reach - 1), book.history.end()}};
        return decideAfter(standingBefore(book, *reach), std::move(tail), request, stamp);
    }
    Context context(book);
    decideIn(context, request, stamp);
    return context.takeStep();
}

Step decideAfter(Standing before, Book tail, const Request& request, const Stamp& stamp) {
    Context context(std::move(before), std::move(tail));
    decideIn(context, request, stamp);
    return context.takeStep();
}

std::vector<std::string> namesFromList(std::string_view list) {
    return award::splitList(list);
}

std::vector<award::FoeTexts> foesFromList(std::string_view list) {
    const std::vector<std::string> items = award::splitList(list);
    std::vector<award::FoeTexts> foes(items.size());
    std::transform(items.begin(), items.end(), foes.begin(),
                   [](const std::string& item) { return award::foeFromItem(item); });
    return foes;
}

} // namespace campaign
