#pragma once
// The toy phone: a phone with three keyboards switched by tabs at its side. Dial a number and
// call (somebody answers or the line is busy), call an animal (it rings, then the animal comes on
// and dances), or press a number to hear it and see it. Registered as "Phone", reached from the
// games menu.
namespace Content::Scenes {
void RegisterPhone();
}  // namespace Content::Scenes
