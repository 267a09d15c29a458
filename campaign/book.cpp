/*
 * Turns a campaign journal, numbered entries that change characters' XP and status, into a book
 * holding the characters' standings and the effect of each entry. A full or tail replay first
 * checks the numbering, then settles which entries are undone, and only then applies the surviving
 * ones in order. Replay applies single entries and records changes; UndoWitnesses runs further
 * Replay objects beside it to show what an undo altered. An entry other than an undo can instead
 * be added to existing standings in one step, because only an undo changes the fate of earlier
 * entries. The last functions recover standings at chosen points from a finished book, relying on
 * the recorded changes being reversible.
 */
#include "campaign/book.hpp"

#include "award/foe_tally.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/entry_check.hpp"
#include "campaign/levels.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace campaign {
namespace {

// Which entries an active undo cancels, of entries numbered from `first` on
// whose undos name only entries among them. An entry's fate depends only on
// later entries, so one pass from the end settles every one. Returns, for each
// entry, whether it is undone; `twice` gets the first undo that cancels an
// entry another active undo already cancels.
std::vector<bool> undoneEntries(std::span<const Entry> entries, std::int64_t first,
                                std::optional<std::int64_t>& twice) {
    std::vector<bool> undone(entries.size(), false);
    std::vector<std::int64_t> undoneBy(entries.size(), 0);
    // With entry 1 an award, 2 undoing 1 and 3 undoing 2, the pass meets 3 first and marks 2 as
    // undone. Entry 2 is then skipped as an undo without force, so the award in 1 still counts.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const auto* undo = std::get_if<Undo>(&entries[i].action);
        if (undo == nullptr || undone[i]) {
            continue;
        }
        // Turns an entry number into an index. With first = 11, an undo of entry 13 points at
        // index 2. A target below first would wrap to a huge index, which is why replayEntries
        // rejects such undos beforehand.
        const auto target = static_cast<std::size_t>(undo->target - first);
        if (undone[target]) {
            // The later of the two is the one recorded over an undone entry.
            if (!twice || undoneBy[target] < *twice) {
                twice = undoneBy[target];
            }
            continue;
        }
        undone[target] = true;
        undoneBy[target] = entries[i].number;
    }
    return undone;
}

// Applies entries one at a time to its own copy of the characters. An entry that throws may leave
// changes half made, so callers give up the replay after a failure: step drops its copy,
// replayEntries lets the error out and a witness is marked as failed.
class Replay {
public:
    Book book;

    // Carries on from a replayed book's characters.
    explicit Replay(std::vector<Character> characters) {
        book.characters = std::move(characters);
        for (std::size_t i = 0; i < book.characters.size(); ++i) {
            index_.emplace(book.characters[i].name, i);
        }
    }

    // Must run once per entry, in journal order. The absent list is taken before the action runs,
    // and the change rows are written straight into the caller's effect.
    void apply(const Entry& entry, EntryEffect& effect) {
        changes_ = &effect.changes;
        if (const auto* fight = std::get_if<EncounterAward>(&entry.action)) {
            effect.absent = absentFrom(*fight);
        }
        std::visit([this](const auto& action) { this->act(action); }, entry.action);
    }

private:
    // Maps a name to a position in book.characters. Positions stay valid because characters are
    // only appended here; retiring one leaves it in place, so its name remains taken.
    std::unordered_map<std::string, std::size_t> index_;
    // Points into the effect passed to the current apply call and is set again by the next one, so
    // it must not be used between calls.
    std::vector<Change>* changes_ = nullptr;

    // Finds a character who may still take part, and throws for an unknown or retired name. The
    // reference points into book.characters, so a later join can invalidate it.
    Character& active(const std::string& name) {
        const auto found = index_.find(name);
        if (found == index_.end()) {
            throw CampaignError("não há personagem chamado " + quoted(name));
        }
        Character& character = book.characters[found->second];
        if (!character.active) {
            throw CampaignError(quoted(name) + " foi retirado da campanha");
        }
        return character;
    }

