// The replay against a plain model of the rules on random journals: the same
// entries are refused, and the accepted ones give the same totals. The model
// is written for reading, not speed: levels by bisection of the threshold,
// the encounter as one exact fraction per character, undo by its definition
// (an entry is undone when an undo that is not itself undone names it).

#include "award/level_award.hpp"
#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/commands.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using campaign::Xp;
// Encounter sums keep a fraction undivided until the end, so the products can pass 64 bits. The
// __extension__ mark keeps GCC and Clang from warning, under -Wpedantic, that __int128 is not
// standard.
__extension__ using Wide = __int128;

// The highest level L between 1 and 5,000,000 whose threshold 500 L (L - 1) does not exceed xp.
// For 2700, level 2 needs 1000 and level 3 needs 3000, so the answer is 2. An xp below 1000, even
// a negative one, gives 1.
std::int64_t modelLevel(Xp xp) {
    std::int64_t low = 1; // 500 L (L - 1) <= xp holds here
    std::int64_t high = 5'000'000;
    while (low < high) {
        // Rounded up on purpose. With low 2 and high 3, rounding down would give middle 2, and
        // setting low to 2 again would loop forever.
        const std::int64_t middle = (low + high + 1) / 2;
        if (500 * middle * (middle - 1) <= xp) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

struct ModelCharacter {
    Xp xp = 0;
    bool active = true;
};

using Totals = std::vector<std::pair<std::string, ModelCharacter>>;

// Adds one award under the rule of one level at a time. A total that would reach two levels up
// stops 1 XP short of that threshold: 2700 XP is level 2, and 5000 more would make 7700, past
// level 4's 6000, so the total becomes 5999. False means the entry is impossible.
bool gain(ModelCharacter& character, Wide xp) {
    // Tested while the value is still wide, since the cast to Xp below could otherwise cut a huge
    // award down to a plausible one.
    if (xp < 0 || xp > campaign::maxXp) {
        return false;
    }
    const std::int64_t level = modelLevel(character.xp);
    Xp total = character.xp + static_cast<Xp>(xp);
    if (modelLevel(total) >= level + 2) {
        total = 500 * (level + 2) * (level + 1) - 1;
    }
    character.xp = total;
    // The limit applies after the cap, so a sum past maxXp is accepted when the cap brings it back
    // under. On false the character has already changed, which is harmless because totals() then
    // drops its whole result.
    return total <= campaign::maxXp;
}

// One character's share of the fight at that character's own level, with levels 1 and 2 looked up
// as 3. The sum stays a whole number because 2520 is divisible by every denominator from 1 to 10.
// One foe worth 300 taken at 1/2 adds 300 * 1 * 1260 = 378000, which is 150 once divided by 2520.
Wide encounterAward(const campaign::EncounterAward& fight, Xp xp) {
    const std::int32_t level = static_cast<std::int32_t>(std::max<std::int64_t>(modelLevel(xp), 3));
    Wide sum = 0; // in 2520ths of a foe
    for (const award::FoeRow& foe : fight.foes) {
        // A row with a denominator above 1 is priced as a part of a rating-1 foe, whatever rating
        // the row itself holds.
        const std::int32_t rating = foe.denominator == 1 ? foe.challengeRating : 1;
        // A foe with no award at this level adds nothing and does not make the entry impossible,
        // so an encounter may be worth 0 and still stand.
        if (const auto raw = award::rawAward({.level = level, .challengeRating = rating})) {
            sum += Wide{*raw} * foe.quantity * foe.numerator * (2520 / foe.denominator);
        }
    }
    // The one division of the whole calculation. Rounding per foe or before the multiplier could
    // lose XP that the exact sum keeps.
    return sum * fight.multiplier / (Wide{fight.divisor} * 2520); // all >= 0: floor
}

// Judges a whole journal from scratch, with no state kept between calls. It holds a reference to
// the entries, so they must outlive it, and it takes the entry at index i to be number i + 1.
class Model {
public:
    explicit Model(const std::vector<campaign::Entry>& entries) : entries_(entries) {}

    // Follows the definition by recursion, which ends because it looks at later entries alone. If
    // entry 5 undoes entry 3 and entry 8 undoes entry 5, then entry 5 is itself undone and entry 3
    // stands again.
    bool undone(std::size_t index) const {
        for (std::size_t later = index + 1; later < entries_.size(); ++later) {
            const auto* undo = std::get_if<campaign::Undo>(&entries_[later].action);
            if (undo != nullptr && undo->target == static_cast<std::int64_t>(index + 1) &&
                !undone(later)) {
                return true;
            }
        }
        return false;
    }

    // Nullopt when any entry is impossible where it stands.
    std::optional<Totals> totals() const {
        Totals characters;
        // Retired characters are not found, so whatever names one later is refused as if the name
        // were unknown. The pointer reaches into the vector and holds until the next join grows
        // it.
        const auto find = [&](const std::string& name) -> ModelCharacter* {
            for (auto& [known, character] : characters) {
                if (known == name && character.active) {
                    return &character;
                }
            }
            return nullptr;
        };
        // Counts, per target, the undos that stand. An undo that was itself undone is skipped
        // before it gets here, so its target may be undone a second time, while two standing undos
        // of one entry are refused.
        std::map<std::int64_t, int> activeUndosOf;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            // The rest is judged as if this entry had never been written. Undoing a join therefore
            // makes a later award to that character impossible, and with it the whole journal.
            if (undone(i)) {
                continue;
            }
            const campaign::Action& action = entries_[i].action;
            bool ok = true;
            if (const auto* join = std::get_if<campaign::Join>(&action)) {
                // Looks at names whether active or not: a retired character's name cannot join
                // again.
                ok = std::none_of(characters.begin(), characters.end(),
                                  [&](const auto& c) { return c.first == join->name; });
                characters.push_back({join->name, {join->xp, true}});
            } else if (const auto* retire = std::get_if<campaign::Retire>(&action)) {
                ModelCharacter* character = find(retire->name);
                // The comma expression retires the character when one was found and then yields
                // true.
                ok = character != nullptr && (character->active = false, true);
            } else if (const auto* fight = std::get_if<campaign::EncounterAward>(&action)) {
                // Everyone present is looked up before anyone gains. One missing name clears ok,
                // and the short circuit below then keeps the null pointer from being used.
                std::vector<ModelCharacter*> present;
                for (const std::string& name : fight->present) {
                    present.push_back(find(name));
                    ok = ok && present.back() != nullptr;
                }
                for (ModelCharacter* character : present) {
                    ok = ok && gain(*character, encounterAward(*fight, character->xp));
                }
            } else if (const auto* story = std::get_if<campaign::StoryAward>(&action)) {
                for (const std::string& name : story->names) {
                    ModelCharacter* character = find(name);
                    ok = ok && character != nullptr && gain(*character, story->xp);
                }
            } else if (const auto* cost = std::get_if<campaign::XpCost>(&action)) {
                ModelCharacter* character = find(cost->name);
                ok = character != nullptr;
                if (ok) {
                    // The level is taken before the cost, because a cost may not take a character
                    // below the threshold of the level held. At exactly 1000 XP, level 2, a cost
                    // of 0 stands and a cost of 1 is refused.
                    const std::int64_t level = modelLevel(character->xp);
                    character->xp -= cost->xp;
                    ok = character->xp >= 500 * level * (level - 1);
                }
            } else if (const auto* loss = std::get_if<campaign::LevelLoss>(&action)) {
                ModelCharacter* character = find(loss->name);
                // An unknown name counts as level 0, so it is refused by the same test as a level
                // 1 character, who has no level to lose.
                const std::int64_t level = character ? modelLevel(character->xp) : 0;
                // The new total is the midpoint of the level below: from level 4 it is 500 * 3 * 3
                // = 4500, halfway between 3000 and 6000.
                ok = level >= 2 && (character->xp = 500 * (level - 1) * (level - 1), true);
            } else if (const auto* undo = std::get_if<campaign::Undo>(&action)) {
                ok = ++activeUndosOf[undo->target] == 1;
            }
            if (!ok) {
                return std::nullopt;
            }
        }
        return characters;
    }

private:
    const std::vector<campaign::Entry>& entries_;
};

// Makes entries without regard to whether they are possible, so that refusals get tested too. The
// seed fixes the whole sequence for a given standard library, so a seed printed by a failure
// brings the same journal back.
class RandomJournal {
public:
    explicit RandomJournal(std::uint64_t seed) : random_(seed) {}

    campaign::Entry next(std::int64_t number) {
        campaign::Entry entry{.number = number, .date = "2026-12-17", .note = "", .action = {}};
        // The first entry is forced to be a join. Nothing else could stand on an empty campaign,
        // and an undo would ask for a number from 1 to 0, which the distribution does not allow.
        switch (number == 1 ? 0 : between(0, 9)) {
        case 0:
        case 1:
            entry.action = campaign::Join{.name = name(), .xp = xp()};
            break;
        case 2:
            entry.action = campaign::Retire{.name = name()};
            break;
        case 3:
        case 4:
            entry.action = fight();
            break;
        case 5:
            entry.action = campaign::StoryAward{.names = names(), .xp = xp()};
            break;
        case 6:
            // Three costs in four are small, so that many are affordable; the rest draw from the
            // full range of xp().
            entry.action =
                campaign::XpCost{.name = name(), .xp = between(0, 3) == 0 ? xp() : between(0, 500)};
            break;
        case 7:
            entry.action = campaign::LevelLoss{.name = name()};
            break;
        default:
            // The target may be any earlier entry, including another undo or one already undone.
            entry.action = campaign::Undo{.target = between(1, number - 1)};
        }
        return entry;
    }

private:
    std::mt19937_64 random_;

    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }
    // Six names are few enough for repeated joins and for entries that name absent or retired
    // characters.
    std::string name() { return std::string(1, static_cast<char>('A' + between(0, 5))); }
    std::vector<std::string> names() {
        // Shuffling a full pool and cutting it gives one to three different names, so nobody
        // appears twice in an award.
        std::vector<std::string> pool{"A", "B", "C", "D", "E", "F"};
        std::shuffle(pool.begin(), pool.end(), random_);
        pool.resize(static_cast<std::size_t>(between(1, 3)));
        return pool;
    }
    // Most amounts lie within the first four levels, where awards and losses change levels often.
    // One in ten is close to maxXp, to press on the upper limit.
    Xp xp() {
        switch (between(0, 9)) {
        case 0:
            return between(campaign::maxXp - 100000, campaign::maxXp);
        case 1:
            return between(0, 1'000'000'000);
        default:
            return between(0, 8000);
        }
    }
    campaign::EncounterAward fight() {
        campaign::EncounterAward fight{.foes = {},
                                       .present = names(),
                                       .allies = between(0, 2),
                                       .divisor = between(1, 6),
                                       .multiplier = between(0, 3)};
        for (auto rows = between(1, 3); rows > 0; --rows) {
            award::FoeRow foe{.quantity = static_cast<std::int32_t>(between(1, 4)),
                              .challengeRating = static_cast<std::int32_t>(between(-2, 25))};
            if (between(0, 3) == 0) {
                foe.challengeRating = 1; // a fraction is a part of a rating-1 foe
                // Stays within 2 to 10, which the model's 2520ths need to be exact.
                foe.denominator = static_cast<std::int32_t>(between(2, 10));
                foe.numerator = static_cast<std::int32_t>(between(1, foe.denominator - 1));
            }
            fight.foes.push_back(foe);
        }
        return fight;
    }
};

// Tries 60 * 80 = 4800 entries. Each goes through the model, a full replay and an extension of the
// running book, then through advance or, for an undo, decideOn. All must agree on whether it is
// accepted and on what results.
TEST(ReplayProperty, AgreesWithAPlainModelOnRandomJournals) {
    int accepted = 0;
    int refused = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        RandomJournal random(seed);
        std::vector<campaign::Entry> journal;
        campaign::Book extended;
        for (int step = 0; step < 80; ++step) {
            // Numbered from the journal's size, so the number of a refused entry is used again by
            // the next attempt.
            journal.push_back(random.next(static_cast<std::int64_t>(journal.size()) + 1));
            const std::optional<Totals> expected = Model(journal).totals();
            std::optional<campaign::Book> book;
            try {
                book = campaign::replay(journal);
            } catch (const campaign::CampaignError&) {
            }
            ASSERT_EQ(book.has_value(), expected.has_value())
                << "seed " << seed << ", entry " << journal.size();
            // A command extends the book it replayed rather than replaying
            // again: the same book, or the same refusal with the book kept.
            const campaign::Book before = extended;
            bool extendedToo = true;
            try {
                campaign::extend(extended, journal.back());
            } catch (const campaign::CampaignError&) {
                extendedToo = false;
            }
            ASSERT_EQ(extendedToo, book.has_value())
                << "seed " << seed << ", entry " << journal.size();
            EXPECT_TRUE(extended == (book ? *book : before))
                << "seed " << seed << ", entry " << journal.size();
            // A store records anything but an undo from the standing alone.
            if (!std::holds_alternative<campaign::Undo>(journal.back().action)) {
                campaign::Standing standing = campaign::standingOf(before);
                const campaign::Standing kept = standing;
                try {
                    const campaign::EntryEffect effect =
                        campaign::advance(standing, journal.back());
                    // An ASSERT, because it leaves the test before the lines below read a book
                    // that is not there.
                    ASSERT_TRUE(book) << "seed " << seed << ", entry " << journal.size();
                    EXPECT_TRUE(effect == book->history.back());
                    EXPECT_TRUE(standing == campaign::standingOf(*book));
                } catch (const campaign::CampaignError&) {
                    EXPECT_FALSE(book) << "seed " << seed << ", entry " << journal.size();
                    // A refused advance must leave the standing as it was, with no half-applied
                    // award.
                    EXPECT_TRUE(standing == kept);
                }
            }
            // A front end decides an undo on the book it holds, from the
            // standing before the entries the undo reaches: the same entry,
            // effect and standing as the whole replay, or the same refusal.
            if (const auto* undo = std::get_if<campaign::Undo>(&journal.back().action)) {
                const campaign::Stamp stamp{.date = journal.back().date,
                                            .note = journal.back().note};
                try {
                    const campaign::Step decided = campaign::decideOn(
                        before, campaign::UndoRequest{.entry = std::to_string(undo->target)},
                        stamp);
                    ASSERT_TRUE(book) << "seed " << seed << ", entry " << journal.size();
                    EXPECT_TRUE(decided.effect == book->history.back())
                        << "seed " << seed << ", entry " << journal.size();
                    EXPECT_TRUE(decided.standing == campaign::standingOf(*book));
                } catch (const campaign::CampaignError&) {
                    EXPECT_FALSE(book) << "seed " << seed << ", entry " << journal.size();
                }
            }
            if (!book) {
                // Dropping the refused entry keeps the journal replayable, and in step with
                // extended, which did not take the entry either.
                journal.pop_back();
                ++refused;
                continue;
            }
            ++accepted;
            ASSERT_EQ(book->characters.size(), expected->size());
            for (std::size_t i = 0; i < expected->size(); ++i) {
                EXPECT_EQ(book->characters[i].name, (*expected)[i].first);
                EXPECT_EQ(book->characters[i].xp, (*expected)[i].second.xp)
                    << "seed " << seed << ", entry " << journal.size();
                EXPECT_EQ(book->characters[i].active, (*expected)[i].second.active);
            }
        }
    }
    // Both sides of the rules are reached often.
    std::cout << accepted << " accepted, " << refused << " refused\n";
    // Guards the test itself: if a change to the generator made nearly all entries possible, or
    // nearly none, the agreement above would prove little.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

} // namespace

