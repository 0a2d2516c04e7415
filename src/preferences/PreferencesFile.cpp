/*
 * Placeholder bodies: nothing is read, written or made here yet.
 */
#include "preferences/PreferencesFile.h"

void App::ReadPreferences() {}
bool App::WritePreferences() { return false; }
void App::DoPrefs() {}
void CGraphModule::InitNewColors() {}
