// The commands as the front ends give them, texts as typed: what each one
// records, and every refusal, which records nothing.

#include "campaign/campaign_error.hpp"
#include "campaign/commands.hpp"
#include "campaign/memory_store.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using campaign::Request;

// Checks that a typed request becomes the right entry, or is refused with the right words and
// leaves the store as it was. Each row first goes through decide inside MemoryStore::record. The
// same request is then decided by the shorter ways, from the journal's standing alone when
// needsJournal says it can be, or from an earlier standing plus the replayed tail for an undo, and
// these must agree with the full replay. This is the date that decide receives unless a row brings
// its own stamp.
const campaign::Stamp today{.date = "2026-12-17", .note = ""};

// Ana 2700 (level 2), Bia 0, Caio 3500 (level 3), Duda retired.
std::vector<campaign::Entry> party() {
    // Five entries, the retire being number 5, which the undo rows rely on: "5" is the last entry
    // that exists and "6" is out of range. Three characters stay active: Ana, Bia and Caio.
    return JournalBuilder()
        .join("Ana", 2700)
        .join("Bia")
        .join("Caio", 3500)
        .join("Duda")
        .retire("Duda");
}

// Builds an encounter from typed foes, where "2:2,3" means two foes of challenge rating 2 and one
// of 3. The three numbers stay unset, so decide fills them in: no allies, a divisor of those
// present plus allies, and a multiplier of 1.
campaign::EncounterRequest fight(std::string foes, std::vector<std::string> absent = {}) {
    return {.foes = campaign::foesFromList(foes),
            .absent = std::move(absent),
            .allies = std::nullopt,
            .divisor = std::nullopt,
            .multiplier = std::nullopt};
}

// Each way a store may decide an undo without the whole journal: from the
// standing of the first entries alone, wherever it keeps one that the undo
// does not reach before, with the entries after it replayed.
template <class Decided>
void forEachTail(const std::vector<campaign::Entry>& journal, const Request& request,
                 const campaign::Stamp& stamp, Decided decided) {
    // Requests of other kinds give a null pointer and target 0. Typed text that is not a number
    // also becomes 0 through atoll, so both leave at the range check without calling decided.
    const auto* undo = std::get_if<campaign::UndoRequest>(&request);
    const std::int64_t target = undo != nullptr ? std::atoll(undo->entry.c_str()) : 0;
    // Without a real entry to undo there is no prefix to start from. Those refusals are checked by
    // the callers' other paths.
    if (target < 1 || target > static_cast<std::int64_t>(journal.size())) {
        return;
    }
    for (const campaign::Standing& before :
         campaign::prefixStandings(campaign::replay(journal), 1)) {
        // The standing must end before the undone entry, as it already contains the effect of the
        // entries it covers. To undo entry 2, a standing over entry 1 will do, but one over
        // entries 1 and 2 will not.
        if (before.entries < target) {
            // entries is a count, so it is also the offset of the first entry the standing does
            // not cover; the tail runs from there to the end.
            const auto first = journal.begin() + before.entries;
            // Hands over a callable and not a result, so the caller chooses where an exception may
            // surface. It captures local variables by reference and must be called before decided
            // returns.
            decided([&] {
                return campaign::decideAfter(
                    before, campaign::replayTail(before, std::vector(first, journal.end())),
                    request, stamp);
            });
        }
    }
}

// A request decided after the given journal, and the action it must record once the typed texts
// have been resolved into numbers and names.
struct AcceptedCase {
    const char* name;
    std::vector<campaign::Entry> journal;
    Request request;
    campaign::Action recorded;
};

void PrintTo(const AcceptedCase& row, std::ostream* out) {
    *out << row.name;
}

class Accepted : public testing::TestWithParam<AcceptedCase> {};

