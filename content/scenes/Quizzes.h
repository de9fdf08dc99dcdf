#pragma once
// Four small quizzes of colours and pictures, each its own scene, opened by name (the program's
// --scene option) and not listed in the games menu:
//   "ColourQuiz"      name the colour of a picture
//   "ColourPickQuiz"  pick every shape of a named colour
//   "PictureQuiz"     pick the named animal
//   "PaletteQuiz"     mix paints until the mix matches the sample
// Prompts are in Russian when the program speaks Russian, in English otherwise.
namespace Content::Scenes {
void RegisterQuizzes();
}  // namespace Content::Scenes
