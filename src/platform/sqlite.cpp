/*
 * Wraps the SQLite C library in owning types and turns its failing result codes into `SqliteError`
 * through `Check`. `SqlDatabase` opens a connection on a file or in memory and prepares
 * statements; `With` resets a statement and binds its values, and `Step` runs it row by row.
 * Statements must go before their connection, since `sqlite3_close` refuses while one is still
 * open. The functions in `whole_file` use the library's file layer directly, with no database
 * involved.
 */
#include "platform/sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

int Check(int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) throw SqliteError(result);
    return result;
}

}  // namespace

// Extended codes keep the primary code in their low byte, so the mask makes SQLITE_CORRUPT_INDEX,
// 779, count as SQLITE_CORRUPT, 11.
SqliteError::SqliteError(int result)
    : std::runtime_error(sqlite3_errstr(result)),
      damaged_file((result & 0xff) == SQLITE_NOTADB || (result & 0xff) == SQLITE_CORRUPT),
      full((result & 0xff) == SQLITE_FULL) {}

void SqliteCloser::operator()(sqlite3* connection) const { sqlite3_close(connection); }
void SqliteCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool SqlStatement::Step() {
    const int result = sqlite3_step(handle_.get());
    // A finished or failed statement is reset at once, so that it holds no lock until its next
    // use. Its columns can be read only after a true result.
    if (result != SQLITE_ROW) Reset();
    return Check(result) == SQLITE_ROW;
}

bool SqlStatement::IsInteger(int column) const { return sqlite3_column_type(handle_.get(), column) == SQLITE_INTEGER; }

int SqlStatement::Integer(int column) const { return sqlite3_column_int(handle_.get(), column); }

std::int64_t SqlStatement::Long(int column) const { return sqlite3_column_int64(handle_.get(), column); }

std::string SqlStatement::Text(int column) const {
    // The length comes from the library, so zero bytes inside the value survive. The pointer is
    // null for a null value and for a blob of no bytes.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_.get(), column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(handle_.get(), column)) : std::string();
}

void SqlStatement::Reset() { sqlite3_reset(handle_.get()); }

void SqlStatement::Bind(int place, std::int64_t value) { Check(sqlite3_bind_int64(handle_.get(), place, value)); }

