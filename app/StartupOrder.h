#pragma once
// The start-up hooks of the application, in the order the engine runs them.
namespace App {
void RegisterStartupHooks();
}
