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

// What the system's error number `error` means, in Portuguese, for a message
// about a file ("sem permissão", "erro de leitura ou gravação no disco", …).
std::string systemErrorText(int error);

// Refuses, before SQLite opens it, a path that is there but is no regular
// file (a folder, a device, a FIFO, a socket): SQLite would read a device as
// an empty database and make its journal beside it.
void refuseUnlessRegularFile(const std::filesystem::path& path);

// Why a campaign file could not be opened or written for want of permission
// or of a place to make it: the folder it is in (where a new file, and the
// journal of each recording, are made) or the file itself.
std::string permissionProblem(const std::filesystem::path& path);

} // namespace storage
