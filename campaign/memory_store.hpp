#pragma once

#include "campaign/store.hpp"

namespace campaign {

// A journal kept in memory: for the tests, and for the page where the
// browser keeps no storage. A refused command leaves it as it was.
class MemoryStore : public Store {
public:
    MemoryStore() = default;
    explicit MemoryStore(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    std::vector<Entry> entries() override { return entries_; }
    Entry record(const std::function<Entry(const std::vector<Entry>&)>& decide) override;

private:
    std::vector<Entry> entries_;
};

} // namespace campaign
