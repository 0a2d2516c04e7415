#pragma once
// Whether the program stands at a clean point of its event loop: the loop
// itself runs, not a dialog's inside a command, and no mouse button is held
// (a drag under way is left alone). The work done at idle (the recovery
// copy, giving memory back) waits for one.
namespace Framework {
bool AtACleanPoint();
}  // namespace Framework
