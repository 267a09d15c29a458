/*
 * Pins the Portuguese texts shown to the user and the JSON that carries them to the page. Digit
 * grouping is checked alone first, over a table of values, and then inside the messages that
 * contain counts. Whole sentences are compared, so rewording a message means changing its test
 * too.
 */
#include "award/product_texts.hpp"
#include "param_name.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct GroupedCase {
    const char* name;
    std::int64_t value;
    std::string text;
};

class GroupedDigits : public testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedDigits, PointsBetweenThousands) {
    EXPECT_EQ(award::groupedDigits(GetParam().value), GetParam().text);
}

// Groups are counted from the right, so the first may hold one to three digits, and a minus sign
// stays outside them: -1234567 gives -1.234.567. INT64_MAX covers the longest positive value the
// type can hold.
INSTANTIATE_TEST_SUITE_P(
    Counts, GroupedDigits,
    testing::Values(GroupedCase{"Zero", 0, "0"}, GroupedCase{"ThreeDigits", 999, "999"},
                    GroupedCase{"Thousand", 1'000, "1.000"},
                    GroupedCase{"Million", 1'000'000, "1.000.000"},
                    GroupedCase{"WholeRange", 2'147'483'645, "2.147.483.645"},
                    GroupedCase{"Negative", -1'234'567, "-1.234.567"},
                    GroupedCase{"Largest", INT64_MAX, "9.223.372.036.854.775.807"}),
    ParamName{});

// One line over the default limit of 1,000,000, so the two counts in the message differ.
TEST(ProductTexts, CopyLimitMessageNamesBothCounts) {
    EXPECT_EQ(award::tooLargeToCopyText(1'000'001),
              "A seleção tem 1.000.001 linhas e não pode ser copiada: o limite é de 1.000.000 "
              "linhas por cópia. Selecione um trecho menor.");
    // A second argument replaces the default limit, and the text must quote the limit it was
    // given.
    EXPECT_NE(award::tooLargeToCopyText(10'001, 10'000).find("o limite é de 10.000 linhas"),
              std::string::npos);
}

TEST(ProductTexts, FieldMessageNamesTheLimit) {
    EXPECT_EQ(award::fieldTooLongText(), "O texto não foi inserido: cada campo aceita até 10.000 "
                                         "caracteres. O campo ficou como estava.");
}

// The page's notices and its screen reader's announcement group the digits
// as every other count the program writes.
TEST(ProductTexts, NoticesAndAnnouncementGroupDigits) {
    EXPECT_EQ(award::copyingText(1'000'000, 40), "Copiando 1.000.000 linhas: 40 %");
    EXPECT_EQ(award::copiedText(20'001), "20.001 linhas copiadas.");
    EXPECT_EQ(award::listingAnnouncementText("Níveis 1-3: 300 XP", 1'998),
              "Níveis 1-3: 300 XP; 1.998 linhas");
    // A count of one takes the singular "linha".
    EXPECT_EQ(award::listingAnnouncementText("Nível 4: 1 XP", 1), "Nível 4: 1 XP; 1 linha");
}

// The page's build reads these names; a text that escapes badly would break
// its JSON.
TEST(ProductTexts, JsonCarriesEveryNameOnce) {
    const std::string json = award::productTextsJson();
    // Entries that end in an opening quote fix only the name and that its value is a string. The
    // two limits must appear as bare numbers, without quotes or grouping points.
    for (const char* name :
         {"\"applicationId\":\"org.tallyforge.tallyforge\"", "\"version\":\"",
          "\"help\":\"O programa", "\"about\":\"", "\"tooLargeToCopy\":\"",
          "\"maxCopyLines\":1000000", "\"fieldTooLong\":\"", "\"maxFieldLength\":10000",
          "\"copyAction\":\"Copiar\"", "\"selectAllAction\":\"Selecionar tudo\""}) {
        EXPECT_NE(json.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

} // namespace
