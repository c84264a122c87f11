#pragma once
// The rows of one family of room objects, made from the current level's rows of its kinds
// (in table order) once for each level: the room objects keep references to them.

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "state/level.h"

namespace pv {

// `keep`, when given, picks the rows of the kind that belong to the family.
template <class Row>
const std::vector<Row>& rowsFromLevel(std::initializer_list<RowKind> kinds,
                                      Row (*make)(const LevelRow&),
                                      bool (*keep)(const LevelRow&) = nullptr) {
  static std::map<const Level*, std::vector<Row>> made;
  const Level& level = Level::current();
  auto it = made.find(&level);
  if (it == made.end()) {
    std::vector<Row> rows;
    for (const LevelRow& row : level.rows())
      if (std::find(kinds.begin(), kinds.end(), row.kind) != kinds.end() && (!keep || keep(row)))
        rows.push_back(make(row));
    it = made.emplace(&level, std::move(rows)).first;
  }
  return it->second;
}

}  // namespace pv
