#pragma once
// Reads a sound recipe (JSON with comments) and checks every value, so that a faulty
// recipe stops the game at start-up with "file:line: sound: what is wrong" instead of
// playing a wrong sound.

#include <string>

#include "platform/sound/recipe.h"
#include "platform/sound/recipe_error.h"

namespace pv {

// `file` names the source in messages; `name` is the sound's name.
Recipe readRecipe(const std::string& text, const std::string& file, const std::string& name);

// Reads content/sounds/NAME.json; the sound is named after the file.
Recipe loadRecipe(const std::string& path);

}  // namespace pv