TEST_P(Accepted, RecordsTheResolvedEntry) {
    campaign::MemoryStore store(GetParam().journal);
    // The store passes its own entries to the function and appends the entry that comes back, so
    // the decision rests on the journal as the store holds it.
    const campaign::Entry entry = store.record([&](const std::vector<campaign::Entry>& journal) {
        return campaign::decide(journal, GetParam().request, today);
    });
    // Entry numbers run from 1 without gaps, so the new entry's number is the old size plus one.
    EXPECT_EQ(entry.number, static_cast<std::int64_t>(GetParam().journal.size()) + 1);
    EXPECT_TRUE(entry.action == GetParam().recorded);
    EXPECT_EQ(store.entries().size(), GetParam().journal.size() + 1);

    // Decided on the journal's standing alone, where it can be: the same
    // entry, what the replay says it did, and the standing it leaves.
    if (!campaign::needsJournal(GetParam().request)) {
        // Decides from the standing before the request, then compares with a replay of the store,
        // which by now holds the new entry. Both the effect and the resulting standing must match,
        // or a store that keeps only standings would drift away from the journal.
        const campaign::Step step = campaign::decideStep(
            campaign::standingOf(campaign::replay(GetParam().journal)), GetParam().request, today);
        const campaign::Book after = campaign::replay(store.entries());
        EXPECT_TRUE(step.effect == after.history.back());
        EXPECT_TRUE(step.standing == campaign::standingOf(after));
    }
    // Does nothing unless the request is an undo of an existing entry. For those, the result must
    // be the same whichever earlier standing the decision starts from.
    forEachTail(GetParam().journal, GetParam().request, today, [&](const auto& decide) {
        const campaign::Step step = decide();
        const campaign::Book after = campaign::replay(store.entries());
        EXPECT_TRUE(step.effect == after.history.back());
        EXPECT_TRUE(step.standing == campaign::standingOf(after));
    });
}

// Sets all three numbers at once, so passing {} puts a field back to "not given" and lets the
// default apply.
campaign::EncounterRequest withNumbers(campaign::EncounterRequest request,
                                       std::optional<std::string> allies,
                                       std::optional<std::string> divisor,
                                       std::optional<std::string> multiplier) {
    request.allies = std::move(allies);
    request.divisor = std::move(divisor);
    request.multiplier = std::move(multiplier);
    return request;
}

const award::FoeRow cr3{.quantity = 1, .challengeRating = 3};

// Names are trimmed before they are stored or matched, as with "  Eva Ó " and the absent " Bia".
// With Bia absent and Duda retired, Ana and Caio are present and the divisor is 2; with three
// present and two allies it is 5. A typed divisor replaces that sum, and "$A" is read as 10. A
// story award with no names goes to the active characters in journal order, while a typed list
// keeps its own order, here Caio before Ana.
INSTANTIATE_TEST_SUITE_P(
    Commands, Accepted,
    testing::Values(
        AcceptedCase{
            "JoinTrimmedAtLevel", party(),
            campaign::JoinRequest{.name = "  Eva Ó ", .xp = {}, .level = "4", .adjustment = {}},
            campaign::Join{.name = "Eva Ó", .xp = 6000}},
        AcceptedCase{
            "JoinAtXp",
            {},
            campaign::JoinRequest{.name = "Eva", .xp = " 123 ", .level = {}, .adjustment = {}},
            campaign::Join{.name = "Eva", .xp = 123}},
        AcceptedCase{
            "JoinQuotesAndSqlWords",
            {},
            campaign::JoinRequest{
                .name = "Robert'); DROP TABLE x;--\"", .xp = {}, .level = {}, .adjustment = {}},
            campaign::Join{.name = "Robert'); DROP TABLE x;--\"", .xp = 0}},
        AcceptedCase{"EncounterPresentAreActiveNotAbsent", party(), fight("2:2,3", {" Bia"}),
                     campaign::EncounterAward{.foes = {{.quantity = 2, .challengeRating = 2}, cr3},
                                              .present = {"Ana", "Caio"},
                                              .allies = 0,
                                              .divisor = 2,
                                              .multiplier = 1}},
        AcceptedCase{"EncounterAlliesShare", party(), withNumbers(fight("3"), "2", {}, "0"),
                     campaign::EncounterAward{.foes = {cr3},
                                              .present = {"Ana", "Bia", "Caio"},
                                              .allies = 2,
                                              .divisor = 5,
                                              .multiplier = 0}},
        AcceptedCase{"EncounterDivisorGiven", party(), withNumbers(fight("3"), "2", "$A", {}),
                     campaign::EncounterAward{.foes = {cr3},
                                              .present = {"Ana", "Bia", "Caio"},
                                              .allies = 2,
                                              .divisor = 10,
                                              .multiplier = 1}},
        AcceptedCase{"StoryToEveryActive", party(),
                     campaign::StoryRequest{.xp = "5000", .names = {}},
                     campaign::StoryAward{.names = {"Ana", "Bia", "Caio"}, .xp = 5000}},
        AcceptedCase{
            "StoryToNamed", party(),
            campaign::StoryRequest{.xp = "0", .names = campaign::namesFromList("Caio, Ana")},
            campaign::StoryAward{.names = {"Caio", "Ana"}, .xp = 0}},
        AcceptedCase{"CostToThreshold", party(), campaign::CostRequest{.name = "Caio", .xp = "500"},
                     campaign::XpCost{.name = "Caio", .xp = 500}},
        AcceptedCase{"LevelLoss", party(), campaign::LevelLossRequest{.name = "Ana"},
                     campaign::LevelLoss{.name = "Ana"}},
        AcceptedCase{"UndoRetire", party(), campaign::UndoRequest{.entry = "5"},
                     campaign::Undo{.target = 5}},
        AcceptedCase{"UndoAgainAfterRestore",
                     JournalBuilder().join("A").story({"A"}, 7).undo(2).undo(3),
                     campaign::UndoRequest{.entry = "2"}, campaign::Undo{.target = 2}}),
    ParamName{});

