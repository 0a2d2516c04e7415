#pragma once
// Intersection result buffers: for each kind of curve pair, an array of points
// and a parallel array of flags through which the intersection and tangent
// routines hand what they found to the construction evaluation. A flag true
// at slot k means slot k holds a point of the last run; points fill slots 0,
// 1, 2 ... without gaps. Everything runs on the event loop, so one preparing
// routine, its storing routine and the reader that follows never interleave.
#include "geometry/TPtDbl.h"

#include <optional>
#include <vector>

using TPtDblSlots = std::vector<std::optional<TPtDbl>>;
using FlagSlots = std::vector<bool>;

namespace CGraphModule {
// From the start of the program, as InitInterBuffers leaves them: the three
// segment pairs with two, two and three empty slots, every other pair empty.
inline TPtDblSlots InterSegCir = TPtDblSlots(2);
inline FlagSlots InterSegCirExist = FlagSlots(2, false);
inline TPtDblSlots InterSegEll = TPtDblSlots(2);
inline FlagSlots InterSegEllExist = FlagSlots(2, false);
inline TPtDblSlots InterSegBez = TPtDblSlots(3);
inline FlagSlots InterSegBezExist = FlagSlots(3, false);
inline TPtDblSlots InterCirCir;
inline FlagSlots InterCirCirExist;
inline TPtDblSlots InterCirEll;
inline FlagSlots InterCirEllExist;
inline TPtDblSlots InterCirBez;
inline FlagSlots InterCirBezExist;
inline TPtDblSlots InterEllEll;
inline FlagSlots InterEllEllExist;
inline TPtDblSlots InterEllBez;
inline FlagSlots InterEllBezExist;
inline TPtDblSlots InterBezBez;
inline FlagSlots InterBezBezExist;
inline TPtDblSlots InterTgCir;
inline FlagSlots TgPtToCirExist;
inline TPtDblSlots InterTgEll;
inline FlagSlots TgPtToEllExist;
inline TPtDblSlots InterTgBez;
inline FlagSlots TgPtToBezExist;

// Puts every buffer in its start-up state: the three segment pairs with two,
// two and three empty slots and false flags, every other pair empty.
void InitInterBuffers();

// Before a run: n = 0, both arrays resized to `slots` (keeping the slots that
// stay), every flag false; the tangent routines also ask for a fresh (0, 0)
// point in every slot.
void PrepareInterBuffer(TPtDblSlots& pts, FlagSlots& flags, int slots, int& n, bool freshPoints = false);

// Stores p in slot n and raises its flag, n then grows by one; refused (false)
// when the buffer is full.
bool StoreInInterBuffer(TPtDblSlots& pts, FlagSlots& flags, int& n, const TPtDbl& p);
}  // namespace CGraphModule
