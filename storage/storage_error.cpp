#include "storage/storage_error.hpp"

namespace storage {

std::string quotedPath(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

} // namespace storage