// A request that must fail with exactly this message, whichever way it is decided.
struct RefusedCase {
    const char* name;
    std::vector<campaign::Entry> journal;
    Request request;
    std::string message;
    // Placed last with a default so that rows can leave it out; just the rows on the date and the
    // note give their own.
    campaign::Stamp stamp = today;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, SaysWhyAndRecordsNothing) {
    campaign::MemoryStore store(GetParam().journal);
    // Two exception types count as a refusal here, and in both the message must match the row. Any
    // other exception fails the test.
    try {
        store.record([&](const std::vector<campaign::Entry>& journal) {
            return campaign::decide(journal, GetParam().request, GetParam().stamp);
        });
        FAIL() << "recorded";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    } catch (const award::Exception& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    // The exception passed through record, so the store must still hold exactly the entries it
    // started with.
    EXPECT_TRUE(store.entries() == GetParam().journal);

    // The decision on the standing alone has to refuse in the same words, so that a user sees one
    // message however the store decides.
    if (!campaign::needsJournal(GetParam().request)) {
        const campaign::Standing standing =
            campaign::standingOf(campaign::replay(GetParam().journal));
        try {
            campaign::decideStep(standing, GetParam().request, GetParam().stamp);
            // ADD_FAILURE notes the problem and carries on, so the undo check below still runs;
            // FAIL would leave the test at this point.
            ADD_FAILURE() << "decided on the standing";
        } catch (const award::Exception& error) {
            EXPECT_EQ(error.message(), GetParam().message);
        }
    }
    // For an undo, each usable starting point must refuse with the same message, even when the
    // entry that breaks lies in the replayed tail.
    forEachTail(GetParam().journal, GetParam().request, GetParam().stamp, [&](const auto& decide) {
        try {
            decide();
            ADD_FAILURE() << "decided on the journal's last entries";
        } catch (const award::Exception& error) {
            EXPECT_EQ(error.message(), GetParam().message);
        }
    });
}

// A request with nothing but a name, so the name is the only thing that can be refused.
campaign::JoinRequest join(std::string name) {
    return {.name = std::move(name), .xp = {}, .level = {}, .adjustment = {}};
}

// A name stays taken once used, even if its character is retired or the join was undone. A comma
// separates names in a typed list, so it cannot be part of one. UTF-8 validity is reported ahead
// of length: 202 stray lead bytes get the UTF-8 message, while 101 valid letters get the one about
// 100 characters. An empty typed list means nobody was chosen, which differs from no list at all,
// meaning the active characters, so the two have different messages.
INSTANTIATE_TEST_SUITE_P(
    Names, Refused,
    testing::Values(
        RefusedCase{"RetiredNameNotReused", party(), join("Duda"),
                    "Nome: já houve um personagem chamado 'Duda' nesta campanha"},
        RefusedCase{"UndoneJoinNameNotReused", JournalBuilder().join("A").undo(1), join("A"),
                    "Nome: já houve um personagem chamado 'A' nesta campanha"},
        RefusedCase{"Comma", {}, join("A,B"), "Nome: a vírgula não é permitida em um nome"},
        RefusedCase{"Control",
                    {},
                    join("A\tB"),
                    "Nome: caracteres de controle não são permitidos em um nome"},
        RefusedCase{"OnlySpaces", {}, join(" \u00a0 "), "Nome: o nome está vazio"},
        RefusedCase{"BadUtf8", {}, join("A\xC3"), "Nome: o texto não é UTF-8 válido"},
        RefusedCase{"TooLong",
                    {},
                    join(std::string(" ") + std::string(202, '\xC3') + " "),
                    "Nome: o texto não é UTF-8 válido"},
        RefusedCase{"HundredAndOne",
                    {},
                    join(std::string(101, 'x')),
                    "Nome: o nome tem mais de 100 caracteres"},
        RefusedCase{"Unknown", party(), campaign::RetireRequest{.name = "Zé"},
                    "Nome: não há personagem chamado 'Zé'"},
        RefusedCase{"Retired", party(), campaign::CostRequest{.name = "Duda", .xp = "1"},
                    "Nome: 'Duda' foi retirado da campanha"},
        RefusedCase{"TwiceInList", party(),
                    campaign::StoryRequest{.xp = "1", .names = campaign::namesFromList("Ana,Ana ")},
                    "Nome: 'Ana' aparece mais de uma vez"},
        RefusedCase{"EmptyList", party(),
                    campaign::StoryRequest{.xp = "1", .names = campaign::namesFromList("")},
                    "O prêmio não alcança nenhum personagem: nenhum foi escolhido; escolha ao "
                    "menos um em Para"},
        RefusedCase{"NoActive", JournalBuilder().join("A").retire("A"),
                    campaign::StoryRequest{.xp = "1", .names = {}},
                    "O prêmio não alcança nenhum personagem: não há personagens ativos"}),
    ParamName{});

// Bounds are tried one step outside: level 0, 9007199254740992 XP, and an award of 2 to a
// character 1 below the limit. Ana has 2700 XP and level 2 starts at 1000, so 1700 is the most she
// can spend and 1701 is refused. 2026 is not a leap year, so its 29 February is rejected; the long
// note uses 29 February 2024, a real date, so that its length is the only complaint.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Refused,
    testing::Values(
        RefusedCase{"XpAndLevel",
                    {},
                    campaign::JoinRequest{.name = "A", .xp = "1", .level = "2", .adjustment = {}},
                    "Informe o XP ou o nível do personagem, não os dois"},
        RefusedCase{"XpNotANumber",
                    {},
                    campaign::JoinRequest{.name = "A", .xp = "1e3", .level = {}, .adjustment = {}},
                    "XP: '1e3' não é um número inteiro entre 0 e 9007199254740991"},
        RefusedCase{"XpPastLimit",
                    {},
                    campaign::JoinRequest{
                        .name = "A", .xp = "9007199254740992", .level = {}, .adjustment = {}},
                    "XP: '9007199254740992' não é um número inteiro entre 0 e 9007199254740991"},
        RefusedCase{"NegativeXp", party(), campaign::StoryRequest{.xp = "-5", .names = {}},
                    "XP: '-5' não é um número inteiro entre 0 e 9007199254740991"},
        RefusedCase{"LevelZero",
                    {},
                    campaign::JoinRequest{.name = "A", .xp = {}, .level = "0", .adjustment = {}},
                    "Nível: '0' não é um número inteiro entre 1 e 4244337"},
        RefusedCase{"AwardPastTotalLimit", JournalBuilder().join("A", campaign::maxXp - 1),
                    campaign::StoryRequest{.xp = "2", .names = {}},
                    "o total de 'A' passaria de 9007199254740991 XP"},
        RefusedCase{
            "CostNamesTheMost", party(), campaign::CostRequest{.name = "Ana", .xp = "1701"},
            "o custo de 1701 XP levaria 'Ana' abaixo do seu nível; pode gastar até 1700 XP"},
        RefusedCase{"DrainAtLevelOne", party(), campaign::LevelLossRequest{.name = "Bia"},
                    "'Bia' está no nível 1 e não pode perder nível"},
        RefusedCase{"BadDate",
                    party(),
                    campaign::LevelLossRequest{.name = "Ana"},
                    "Data: '2026-02-29' não é uma data válida no formato AAAA-MM-DD",
                    {.date = "2026-02-29", .note = ""}},
        RefusedCase{"LongNote",
                    party(),
                    campaign::LevelLossRequest{.name = "Ana"},
                    "Nota: a nota tem mais de 10000 caracteres",
                    {.date = "2024-02-29", .note = std::string(10001, 'n')}}),
    ParamName{});

