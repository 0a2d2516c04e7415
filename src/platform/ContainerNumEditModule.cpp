/*
 * Keeps one map from identifier to handler and owner: registering fills it, and a value change
 * looks its identifier up there and runs the handler found.
 */
#include "platform/ContainerNumEditModule.h"

#include <map>

namespace ContainerNumEditModule {
namespace {

struct Case {
  const void* owner;
  ValueChangeHandler handler;
};

// Built at the first call, so a registration made during static initialization finds it ready.
std::map<int32_t, Case>& Cases() {
  static std::map<int32_t, Case> cases;
  return cases;
}

}  // namespace

bool HasCase(int32_t id) { return (id >= 2 && id <= 16) || (id >= 20 && id <= 29) || (id >= 100 && id <= 107); }

bool RegisterValueChange(int32_t id, const void* owner, ValueChangeHandler handler) {
  if (!HasCase(id) || !handler) return false;
  // The owner is replaced too, so UnregisterValueChanges for the earlier owner leaves this entry
  // alone.
  Cases()[id] = Case{owner, std::move(handler)};
  return true;
}

void UnregisterValueChange(int32_t id) { Cases().erase(id); }

void UnregisterValueChanges(const void* owner) {
  std::erase_if(Cases(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

bool IsRegistered(int32_t id) { return Cases().count(id) > 0; }

void CallValueChange(int32_t id) {
  const auto it = Cases().find(id);
  if (it == Cases().end()) return;
  // A copy, so that a case may replace or remove its own registration.
  const ValueChangeHandler handler = it->second.handler;
  handler(id);
}

}  // namespace ContainerNumEditModule
