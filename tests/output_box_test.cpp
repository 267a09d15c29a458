/*
 * Checks how a box mixes literal lines with runs of levels, which are held as segments and read
 * back as one text per level. Appends fill the box, then the tests read its counts, texts and
 * revision, or the summary built from it. Each test has its own box, so none depends on another.
 */
#include "award/result_summary.hpp"
#include "textbox/output_box.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OutputBox, MixesLiteralLinesAndRuns) {
    textbox::OutputBox box;
    box.appendUndetermined(3, 5);
    box.append("Nível 6: 300 XP");
    box.appendUndetermined(7, 7);
    box.appendUndetermined(8, 9);   // continues the run before it
    box.appendUndetermined(20, 20); // does not
    // Levels 3 to 5 give three lines, the literal one, 7 to 9 three and 20 one. A wrong count
    // stops the test here, before the loop asks for lines the box lacks.
    ASSERT_EQ(box.lineCount(), 8);
    EXPECT_EQ(box.segments().size(), 4u);
    const char* expected[] = {"Níveis 1-3: XP indeterminado", "Nível 4: XP indeterminado",
                              "Nível 5: XP indeterminado",    "Nível 6: 300 XP",
                              "Nível 7: XP indeterminado",    "Nível 8: XP indeterminado",
                              "Nível 9: XP indeterminado",    "Nível 20: XP indeterminado"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(box.line(i), expected[i]) << i;
    }
}

TEST(OutputBox, ClearEmptiesAndEveryChangeBumpsTheRevision) {
    textbox::OutputBox box;
    const auto start = box.revision();
    box.append("a");
    box.appendUndetermined(10, 12);
    // Extends the run 10 to 12, yet still counts as a change.
    box.appendUndetermined(13, 13);
    EXPECT_EQ(box.revision(), start + 3);
    box.clear();
    EXPECT_EQ(box.lineCount(), 0);
    EXPECT_TRUE(box.segments().empty());
    EXPECT_GT(box.revision(), start + 3);
}

TEST(OutputBox, EmptyRunAddsNothing) {
    textbox::OutputBox box;
    box.appendUndetermined(5, 4);
    EXPECT_EQ(box.lineCount(), 0);
}

TEST(ResultSummary, FirstLineAndGroupedLineCount) {
    textbox::OutputBox box;
    EXPECT_EQ(award::resultSummary(box), "");
    box.append("Personagem 1 (nível 5): 1062 XP");
    EXPECT_EQ(award::resultSummary(box), "Personagem 1 (nível 5): 1062 XP; 1 linha");
    box.clear();
    // 1237 - 4 + 1 = 1234 lines, enough to need a grouping point.
    box.appendUndetermined(4, 1237);
    EXPECT_EQ(award::resultSummary(box), "Nível 4: XP indeterminado; 1.234 linhas");
}

} // namespace