// The divisor may go up to 2147483647. Three present plus 2147483645 allies is one more than that,
// so at most 2147483644 allies fit. Since no divisor was typed, the message blames the allies
// field and not the divisor. A bad foe is named by its place in the list, so "3,2:1/11" reports
// the second. Marking Ana, Bia and Caio absent leaves no one, because Duda is retired already.
INSTANTIATE_TEST_SUITE_P(
    Encounters, Refused,
    testing::Values(
        RefusedCase{"EveryoneAbsent", party(), fight("3", {"Ana", "Bia", "Caio"}),
                    "O encontro não alcança nenhum personagem: não há personagens presentes"},
        RefusedCase{"AbsentRetired", party(), fight("3", {"Duda"}),
                    "Nome: 'Duda' foi retirado da campanha"},
        RefusedCase{"BadFoe", party(), fight("3,2:1/11"),
                    "Oponente 2: o Nível de Desafio '1/11' não é um número inteiro nem uma "
                    "fração p/q com 1\u00A0≤\u00A0p\u00A0<\u00A0q\u00A0≤\u00A010"},
        RefusedCase{"NoFoes", party(), fight(" "), "Oponentes: nenhum oponente"},
        RefusedCase{"DivisorZero", party(), withNumbers(fight("3"), {}, "0", {}),
                    "Dividir por: '0' não é um número inteiro maior que zero"},
        RefusedCase{"NegativeMultiplier", party(), withNumbers(fight("3"), {}, {}, "-1"),
                    "Multiplicar por: '-1' não é um número inteiro maior ou igual a zero"},
        RefusedCase{"NegativeAllies", party(), withNumbers(fight("3"), "-1", {}, {}),
                    "Aliados: '-1' não é um número inteiro maior ou igual a zero"},
        // Three present: the allies make the divisor, so they are the ones named.
        RefusedCase{"AlliesPastDivisor", party(), withNumbers(fight("3"), "2147483645", {}, {}),
                    "Aliados: com 3 presentes, no máximo 2147483644 aliados (presentes e aliados "
                    "dividem o XP)"},
        RefusedCase{"AwardPastLimit", party(),
                    withNumbers(fight("2147483647:9"), {}, "1", "2147483647"),
                    "o prêmio de 'Ana' passa de 9007199254740991 XP"}),
    ParamName{});

