#pragma once
// The row of a family's variant table for a game id. A class that serves several near-identical
// games keeps one row of parameters per game id; every row type has an `id` field.

#include <cstddef>
#include <cstdint>

// The first row whose id is `id`, else the table's first row (the family's main game), so a
// class asked for a game it does not serve still plays a sound one.
template <typename Row, std::size_t Rows>
const Row& VariantRow(const Row (&rows)[Rows], std::int32_t id) {
    for (const Row& row : rows) {
        if (row.id == id) {
            return row;
        }
    }
    return rows[0];
}