    // Who an encounter leaves out: a game master reading it back asks who missed the fight.
    std::vector<std::string> absentFrom(const EncounterAward& fight) const {
        std::vector<std::string> absent;
        for (const Character& character : book.characters) {
            if (character.active && std::find(fight.present.begin(), fight.present.end(),
                                              character.name) == fight.present.end()) {
                absent.push_back(character.name);
            }
        }
        return absent;
    }

    // Appends a row that says nothing has changed yet: the level before equals the level after and
    // the total is the current XP. It has to be called before the XP moves, or levelBefore would
    // be wrong. The returned reference lasts only until the next row is appended.
    Change& change(const Character& character) {
        const std::int64_t level = levelForXp(character.xp);
        changes_->push_back(Change{.name = character.name,
                                   .adjustment = character.adjustment,
                                   .levelBefore = level,
                                   .total = character.xp,
                                   .levelAfter = level});
        return changes_->back();
    }

    // Moves the character and the row together so they can't disagree. levelBefore keeps the value
    // that change took earlier.
    static void settle(Change& change, Character& character, Xp total) {
        character.xp = total;
        change.total = total;
        change.levelAfter = levelForXp(total);
    }

    static void gain(Character& character, Xp xp, Change& change) {
        // Tested apart from the total so that the message can tell an award that is too large by
        // itself from one that only pushes the total over the limit.
        if (xp > maxXp) {
            throw CampaignError("o prêmio de " + quoted(character.name) + " passa de " +
                                std::to_string(maxXp) + " XP");
        }
        const std::optional<Gain> result = applyGain(character.xp, xp);
        if (!result) {
            throw CampaignError("o total de " + quoted(character.name) + " passaria de " +
                                std::to_string(maxXp) + " XP");
        }
        // The row keeps the full award in gained and the part not credited in withheld.
        // standingBefore rebuilds the earlier XP as total - gained + withheld, so these three must
        // stay consistent.
        change.gained = xp;
        change.withheld = result->withheld;
        settle(change, character, result->total);
    }

    void act(const Join& join) {
        if (index_.contains(join.name)) {
            throw CampaignError("já há um personagem chamado " + quoted(join.name));
        }
        // The lowest XP allowed depends on the level adjustment, so a character can't join below
        // the level that the adjustment requires.
        const Xp least = leastJoiningXp(join.adjustment);
        if (join.xp < least) {
            throw CampaignError(quoted(join.name) + " entra com pelo menos " +
                                std::to_string(least) + " XP: com ajuste de nível " +
                                std::to_string(join.adjustment) + ", é o mínimo do " +
                                texts::levelText(join.adjustment + 1, join.adjustment));
        }
        // The size before the append is the position the new character is about to get, so this
        // must come before emplace_back.
        index_.emplace(join.name, book.characters.size());
        const Character& character = book.characters.emplace_back(
            Character{.name = join.name, .xp = join.xp, .adjustment = join.adjustment});
        // The character already holds the joining XP when the row is made, so both levels are
        // equal and gained matches the total.
        Change& joined = change(character);
        joined.gained = join.xp;
    }

    void act(const Retire& retire) {
        Character& character = active(retire.name);
        change(character);
        character.active = false;
    }

    void act(const EncounterAward& fight) {
        const award::FoeTally foes(fight.foes);
        // Resolves the whole list before anyone gains, so an unknown or retired name stops the
        // entry before any award is computed. The pointers hold because nothing is appended to
        // book.characters during this action.
        std::vector<Character*> present(fight.present.size());
        std::transform(fight.present.begin(), fight.present.end(), present.begin(),
                       [this](const std::string& name) { return &active(name); });
        for (Character* character : present) {
            Change& share = change(*character);
            // Each share is computed from that character's own level before the award, so members
            // of different levels can receive different amounts from the same foes.
            const std::optional<award::CharacterAward> award =
                foes.award(static_cast<std::int32_t>(share.levelBefore),
                           {.divisor = static_cast<std::int32_t>(fight.divisor),
                            .multiplier = static_cast<std::int32_t>(fight.multiplier)});
            if (!award || award->award.value_or(0) > maxXp) {
                throw CampaignError("o prêmio de " + quoted(character->name) + " passa de " +
                                    std::to_string(maxXp) + " XP");
            }
            // Foes without a determined award are counted in the row, and an award with no value
            // is credited as 0 XP rather than failing the entry.
            share.undeterminedFoes = award->undeterminedFoes;
            gain(*character, award->award.value_or(0), share);
        }
    }

