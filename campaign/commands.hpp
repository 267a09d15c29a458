#pragma once

#include "award/encounter.hpp"
#include "campaign/book.hpp"
#include "campaign/journal.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The commands a game master gives, as every front end takes them: texts as
// typed, an option left out as nullopt. `decide` reads the current journal,
// checks the request against the book it replays to, and returns the entry
// to append (numbered next); it records nothing itself, so it is what a
// front end passes to Store::record. A refusal throws CampaignError
// with the Portuguese message every front end shows.
namespace campaign {

// What every entry carries besides its action. The core has no clock: the
// front end passes today's date when the user gave none.
struct Stamp {
    std::string date; // "AAAA-MM-DD"
    std::string note;
};

// With neither XP nor a level, a character joins at class level 1.
struct JoinRequest {
    std::string name;
    std::optional<std::string> xp;         // whole XP, 0 … maxXp
    std::optional<std::string> level;      // or a class level: the threshold of its NEP
    std::optional<std::string> adjustment; // level adjustment, 0 … maxAdjustment (0)
};

struct RetireRequest {
    std::string name;
};

struct EncounterRequest {
    std::vector<award::FoeTexts> foes;     // as the encounter takes them
    std::vector<std::string> absent;       // every other active character is present
    std::optional<std::string> allies;     // took a share, not in the book (0)
    std::optional<std::string> divisor;    // present + allies when left out
    std::optional<std::string> multiplier; // 1 when left out; 0 or more
};

struct StoryRequest {
    std::string xp;
    std::optional<std::vector<std::string>> names; // every active character when left out
};

struct CostRequest {
    std::string name;
    std::string xp;
};

struct LevelLossRequest {
    std::string name;
};

struct UndoRequest {
    std::string entry; // the number of the entry to undo
};

using Request = std::variant<JoinRequest, RetireRequest, EncounterRequest, StoryRequest,
                             CostRequest, LevelLossRequest, UndoRequest>;

// The entry a request makes of the journal, checked by the rules.
Entry decide(std::span<const Entry> journal, const Request& request, const Stamp& stamp);

// The entry with the book it leaves, the journal's replay with the entry
// appended: for a front end that shows what it recorded without replaying
// the journal again.
struct Decision {
    Entry entry;
    Book book;
};
Decision decision(std::span<const Entry> journal, const Request& request, const Stamp& stamp);

// Whether a request is decided only on the whole journal: an undo, which
// can change what every entry after its target did.
bool needsJournal(const Request& request);

// The entry a request makes of a journal's standing alone, for any request
// needsJournal() leaves out, with what it did and the standing it leaves:
// the same entry and effect decision() would give on the journal itself.
struct Step {
    EntryEffect effect;
    Standing standing;
};
Step decideStep(Standing standing, const Request& request, const Stamp& stamp);

// The same for a front end that holds its journal replayed as `book`: the
// book is never replayed again, and only an undo replays its entries.
Step decideOn(const Book& book, const Request& request, const Stamp& stamp);

// The same on a journal's tail replayed from the standing of the entries
// before it (replayTail): for an undo of one of the tail's entries, whose
// check replays only the tail again. The effect and the standing are those
// decision() gives on the whole journal.
Step decideAfter(Standing before, Book tail, const Request& request, const Stamp& stamp);

// The items of a comma-separated list of names or of foes ("[QUANTIDADE:]ND"),
// as the command line and the encounter take them.
std::vector<std::string> namesFromList(std::string_view list);
std::vector<award::FoeTexts> foesFromList(std::string_view list);

} // namespace campaign
