// The campaign's files: each entry's JSON and the whole export import back to
// the same journal; a file that is wrong in any way is refused saying what;
// the CSV is RFC 4180.

#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/entry_json.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every kind of entry, an undo chain, and texts a codec can get wrong.
std::vector<campaign::Entry> richJournal() {
    // Undo targets are entry numbers, counted from 1 in call order, so a call inserted in the
    // middle shifts them. The joins are 1 and 2, the encounter 3, the story award 4, the cost 5
    // and the level loss 6. Entry 7 undoes the loss, 8 undoes entry 7 itself, and 10 reaches back
    // to the award.
    return JournalBuilder()
        .join("Ana \"a Brava\" 🐉", 2700)
        .join("Bia'); DROP TABLE entradas;--")
        .add(campaign::EncounterAward{.foes = {{.quantity = 2, .challengeRating = -3},
                                               {.quantity = 1, .numerator = 1, .denominator = 3}},
                                      .present = {"Ana \"a Brava\" 🐉"},
                                      .allies = 2,
                                      .divisor = 3,
                                      .multiplier = 0},
             "linha 1\nlinha 2\t\"aspas\", vírgula \\ barra é")
        .story({"Bia'); DROP TABLE entradas;--", "Ana \"a Brava\" 🐉"}, 5000)
        .cost("Ana \"a Brava\" 🐉", 10)
        .loss("Ana \"a Brava\" 🐉")
        .undo(6)
        .undo(7)
        .retire("Bia'); DROP TABLE entradas;--")
        .undo(4);
}

TEST(EntryJson, EveryEntryRoundTrips) {
    for (const campaign::Entry& entry : richJournal()) {
        const std::string text = campaign::entryToJson(entry);
        // The number is handed in beside the text because the entry's own JSON does not carry it;
        // without it the comparison of whole entries could not hold. The JSON is printed when they
        // differ.
        EXPECT_TRUE(campaign::entryFromJson(entry.number, text) == entry) << text;
    }
}

// A row reads as written; the replay every journal goes through refuses what
// no command records, naming the row.
TEST(EntryJson, ReplayRefusesRowsNoCommandRecords) {
    // Numbers the two rows 1 and 2, as their order in a journal demands, and replays them
    // together.
    const auto replayed = [](std::string_view first, std::string_view second) {
        const std::vector<campaign::Entry> journal{campaign::entryFromJson(1, first),
                                                   campaign::entryFromJson(2, second)};
        return campaign::replay(journal);
    };
    // Acceptable on its own, so a refusal is owed to the second row.
    const std::string_view join =
        R"({"data":"2026-12-17","nota":"","tipo":"personagem","nome":"A","xp":0})";
    // Row 2 names entry 2, itself, as the one to undo.
    EXPECT_THROW(replayed(join, R"({"data":"2026-12-17","nota":"","tipo":"desfazer","entrada":2})"),
                 campaign::EntryError);
    // A stored name must already be in the form a command would have kept. The leading space is
    // therefore refused here, not trimmed.
    EXPECT_THROW(
        replayed(join, R"({"data":"2026-12-17","nota":"","tipo":"personagem","nome":" B","xp":0})"),
        campaign::EntryError);
    // The date has the right shape, but February has no 30th day.
    EXPECT_THROW(replayed(join, R"({"data":"2026-02-30","nota":"","tipo":"retirar","nome":"A"})"),
                 campaign::EntryError);
}

TEST(CampaignJson, ExportImportsToTheSameJournal) {
    const std::vector<campaign::Entry> journal = richJournal();
    const std::string exported = campaign::exportJson(journal);
    const std::vector<campaign::Entry> imported = campaign::importJson(exported);
    EXPECT_TRUE(imported == journal);
    // Comparing the text as well covers what the entries do not hold, such as the characters'
    // totals and the undone marks.
    EXPECT_EQ(campaign::exportJson(imported), exported);
}

// Some editors save UTF-8 with a byte-order mark before the text.
TEST(CampaignJson, ByteOrderMarkBeforeTheFileIsNoPartOfIt) {
    const std::vector<campaign::Entry> journal = richJournal();
    // The three bytes are U+FEFF in UTF-8. They stand before the opening brace, where JSON allows
    // only white space, so the import has to skip them before it parses.
    EXPECT_TRUE(campaign::importJson("\xEF\xBB\xBF" + campaign::exportJson(journal)) == journal);
}

