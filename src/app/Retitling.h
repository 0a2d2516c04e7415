#pragma once
// The language switch's share in the application's windows: the menu items
// take the texts of the string modules named after them, and the tool
// palette, the zoom, text and lock dialogs and the layer list their titles
// and captions.
namespace App {
// Registers the retitling with the language switch; once per run.
void RegisterRetitling();
}  // namespace App
