// The recap of a night: per character what the night gave, then its entries.

#include "campaign/campaign_error.hpp"
#include "campaign/recap.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using campaign::NightSelection;
using Lines = std::vector<std::string>;

// from and to stay unset, so the date alone picks the entries. A selection with nothing set takes
// the latest date in the campaign.
NightSelection onDate(std::string date) {
    NightSelection selection;
    selection.date = std::move(date);
    return selection;
}

// Without to, the run goes on to the last entry: entries(6) in a journal of seven covers 6 and 7.
// Both ends are included, so entries(2, 2) is one entry.
NightSelection entries(std::int64_t from, std::optional<std::int64_t> to = std::nullopt) {
    NightSelection selection;
    selection.from = from;
    selection.to = to;
    return selection;
}

// The first night, which every row starts from: Ana at level 2, Bia at 1,
// Duda at 1 and Eli, who retires before the nights the rows recap.
JournalBuilder firstNight() {
    // Six entries, so what a row adds starts at 7. Afterwards Ana has 2800 XP, Bia 100 and Duda 0.
    // The date set by on holds for the calls after it until it is set again.
    JournalBuilder journal;
    journal.on("2026-01-01")
        .join("Ana", 2700)
        .join("Bia")
        .join("Duda")
        .join("Eli")
        .story({"Ana", "Bia"}, 100)
        .retire("Eli");
    return journal;
}

struct RecapRow {
    const char* name;
    // Gets the journal by reference and adds to it. It may add nothing, as in the row that looks
    // back into the first night.
    std::function<void(JournalBuilder&)> later; // what follows the first night
    NightSelection selection;
    Lines expected;
};

class RecapTable : public testing::TestWithParam<RecapRow> {};

TEST_P(RecapTable, SaysWhatTheNightGave) {
    JournalBuilder journal = firstNight();
    // Each row extends a journal of its own, so the entry numbers start at 7 every time, whatever
    // the order of the tests.
    GetParam().later(journal);
    const campaign::Book book = campaign::replay(journal.entries());
    // The recap is made from the finished book and the selection, then turned into lines; the
    // whole list is compared, so order and indentation count as well.
    EXPECT_EQ(campaign::recapLines(campaign::recapOf(book, GetParam().selection)),
              GetParam().expected);
}

