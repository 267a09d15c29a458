#pragma once

#include "award/errors.hpp"

#include <filesystem>
#include <string>

namespace storage {

// A campaign file that cannot be read or written; the message names the file
// and what is wrong, and the file is as it was before the command.
class StorageError : public award::Exception {
public:
    using award::Exception::Exception;
};

// The file's name as messages show it.
std::string quotedPath(const std::filesystem::path& path);

} // namespace storage
