#pragma once
// Turns a recipe into PCM: every voice (and every note of every track) rendered, panned
// and mixed at its time, music wrapped round its loop, then normalised to the recipe's
// peak so that nothing clips.

#include "platform/sound/pcm.h"
#include "platform/sound/recipe.h"
#include "platform/sound/recipe_error.h"

namespace pv {

class SoundSynth {
 public:
  // Throws RecipeError when the recipe renders only silence.
  Pcm render(const Recipe& recipe) const;
};

}  // namespace pv