TEST(CampaignJson, EmptyCampaignRoundTrips) {
    EXPECT_TRUE(campaign::importJson(campaign::exportJson({})).empty());
}

TEST(CampaignJson, ExportShowsTotalsAndUndone) {
    // The award is entry 2 and the undo entry 3. With the award undone, Ana's total is her
    // starting 2700 XP at level 2 again, while the award stays in the file, marked as undone.
    const std::string exported = campaign::exportJson(
        JournalBuilder().join("Ana", 2700).story({"Ana"}, 5000).undo(2).entries());
    // The searches depend on the layout: fields of the outer object have a space after the colon,
    // rows of characters and entries have none.
    EXPECT_NE(exported.find(R"("formato": "tallyforge-campanha")"), std::string::npos);
    EXPECT_NE(exported.find(R"("versao": 2)"), std::string::npos);
    EXPECT_NE(exported.find(R"({"nome":"Ana","xp":2700,"ajuste":0,"nivel":2,"ativo":true})"),
              std::string::npos);
    EXPECT_NE(exported.find(R"({"numero":2,"desfeita":true,"data":"2026-12-17")"),
              std::string::npos);
}

// One way to damage the good export. The text in `from` must occur in it, and just the first
// occurrence is replaced, so it has to be long enough to pick out the intended spot.
struct BadFileCase {
    const char* name;
    std::string from; // replaced in a good export by `to`
    std::string to;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFileCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadFileCase& row, std::ostream* out) {
    *out << row.name;
}

class BadFiles : public testing::TestWithParam<BadFileCase> {};

// Ana 2700, then 5000 to Ana (withheld), then Bia; entry 2 undone by 4.
std::string goodFile() {
    // The byte offsets expected in the table below count from the start of this text. A longer
    // name, another entry or a change in the export's spacing moves them. The builder is a
    // temporary, so its entries have to be used within this one expression.
    return campaign::exportJson(
        JournalBuilder().join("Ana", 2700).story({"Ana"}, 5000).join("Bia").undo(2).entries());
}

