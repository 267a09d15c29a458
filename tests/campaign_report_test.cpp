// The report for the players and its progression chart: the chart's points
// are the replay's totals, a long campaign keeps a bounded picture, and no
// text from the campaign can become markup.

#include "campaign/campaign_error.hpp"
#include "campaign/markup_text.hpp"
#include "campaign/progress_chart.hpp"
#include "campaign/progress_chart_svg.hpp"
#include "campaign/report_html.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using campaign::Book;

// Eleven entries over four nights, ending at entries 3, 6, 10 and 11. The undo gives Bia back the
// 50 XP of entry 5, and she retires at entry 10 with 1400. Ana drops from 8100 to 4500 by the
// level loss and ends at 7000, Caio at 9500. Tests below rely on these numbers and entry
// positions.
JournalBuilder nights() {
    JournalBuilder journal;
    journal.on("2026-01-01").join("Ana", 2700).join("Bia").story({"Ana", "Bia"}, 400);
    journal.on("2026-01-08").story({"Ana"}, 5000).cost("Bia", 50).join("Caio", 6000);
    journal.on("2026-01-15").loss("Ana").story({"Bia", "Caio"}, 1000).undo(5).retire("Bia");
    journal.on("2026-01-22").story({"Ana", "Caio"}, 2500);
    return journal;
}

// Each character's total after each entry, as the replay's history has it
// (an entry undone later gave nothing, so later totals do not count it).
std::map<std::pair<std::string, std::int64_t>, campaign::Xp> totalsAfterEntries(const Book& book) {
    // The latest total per name, carried forward so that a character an entry did not touch still
    // gets a value for it. There is no key for the entries before a character joined, while a
    // retired character keeps one.
    std::map<std::string, campaign::Xp> now;
    std::map<std::pair<std::string, std::int64_t>, campaign::Xp> totals;
    for (const campaign::EntryEffect& effect : book.history) {
        for (const campaign::Change& change : effect.changes) {
            now[change.name] = change.total;
        }
        for (const auto& [name, total] : now) {
            totals[{name, effect.entry.number}] = total;
        }
    }
    return totals;
}

// Compares the chart with totals worked out separately from the history, then pins down the night
// marks and the vertical range.
TEST(ProgressChart, PointsAndNightsAreTheReplaysTotals) {
    const std::vector<campaign::Entry> entries = nights();
    const Book book = campaign::replay(entries);
    const campaign::ProgressChart chart = campaign::progressChart(book);
    const auto totals = totalsAfterEntries(book);
    // Stops here on a wrong count, since the second series is read by index below.
    ASSERT_EQ(chart.series.size(), 3U);
    for (const campaign::ChartSeries& series : chart.series) {
        ASSERT_FALSE(series.points.empty()) << series.name;
        for (const campaign::ChartPoint& point : series.points) {
            // at() throws when a series has a point before its character joined, which fails the
            // test as well.
            EXPECT_EQ(point.xp, totals.at({series.name, point.entry}))
                << series.name << " after entry " << point.entry;
        }
    }
    // The second series is Bia's, retired by entry 10.
    EXPECT_EQ(chart.series[1].retiredAt, 10);
    // The night ending at entry 10 is too close to the last one to be labelled.
    std::vector<std::int64_t> nightEnds;
    for (const campaign::NightMark& night : chart.nights) {
        nightEnds.push_back(night.entry);
    }
    EXPECT_EQ(nightEnds, (std::vector<std::int64_t>{3, 6, 11}));
    for (const campaign::NightMark& night : chart.nights) {
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const auto total = totals.find({chart.series[i].name, night.entry});
            // A night has no total for someone who left by its end or had not joined yet: Bia is
            // missing from the night ending at 11, Caio from the one ending at 3.
            const bool retired =
                chart.series[i].retiredAt && *chart.series[i].retiredAt <= night.entry;
            EXPECT_EQ(night.totals[i], total == totals.end() || retired
                                           ? std::nullopt
                                           : std::optional<campaign::Xp>(total->second))
                << night.date << " " << chart.series[i].name;
        }
    }
    EXPECT_EQ(chart.nights.back().date, "2026-01-22");
    // From Bia's level 1 to the threshold past Ana's and Caio's totals.
    EXPECT_EQ(chart.low, 0);
    // 9500 XP is level 4, so the top of the chart is level 5's threshold, 500 * 5 * 4 = 10000.
    EXPECT_EQ(chart.high, campaign::xpForLevel(campaign::levelForXp(9500) + 1));
}

