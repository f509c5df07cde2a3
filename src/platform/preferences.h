#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// Named texts and integers, served from memory and kept in `prefs.db` in the save folder. Main thread only.
class Preferences {
public:
    /// What the player is to be told of, once.
    struct Notice {
        enum class Kind {
            SetAside,   ///< The file could not be read at start; the game begins anew.
            Rewritten,  ///< A commit found the file damaged; it was written anew from memory, and nothing was lost.
            Unsaved,    ///< Commits fail, and are tried again until one lands.
        };
        Kind kind;
        std::filesystem::path kept;  ///< Where the damaged file now lies.
    };

    /// Why a save folder cannot be used at all, with one line that says so.
    struct Refusal : std::runtime_error {
        enum class Reason {
            InUse,       ///< Another game holds the folder.
            Unwritable,  ///< The folder or the file in it cannot be made or written.
        };
        Refusal(Reason why, std::filesystem::path where, const std::string& line)
            : std::runtime_error(line), reason(why), folder(std::move(where)) {}
        Reason reason;
        std::filesystem::path folder;
    };

    /// Creates the folder if need be, and sets aside what lies in the file's place and is no database, or no file at
    /// all. Throws `Refusal` when the folder is unwritable or another game uses it.
    explicit Preferences(const std::filesystem::path& folder);
    /// Saves.
    ~Preferences();

    /// An entry that is absent or of the other type reads as `fallback`.
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    bool Has(std::string_view name) const { return entries_.contains(name); }

    void SetString(std::string_view name, std::string value) { Set(name, std::move(value)); }
    void SetInt(std::string_view name, int value) { Set(name, value); }
    void Delete(std::string_view name);
    void DeleteAll();
    /// Copies the entry's value as it stands into a table of its own, for an entry that its reader finds damaged and
    /// is about to replace: the bytes stay for whoever can mend them.
    void KeepAside(std::string_view name);

    /// Writes all changes since the last commit, or none: a failure is logged and left for the next commit. A file
    /// found damaged is set aside and written anew from memory.
    bool Commit();
    /// Commits and waits until the disk has it.
    bool Save();

    /// The notices since the last call, oldest first. Those of a file set aside or written anew are kept in the save
    /// until they are taken, and so outlast a game that ends before it could tell them.
    std::vector<Notice> TakeNotices();

private:
    class Database;
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Value = std::variant<int, std::string>;
    using Entries = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
    using Kept = std::vector<std::pair<std::string, Value>>;

    void Set(std::string_view name, Value value);
    template <class T>
    const T* Find(std::string_view name) const;
    bool Write(bool sync);

    Entries entries_;
    std::unordered_set<std::string> changed_;
    Kept kept_;
    std::vector<Notice> notices_;
    bool wiped_ = false;
    bool failing_ = false;
    std::unique_ptr<Database> database_;
};

}  // namespace platform
