// Writes a campaign for the benchmarks: CHARACTERS join, then encounters and
// story awards to all of them, with an undo now and then, up to ENTRIES
// entries in all, a night of the table a week for every 25 entries. The
// replay checks the journal before it is stored.
//   campaign_maker FILE [ENTRIES] [CHARACTERS]

#include "campaign/book.hpp"
#include "storage/sqlite_store.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using campaign::Entry;

// A long evening's worth of entries.
constexpr std::int64_t entriesANight = 25;

// The date of the night entry `number` was recorded in, a week after the one before.
std::string nightDate(std::int64_t number) {
    using namespace std::chrono;
    const sys_days first = year{2020} / January / 3;
    const year_month_day night{first + weeks{(number - 1) / entriesANight}};
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(night.year()),
                  static_cast<unsigned>(night.month()), static_cast<unsigned>(night.day()));
    return text.data();
}

std::vector<Entry> makeJournal(std::int64_t entries, int characters) {
    std::vector<Entry> journal;
    std::vector<std::string> names;
    const auto add = [&journal](campaign::Action action) {
        const auto number = static_cast<std::int64_t>(journal.size()) + 1;
        journal.push_back(Entry{number, nightDate(number), "", std::move(action)});
    };
    for (int i = 0; i < characters; ++i) {
        names.push_back("Personagem " + std::to_string(i + 1));
        add(campaign::Join{names.back(), 0});
    }
    while (static_cast<std::int64_t>(journal.size()) < entries) {
        const auto next = static_cast<std::int64_t>(journal.size()) + 1;
        if (next % 10 == 0) {
            add(campaign::Undo{next - 1}); // never itself an undo
        } else if (next % 3 == 0) {
            add(campaign::StoryAward{names, 100});
        } else {
            const std::vector<award::FoeRow> foes{{2, 3, 1, 1}, {1, 5, 1, 1}, {4, 1, 1, 2}};
            add(campaign::EncounterAward{foes, names, 0, static_cast<std::int64_t>(names.size()),
                                         1});
        }
    }
    return journal;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: campaign_maker FILE [ENTRIES] [CHARACTERS]\n";
        return 2;
    }
    const std::int64_t entries = argc > 2 ? std::atoll(argv[2]) : 10000;
    const int characters = argc > 3 ? std::atoi(argv[3]) : 8;
    try {
        std::vector<Entry> journal = makeJournal(entries, characters);
        campaign::replay(journal);
        storage::SqliteStore(argv[1]).importEntries(journal);
    } catch (const std::exception& error) {
        std::cerr << "campaign_maker: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
