#pragma once
// The parental gate in front of ads: a tap on an ad or the banner that would leave the program
// opens the gate over everything, the full-screen ad included, and goes on only when a grown-up
// answers it.
#include <functional>

namespace App {
// `done(true)` after the right answer, `done(false)` when the gate is closed without it (or cannot
// be opened).
void OpenParentalGateForAds(std::function<void(bool passed)> done);
}  // namespace App