TEST_P(BadFiles, AreRefusedSayingWhat) {
    std::string file = goodFile();
    const std::size_t at = file.find(GetParam().from);
    // Stops a row whose `from` no longer matches the export; replace() at npos would throw
    // std::out_of_range instead of showing the file.
    ASSERT_NE(at, std::string::npos) << file;
    file.replace(at, GetParam().from.size(), GetParam().to);
    try {
        campaign::importJson(file);
        FAIL() << "imported";
    } catch (const campaign::CampaignError& error) {
        // The whole message is compared, so a row also fails when its file is refused for some
        // other reason than the intended one.
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The text after a value decides which one is hit: "xp":2700,"ajuste":0} with its brace is entry
// 1, while the same fields followed by "nivel" are Ana's total. XpPastLimit is one above the
// largest XP accepted, and XpHuge does not fit in 64 bits; both must get the plain range message.
// In TooDeep the outer object, the entry list and entry 1 make three levels, five brackets reach
// the eight allowed, and the sixth is refused: the note's value starts at byte 278, so that is
// byte 283.
INSTANTIATE_TEST_SUITE_P(
    Import, BadFiles,
    testing::Values(
        BadFileCase{"Truncated", "\n  ]\n}", "\n  ]",
                    "O arquivo não é um JSON válido: esperava ',' (byte 656)"},
        BadFileCase{"NotACampaign", "tallyforge-campanha", "outra-coisa",
                    "Campanha: não é uma campanha do Tallyforge (o campo \"formato\" deveria ser "
                    "\"tallyforge-campanha\")"},
        BadFileCase{"NewerVersion", "\"versao\": 2", "\"versao\": 3",
                    "Campanha: esta versão do Tallyforge lê as versões 1 a 2 do formato, não "
                    "outra (campo \"versao\")"},
        BadFileCase{"XpAsText", "\"xp\":2700,\"ajuste\":0}", "\"xp\":\"2700\",\"ajuste\":0}",
                    "Entrada 1: o campo \"xp\" deveria ser um número inteiro de 0 a "
                    "9007199254740991"},
        BadFileCase{"XpPastLimit", "\"xp\":2700,\"ajuste\":0}",
                    "\"xp\":9007199254740992,\"ajuste\":0}",
                    "Entrada 1: o campo \"xp\" deveria ser um número inteiro de 0 a "
                    "9007199254740991"},
        BadFileCase{"XpHuge", "\"xp\":2700,\"ajuste\":0}",
                    "\"xp\":123456789012345678901234567890,\"ajuste\":0}",
                    "Entrada 1: o campo \"xp\" deveria ser um número inteiro de 0 a "
                    "9007199254740991"},
        BadFileCase{"XpFraction", "\"xp\":2700,\"ajuste\":0}", "\"xp\":2700.0,\"ajuste\":0}",
                    "Entrada 1: o campo \"xp\" deveria ser um número inteiro de 0 a "
                    "9007199254740991"},
        BadFileCase{"TotalDisagrees", "\"xp\":2700,\"ajuste\":0,\"nivel\"",
                    "\"xp\":2701,\"ajuste\":0,\"nivel\"",
                    "Personagem 1: o total de 'Ana' no arquivo (2701 XP, nível 2, ativo) não "
                    "confere com as entradas (2700 XP, nível 2, ativo)"},
        BadFileCase{"LevelDisagrees", "\"nivel\":2", "\"nivel\":3",
                    "Personagem 1: o total de 'Ana' no arquivo (2700 XP, nível 3, ativo) não "
                    "confere com as entradas (2700 XP, nível 2, ativo)"},
        BadFileCase{"DuplicateName", "\"tipo\":\"personagem\",\"nome\":\"Bia\"",
                    "\"tipo\":\"personagem\",\"nome\":\"Ana\"",
                    "Entrada 3: já há um personagem chamado 'Ana'"},
        BadFileCase{"CharacterMissing",
                    ",\n    {\"nome\":\"Bia\",\"xp\":0,\"ajuste\":0,\"nivel\":1,\"ativo\":true}",
                    "", "Personagens: o arquivo lista 1 personagem, as entradas dão 2"},
        BadFileCase{"InvisibleInName", "\"tipo\":\"personagem\",\"nome\":\"Bia\"",
                    "\"tipo\":\"personagem\",\"nome\":\"Bia\\u200b\"",
                    "Entrada 3: Nome: caracteres invisíveis ou de formatação (U+200B) não são "
                    "permitidos em um nome"},
        BadFileCase{"NumbersSkip", "{\"numero\":3", "{\"numero\":4",
                    "Entrada 3: o número 4 deveria ser 3 (as entradas são numeradas 1, 2, 3, …)"},
        BadFileCase{"UndoneDisagrees", "\"numero\":2,\"desfeita\":true",
                    "\"numero\":2,\"desfeita\":false",
                    "Entrada 2: o arquivo diz não desfeita, mas as entradas dizem o contrário"},
        BadFileCase{"UnknownField", "\"numero\":1,", "\"numero\":1,\"extra\":1,",
                    "Entrada 1: campo desconhecido 'extra'"},
        BadFileCase{"UnknownKind", "\"tipo\":\"premio\"", "\"tipo\":\"bônus\"",
                    "Entrada 2: tipo de entrada desconhecido 'bônus'"},
        BadFileCase{"MissingField", ",\"entrada\":2", "", "Entrada 4: falta o campo \"entrada\""},
        BadFileCase{"BadDate", "\"data\":\"2026-12-17\"", "\"data\":\"2026-13-01\"",
                    "Entrada 1: Data: '2026-13-01' não é uma data válida no formato AAAA-MM-DD"},
        BadFileCase{"ControlInName", "\"nome\":\"Bia\",\"xp\":0,\"ajuste\":0,\"nivel\"",
                    "\"nome\":\"B\\u001bia\",\"xp\":0,\"ajuste\":0,\"nivel\"",
                    "Personagem 2: 'B\x1b"
                    "ia' não confere com as entradas, que dão 'Bia'"},
        BadFileCase{"DuplicateKey", "\"numero\":1,", "\"numero\":1,\"numero\":1,",
                    "O arquivo não é um JSON válido: a chave 'numero' aparece duas vezes (byte "
                    "242)"},
        BadFileCase{"TooDeep", "\"nota\":\"\"", "\"nota\":[[[[[[[[[[]]]]]]]]]]",
                    "O arquivo não é um JSON válido: mais de 8 níveis de objetos e listas (byte "
                    "283)"},
        BadFileCase{"BadUtf8", "\"nota\":\"\"", "\"nota\":\"\xC0\xAF\"",
                    "O arquivo não é um JSON válido: texto que não é UTF-8 válido (byte 279)"},
        BadFileCase{"LoneSurrogate", "\"nota\":\"\"", "\"nota\":\"\\ud800\"",
                    "O arquivo não é um JSON válido: surrogate UTF-16 isolado (byte 285)"},
        BadFileCase{"TrailingText", "\n  ]\n}", "\n  ]\n}}",
                    "O arquivo não é um JSON válido: há texto depois do fim (byte 657)"}),
    ParamName{});

TEST(CampaignJson, ReplayErrorNamesTheEntry) {
    std::string file =
        campaign::exportJson(JournalBuilder().join("Ana", 3500).cost("Ana", 500).entries());
    // The text replaced is 8 characters long and matches the cost, not the 3500 of the join.
    // Paying 500 leaves Ana 3000 XP, the least her level allows; 501 would leave 2999. Her listed
    // total no longer fits either, but the replay fails first, so the entry is what gets named.
    file.replace(file.find("\"xp\":500"), 8, "\"xp\":501");
    try {
        campaign::importJson(file);
        FAIL() << "imported";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), "Entrada 2: o custo de 501 XP levaria 'Ana' abaixo do seu "
                                   "nível; pode gastar até 500 XP");
    }
}

