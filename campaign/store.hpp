#pragma once

#include "campaign/journal.hpp"

#include <functional>
#include <vector>

namespace campaign {

// Where a journal is kept: SQLite for the window and the command line, the
// browser's IndexedDB for the page, memory for the tests. Every command is
// one transaction, so two writers on one campaign never lose an entry.
class Store {
public:
    virtual ~Store() = default;

    // The whole journal, in order.
    virtual std::vector<Entry> entries() = 0;

    // In one write transaction: reads the journal, asks `decide` for the
    // entry to append (it replays and checks; a throw refuses the command and
    // nothing is written), appends it and commits. Returns the entry as kept.
    virtual Entry record(const std::function<Entry(const std::vector<Entry>&)>& decide) = 0;
};

} // namespace campaign
