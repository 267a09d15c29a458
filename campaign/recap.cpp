/*
 * Works out what a night did to each character and puts it into words. nightIndices turns the
 * selection into positions in the history, and recapAfter walks the history once up to the last of
 * them, keeping every character's standing and adding up the changes that fall within the night.
 * Both forms of recapOf lead there: a whole book starts from an empty standing, a tail from the
 * standing before it. The text functions read only the finished Recap, so they need no book.
 */
#include "campaign/recap.hpp"

#include "campaign/campaign_error.hpp"
#include "campaign/request_text.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

namespace campaign {
namespace {

// The indices in the history of the night's entries, in order; fills the
// recap's date and span.
// `book` holds the entries after the first `offset`.
std::vector<std::size_t> nightIndices(const Book& book, std::int64_t offset,
                                      const NightSelection& selection, Recap& recap) {
    const auto count = offset + static_cast<std::int64_t>(book.history.size());
    if (count == 0) {
        throw CampaignError("A campanha não tem entradas.");
    }
    std::vector<std::size_t> indices;
    // An entry number wins over a date: with from set, selection.date is not read and recap.date
    // stays empty, which recapHeading takes as the sign of a run of entries. Without from,
    // selection.to is not read either.
    if (selection.from) {
        const std::int64_t from = *selection.from;
        const std::int64_t to = selection.to.value_or(count);
        const auto checkKnown = [count](std::int64_t number) {
            if (number < 1 || number > count) {
                throw CampaignError("Entrada: não há entrada " + std::to_string(number) +
                                    " (a campanha tem " + texts::counted(count, "entrada") + ")");
            }
        };
        checkKnown(from);
        checkKnown(to);
        if (to < from) {
            throw CampaignError("A última entrada (" + std::to_string(to) +
                                ") vem antes da primeira (" + std::to_string(from) + ")");
        }
        // The user's mistakes were caught above as CampaignError; this one is the caller's, who
        // replayed too short a tail. With 100 entries before the tail, entry 101 is at index 0 and
        // entry 105 at index 4, while entry 100 would give an index below zero. The arithmetic
        // needs a history whose numbers follow one another without gaps.
        if (from <= offset) {
            throw std::invalid_argument("recap: the night starts before the entries replayed");
        }
        for (std::int64_t number = from; number <= to; ++number) {
            indices.push_back(static_cast<std::size_t>(number - offset - 1));
        }
    } else {
        recap.date = selection.date.value_or(latestDate(book));
        checkDate(recap.date);
        for (std::size_t i = 0; i < book.history.size(); ++i) {
            if (book.history[i].entry.date == recap.date) {
                indices.push_back(i);
            }
        }
        if (indices.empty()) {
            throw CampaignError("Nenhuma entrada da campanha tem a data " + recap.date);
        }
    }
    // Both branches leave at least one index here, in rising order; recapAfter relies on the same
    // two facts.
    recap.first = book.history[indices.front()].entry.number;
    recap.last = book.history[indices.back()].entry.number;
    return indices;
}

// Folds one change into the night's sums. The level before comes from the first change only, while
// the total and the level after are overwritten each time: going from level 2 to 3 and then to 4
// reads as 2 to 4. The XP of a join is kept apart in joinedWith, so it does not count as a gain.
void addChange(CharacterNight& night, const Action& action, const Change& change) {
    if (!night.changed) {
        night.adjustment = change.adjustment;
        night.levelBefore = change.levelBefore;
        night.changed = true;
    }
    if (std::holds_alternative<Join>(action)) {
        night.joinedWith = change.total;
    } else if (std::holds_alternative<Retire>(action)) {
        night.retired = true;
    } else {
        night.gained += change.gained;
        night.withheld += change.withheld;
    }
    night.total = change.total;
    night.levelAfter = change.levelAfter;
}

} // namespace

std::string latestDate(const Book& book) {
    // Dates written year, month, day with leading zeros sort as text in calendar order. The whole
    // history is searched because the last entry need not carry the latest date.
    const auto latest = std::max_element(
        book.history.begin(), book.history.end(),
        [](const EntryEffect& a, const EntryEffect& b) { return a.entry.date < b.entry.date; });
    return latest == book.history.end() ? std::string() : latest->entry.date;
}

namespace {

// The recap from `book`, the replay of the entries after those `before`
// stands for.
Recap recapAfter(const Standing& before, const Book& book, const NightSelection& selection) {
    Recap recap;
    const std::vector<std::size_t> indices = nightIndices(book, before.entries, selection, recap);
    // Where every character stands when the night ends, and what the night
    // did to each: one pass over the history up to its last entry.
    struct Now {
        Xp total = 0;
        bool active = true;
    };
    // Starting from the standing before the book lets a character whom no replayed entry names
    // still appear with the right total.
    std::unordered_map<std::string, Now> standing;
    for (const Character& character : before.characters) {
        standing[character.name] = {.total = character.xp, .active = character.active};
    }
    std::unordered_map<std::string, CharacterNight> nights;
    auto inNight = indices.begin();
    // Entries outside the night still move the standing, but those after its last entry are not
    // read, so an old night shows the totals of that time. inNight steps along the sorted indices:
    // with 4 and 6, entry 5 updates the standing without counting.
    for (std::size_t i = 0; i <= indices.back(); ++i) {
        const EntryEffect& effect = book.history[i];
        const bool counted = inNight != indices.end() && *inNight == i;
        if (counted) {
            recap.entries.push_back(effect);
            ++inNight;
        }
        // An undo's changes only say what it took back: the replay already
        // left the entry it cancelled out of the night.
        if (std::holds_alternative<Undo>(effect.entry.action)) {
            continue;
        }
        for (const Change& change : effect.changes) {
            Now& now = standing[change.name];
            now.total = change.total;
            now.active = !std::holds_alternative<Retire>(effect.entry.action);
            if (counted) {
                addChange(nights[change.name], effect.entry.action, change);
            }
        }
    }
    // A character found in nights was changed and is listed even if it retired. Any other needs a
    // standing that is still active, which leaves out those who retired earlier and those who join
    // after the night. The order is that of book.characters, since the maps have none.
    for (const Character& character : book.characters) {
        if (const auto night = nights.find(character.name); night != nights.end()) {
            night->second.name = character.name;
            recap.characters.push_back(std::move(night->second));
        } else if (const auto now = standing.find(character.name);
                   now != standing.end() && now->second.active) {
            const std::int64_t level = levelForXp(now->second.total);
            recap.characters.push_back({.name = character.name,
                                        .adjustment = character.adjustment,
                                        .levelBefore = level,
                                        .levelAfter = level,
                                        .total = now->second.total,
                                        .joinedWith = std::nullopt,
                                        .retired = false,
                                        .changed = false});
        }
    }
    return recap;
}

} // namespace

Recap recapOf(const Book& book, const NightSelection& selection) {
    return recapAfter({}, book, selection);
}

Recap recapOf(const TailReplay& replayed, const NightSelection& selection) {
    return recapAfter(replayed.before, replayed.tail, selection);
}

// The span is a plain range only when the count fills it: entries 5, 6 and 7 read "entradas 5 a
// 7", but 5, 6 and 9 are three in a span of five and read "3 entradas, entre a 5 e a 9".
std::string recapHeading(const Recap& recap) {
    const auto count = static_cast<std::int64_t>(recap.entries.size());
    std::string span = "entrada " + std::to_string(recap.first);
    if (count > 1) {
        // A date's entries need not follow one another: one recorded later
        // for an earlier night sits among another night's.
        span = count == recap.last - recap.first + 1
                   ? "entradas " + std::to_string(recap.first) + " a " + std::to_string(recap.last)
                   : std::to_string(count) + " entradas, entre a " + std::to_string(recap.first) +
                         " e a " + std::to_string(recap.last);
    }
    if (!recap.date.empty()) {
        return "Resumo da noite de " + recap.date + " (" + span + ")";
    }
    return (count == 1 ? "Resumo da " : "Resumo das ") + span;
}

std::string characterNightText(const CharacterNight& night) {
    std::vector<std::string> parts;
    if (night.joinedWith) {
        parts.push_back("entra na campanha com " + std::to_string(*night.joinedWith) + " XP");
    }
    // Withheld XP is reported even when the gain is 0, as "+0 XP" and the amount kept back. A
    // negative gain brings its own sign from to_string.
    if (night.gained != 0 || night.withheld > 0) {
        std::string gain = (night.gained >= 0 ? "+" : "") + std::to_string(night.gained) + " XP";
        if (night.withheld > 0) {
            gain += ", " + std::to_string(night.withheld) + " XP retidos (um nível por vez)";
        }
        // Reached when nothing was gained or withheld; a character who has just joined is spared
        // the remark, as its starting XP was already given.
        parts.push_back(std::move(gain));
    } else if (!night.joinedWith) {
        parts.emplace_back("nenhum XP");
    }
    const std::string before = texts::levelFigure(night.levelBefore, night.adjustment);
    const std::string after = texts::levelFigure(night.levelAfter, night.adjustment);
    parts.push_back(
        night.levelAfter > night.levelBefore   ? "sobe do nível " + before + " para o " + after
        : night.levelAfter < night.levelBefore ? "desce do nível " + before + " para o " + after
                                               : "nível " + after);
    std::string total = "total " + std::to_string(night.total) + " XP";
    if (!night.retired) {
        total += ", " + texts::missingForNextLevel(night.total, night.adjustment);
    }
    parts.push_back(std::move(total));
    if (night.retired) {
        parts.emplace_back("deixa a campanha");
    }
    std::string text;
    for (const std::string& part : parts) {
        text.append(text.empty() ? "" : "; ").append(part);
    }
    return text;
}

std::vector<std::string> recapLines(const Recap& recap) {
    std::vector<std::string> lines{recapHeading(recap)};
    if (!recap.characters.empty()) {
        lines.emplace_back("Personagens:");
        std::transform(recap.characters.begin(), recap.characters.end(), std::back_inserter(lines),
                       [](const CharacterNight& night) {
                           return "  " + night.name + ": " + characterNightText(night);
                       });
    }
    lines.emplace_back("Entradas:");
    for (const EntryEffect& effect : recap.entries) {
        // One entry may take several lines, and each is indented under the heading.
        const std::vector<std::string> entry = texts::entryLines(effect);
        std::transform(entry.begin(), entry.end(), std::back_inserter(lines),
                       [](const std::string& line) { return "  " + line; });
    }
    return lines;
}

} // namespace campaign
