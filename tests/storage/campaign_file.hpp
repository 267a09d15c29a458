#pragma once

#include "campaign/journal.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace storage_test {

// A folder of its own for each test, removed after it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string bytesOf(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// Runs SQL on a file through SQLite itself, as another program would.
void runSql(const std::filesystem::path& file, const std::string& sql);
// The first column of the first row `sql` gives, read the same way.
std::int64_t sqlInteger(const std::filesystem::path& file, const std::string& sql);

campaign::Entry joinEntry(const std::string& name, campaign::Xp xp, const std::string& note = {});

// Each entry as its row's body, numbers included, for comparing journals.
std::vector<std::string> bodies(const std::vector<campaign::Entry>& entries);

} // namespace storage_test
