#pragma once

#include "award/errors.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace campaign {

// A command refused, or a journal that cannot be replayed or read: the
// message says, in the user's words, what is wrong. Front ends catch
// award::Exception, so a campaign's refusal reaches them as any other error.
class CampaignError : public award::Exception {
public:
    using award::Exception::Exception;
};

// An entry of the journal that cannot be applied where it stands. Its message
// names the entry; `problem()` is the same without the name, so that a command
// whose consequence breaks a later entry can say which one and why.
class EntryError : public CampaignError {
public:
    EntryError(std::int64_t entryNumber, std::string problem);

    std::int64_t entryNumber() const noexcept { return entryNumber_; }
    const std::string& problem() const noexcept { return problem_; }

private:
    std::int64_t entryNumber_;
    std::string problem_;
};

} // namespace campaign
