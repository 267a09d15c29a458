/*
 * Converts one journal entry to a JSON object and back. Writing goes through appendEntryFields,
 * which puts date, note and kind and lets ActionWriter add the action's own fields; reading goes
 * through readEntry and readAction, which chooses the fields to ask for by "tipo". Field names are
 * spelled out on both sides, and kind names in both kindName and readAction, so a change to one
 * side needs the same change in the other. finish() is called on each object's Fields after its
 * last field has been asked for.
 */
#include "campaign/entry_json.hpp"

#include "award/encounter.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/json.hpp"
#include "campaign/json_fields.hpp"
#include "campaign/text_rules.hpp"

#include <array>
#include <limits>

namespace campaign {
namespace {

constexpr std::int64_t largestFieldValue = std::numeric_limits<std::int32_t>::max();

// Like appendText, appendNames and appendFoes, starts with a comma, so some field must already
// stand before it in the object.
void appendNumber(std::string& out, std::string_view key, std::int64_t value) {
    out.append(",\"").append(key).append("\":").append(std::to_string(value));
}

void appendText(std::string& out, std::string_view key, std::string_view value) {
    out.append(",\"").append(key).append("\":");
    json::appendString(out, value);
}

void appendNames(std::string& out, std::string_view key, const std::vector<std::string>& names) {
    out.append(",\"").append(key).append("\":[");
    for (std::size_t i = 0; i < names.size(); ++i) {
        out.append(i == 0 ? "" : ",");
        json::appendString(out, names[i]);
    }
    out += ']';
}

// A whole rating as a number, a fraction as the text "p/q".
void appendFoes(std::string& out, const std::vector<award::FoeRow>& foes) {
    out.append(",\"oponentes\":[");
    for (std::size_t i = 0; i < foes.size(); ++i) {
        const award::FoeRow& foe = foes[i];
        out.append(i == 0 ? "{" : ",{")
            .append("\"quantidade\":")
            .append(std::to_string(foe.quantity));
        out.append(",\"nd\":");
        // Rating 5 is written as 5, and a row of 1/2 as "1/2". A fraction's challengeRating is not
        // written: readFoe leaves that member at FoeRow's default.
        if (foe.denominator == 1) {
            out.append(std::to_string(foe.challengeRating));
        } else {
            out.append("\"")
                .append(std::to_string(foe.numerator))
                .append("/")
                .append(std::to_string(foe.denominator))
                .append("\"");
        }
        out += '}';
    }
    out += ']';
}

struct ActionWriter {
    std::string& out;

    void operator()(const Join& join) const {
        appendText(out, "nome", join.name);
        appendNumber(out, "xp", join.xp);
        appendNumber(out, "ajuste", join.adjustment);
    }
    void operator()(const Retire& retire) const { appendText(out, "nome", retire.name); }
    void operator()(const EncounterAward& fight) const {
        appendFoes(out, fight.foes);
        appendNames(out, "presentes", fight.present);
        appendNumber(out, "aliados", fight.allies);
        appendNumber(out, "divisor", fight.divisor);
        appendNumber(out, "multiplicador", fight.multiplier);
    }
    void operator()(const StoryAward& story) const {
        appendNames(out, "para", story.names);
        appendNumber(out, "xp", story.xp);
    }
    void operator()(const XpCost& cost) const {
        appendText(out, "nome", cost.name);
        appendNumber(out, "xp", cost.xp);
    }
    void operator()(const LevelLoss& loss) const { appendText(out, "nome", loss.name); }
    void operator()(const Undo& undo) const { appendNumber(out, "entrada", undo.target); }
};

// One or two decimal digits, so "07" gives 7; empty, longer or other text gives 0, which readFoe
// refuses on either side of the slash. The length limit also keeps stoi within range.
std::int32_t smallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 2 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return 0;
    }
    return static_cast<std::int32_t>(std::stoi(std::string(digits)));
}

std::string notARating() {
    return "o campo \"nd\" deveria ser um número inteiro ou uma fração p/q com " +
           award::fractionBoundsText();
}

