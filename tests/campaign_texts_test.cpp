// The words every front end shows for a campaign's history and party.

#include "campaign/book.hpp"
#include "campaign/texts.hpp"
#include "campaign_journal.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(CampaignTexts, HistorySaysWhatEachEntryGave) {
    JournalBuilder journal;
    // One entry of each kind, with amounts picked to reach the special wordings. Ana's 2700 + 5000
    // stops at 5999, so 1701 is withheld. The fight brings her to 6199, and because the cost of
    // entry 5 is undone, the level loss starts from there: 6199 - 4500 = 1699.
    journal.join("Ana", 2700)
        .join("Bia")
        .story({"Ana"}, 5000)
        .fight({{.quantity = 2, .challengeRating = 1}, {.quantity = 1, .challengeRating = 20}},
               {"Ana", "Bia"}, 3)
        .cost("Ana", 100)
        .loss("Ana")
        .retire("Bia")
        .undo(5)
        .add(campaign::StoryAward{.names = {"Ana"}, .xp = 1}, "uma nota");
    // Replayed as a whole, so the undo is known before any line is written. That is why entry 5 is
    // marked as undone and has no line for Ana.
    const campaign::Book book = campaign::replay(journal.entries());
    std::vector<std::string> lines;
    for (const campaign::EntryEffect& effect : book.history) {
        for (const std::string& line : campaign::texts::entryLines(effect)) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Entrada 1, 2026-12-17: novo personagem",
                  "  Ana: entra na campanha com 2700 XP, nível 2",
                  "Entrada 2, 2026-12-17: novo personagem",
                  "  Bia: entra na campanha com 0 XP, nível 1",
                  "Entrada 3, 2026-12-17: prêmio",
                  "  Ana: +5000 XP, 1701 XP retidos (um nível por vez); total 5999 XP, sobe para "
                  "o nível 3",
                  "Entrada 4, 2026-12-17: encontro (oponentes 2:1, 1:20; 2 presentes; dividido "
                  "por 3)",
                  "  Ana: +200 XP (1 oponente distante demais do nível, sem XP); total 6199 XP, "
                  "sobe para o nível 4",
                  "  Bia: +200 XP (1 oponente distante demais do nível, sem XP); total 200 XP, "
                  "nível 1",
                  "Entrada 5, 2026-12-17: custo de XP [desfeita]",
                  "Entrada 6, 2026-12-17: perda de nível",
                  "  Ana: -1699 XP; total 4500 XP, desce para o nível 3",
                  "Entrada 7, 2026-12-17: retirada",
                  "  Bia: deixa a campanha com 200 XP, nível 1",
                  "Entrada 8, 2026-12-17: desfazer a entrada 5",
                  "Entrada 9, 2026-12-17: prêmio — uma nota",
                  "  Ana: +1 XP; total 4501 XP, nível 3",
              }));
    // Level 4 starts at 6000, and 6000 - 4501 = 1499.
    EXPECT_EQ(campaign::texts::characterLine(book.characters[0]),
              "Ana: nível 3, 4501 XP, faltam 1499 XP para o nível 4");
    // A retired character stays in the book's list with the last total, and the line still says
    // how far the next level is: 1000 - 200 = 800.
    EXPECT_EQ(campaign::texts::characterLine(book.characters[1]),
              "Bia: nível 1, 200 XP, faltam 800 XP para o nível 2 (retirado da campanha)");
    // Takes the entry's number, counted from 1, and gives the same lines as the history under a
    // line of confirmation.
    EXPECT_EQ(
        campaign::texts::recordedLines(book, 7),
        (std::vector<std::string>{"Registrada a entrada 7.", "Entrada 7, 2026-12-17: retirada",
                                  "  Bia: deixa a campanha com 200 XP, nível 1"}));
}

// Words that agree with their numbers: one XP to go is "falta", a cost says
// what was spent, even nothing.
TEST(CampaignTexts, WordsAgreeWithTheirNumbers) {
    // Ana is one short of level 2 and Bia stands exactly on its threshold. A cost of 0 is allowed
    // there, because it does not take her below it.
    const campaign::Book book = campaign::replay(
        JournalBuilder().join("Ana", 999).join("Bia", 1000).cost("Bia", 0).entries());
    EXPECT_EQ(campaign::texts::characterLine(book.characters[0]),
              "Ana: nível 1, 999 XP, falta 1 XP para o nível 2");
    // Index 2 of the history is entry 3. The cost keeps its own verb at 0, where a signed amount
    // such as "-0 XP" would read badly.
    EXPECT_EQ(campaign::texts::entryLines(book.history[2]),
              (std::vector<std::string>{"Entrada 3, 2026-12-17: custo de XP",
                                        "  Bia: gasta 0 XP; total 1000 XP, nível 2"}));
}

} // namespace