namespace {

// An undo is checked on the journal's last entries, replayed from the
// standing of the entries before them alone, which a store keeps every so
// many entries: it must be the whole replay's in every respect.
TEST(ReplayProperty, TailFromAPrefixStandingIsTheWholeReplays) {
    int tails = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        RandomJournal random(seed);
        std::vector<campaign::Entry> journal;
        for (int step = 0; step < 80; ++step) {
            journal.push_back(random.next(static_cast<std::int64_t>(journal.size()) + 1));
            try {
                // Called for its refusal alone. The journal that remains holds just the entries
                // that can stand.
                campaign::replay(journal);
            } catch (const campaign::CampaignError&) {
                journal.pop_back();
            }
        }
        const campaign::Book book = campaign::replay(journal);
        for (const campaign::Standing& before : campaign::prefixStandings(book, 1)) {
            // The standing's entry count serves as an offset, so this is the first entry the
            // standing does not yet include.
            const auto first = journal.begin() + before.entries;
            ASSERT_TRUE(before ==
                        campaign::standingOf(campaign::replay(std::vector(journal.begin(), first))))
                << "seed " << seed << ", after entry " << before.entries;
            const campaign::Book tail =
                campaign::replayTail(before, std::vector(first, journal.end()));
            EXPECT_TRUE(tail.characters == book.characters) << "seed " << seed;
            // The form with both ends also compares lengths, so a tail with an effect too many or
            // too few fails.
            EXPECT_TRUE(std::equal(tail.history.begin(), tail.history.end(),
                                   book.history.begin() + before.entries, book.history.end()))
                << "seed " << seed << ", after entry " << before.entries;
            EXPECT_TRUE(campaign::standingAfter(before, tail) == campaign::standingOf(book));
            ++tails;
        }
    }
    std::cout << tails << " tails\n";
    EXPECT_GT(tails, 300);
}

} // namespace