award::FoeRow readFoe(const json::Value& value, const json::Fields& owner) {
    json::Fields fields(value, owner, "oponente");
    award::FoeRow foe;
    foe.quantity = static_cast<std::int32_t>(fields.integer("quantidade", 1, largestFieldValue));
    const json::Value& rating = fields.any("nd");
    // A whole number outside 32 bits, such as 3000000000, fails this test and is no text either,
    // so it ends in the last branch as not a rating.
    if (const auto* whole = std::get_if<std::int64_t>(&rating.data);
        whole != nullptr && *whole >= std::numeric_limits<std::int32_t>::min() &&
        *whole <= largestFieldValue) {
        foe.challengeRating = static_cast<std::int32_t>(*whole);
    } else if (const auto* fraction = std::get_if<std::string>(&rating.data)) {
        const std::size_t slash = fraction->find('/');
        foe.numerator = smallNumber(std::string_view(*fraction).substr(0, slash));
        // Without a slash the first substr takes the whole text and the denominator becomes 0, so
        // "3" is refused below because 3 >= 0. In "1/2/3" the part after the first slash is "2/3",
        // which smallNumber turns into 0.
        foe.denominator = slash == std::string::npos
                              ? 0
                              : smallNumber(std::string_view(*fraction).substr(slash + 1));
        // Only proper fractions pass: "0/3" and "2/2" both fail here.
        if (foe.numerator < 1 || foe.numerator >= foe.denominator ||
            foe.denominator > award::largestDenominator) {
            fields.fail(notARating());
        }
    } else {
        fields.fail(notARating());
    }
    fields.finish();
    return foe;
}

Action readAction(json::Fields& fields) {
    const std::string kind = fields.text("tipo");
    if (kind == "personagem") {
        // Entries kept before level adjustments existed have none: 0.
        return Join{.name = fields.text("nome"),
                    .xp = fields.integer("xp", 0, maxXp),
                    .adjustment = fields.optionalInteger("ajuste", 0, maxAdjustment).value_or(0)};
    }
    if (kind == "retirar") {
        return Retire{.name = fields.text("nome")};
    }
    if (kind == "encontro") {
        EncounterAward fight;
        for (const json::Value& foe : fields.list("oponentes")) {
            fight.foes.push_back(readFoe(foe, fields));
        }
        fight.present = json::texts(fields.list("presentes"), fields, "presentes");
        fight.allies = fields.integer("aliados", 0, largestFieldValue);
        fight.divisor = fields.integer("divisor", 1, largestFieldValue);
        fight.multiplier = fields.integer("multiplicador", 0, largestFieldValue);
        return fight;
    }
    if (kind == "premio") {
        return StoryAward{.names = json::texts(fields.list("para"), fields, "para"),
                          .xp = fields.integer("xp", 0, maxXp)};
    }
    if (kind == "custo") {
        return XpCost{.name = fields.text("nome"), .xp = fields.integer("xp", 0, maxXp)};
    }
    if (kind == "perda-de-nivel") {
        return LevelLoss{.name = fields.text("nome")};
    }
    if (kind == "desfazer") {
        // Bounded here only as a number; that the target comes before the entry itself is tested
        // by checkEntryShape.
        return Undo{.target = fields.integer("entrada", 1, maxXp)};
    }
    // Must leave by an exception: an unknown kind has no Action to return.
    fields.fail("tipo de entrada desconhecido " + quoted(kind));
}

} // namespace

std::string_view kindName(const Action& action) {
    // Indexed by the variant's index, so the names must stand in the order of Action's
    // alternatives: Retire is second there, index 1, "retirar". The array takes its size from the
    // variant, so an alternative added without a name here would get an empty one.
    constexpr std::array<std::string_view, std::variant_size_v<Action>> names{
        "personagem", "retirar", "encontro", "premio", "custo", "perda-de-nivel", "desfazer"};
    return names[action.index()];
}

namespace json {

void appendEntryFields(std::string& out, const Entry& entry) {
    // The date goes first and is written without a leading comma, which the helpers used after it
    // supply for themselves.
    appendString(out, dateField);
    out.push_back(':');
    appendString(out, entry.date);
    appendText(out, "nota", entry.note);
    appendText(out, "tipo", kindName(entry.action));
    std::visit(ActionWriter{out}, entry.action);
}

Entry readEntry(std::int64_t number, Fields& fields) {
    // Braced initializers run left to right, so date and note are read before the kind and its
    // fields.
    return {.number = number,
            .date = fields.text(dateField),
            .note = fields.text("nota"),
            .action = readAction(fields)};
}

} // namespace json

std::string entryToJson(const Entry& entry) {
    std::string out = "{";
    json::appendEntryFields(out, entry);
    return out + "}";
}

Entry entryFromJson(std::int64_t number, std::string_view text) {
    json::Parser parser;
    return entryFromJson(number, text, parser);
}

Entry entryFromJson(std::int64_t number, std::string_view text, json::Parser& parser) {
    const std::string where = "Entrada " + std::to_string(number);
    json::Value value;
    try {
        // The parser's errors tell the byte but not the entry, so the entry's number is put in
        // front of them. Later errors get it from `where`, handed to Fields below.
        value = parser.parse(text);
    } catch (const CampaignError& error) {
        throw CampaignError(where + ": " + error.message());
    }
    json::Fields fields(value, where);
    Entry entry = json::readEntry(number, fields);
    fields.finish();
    return entry;
}

} // namespace campaign
