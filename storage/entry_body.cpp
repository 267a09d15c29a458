/*
 * Converts journal entries and standings to and from the text kept in their rows. Entries pass
 * straight through the campaign codec, while a standing's JSON is put together and read here.
 * Reading a standing is strict: a CampaignError, a refused name or a repeated one gives nullopt
 * for the whole body, never a partly filled standing.
 */
#include "storage/entry_body.hpp"

#include "campaign/campaign_error.hpp"
#include "campaign/entry_json.hpp"
#include "campaign/json_fields.hpp"
#include "campaign/text_rules.hpp"

#include <unordered_set>

namespace storage {

std::string entryBody(const campaign::Entry& entry) {
    return campaign::entryToJson(entry);
}

campaign::Entry entryFromBody(std::int64_t number, std::string_view body,
                              campaign::json::Parser& parser) {
    return campaign::entryFromJson(number, body, parser);
}

std::string standingBody(const campaign::Standing& standing) {
    std::string out = "{\"personagens\":[";
    for (const campaign::Character& character : standing.characters) {
        // The text ends in '[' only before the first character; later ones follow a '}' and need
        // the comma.
        out.append(out.back() == '[' ? "{\"nome\":" : ",{\"nome\":");
        campaign::json::appendString(out, character.name);
        out.append(",\"xp\":").append(std::to_string(character.xp));
        out.append(",\"ajuste\":").append(std::to_string(character.adjustment));
        out.append(character.active ? ",\"ativo\":true}" : ",\"ativo\":false}");
    }
    out.append("],\"desfeitos\":[");
    for (const std::string& name : standing.undoneJoins) {
        if (out.back() != '[') {
            out += ',';
        }
        campaign::json::appendString(out, name);
    }
    return out + "]}";
}

std::optional<campaign::Standing> standingFromBody(std::int64_t entries, std::string_view body) {
    using namespace campaign;
    try {
        const json::Value document = json::parse(body);
        json::Fields fields(document, "Estado");
        // The count is the caller's as it stands, since the body holds none to compare it with.
        Standing standing{.characters = {}, .undoneJoins = {}, .entries = entries};
        std::unordered_set<std::string_view> names;
        // True for a name checkKeptName refuses as well as for a repeat. One set serves both
        // lists, so a name that is both a character and an undone join is refused too.
        const auto taken = [&](const std::string& name) {
            try {
                checkKeptName(name);
            } catch (const CampaignError&) {
                return true;
            }
            return !names.insert(name).second;
        };
        const std::vector<json::Value>& characters = fields.list("personagens");
        // The set holds views into the kept names, so the vector must not reallocate while it
        // grows: a short name may live inside its string object, and moving that would leave its
        // view dangling.
        standing.characters.reserve(characters.size());
        for (const json::Value& item : characters) {
            json::Fields character(item, fields, "personagem");
            Character& kept = standing.characters.emplace_back(
                Character{.name = character.text("nome"),
                          .xp = character.integer("xp", 0, maxXp),
                          .adjustment = character.integer("ajuste", 0, maxAdjustment),
                          .active = character.flag("ativo")});
            character.finish();
            if (taken(kept.name)) {
                return std::nullopt;
            }
        }
        standing.undoneJoins = json::texts(fields.list("desfeitos"), fields, "desfeitos");
        fields.finish();
        for (const std::string& name : standing.undoneJoins) {
            if (taken(name)) {
                return std::nullopt;
            }
        }
        return standing;
    } catch (const CampaignError&) {
        // Only a CampaignError means an unusable body; another exception, such as bad_alloc, goes
        // on to the caller.
        return std::nullopt;
    }
}

} // namespace storage