TEST(CampaignJson, HugeNoteIsRefusedAndHugeFileNotRead) {
    std::string file = campaign::exportJson(JournalBuilder().join("Ana").entries());
    // Puts 10 MiB of text between the quotes of the empty note, 9 characters with its key. The
    // file must stay within maxImportBytes, or the size check would answer before the note's own
    // limit does.
    file.replace(file.find("\"nota\":\"\""), 9, "\"nota\":\"" + std::string(10 << 20, 'n') + "\"");
    EXPECT_THROW(
        {
            try {
                campaign::importJson(file);
            } catch (const campaign::CampaignError& error) {
                EXPECT_EQ(error.message(), "Entrada 1: Nota: a nota tem mais de 10000 caracteres");
                // Rethrown so that EXPECT_THROW sees it; the inner handler is there just to check
                // the message, and a file that imports quietly still fails the test.
                throw;
            }
        },
        campaign::CampaignError);
    // The smallest size above the limit.
    const std::string huge(campaign::maxImportBytes + 1, ' ');
    EXPECT_THROW(campaign::importJson(huge), campaign::CampaignError);
}

TEST(CampaignCsv, RowsPerEntryAndCharacterQuotedByRfc4180) {
    const std::string csv =
        campaign::exportCsv(JournalBuilder()
                                .join("Ana", 2700)
                                .join("=Bia")
                                .story({"Ana", "=Bia"}, 5000)
                                .add(campaign::Undo{.target = 3}, "nota, com \"aspas\"\r\ne linha")
                                .entries());
    // An undone entry gets a single row with its character columns empty, and the undo gets a row
    // for each character it changed. The award of 5000 had taken Ana from 2700 to 5999, not 7700,
    // so undoing it shows -3299 and level 3 before; Bia falls from 2999 to 0. The apostrophe
    // before =Bia keeps a spreadsheet from reading the name as a formula. The note's line break
    // stays inside its quotes, with inner quotes doubled.
    EXPECT_EQ(csv, "número,data,tipo,nota,personagem,ajuste,nível antes,XP ganho,XP retido,"
                   "XP total,nível depois,desfeita\r\n"
                   "1,2026-12-17,personagem,,Ana,0,2,2700,0,2700,2,não\r\n"
                   "2,2026-12-17,personagem,,'=Bia,0,1,0,0,0,1,não\r\n"
                   "3,2026-12-17,premio,,,,,,,,,sim\r\n"
                   // The undo's rows: what it changed for each character.
                   "4,2026-12-17,desfazer,\"nota, com \"\"aspas\"\"\r\ne linha\",Ana,0,3,-3299,0,"
                   "2700,2,não\r\n"
                   "4,2026-12-17,desfazer,\"nota, com \"\"aspas\"\"\r\ne linha\",'=Bia,0,2,-2999,0,"
                   "0,1,não\r\n");
}

} // namespace