// A character's line gives the net of the night, the entries below it each step. With 2800 XP and
// an award of 5000, Ana stops at 5999, 1 short of level 4, so 1801 are withheld. In
// levelLostAndRegained she loses 2300 and gains 500: the net is -1800, and as she ends at level 2,
// where she began, no level change is told. In oneEntry the totals are those after entry 2, so Ana
// has 2700 and Duda and Eli are not there yet.
const RecapRow recapRows[] = {
    {"latestDateByDefaultWithheldAndCost",
     [](JournalBuilder& j) { j.on("2026-01-08").story({"Ana"}, 5000).cost("Bia", 50); },
     {},
     {"Resumo da noite de 2026-01-08 (entradas 7 a 8)", "Personagens:",
      "  Ana: +5000 XP, 1801 XP retidos (um nível por vez); sobe do nível 2 para o 3; total "
      "5999 XP, falta 1 XP para o nível 4",
      "  Bia: -50 XP; nível 1; total 50 XP, faltam 950 XP para o nível 2",
      "  Duda: nenhum XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "Entradas:", "  Entrada 7, 2026-01-08: prêmio",
      "    Ana: +5000 XP, 1801 XP retidos (um nível por vez); total 5999 XP, sobe para o nível 3",
      "  Entrada 8, 2026-01-08: custo de XP", "    Bia: gasta 50 XP; total 50 XP, nível 1"}},
    {"undoneEntryInsideTheNightGaveNothing",
     [](JournalBuilder& j) { j.on("2026-01-08").story({"Ana"}, 1000).story({"Ana"}, 100).undo(7); },
     {},
     {"Resumo da noite de 2026-01-08 (entradas 7 a 9)",
      "Personagens:", "  Ana: +100 XP; nível 2; total 2900 XP, faltam 100 XP para o nível 3",
      "  Bia: nenhum XP; nível 1; total 100 XP, faltam 900 XP para o nível 2",
      "  Duda: nenhum XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "Entradas:", "  Entrada 7, 2026-01-08: prêmio [desfeita]", "  Entrada 8, 2026-01-08: prêmio",
      "    Ana: +100 XP; total 2900 XP, nível 2", "  Entrada 9, 2026-01-08: desfazer a entrada 7",
      "    Ana: 3900 → 2900 XP, desce para o nível 2"}},
    {"joinedAndRetiredThatNight",
     [](JournalBuilder& j) {
         // Caio joins and gains on the same night, so his line gives the joining XP and the award
         // apart: 3000 and then 100. Bia retires with nothing gained; her line ends with her
         // leaving instead of the XP missing for a next level. Eli, gone since the first night, is
         // not listed.
         j.on("2026-01-08").join("Caio", 3000).story({"Ana", "Caio"}, 100).retire("Bia");
     },
     onDate("2026-01-08"),
     {"Resumo da noite de 2026-01-08 (entradas 7 a 9)",
      "Personagens:", "  Ana: +100 XP; nível 2; total 2900 XP, faltam 100 XP para o nível 3",
      "  Bia: nenhum XP; nível 1; total 100 XP; deixa a campanha",
      "  Duda: nenhum XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "  Caio: entra na campanha com 3000 XP; +100 XP; nível 3; total 3100 XP, faltam 2900 XP "
      "para o nível 4",
      "Entradas:", "  Entrada 7, 2026-01-08: novo personagem",
      "    Caio: entra na campanha com 3000 XP, nível 3", "  Entrada 8, 2026-01-08: prêmio",
      "    Ana: +100 XP; total 2900 XP, nível 2", "    Caio: +100 XP; total 3100 XP, nível 3",
      "  Entrada 9, 2026-01-08: retirada", "    Bia: deixa a campanha com 100 XP, nível 1"}},
    {"levelLostAndRegained",
     [](JournalBuilder& j) { j.on("2026-01-08").loss("Ana").story({"Ana"}, 500); },
     {},
     {"Resumo da noite de 2026-01-08 (entradas 7 a 8)",
      "Personagens:", "  Ana: -1800 XP; nível 2; total 1000 XP, faltam 2000 XP para o nível 3",
      "  Bia: nenhum XP; nível 1; total 100 XP, faltam 900 XP para o nível 2",
      "  Duda: nenhum XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "Entradas:", "  Entrada 7, 2026-01-08: perda de nível",
      "    Ana: -2300 XP; total 500 XP, desce para o nível 1", "  Entrada 8, 2026-01-08: prêmio",
      "    Ana: +500 XP; total 1000 XP, sobe para o nível 2"}},
    {"levelLost",
     [](JournalBuilder& j) { j.on("2026-01-08").loss("Ana"); },
     {},
     {"Resumo da noite de 2026-01-08 (entrada 7)", "Personagens:",
      "  Ana: -2300 XP; desce do nível 2 para o 1; total 500 XP, faltam 500 XP para o nível 2",
      "  Bia: nenhum XP; nível 1; total 100 XP, faltam 900 XP para o nível 2",
      "  Duda: nenhum XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "Entradas:", "  Entrada 7, 2026-01-08: perda de nível",
      "    Ana: -2300 XP; total 500 XP, desce para o nível 1"}},
    {"anEarlierDate",
     [](JournalBuilder& j) { j.on("2026-01-08").story({"Ana"}, 1); },
     onDate("2026-01-01"),
     {"Resumo da noite de 2026-01-01 (entradas 1 a 6)",
      "Personagens:",
      "  Ana: entra na campanha com 2700 XP; +100 XP; nível 2; total 2800 XP, faltam 200 XP "
      "para o nível 3",
      "  Bia: entra na campanha com 0 XP; +100 XP; nível 1; total 100 XP, faltam 900 XP para o "
      "nível 2",
      "  Duda: entra na campanha com 0 XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "  Eli: entra na campanha com 0 XP; nível 1; total 0 XP; deixa a campanha",
      "Entradas:",
      "  Entrada 1, 2026-01-01: novo personagem",
      "    Ana: entra na campanha com 2700 XP, nível 2",
      "  Entrada 2, 2026-01-01: novo personagem",
      "    Bia: entra na campanha com 0 XP, nível 1",
      "  Entrada 3, 2026-01-01: novo personagem",
      "    Duda: entra na campanha com 0 XP, nível 1",
      "  Entrada 4, 2026-01-01: novo personagem",
      "    Eli: entra na campanha com 0 XP, nível 1",
      "  Entrada 5, 2026-01-01: prêmio",
      "    Ana: +100 XP; total 2800 XP, nível 2",
      "    Bia: +100 XP; total 100 XP, nível 1",
      "  Entrada 6, 2026-01-01: retirada",
      "    Eli: deixa a campanha com 0 XP, nível 1"}},
    {"aRunOfEntriesAcrossNights",
     [](JournalBuilder& j) { j.on("2026-01-08").story({"Duda"}, 1000); },
     entries(6),
     {"Resumo das entradas 6 a 7",
      "Personagens:", "  Ana: nenhum XP; nível 2; total 2800 XP, faltam 200 XP para o nível 3",
      "  Bia: nenhum XP; nível 1; total 100 XP, faltam 900 XP para o nível 2",
      "  Duda: +1000 XP; sobe do nível 1 para o 2; total 1000 XP, faltam 2000 XP para o nível 3",
      "  Eli: nenhum XP; nível 1; total 0 XP; deixa a campanha", "Entradas:",
      "  Entrada 6, 2026-01-01: retirada", "    Eli: deixa a campanha com 0 XP, nível 1",
      "  Entrada 7, 2026-01-08: prêmio", "    Duda: +1000 XP; total 1000 XP, sobe para o nível 2"}},
    {"oneEntry",
     [](JournalBuilder& /*j*/) {},
     entries(2, 2),
     {"Resumo da entrada 2",
      "Personagens:", "  Ana: nenhum XP; nível 2; total 2700 XP, faltam 300 XP para o nível 3",
      "  Bia: entra na campanha com 0 XP; nível 1; total 0 XP, faltam 1000 XP para o nível 2",
      "Entradas:", "  Entrada 2, 2026-01-01: novo personagem",
      "    Bia: entra na campanha com 0 XP, nível 1"}},
};

