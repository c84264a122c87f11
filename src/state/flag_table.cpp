/*
 * Expands kFlagFamilies into one flat list of names and turns a name, or a family and number, into
 * a position in it. The list is filled once, on first use, and a Flag holds just an index into it,
 * so the order of the families decides what an index means. Lookups by family compose the name and
 * then search for it like any other.
 */
#include "state/flag_table.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace pv {

namespace {

std::string composeName(const FlagFamily& family, int number) {
  return family.prefix + std::to_string(number) + family.suffix;
}

}  // namespace

const FlagTable& FlagTable::get() {
  static const FlagTable table;
  return table;
}

FlagTable::FlagTable() {
  for (const FlagFamily& family : kFlagFamilies) {
    // Size 0 marks a single flag named by its prefix alone, and the loop below then adds nothing.
    // A size of 3 gives three names, numbered 1 to 3 between prefix and suffix.
    if (family.size == 0) names_.emplace_back(family.prefix);
    for (int n = 1; n <= family.size; ++n) names_.push_back(composeName(family, n));
  }
}

std::optional<size_t> FlagTable::find(std::string_view name) const {
  // 236 short names, looked up a few times per tap: a scan is plenty.
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return std::nullopt;
  return static_cast<size_t>(std::distance(names_.begin(), it));
}

std::optional<std::string> FlagTable::compose(Family family, int number) {
  const FlagFamily& row = kFlagFamilies[static_cast<size_t>(family)];
  // Numbers start at 1, so a family of size 0 has no valid number and its flag is found by name
  // instead.
  if (number < 1 || number > row.size) return std::nullopt;
  return composeName(row, number);
}

std::optional<size_t> FlagTable::find(Family family, int number) const {
  auto name = compose(family, number);
  return name ? find(*name) : std::nullopt;
}

std::optional<size_t> FlagTable::find(std::string_view prefix, int number) const {
  for (size_t row = 0; row < std::size(kFlagFamilies); ++row) {
    // The row position is cast to Family, so the enum must list the families in table order.
    if (kFlagFamilies[row].size > 0 && prefix == kFlagFamilies[row].prefix)
      return find(static_cast<Family>(row), number);
  }
  return std::nullopt;
}

const std::string& Flag::name() const {
  return FlagTable::get().name(index_);
}

std::optional<Flag> FlagTable::flag(std::string_view name) const {
  auto index = find(name);
  return index ? std::optional<Flag>(Flag(*index)) : std::nullopt;
}

std::optional<Flag> FlagTable::flag(Family family, int number) const {
  auto index = find(family, number);
  return index ? std::optional<Flag>(Flag(*index)) : std::nullopt;
}

// For callers that count on the flag existing: a miss throws std::logic_error instead of returning
// an empty optional.
Flag FlagTable::known(Family family, int number) const {
  auto found = flag(family, number);
  if (!found)
    throw std::logic_error("flag table: no flag " +
                           std::string(kFlagFamilies[static_cast<size_t>(family)].prefix) +
                           std::to_string(number) + " in its family");
  return *found;
}

}  // namespace pv
