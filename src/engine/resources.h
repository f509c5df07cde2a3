#pragma once

#include <set>
#include <string>
#include <string_view>

/// The folder of baked assets.
namespace resources {

/// Reads the folder's picture index. Throws `std::runtime_error` when there is none.
void Open(const std::string& folder);
/// The file of a resource path.
std::string File(std::string_view path, std::string_view ending);

void NoteMissing(std::string_view path);
/// Every path that was asked for and not found.
std::set<std::string>& Missing();

}  // namespace resources