    void act(const StoryAward& story) {
        std::vector<Character*> named(story.names.size());
        std::transform(story.names.begin(), story.names.end(), named.begin(),
                       [this](const std::string& name) { return &active(name); });
        for (Character* character : named) {
            // The row is created while the arguments are evaluated, before gain touches the XP, so
            // it records the old level.
            gain(*character, story.xp, change(*character));
        }
    }

    void act(const XpCost& cost) {
        Character& character = active(cost.name);
        const Xp most = spendableXp(character.xp);
        if (cost.xp > most) {
            throw CampaignError("o custo de " + std::to_string(cost.xp) + " XP levaria " +
                                quoted(cost.name) + " abaixo do seu nível; pode gastar até " +
                                std::to_string(most) + " XP");
        }
        Change& spent = change(character);
        // A cost is stored as a negative gain. Spending 200 from 3,500 XP gives gained = -200 and
        // total = 3,300, and 3,300 - (-200) leads back to 3,500.
        spent.gained = -cost.xp;
        settle(spent, character, character.xp - cost.xp);
    }

    void act(const LevelLoss& loss) {
        Character& character = active(loss.name);
        if (!canLoseLevel(character)) {
            throw CampaignError(quoted(loss.name) + " está no " + texts::levelText(character) +
                                " e não pode perder nível");
        }
        Change& lost = change(character);
        const Xp total = xpAfterLevelLoss(character.xp);
        // Taken before settle overwrites character.xp; afterwards the difference would be zero.
        lost.gained = total - character.xp;
        settle(lost, character, total);
    }

    // Empty because undoneEntries has already decided what an undo cancels. The overload must
    // exist, since std::visit needs one for each kind of action.
    void act(const Undo& /*undo*/) {}
};

} // namespace

// The base class is built before the members, so the message reads problem before it is moved into
// problem_.
EntryError::EntryError(std::int64_t entryNumber, std::string problem)
    : CampaignError("Entrada " + std::to_string(entryNumber) + ": " + problem),
      entryNumber_(entryNumber), problem_(std::move(problem)) {}

namespace {

// Entries numbered from `first` on.
void checkShapes(std::span<const Entry> entries, std::int64_t first = 1) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Numbers must run without gaps or repeats, since later code converts between number and
        // index by subtraction alone. With first = 5, entries 5 and 7 fail at the second one,
        // reported as entry 6.
        const std::int64_t expected = first + static_cast<std::int64_t>(i);
        if (entries[i].number != expected) {
            throw EntryError(expected, "a entrada de número " + std::to_string(expected) +
                                           " falta ou está fora de ordem");
        }
        try {
            checkEntryShape(entries[i]);
        } catch (const CampaignError& error) {
            throw EntryError(expected, error.message());
        }
    }
}

