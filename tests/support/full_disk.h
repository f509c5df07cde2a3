#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "support/temp_folder.h"

/// A save folder on a disk that can be filled, but for some room, and emptied again, while the game runs.
class FullDisk {
public:
    enum class Kind {
        Small,  ///< A small memory file system of its own: it needs the right to mount one, and is skipped without.
        Layer,  ///< Any folder, under a file layer of the database's that answers "disk full" to a write that needs
                ///< more room than is left.
    };

    explicit FullDisk(Kind kind) : kind_(kind) {
        if (kind == Kind::Small) {
            mounted_ = mount("tendoors-test", folder_.path().c_str(), "tmpfs", 0, "size=1m") == 0;
        } else {
            Layer::Install();
        }
    }
    ~FullDisk() {
        if (mounted_) umount2(folder_.path().c_str(), MNT_DETACH);
        if (kind_ == Kind::Layer) Layer::Remove();
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// False where the memory file system could not be mounted.
    bool Usable() const { return kind_ == Kind::Layer || mounted_; }
    std::filesystem::path Folder() const { return folder_.path() / "save"; }

    /// Leaves `room` bytes free, or a little more: a file that is written over in place needs none.
    void Fill(std::size_t room = 0) {
        if (kind_ == Kind::Layer) {
            Layer::full = true;
            Layer::room = static_cast<sqlite3_int64>(room);
            return;
        }
        const int filler = open((folder_.path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string block(4096, 'x');
        while (write(filler, block.data(), block.size()) > 0) {
        }
        struct stat filled {};
        fstat(filler, &filled);
        if (ftruncate(filler, std::max<off_t>(0, filled.st_size - static_cast<off_t>(room))) != 0) room = 0;
        close(filler);
    }

    /// The bytes that are left.
    long long Room() const {
        if (kind_ == Kind::Layer) return Layer::full ? Layer::room : std::numeric_limits<long long>::max();
        struct statvfs disk {};
        statvfs(folder_.path().c_str(), &disk);
        return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
    }

    /// How many writes were refused for want of room.
    int Refused() const { return kind_ == Kind::Layer ? Layer::refused : 0; }

    void Free() {
        Layer::full = false;
        std::filesystem::remove(folder_.path() / "filler");
    }

private:
    /// Wraps the default layer's files; each call goes through to the file below but a write on a full disk.
    struct Layer {
        struct File {
            sqlite3_file base;
            sqlite3_file* below;
        };

        static inline bool full = false;
        static inline sqlite3_int64 room = 0;
        static inline int refused = 0;
        static inline sqlite3_vfs vfs{};
        static inline sqlite3_vfs* lower = nullptr;
        static inline sqlite3_io_methods methods{};

        static sqlite3_file* Below(sqlite3_file* file) { return reinterpret_cast<File*>(file)->below; }

        /// The call of that method on the file below.
        template <auto method>
        struct Through;
        template <class Result, class... Arguments, Result (*sqlite3_io_methods::*method)(sqlite3_file*, Arguments...)>
        struct Through<method> {
            static Result Call(sqlite3_file* file, Arguments... arguments) {
                return (Below(file)->pMethods->*method)(Below(file), arguments...);
            }
        };

        /// Each of those methods goes through to the file below.
        template <auto... method>
        static void PassThrough() {
            ((methods.*method = Through<method>::Call), ...);
        }

        static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
            auto* wrapped = reinterpret_cast<File*>(file);
            wrapped->below = reinterpret_cast<sqlite3_file*>(wrapped + 1);
            const int result = lower->xOpen(lower, name, wrapped->below, flags, out_flags);
            wrapped->base.pMethods = wrapped->below->pMethods ? &methods : nullptr;
            return result;
        }

        static void Install() {
            lower = sqlite3_vfs_find(nullptr);
            vfs = *lower;
            vfs.zName = "full-on-demand";
            vfs.szOsFile = static_cast<int>(sizeof(File)) + lower->szOsFile;
            vfs.xOpen = Open;
            methods.xClose = [](sqlite3_file* file) {
                const int result = Below(file)->pMethods->xClose(Below(file));
                file->pMethods = nullptr;
                return result;
            };
            using M = sqlite3_io_methods;
            PassThrough<&M::xRead, &M::xTruncate, &M::xSync, &M::xFileSize, &M::xLock, &M::xUnlock,
                        &M::xCheckReservedLock, &M::xFileControl, &M::xSectorSize, &M::xDeviceCharacteristics,
                        &M::xShmMap, &M::xShmLock, &M::xShmBarrier, &M::xShmUnmap>();
            methods.xWrite = [](sqlite3_file* file, const void* from, int size, sqlite3_int64 at) {
                if (full) {
                    sqlite3_int64 length = 0;
                    Below(file)->pMethods->xFileSize(Below(file), &length);
                    const sqlite3_int64 growth = std::max<sqlite3_int64>(0, at + size - length);
                    if (growth > room) {
                        ++refused;
                        return SQLITE_FULL;
                    }
                    room -= growth;
                }
                return Below(file)->pMethods->xWrite(Below(file), from, size, at);
            };
            // Mapped reads would bypass the layer's reads; without them the database reads through xRead.
            methods.xFetch = nullptr;
            methods.xUnfetch = nullptr;
            methods.iVersion = 2;
            sqlite3_vfs_register(&vfs, 1);
        }

        static void Remove() {
            full = false;
            refused = 0;
            sqlite3_vfs_unregister(&vfs);
            sqlite3_vfs_register(lower, 1);
        }
    };

    Kind kind_;
    TempFolder folder_;
    bool mounted_ = false;
};
