/*
 * Holds the current asset folder, forms file paths in it and logs a missing path once until Open
 * clears the record.
 */
#include "engine/resources.h"

#include <fmt/core.h>

#include "engine/graphics/picture.h"
#include "platform/log.h"

namespace resources {
namespace {
std::string root;
}

void Open(const std::string& folder) {
    Missing().clear();
    if (root == folder) return;
    Picture::ReadIndex(folder + "/pictures.tsv");
    // Set last, so that a failed read leaves the old root and the same folder can be tried again.
    root = folder;
}

std::string File(std::string_view path, std::string_view ending) { return fmt::format("{}/{}{}", root, path, ending); }

void NoteMissing(std::string_view path) {
    if (Missing().emplace(path).second) platform::LogWarning(fmt::format("missing resource {}", path));
}

std::set<std::string>& Missing() {
    static std::set<std::string> missing;
    return missing;
}

}  // namespace resources