// ParamName makes the test names out of each row's name field, so the names must differ within the
// table.
INSTANTIATE_TEST_SUITE_P(Recap, RecapTable, testing::ValuesIn(recapRows), ParamName{});

struct RefusalRow {
    const char* name;
    // A flag and not a journal: the refusals need no entries beyond the first night's six.
    bool empty; // an empty campaign, else the first night
    NightSelection selection;
    // The full text shown to the user, compared word for word.
    std::string message;
};

class RecapRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(RecapRefusal, SaysWhyInPortuguese) {
    // A default Book has no entries, the same as replaying an empty journal. The other rows get
    // exactly entries 1 to 6, the count their messages quote.
    const campaign::Book book =
        GetParam().empty ? campaign::Book{} : campaign::replay(firstNight().entries());
    // Caught by hand because the wording is what is tested; EXPECT_THROW would check the type
    // alone.
    try {
        (void)campaign::recapOf(book, GetParam().selection);
        // Reached only when recapOf returned. FAIL leaves the test at once, so a missing refusal
        // is not taken for a pass.
        FAIL() << "no refusal";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The valid entries are 1 to 6, so 7 and 0 are the nearest on either side. 2026-01-02 is a real
// date on which nothing was recorded, while month 13 is no date, and the two get different
// messages. Entries 4 and 3 both exist, so that row is refused for their order alone. In the empty
// campaign the default selection has no latest date to take.
const RefusalRow refusalRows[] = {
    {"emptyCampaign", true, {}, "A campanha não tem entradas."},
    {"dateWithoutEntries", false, onDate("2026-01-02"),
     "Nenhuma entrada da campanha tem a data 2026-01-02"},
    {"notADate", false, onDate("2026-13-01"),
     "Data: '2026-13-01' não é uma data válida no formato AAAA-MM-DD"},
    {"pastTheLastEntry", false, entries(7),
     "Entrada: não há entrada 7 (a campanha tem 6 entradas)"},
    {"endPastTheLast", false, entries(1, 9),
     "Entrada: não há entrada 9 (a campanha tem 6 entradas)"},
    {"zero", false, entries(0), "Entrada: não há entrada 0 (a campanha tem 6 entradas)"},
    {"endBeforeStart", false, entries(4, 3), "A última entrada (3) vem antes da primeira (4)"},
};

// These rows share the prefix Recap with the table above; the suite's own name keeps the two sets
// of tests apart.
INSTANTIATE_TEST_SUITE_P(Recap, RecapRefusal, testing::ValuesIn(refusalRows), ParamName{});

} // namespace
