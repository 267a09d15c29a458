// A full disk is a clear error and leaves the campaign as it was, whatever
// step of the write the space runs out at. Needs a small tmpfs of its own,
// which only root can mount: anyone else sees the test skipped.

#include "storage/sqlite_store.hpp"
#include "storage/storage_error.hpp"
#include "tests/storage/campaign_file.hpp"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using namespace storage_test;

// A 512 KB tmpfs on a fresh folder, unmounted at the end.
class SmallDisk {
public:
    SmallDisk() {
        if (::geteuid() == 0 &&
            ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=512k") == 0) {
            mounted_ = true;
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount(folder_.path().c_str());
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

// Writes a file until the disk is full; returns its size.
std::uintmax_t fillDisk(const std::filesystem::path& filler) {
    std::FILE* file = std::fopen(filler.c_str(), "wb");
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
           std::fflush(file) == 0) {
    }
    std::fclose(file);
    return std::filesystem::file_size(filler);
}

TEST(FullDiskTest, RefusesClearlyAndKeepsTheFileUntilThereIsRoom) {
    SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    const std::filesystem::path file = disk.path() / "campanha.sqlite";
    storage::SqliteStore store(file);
    std::vector<campaign::Entry> journal;
    for (int i = 0; i < 20; ++i) {
        journal.push_back(joinEntry("Personagem " + std::to_string(i), 0, std::string(500, 'n')));
    }
    store.importEntries(journal);
    const std::filesystem::path filler = disk.path() / "filler";
    std::uintmax_t fillerSize = fillDisk(filler);

    // Room is given back 2 KB at a time: each try either fails cleanly or
    // records the entry whole.
    int failures = 0;
    for (;;) {
        const std::string before = bytesOf(file);
        try {
            store.record([](const auto&) { return joinEntry("Novo", 0, std::string(9000, 'x')); });
            break;
        } catch (const storage::StorageError& error) {
            ++failures;
            EXPECT_NE(error.message().find("Não há espaço no disco"), std::string::npos)
                << error.message();
            ASSERT_EQ(bytesOf(file), before);
            ASSERT_EQ(storage::SqliteStore(file).entries().size(), 20U);
        }
        ASSERT_GT(fillerSize, 0U) << "still failing with the disk emptied";
        fillerSize = fillerSize > 2048 ? fillerSize - 2048 : 0;
        std::filesystem::resize_file(filler, fillerSize);
    }
    EXPECT_GT(failures, 1);
    EXPECT_EQ(storage::SqliteStore(file).entries().size(), 21U);
}

} // namespace