void SqlStatement::Bind(int place, std::string_view text) {
    const char* bytes = text.empty() ? "" : text.data();  // A null pointer would bind null.
    // SQLITE_TRANSIENT makes the library copy the text during the call, so the caller's may go
    // before the statement runs.
    Check(sqlite3_bind_text64(handle_.get(), place, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqlStatement::Bind(int place, std::span<const std::uint8_t> blob) {
    Check(sqlite3_bind_blob64(handle_.get(), place, blob.data(), blob.size(), SQLITE_TRANSIENT));
}

SqlDatabase::SqlDatabase(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // A failed open may still hand back a connection, so it gets its owner before the check can
    // throw.
    handle_.reset(connection);
    Check(result);
    // SQLite falls back to reading alone when the file is write-protected. Such a file is refused
    // here rather than at the first write.
    if (sqlite3_db_readonly(connection, "main")) throw SqliteError(SQLITE_READONLY);
}

SqlDatabase SqlDatabase::InMemory(std::span<const std::uint8_t> image) {
    SqlDatabase database;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(":memory:", &connection);
    database.handle_.reset(connection);
    Check(result);
    // The memory must be the library's own, so that the database can grow it and frees it on closing.
    const std::size_t room = image.empty() ? 1 : image.size();
    // An empty image still asks for one byte, because a request for none returns null, which would
    // pass for a lack of memory.
    auto* memory = static_cast<unsigned char*>(sqlite3_malloc64(room));
    if (!memory) throw SqliteError(SQLITE_NOMEM);
    if (!image.empty()) std::memcpy(memory, image.data(), image.size());
    // With FREEONCLOSE the library owns the memory from this call on and frees it even if the call
    // fails, so it must not be freed here.
    Check(sqlite3_deserialize(connection, "main", memory, static_cast<sqlite3_int64>(image.size()),
                              static_cast<sqlite3_int64>(room),
                              SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
    return database;
}

SqlDatabase SqlDatabase::CopyInMemory() {
    SqlDatabase copy = InMemory();
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle_.get(), "main", handle_.get(), "main");
    if (!backup) throw SqliteError(sqlite3_errcode(copy.handle_.get()));
    sqlite3_backup_step(backup, -1);
    Check(sqlite3_backup_finish(backup));
    return copy;
}

std::span<const std::uint8_t> SqlDatabase::Image() {
    sqlite3_int64 size = 0;
    // NOCOPY lends the library's own memory instead of allocating a copy, so there is nothing to
    // free. It gives null when the database is not held as one block.
    const unsigned char* own = sqlite3_serialize(handle_.get(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
    return {own, own ? static_cast<std::size_t>(size) : 0};
}

void SqlDatabase::Execute(const char* statements) {
    Check(sqlite3_exec(handle_.get(), statements, nullptr, nullptr, nullptr));
}

SqlStatement SqlDatabase::Prepare(const char* statement) {
    sqlite3_stmt* handle = nullptr;
    Check(sqlite3_prepare_v2(handle_.get(), statement, -1, &handle, nullptr));
    SqlStatement prepared;
    prepared.handle_.reset(handle);
    return prepared;
}

void SqlDatabase::KeepLogOnClose() {
    Check(sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
}

void SqlDatabase::CountLogPages() {
    const auto count = [](void* pages, sqlite3*, const char*, int count) {
        *static_cast<int*>(pages) = count;
        // Any other result would make the statement report an error although its commit has taken
        // place.
        return SQLITE_OK;
    };
    sqlite3_wal_hook(handle_.get(), count, log_pages_.get());
}

int SqlDatabase::ChangedRows() const { return sqlite3_changes(handle_.get()); }

// The result is dropped because some failures end the transaction by themselves, and then there is
// nothing left to roll back.
void SqlDatabase::RollBack() noexcept { sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

namespace whole_file {
namespace {

/// The layer moves at most this much at a time, as much as the largest page.
constexpr std::size_t kPiece = 65536;

/// A file opened through the default layer, closed with the object.
class LayerFile {
public:
    LayerFile(const std::filesystem::path& file, int flags)
        : layer_(sqlite3_vfs_find(nullptr)), name_(file.string()), storage_(layer_->szOsFile) {
        int opened = 0;
        Check(layer_->xOpen(layer_, name_.c_str(), File(), flags, &opened));
    }
    ~LayerFile() {
        if (File()->pMethods) File()->pMethods->xClose(File());
    }
    LayerFile(const LayerFile&) = delete;
    LayerFile& operator=(const LayerFile&) = delete;

    sqlite3_file* File() { return reinterpret_cast<sqlite3_file*>(storage_.data()); }
    const sqlite3_io_methods& Methods() { return *File()->pMethods; }

private:
    sqlite3_vfs* layer_;
    std::string name_;  // The layer keeps the name for as long as the file is open.
    // Room for the layer's own file object, zeroed and aligned for any type. It has `szOsFile`
    // elements rather than bytes, which is more than enough.
    std::vector<std::max_align_t> storage_;
};

}  // namespace

void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, bool sync) {
    LayerFile out(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_JOURNAL);
    // For 150000 bytes, pieces of 65536, 65536 and 18928 go to the offsets 0, 65536 and 131072.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t piece = std::min(kPiece, bytes.size() - at);
        Check(out.Methods().xWrite(out.File(), bytes.data() + at, static_cast<int>(piece),
                                   static_cast<sqlite3_int64>(at)));
    }
    // Writing over a longer file leaves its old tail, which this cuts off. With no bytes to write,
    // it alone empties the file.
    Check(out.Methods().xTruncate(out.File(), static_cast<sqlite3_int64>(bytes.size())));
    if (sync) Check(out.Methods().xSync(out.File(), SQLITE_SYNC_FULL));
}

std::string Read(const std::filesystem::path& file) {
    LayerFile in(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_JOURNAL);
    sqlite3_int64 size = 0;
    Check(in.Methods().xFileSize(in.File(), &size));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t piece = std::min(kPiece, bytes.size() - at);
        // A file that has shrunk since its size was taken gives a short read, which counts as an
        // error and throws.
        Check(
            in.Methods().xRead(in.File(), bytes.data() + at, static_cast<int>(piece), static_cast<sqlite3_int64>(at)));
    }
    return bytes;
}

}  // namespace whole_file
}  // namespace platform