// What each active undo changed, told as a game master reads it: every
// character's standing just before the undo, with and without it. Without it
// is a second replay, a witness, from the first entry whose fate the undo
// decides (its target, and down a chain of undos of undos) to the undo
// itself, beside the replay proper; an undo of a recent entry costs a few
// steps, and only an undo of an old one costs as many as it reaches back.
class UndoWitnesses {
public:
    UndoWitnesses(std::span<const Entry> entries, std::int64_t first,
                  const std::vector<bool>& undone)
        : undone_(undone) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto* undo = std::get_if<Undo>(&entries[i].action);
            if (undo == nullptr || undone[i]) {
                continue;
            }
            Witness witness{.undo = i, .toggled = {}, .replay = std::nullopt, .failed = false};
            auto target = static_cast<std::size_t>(undo->target - first);
            witness.toggled.push_back(target);
            // Without the undo its target is back, so what the target
            // undid is undone again, and so on down the chain.
            while (const auto* deeper = std::get_if<Undo>(&entries[target].action)) {
                target = static_cast<std::size_t>(deeper->target - first);
                witness.toggled.push_back(target);
            }
            // Uses the index the witness is about to get, so it must precede the push_back.
            starts_.emplace(target, witnesses_.size());
            witnesses_.push_back(std::move(witness));
        }
    }

    // Before entry `i` is applied to `characters`: the witnesses that start there.
    void arrive(std::size_t i, const std::vector<Character>& characters) {
        // The copy has to be taken before entry i reaches the main replay, so that both start from
        // the same characters and differ only by the toggled entries.
        const auto [begin, end] = starts_.equal_range(i);
        for (auto start = begin; start != end; ++start) {
            witnesses_[start->second].replay.emplace(characters);
            live_.push_back(start->second);
        }
    }

    // Entry `i` applied to every live witness, by its fate without the undo.
    void pass(std::size_t i, const Entry& entry) {
        for (const std::size_t index : live_) {
            Witness& witness = witnesses_[index];
            const bool toggled = std::find(witness.toggled.begin(), witness.toggled.end(), i) !=
                                 witness.toggled.end();
            // A toggled entry has its fate reversed and any other keeps it, so an entry is applied
            // just when undone and toggled agree. An undone entry in the chain is applied; an
            // active one in the chain is skipped.
            if (witness.failed || undone_[i] != toggled || i == witness.undo) {
                continue;
            }
            try {
                // The rows are thrown away, as only the witness's final characters matter. A fresh
                // effect for each call is enough because apply points changes_ at it anew.
                EntryEffect ignored;
                witness.replay->apply(entry, ignored);
            } catch (const CampaignError&) {
                // Later undos made the book without this one unreplayable:
                // there is nothing to compare it with.
                witness.failed = true;
            }
        }
    }

    // What the active undo at `i` changed: its witness against `after`.
    std::vector<Change> changesAt(std::size_t i, const std::vector<Character>& after) {
        // Only a live witness can match, so arrive must already have run for the undo's first
        // entry. No match, like a failed witness, gives an empty list.
        const auto found = std::find_if(live_.begin(), live_.end(), [&](std::size_t index) {
            return witnesses_[index].undo == i;
        });
        if (found == live_.end()) {
            return {};
        }
        Witness& witness = witnesses_[*found];
        std::vector<Change> changes;
        if (!witness.failed) {
            changes = differences(witness.replay->book.characters, after);
        }
        // Frees the witness's copy of the characters and takes it off the live list, so later
        // entries no longer pay for it.
        witness.replay.reset();
        live_.erase(found);
        return changes;
    }

