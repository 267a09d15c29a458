#pragma once

#include <span>

namespace cli {

// `tallyforge-cli campanha …`: the arguments after "campanha". Returns the
// exit status: 0 done, 1 refused or a file error (nothing recorded), 2 usage.
int runCampaign(std::span<char* const> args);

} // namespace cli
