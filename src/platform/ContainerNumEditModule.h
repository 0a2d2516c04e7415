#pragma once
// The one dispatcher of numeric entry changes. Every entry reports each
// change of its value with nothing but its field's identifier; the dialog
// that owns the identifier does what the change requires. Dialogs register
// the identifiers they own when they are created, so a change never creates
// a window, and an identifier that nobody owns does nothing.
//
// The identifiers that start a case: 2 and 3 text dialog, 4 to 10 stroke
// style dialog, 11 to 13 picture dialog, 14 to 16 paper size dialog, 20 to
// 23 scale dialog, 24 to 29 transformation dialog, 100 to 107 inspector. The
// other entries (1 preferences, 30 angle division, 31 the zoom value, 32
// the scale dialog's factor) are read by their own dialogs and start no
// case; 17 to 19 belong to no entry.
#include <cstdint>
#include <functional>

namespace ContainerNumEditModule {

// A case: what a dialog does when the entry of `id` has changed. It reads the
// entry's value itself and writes into other entries only through
// EditNum::Set, which reports nothing, so a case never starts another.
using ValueChangeHandler = std::function<void(int32_t id)>;

// Whether `id` is one of the identifiers that start a case.
bool HasCase(int32_t id);

// Makes `handler` the case of `id`, in place of any earlier one; `owner` is
// the dialog that registers it (any address that names it). Refused (false)
// for an identifier that starts no case or an empty handler.
bool RegisterValueChange(int32_t id, const void* owner, ValueChangeHandler handler);

// Removes the case of `id`, if any.
void UnregisterValueChange(int32_t id);

// Removes every case that `owner` registered and still holds; a dialog calls
// it when it is destroyed.
void UnregisterValueChanges(const void* owner);

// Whether a case is registered for `id`.
bool IsRegistered(int32_t id);

// Runs the case of `id`, when one is registered; any other identifier does
// nothing. Called by a numeric entry after its field has stored its new
// value.
void CallValueChange(int32_t id);

}  // namespace ContainerNumEditModule