// An undo is refused if the entries after it could no longer be replayed, and the message names
// both the entry to undo and the first that would break. Without the 500 XP award A is at 1000,
// the bottom of level 2, so the later cost of 400 is impossible. In the last row entry 4 had
// undone the retire; undoing entry 4 retires A again before the fight in entry 5. An entry that is
// already undone points to the undo to cancel instead.
INSTANTIATE_TEST_SUITE_P(
    Undo, Refused,
    testing::Values(
        RefusedCase{"NoSuchEntry", party(), campaign::UndoRequest{.entry = "6"},
                    "Entrada: não há entrada 6"},
        RefusedCase{"NotANumber", party(), campaign::UndoRequest{.entry = "x"},
                    "Entrada: 'x' não é um número de entrada"},
        RefusedCase{"AlreadyUndone", JournalBuilder().join("A").story({"A"}, 7).undo(2),
                    campaign::UndoRequest{.entry = "2"},
                    "Entrada: a entrada 2 já está desfeita (pela entrada 3; desfaça esta para "
                    "restaurá-la)"},
        RefusedCase{"BreaksALaterCost",
                    JournalBuilder().join("A", 1000).story({"A"}, 500).cost("A", 400),
                    campaign::UndoRequest{.entry = "2"},
                    "Desfazer a entrada 2 tornaria impossível a entrada 3: o custo de 400 XP "
                    "levaria 'A' abaixo do seu nível; pode gastar até 0 XP"},
        RefusedCase{"JoinOfACharacterWithAwards", JournalBuilder().join("A").story({"A"}, 5),
                    campaign::UndoRequest{.entry = "1"},
                    "Desfazer a entrada 1 tornaria impossível a entrada 2: não há personagem "
                    "chamado 'A'"},
        RefusedCase{
            "RestoringARetireBreaksAFight",
            JournalBuilder().join("A").join("B").retire("A").undo(3).fight({cr3}, {"A", "B"}, 2),
            campaign::UndoRequest{.entry = "4"},
            "Desfazer a entrada 4 tornaria impossível a entrada 5: 'A' foi retirado da "
            "campanha"}),
    ParamName{});

} // namespace
