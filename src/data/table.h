#pragma once

#include <iterator>

/// The row at `index`, or null outside the table.
template <class Table>
constexpr auto* RowAt(const Table& table, int index) {
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}
