// Fuzz target: a campaign file from arbitrary bytes, and the same bytes as one
// entry's row. A refusal is a CampaignError with a short message; an accepted
// file replays, and exporting what was imported gives a file that imports to
// the same journal and exports to the same text. An accepted row writes back
// to a row that reads as the same entry.

#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/entry_json.hpp"
#include "fuzzing/expect.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Messages quote texts cut to a few dozen bytes.
constexpr std::size_t longestMessage = 600;

void checkRefusal(const campaign::CampaignError& error) {
    fuzz::expect(!error.message().empty() && error.message().size() <= longestMessage,
                 "a refusal's message is empty or repeats a long text", error.message());
}

void checkFile(std::string_view input) {
    std::vector<campaign::Entry> entries;
    try {
        entries = campaign::importJson(input);
    } catch (const campaign::CampaignError& error) {
        checkRefusal(error);
        return;
    }
    const std::string exported = campaign::exportJson(entries);
    const std::vector<campaign::Entry> again = campaign::importJson(exported);
    fuzz::expect(again == entries, "an export does not import to the same journal");
    fuzz::expect(campaign::exportJson(again) == exported, "an export is not stable");
    campaign::exportCsv(entries);
}

void checkRow(std::string_view input) {
    campaign::Entry entry;
    try {
        entry = campaign::entryFromJson(7, input);
    } catch (const campaign::CampaignError& error) {
        checkRefusal(error);
        return;
    }
    fuzz::expect(campaign::entryFromJson(7, campaign::entryToJson(entry)) == entry,
                 "a row does not read back as the same entry", campaign::entryToJson(entry));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkFile(input);
    checkRow(input);
    return 0;
}