// A campaign of 10,000 entries, as the benchmarks make it.
std::vector<campaign::Entry> longCampaign() {
    // Eight characters join with nothing and share every award, so their totals stay equal. Each
    // tenth entry undoes the one before it, and that may be a story or a fight: entry 10 undoes a
    // story, entry 20 a fight.
    JournalBuilder journal;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back("Personagem " + std::to_string(i + 1));
        journal.join(names.back());
    }
    while (journal.entries().size() < 10000) {
        const auto next = static_cast<std::int64_t>(journal.entries().size()) + 1;
        if (next % 10 == 0) {
            journal.undo(next - 1);
        } else if (next % 3 == 0) {
            journal.story(names, 100);
        } else {
            journal.fight({{2, 3, 1, 1}, {1, 5, 1, 1}, {4, 1, 1, 2}}, names, 8);
        }
    }
    return journal;
}

TEST(ProgressChart, LongCampaignKeepsAFewPointsPerPixelAndEveryExtreme) {
    const Book book = campaign::replay(longCampaign());
    const campaign::ProgressChart chart = campaign::progressChart(book);
    for (const campaign::ChartSeries& series : chart.series) {
        // Points are counted by the whole pixel column they fall in, so the bound holds however
        // many entries share a column.
        std::map<double, int> perColumn;
        for (const campaign::ChartPoint& point : series.points) {
            ++perColumn[std::floor(chart.xOf(point.entry))];
        }
        for (const auto& [column, count] : perColumn) {
            EXPECT_LE(count, 6) << series.name << " at " << column;
        }
        EXPECT_LT(series.points.size(), 3000U);
        // Any character's total would do here, as all eight are the same. It also shows that
        // thinning the points does not lose the last one.
        EXPECT_EQ(series.points.back().xp, book.characters.front().xp);
        // Every level gained is still marked.
        std::int64_t levelChanges = 0;
        for (const campaign::ChartPoint& point : series.points) {
            levelChanges += point.levelChange ? 1 : 0;
        }
        // Everyone starts at level 1, loses no level and gains at most one per entry, so the
        // marked changes must number the final level minus one.
        EXPECT_EQ(levelChanges, campaign::levelForXp(book.characters.front().xp) - 1);
    }
    const std::string report =
        campaign::reportHtml(book, {.generatedAt = "agora", .character = std::nullopt});
    // A ceiling on the whole page, which would grow far past it if the size followed the number of
    // entries too closely.
    EXPECT_LT(report.size(), 2'000'000U);
}

// The text is a std::string rather than a char pointer because one row holds a NUL in the middle.
struct MarkupRow {
    const char* name;
    std::string text;
    std::string expected;
};

class MarkupTable : public testing::TestWithParam<MarkupRow> {};

TEST_P(MarkupTable, StaysText) {
    EXPECT_EQ(campaign::markupText(GetParam().text), GetParam().expected);
}