private:
    struct Witness {
        std::size_t undo = 0;             // the undo's index
        std::vector<std::size_t> toggled; // entries whose fate it decides
        std::optional<Replay> replay;
        bool failed = false;
    };

    // Here before means the standing without the undo and after the standing with it. gained is
    // the plain XP difference, so it can be negative and nothing counts as withheld.
    static Change changeOf(const Character& before, const Character& after) {
        const std::int64_t levelBefore = levelForXp(before.xp);
        Party party = Party::stays;
        if (before.active != after.active) {
            party = after.active ? Party::returns : Party::retires;
        }
        return {.name = after.name,
                .adjustment = after.adjustment,
                .levelBefore = levelBefore,
                .gained = after.xp - before.xp,
                .withheld = 0,
                .total = after.xp,
                .levelAfter = levelForXp(after.xp),
                .undeterminedFoes = 0,
                .party = party};
    }

    static std::vector<Change> differences(const std::vector<Character>& before,
                                           const std::vector<Character>& after) {
        // Matches by name, not position, because a join present in only one of the two replays
        // shifts the characters after it.
        const auto named = [](const std::vector<Character>& characters, const std::string& name) {
            return std::find_if(characters.begin(), characters.end(),
                                [&](const Character& c) { return c.name == name; });
        };
        std::vector<Change> changes;
        for (const Character& was : before) {
            const auto now = named(after, was.name);
            if (now == after.end()) {
                const std::int64_t level = levelForXp(was.xp);
                // The character exists only without the undo, for instance when the undo cancels a
                // join. The row shows the last known XP and level with no gain.
                changes.push_back({.name = was.name,
                                   .adjustment = was.adjustment,
                                   .levelBefore = level,
                                   .gained = 0,
                                   .withheld = 0,
                                   .total = was.xp,
                                   .levelAfter = level,
                                   .undeterminedFoes = 0,
                                   .party = Party::leaves});
            } else if (was != *now) {
                changes.push_back(changeOf(was, *now));
            }
        }
        for (const Character& now : after) {
            if (named(before, now.name) == before.end()) {
                // Comparing the character with itself gives zero gain and equal levels; only the
                // party field then marks the arrival.
                Change joined = changeOf(now, now);
                joined.party = Party::joins;
                changes.push_back(joined);
            }
        }
        return changes;
    }

    // A reference, so the vector must outlive this object and keep its contents. replayEntries
    // declares it first and leaves it constant.
    const std::vector<bool>& undone_;
    std::vector<Witness> witnesses_;
    // A multimap because chains can share a first entry: with 2 undoing 1, 3 undoing 2 and 4
    // undoing 1, the witnesses for 3 and 4 both start at entry 1.
    std::multimap<std::size_t, std::size_t> starts_; // first entry → witness
    std::vector<std::size_t> live_;
};

// The replay proper of `entries`, numbered from before.entries + 1 on, from
// the standing the entries before them leave; the history's entries taken
// from `take(i)`: a copy, or the caller's own entry moved.
template <class Take>
Book replayEntries(const Standing& before, std::span<const Entry> entries, Take take) {
    const std::int64_t first = before.entries + 1;
    // Comes first because the later index arithmetic depends on consecutive numbers.
    checkShapes(entries, first);
    for (const Entry& entry : entries) {
        const auto* undo = std::get_if<Undo>(&entry.action);
        if (undo != nullptr && undo->target < first) {
            throw std::invalid_argument("an undo names an entry before the replayed ones");
        }
    }
    std::optional<std::int64_t> undoneTwice;
    const std::vector<bool> undone = undoneEntries(entries, first, undoneTwice);
    Replay run(before.characters);
    // Reads the entries during construction, so it must be built before the loop, where take may
    // move them away.
    UndoWitnesses witnesses(entries, first, undone);
    run.book.history.reserve(entries.size());
    for (std::size_t i = 0; i < undone.size(); ++i) {
        witnesses.arrive(i, run.book.characters);
        EntryEffect& effect = run.book.history.emplace_back(
            EntryEffect{.entry = take(i), .undone = undone[i], .changes = {}, .absent = {}});
        // From here on the entry is read from the history, since take(i) may have emptied the
        // caller's element.
        const Entry& entry = effect.entry;
        // Checked inside the loop rather than up front, so a problem in an earlier entry is
        // reported first.
        if (undoneTwice == entry.number) {
            throw EntryError(entry.number, "a entrada " +
                                               std::to_string(std::get<Undo>(entry.action).target) +
                                               " já está desfeita");
        }
        if (!undone[i] && std::holds_alternative<Undo>(entry.action)) {
            // Must come before pass and before the undo itself is applied: at this point the main
            // replay and the witness have both covered just the entries ahead of it.
            effect.changes = witnesses.changesAt(i, run.book.characters);
        }
        // Runs for undone entries too, because a witness may need to apply one that the main
        // replay skips.
        witnesses.pass(i, entry);
        if (undone[i]) {
            continue;
        }
        try {
            run.apply(entry, effect);
        } catch (const EntryError&) {
            // Already carries its entry number, so it isn't wrapped a second time.
            throw;
        } catch (const CampaignError& error) {
            throw EntryError(entry.number, error.message());
        }
    }
    // The book is a member of a local object, so without the explicit move it would be copied.
    return std::move(run.book);
}

