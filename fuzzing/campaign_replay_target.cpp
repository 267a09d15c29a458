// Fuzz target: the replay of journals built from arbitrary bytes, a few bytes
// an entry, names from a small pool so that entries meet the same characters.
// Whatever the journal, the replay either refuses it with an EntryError that
// names an entry of it, or gives a book that keeps the rules' invariants:
// every total within 0 … 2^53 - 1, every change adding up, an undone entry
// changing nothing, at most one level gained per entry, and the same book
// from the same journal after an export and an import; and the standings a
// store keeps, carried entry by entry or of the first entries alone, give
// the replay's book.

#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
#include "fuzzing/expect.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    // Little numbers mostly, now and then one near the largest total.
    std::int64_t amount() {
        const std::uint8_t kind = next();
        std::int64_t value = next() | (next() << 8U);
        if (kind % 8 == 0) {
            value = campaign::maxXp - value;
        } else if (kind % 8 == 1) {
            value <<= 24U;
        }
        return value;
    }
    std::string name() { return {1, static_cast<char>('A' + next() % 5)}; }
    std::vector<std::string> names() {
        std::vector<std::string> names;
        for (int count = 1 + next() % 3; count > 0; --count) {
            names.push_back(name());
        }
        return names;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

campaign::Action action(Bytes& bytes, std::int64_t number) {
    switch (bytes.next() % 8) {
    case 0:
        return campaign::Join{
            .name = bytes.name(), .xp = bytes.amount(), .adjustment = bytes.next() % 4};
    case 1:
        return campaign::Retire{.name = bytes.name()};
    case 2: {
        campaign::EncounterAward fight{.foes = {},
                                       .present = bytes.names(),
                                       .allies = bytes.next() % 3,
                                       .divisor = bytes.next() % 8,
                                       .multiplier = bytes.next() % 5};
        for (int rows = 1 + bytes.next() % 3; rows > 0; --rows) {
            const std::uint8_t denominator = 1 + bytes.next() % 10;
            fight.foes.push_back({.quantity = 1 + bytes.next() % 4,
                                  .challengeRating = bytes.next() % 30 - 2,
                                  .numerator = 1 + bytes.next() % denominator,
                                  .denominator = denominator});
        }
        return fight;
    }
    case 3:
        return campaign::StoryAward{.names = bytes.names(), .xp = bytes.amount()};
    case 4:
        return campaign::XpCost{.name = bytes.name(), .xp = bytes.amount()};
    case 5:
        return campaign::LevelLoss{.name = bytes.name()};
    default:
        return campaign::Undo{.target = 1 + bytes.next() % (number + 1)};
    }
}

void checkBook(const campaign::Book& book) {
    for (const campaign::Character& character : book.characters) {
        fuzz::expect(character.xp >= 0 && character.xp <= campaign::maxXp, "a total out of range",
                     character.name);
    }
    for (const campaign::EntryEffect& effect : book.history) {
        fuzz::expect(!effect.undone || effect.changes.empty(), "an undone entry changed something");
        for (const campaign::Change& change : effect.changes) {
            fuzz::expect(change.total >= 0 && change.total <= campaign::maxXp,
                         "a change's total out of range");
            // An undo may take back many entries' gains at once.
            const bool undo = std::holds_alternative<campaign::Undo>(effect.entry.action);
            fuzz::expect(change.withheld >= 0 &&
                             (undo || change.levelAfter <= change.levelBefore + 1),
                         "more than one level in one entry");
            fuzz::expect(change.levelAfter == campaign::levelForXp(change.total),
                         "a level that is not its total's");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    std::vector<campaign::Entry> journal;
    while (!bytes.empty() && journal.size() < 200) {
        const auto number = static_cast<std::int64_t>(journal.size()) + 1;
        journal.push_back(
            {.number = number, .date = "2026-12-17", .note = "", .action = action(bytes, number)});
    }
    campaign::Book book;
    try {
        book = campaign::replay(journal);
    } catch (const campaign::EntryError& error) {
        fuzz::expect(error.entryNumber() >= 1 &&
                         error.entryNumber() <= static_cast<std::int64_t>(journal.size()),
                     "a refusal names no entry of the journal", error.message());
        return 0;
    }
    checkBook(book);
    // What a store keeps beside the journal, carried from entry to entry as
    // they are recorded, is the replay's, as long as every entry could have
    // been recorded when it was (one undone later may not have been).
    std::optional<campaign::Standing> standing = campaign::Standing{};
    for (std::size_t i = 0; i < journal.size() && standing; ++i) {
        try {
            if (std::holds_alternative<campaign::Undo>(journal[i].action)) {
                standing = campaign::standingOf(
                    campaign::replay(std::span<const campaign::Entry>(journal.data(), i + 1)));
            } else {
                campaign::advance(*standing, journal[i]);
            }
        } catch (const campaign::CampaignError&) {
            standing.reset();
        }
    }
    fuzz::expect(!standing || *standing == campaign::standingOf(book),
                 "the standing carried entry by entry is not the replay's");
    // An undo of a recent entry is checked on the entries after a kept
    // standing of the first ones alone: the same book from there.
    for (const campaign::Standing& before : campaign::prefixStandings(book, 16)) {
        const auto first = journal.begin() + before.entries;
        const campaign::Book tail =
            campaign::replayTail(before, std::vector<campaign::Entry>(first, journal.end()));
        fuzz::expect(tail.characters == book.characters &&
                         std::equal(tail.history.begin(), tail.history.end(),
                                    book.history.begin() + before.entries),
                     "a tail replayed from a kept standing is not the whole replay's");
    }
    const std::vector<campaign::Entry> imported =
        campaign::importJson(campaign::exportJson(journal));
    fuzz::expect(imported == journal, "a replayable journal does not export and import whole");
    return 0;
}
