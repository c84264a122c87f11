#pragma once
// The one list of progress flags. The record, `resets`, the restore of a saved game and
// the save store's keys all walk this table, so they cannot drift apart.
//
// A flag is reached by its name ("h29", "win3click") or by its family and number
// (Family::Used and 29, or the prefix "h" and 29); both lead to the same index.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

// A row of the table: numbered flags prefix + N + suffix for N in 1..size, or one flag
// named by the prefix alone when size is 0.
struct FlagFamily {
  const char* prefix;
  const char* suffix;
  int size;
};

// In table order; the numbered families first, so a Family is its row.
inline constexpr FlagFamily kFlagFamilies[] = {
    {"i", "", 60},                   // item held
    {"t", "", 65},                   // taken
    {"h", "", 70},                   // used or placed
    {"win", "click", 15},            // lock opened
    {"clickNum", "_Corrected", 14},  // panel solved
    {"Clue", "_Saw", 10},            // clue seen
    {"innerwindow", "", 0},          // papers window open
    {"innerwindow1", "", 0},         // papers started
};

enum class Family { Item, Taken, Used, Lock, Panel, Clue };

class FlagTable;

// A flag of the table. Only the table makes one, from a name it holds, so a Flag always
// names a real flag: game code reads and writes progress through these, never by names it
// puts together itself.
class Flag {
 public:
  size_t index() const { return index_; }
  const std::string& name() const;
  bool operator==(const Flag& other) const { return index_ == other.index_; }
  bool operator!=(const Flag& other) const { return index_ != other.index_; }
  bool operator<(const Flag& other) const { return index_ < other.index_; }

 private:
  friend class FlagTable;
  explicit Flag(size_t index) : index_(index) {}
  size_t index_;
};

constexpr size_t flagCount() {
  size_t n = 0;
  for (const FlagFamily& family : kFlagFamilies) n += family.size == 0 ? 1 : family.size;
  return n;
}

class FlagTable {
 public:
  static const FlagTable& get();

  size_t size() const { return names_.size(); }
  const std::vector<std::string>& names() const { return names_; }
  const std::string& name(size_t index) const { return names_.at(index); }

  // Nothing when the name, or the number within its family, addresses no flag.
  std::optional<size_t> find(std::string_view name) const;
  std::optional<size_t> find(Family family, int number) const;
  std::optional<size_t> find(std::string_view prefix, int number) const;

  // The flag of that name, or of that family and number; nothing when there is none.
  std::optional<Flag> flag(std::string_view name) const;
  std::optional<Flag> flag(Family family, int number) const;
  // The same, for flags the code knows are there (a number its level has checked):
  // std::logic_error otherwise.
  Flag known(Family family, int number) const;

  // prefix + number + suffix, or nothing outside the family's size.
  static std::optional<std::string> compose(Family family, int number);

 private:
  FlagTable();
  std::vector<std::string> names_;
};

}  // namespace pv