// One entry other than an undo, numbered `number`, applied to `characters`.
// Characters are a handful: the step works on a copy, and `characters`
// changes only once the entry has been applied whole.
EntryEffect step(std::vector<Character>& characters, Entry entry, std::int64_t number) {
    checkShapes(std::span<const Entry>(&entry, 1), number);
    Replay run(characters);
    EntryEffect effect;
    try {
        run.apply(entry, effect);
    } catch (const CampaignError& error) {
        throw EntryError(number, error.message());
    }
    // Reached only when the entry succeeded, so a rejected entry leaves the caller's characters as
    // they were.
    characters = std::move(run.book.characters);
    effect.entry = std::move(entry);
    return effect;
}

} // namespace

void extend(Book& book, Entry entry) {
    const auto number = static_cast<std::int64_t>(book.history.size()) + 1;
    // An undo can revive or cancel entries far back, so the whole journal is replayed. The book is
    // assigned only after replay returns, so a rejected undo leaves it unchanged.
    if (std::holds_alternative<Undo>(entry.action)) {
        std::vector<Entry> entries(book.history.size());
        std::transform(book.history.begin(), book.history.end(), entries.begin(),
                       [](const EntryEffect& effect) { return effect.entry; });
        entries.push_back(std::move(entry));
        book = replay(std::move(entries));
        return;
    }
    book.history.push_back(step(book.characters, std::move(entry), number));
}

Standing standingOf(const Book& book) {
    Standing standing{.characters = book.characters,
                      .undoneJoins = {},
                      .entries = static_cast<std::int64_t>(book.history.size())};
    for (const EntryEffect& effect : book.history) {
        const auto* join = std::get_if<Join>(&effect.entry.action);
        if (join != nullptr && effect.undone) {
            standing.undoneJoins.push_back(join->name);
        }
    }
    return standing;
}

EntryEffect advance(Standing& standing, Entry entry) {
    // A standing keeps totals but no entries, so there is nothing here from which to work out an
    // undo's effect.
    if (std::holds_alternative<Undo>(entry.action)) {
        throw std::logic_error("an undo needs the whole journal");
    }
    const std::int64_t number = standing.entries + 1;
    EntryEffect effect = step(standing.characters, std::move(entry), number);
    // Advanced only after step returns, so a rejected entry leaves the standing's count and
    // characters in agreement.
    standing.entries = number;
    return effect;
}

Book replay(std::span<const Entry> entries) {
    return replayEntries(Standing{}, entries, [&](std::size_t i) { return entries[i]; });
}

Book replay(std::vector<Entry>&& entries) {
    return replayEntries(Standing{}, entries, [&](std::size_t i) { return std::move(entries[i]); });
}

// The tail must be numbered from before.entries + 1, and an undo reaching behind it raises
// std::invalid_argument. The returned history holds the tail alone, while its characters include
// those from before.
Book replayTail(const Standing& before, std::vector<Entry>&& tail) {
    return replayEntries(before, tail, [&](std::size_t i) { return std::move(tail[i]); });
}