// Control characters and bytes that are not UTF-8 become the replacement character, EF BF BD. A C1
// control, two bytes long, becomes one of them, while the three bytes of an encoded surrogate
// become three. The explicit lengths 9 and 3 fix the size, without which the NUL would end its
// string. Some literals are split before a "b" because it would otherwise be read as another hex
// digit of the escape.
const MarkupRow markupRows[] = {
    {"script", "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
    {"closesTheSvg", "</svg><svg onload=x>", "&lt;/svg&gt;&lt;svg onload=x&gt;"},
    {"quotes", "a\"b'c", "a&quot;b&#39;c"},
    {"ampersand", "&amp; &#60;", "&amp;amp; &amp;#60;"},
    {"controlCharacters", std::string("a\x01\x1B[31mb\x7F", 9),
     "a\xEF\xBF\xBD\xEF\xBF\xBD[31mb\xEF\xBF\xBD"},
    {"nul", std::string("a\0b", 3),
     "a\xEF\xBF\xBD"
     "b"},
    {"tabAndLineBreaksKept", "a\tb\nc\r", "a\tb\nc\r"},
    {"c1Control",
     "a\xC2\x85"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"notUtf8",
     "a\xFF\xC3"
     "b\xED\xA0\x80",
     "a\xEF\xBF\xBD\xEF\xBF\xBD"
     "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"accentsKept", "Ação — Ñandú 🐉", "Ação — Ñandú 🐉"},
};

INSTANTIATE_TEST_SUITE_P(Markup, MarkupTable, testing::ValuesIn(markupRows), ParamName{});

// Names and notes a player could type, in every place the report shows them.
TEST(Report, HostileNamesAndNotesStayText) {
    JournalBuilder journal;
    const std::string name = "<b>Ana</b> & \"Bia\" </svg>";
    journal.on("2026-01-01")
        .join(name)
        .add(campaign::StoryAward{.names = {name}, .xp = 1000},
             "</svg><script>alert('x')</script>\t'");
    const Book book = campaign::replay(journal.entries());
    // The whole campaign with markup in its time stamp, then one player's view with markup in the
    // chosen name, since the two put different text in the headings.
    for (const auto& options :
         {campaign::ReportOptions{.generatedAt = "<i>hoje</i>", .character = std::nullopt},
          campaign::ReportOptions{.generatedAt = "hoje", .character = name}}) {
        const std::string report = campaign::reportHtml(book, options);
        EXPECT_EQ(report.find("<script"), std::string::npos);
        EXPECT_EQ(report.find("<b>"), std::string::npos);
        EXPECT_EQ(report.find("<i>"), std::string::npos);
        // The name contains a closing tag too. If it came through unescaped, the first and last
        // places found would differ.
        EXPECT_EQ(report.find("</svg>"), report.rfind("</svg>")) << "one chart, closed once";
        EXPECT_NE(report.find("&lt;b&gt;Ana&lt;/b&gt; &amp; &quot;Bia&quot; &lt;/svg&gt;"),
                  std::string::npos);
        EXPECT_NE(report.find("&lt;/svg&gt;&lt;script&gt;alert(&#39;x&#39;)"), std::string::npos);
    }
}

TEST(Report, NeedsNothingFromElsewhere) {
    const std::string report = campaign::reportHtml(
        campaign::replay(nights().entries()), {.generatedAt = "agora", .character = std::nullopt});
    // Things that make a browser load or run something. The bare "//" also catches addresses that
    // leave out the scheme.
    for (const char* reference : {"<script", "src=", "href", "url(", "@import", "<link", "//"}) {
        std::string outside = report;
        // The SVG's namespace names itself, it is not fetched.
        const std::string svgNamespace = "http://www.w3.org/2000/svg";
        // Takes out one occurrence, which would otherwise match "//". A second one would fail the
        // test, and a report without any makes erase throw.
        outside.erase(outside.find(svgNamespace), svgNamespace.size());
        EXPECT_EQ(outside.find(reference), std::string::npos) << reference;
    }
}

TEST(Report, PlayersViewShowsOneCharacter) {
    const Book book = campaign::replay(nights().entries());
    const std::string report =
        campaign::reportHtml(book, {.generatedAt = "agora", .character = "Caio"});
    EXPECT_NE(report.find("Relatório de Caio"), std::string::npos);
    // Ana and Bia each share an award with Caio, so their names have to be left out of the entries
    // he does see.
    EXPECT_EQ(report.find("Ana"), std::string::npos);
    EXPECT_EQ(report.find("Bia"), std::string::npos);
    const Book player = campaign::playerBook(book, "Caio");
    ASSERT_EQ(player.characters.size(), 1U);
    // Entries 6, 8 and 11 of the journal.
    EXPECT_EQ(player.history.size(), 3U); // joined, two awards
    try {
        (void)campaign::reportHtml(book, {.generatedAt = "agora", .character = "Duda"});
        // Reached when the call above did not throw. FAIL leaves by return, not by an exception,
        // so the handler below does not see it.
        FAIL() << "no refusal";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), "Não há personagem chamado 'Duda' na campanha");
    }
}

// The second report comes from a fresh replay, so nothing in the output may depend on where
// objects lie in memory or on the clock. The last check shows that the stamp does reach the page.
TEST(Report, SameCampaignAndStampSameBytes) {
    const Book book = campaign::replay(nights().entries());
    EXPECT_EQ(campaign::reportHtml(book, {.generatedAt = "x", .character = std::nullopt}),
              campaign::reportHtml(campaign::replay(nights().entries()),
                                   {.generatedAt = "x", .character = std::nullopt}));
    EXPECT_NE(campaign::reportHtml(book, {.generatedAt = "x", .character = std::nullopt}),
              campaign::reportHtml(book, {.generatedAt = "y", .character = std::nullopt}));
}

} // namespace
