// Joins and the list of names only, without the book's rules, until the
// core's commands are linked in their place.
#include "award/errors.hpp"
#include "cli/campaign_actions.hpp"
#include "storage/sqlite_store.hpp"

namespace cli {

std::string runCampaignAction(std::string_view word, const CampaignOptionTexts& texts,
                              CampaignContext& context) {
    if (word == "personagem") {
        const campaign::Entry entry = context.store.record([&](const auto&) {
            return campaign::Entry{
                0, context.today, "",
                campaign::Join{texts.name, texts.xp.empty() ? 0 : std::stoll(texts.xp)}};
        });
        return "Entrada " + std::to_string(entry.number) + "\n";
    }
    if (word == "grupo") {
        std::string lines;
        for (const campaign::Entry& entry : context.store.entries()) {
            if (const auto* join = std::get_if<campaign::Join>(&entry.action)) {
                lines += join->name + "\n";
            }
        }
        return lines;
    }
    throw award::Exception("ainda não disponível");
}

} // namespace cli