// Needs a history that starts at entry 1, since characters are built up from their joins, and a
// nonzero interval, since it is used as a divisor.
std::vector<Standing> prefixStandings(const Book& book, std::int64_t every) {
    // Where no later undo reaches back to entry k or before, the first k
    // entries have the same fate alone as in the whole journal, so the
    // running totals after entry k are their replay's.
    const auto count = static_cast<std::int64_t>(book.history.size());
    // Slot k holds the lowest target named by an undo after entry k, or count + 1 if there is
    // none. With five entries where 4 undoes 2, slots 0 to 3 hold 2 and slots 4 and 5 hold 6. For
    // every = 1, standings are kept after entries 1, 4 and 5.
    std::vector<std::int64_t> earliestUndoneAfter(book.history.size() + 1, count + 1);
    for (std::int64_t k = count; k-- > 0;) {
        earliestUndoneAfter[static_cast<std::size_t>(k)] =
            earliestUndoneAfter[static_cast<std::size_t>(k) + 1];
        // Undone undos count as well. That can drop a usable point but can't let an unusable one
        // through.
        if (const auto* undo =
                std::get_if<Undo>(&book.history[static_cast<std::size_t>(k)].entry.action)) {
            earliestUndoneAfter[static_cast<std::size_t>(k)] =
                std::min(earliestUndoneAfter[static_cast<std::size_t>(k)], undo->target);
        }
    }
    std::vector<Standing> standings;
    Standing running;
    for (const EntryEffect& effect : book.history) {
        const auto* join = std::get_if<Join>(&effect.entry.action);
        if (join != nullptr && effect.undone) {
            running.undoneJoins.push_back(join->name);
        } else if (join != nullptr) {
            running.characters.push_back(
                Character{.name = join->name, .xp = join->xp, .adjustment = join->adjustment});
        } else if (!effect.undone && !std::holds_alternative<Undo>(effect.entry.action)) {
            // An undo's changes only say what it did: the replay is already in the totals.
            for (const Change& change : effect.changes) {
                const auto character =
                    std::find_if(running.characters.begin(), running.characters.end(),
                                 [&](const Character& c) { return c.name == change.name; });
                character->xp = change.total;
                // Only active characters receive rows, so a row from anything but a retirement
                // means the character is active.
                character->active = !std::holds_alternative<Retire>(effect.entry.action);
            }
        }
        ++running.entries;
        if (running.entries % every == 0 &&
            earliestUndoneAfter[static_cast<std::size_t>(running.entries)] > running.entries) {
            standings.push_back(running);
        }
    }
    return standings;
}

// Walks back from the book's final state, reversing entries down to `number`. Fates are those of
// the whole journal: an earlier entry cancelled by a later undo stays cancelled in the result.
Standing standingBefore(const Book& book, std::int64_t number) {
    const auto first = static_cast<std::size_t>(number - 1);
    Standing standing{.characters = book.characters, .undoneJoins = {}, .entries = number - 1};
    const auto named = [&](const std::string& name) {
        return std::find_if(standing.characters.begin(), standing.characters.end(),
                            [&](const Character& c) { return c.name == name; });
    };
    // Must run from last to first. The XP written below is an absolute value, so the change
    // nearest to `number` has to write last, and a joiner may be erased only after its later
    // entries were reversed.
    for (std::size_t i = book.history.size(); i-- > first;) {
        const EntryEffect& effect = book.history[i];
        if (effect.undone || std::holds_alternative<Undo>(effect.entry.action)) {
            continue; // it did nothing to the totals
        }
        if (const auto* join = std::get_if<Join>(&effect.entry.action)) {
            standing.characters.erase(named(join->name));
        } else if (const auto* retire = std::get_if<Retire>(&effect.entry.action)) {
            named(retire->name)->active = true;
        } else {
            for (const Change& change : effect.changes) {
                // A row with total 2,900, gained 500 and withheld 100 credited 400, so the XP
                // before it was 2,500.
                named(change.name)->xp = change.total - change.gained + change.withheld;
            }
        }
    }
    for (std::size_t i = 0; i < first; ++i) {
        const auto* join = std::get_if<Join>(&book.history[i].entry.action);
        if (join != nullptr && book.history[i].undone) {
            standing.undoneJoins.push_back(join->name);
        }
    }
    return standing;
}

// Expects a tail replayed from `before`, whose characters therefore already contain the earlier
// ones. Only the undone joins and the count need combining: 100 entries before and 5 in the tail
// give 105.
Standing standingAfter(const Standing& before, const Book& tail) {
    Standing standing = standingOf(tail);
    // Inserted at the front to keep the names in journal order.
    standing.undoneJoins.insert(standing.undoneJoins.begin(), before.undoneJoins.begin(),
                                before.undoneJoins.end());
    standing.entries += before.entries;
    return standing;
}

} // namespace campaign
