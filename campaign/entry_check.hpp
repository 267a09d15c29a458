#pragma once

#include "campaign/journal.hpp"

namespace campaign {

// Checks what an entry holds on its own, before any rule looks at the book:
// date, note, names, every number within its bounds, foe rows as the
// encounter takes them, an undo aimed at an earlier entry. A journal read
// from a file or a database may hold anything; the replay must meet only
// entries that could have been recorded. Throws CampaignError with the problem.
void checkEntryShape(const Entry& entry);

} // namespace campaign
