#pragma once
// The View menu's display switches live with the view.
#include "view/ViewSwitches.h"
