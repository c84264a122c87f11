#pragma once
// A sound recipe that cannot be made: "file:line: sound: what is wrong".

#include <stdexcept>

namespace pv {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pv
