/*
 * Keeps the journal in a vector: `decide` sees the entries so far, and its entry is appended only
 * if numbered one past their count.
 */
#include "campaign/memory_store.hpp"

#include "campaign/campaign_error.hpp"

namespace campaign {

Entry MemoryStore::record(const std::function<Entry(const std::vector<Entry>&)>& decide) {
    Entry entry = decide(entries_);
    if (entry.number != static_cast<std::int64_t>(entries_.size()) + 1) {
        throw CampaignError("Entrada " + std::to_string(entry.number) +
                            ": não é a próxima entrada do diário");
    }
    entries_.push_back(entry);
    return entry;
}

} // namespace campaign
