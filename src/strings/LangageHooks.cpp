#include "strings/LangageHooks.h"

#include <utility>
#include <vector>

namespace ParlanBasic {
namespace {

struct Registered {
  LangageHookId id;
  LangageStep step;
  LangageHook hook;
};

std::vector<Registered>& Hooks() {
  static std::vector<Registered> hooks;
  return hooks;
}

LangageHookId gNextId = 1;

}  // namespace

LangageHookId AddLangageHook(LangageStep step, LangageHook hook) {
  const LangageHookId id = gNextId++;
  Hooks().push_back(Registered{id, step, std::move(hook)});
  return id;
}

void RemoveLangageHook(LangageHookId id) {
  std::erase_if(Hooks(), [id](const Registered& r) { return r.id == id; });
}

void RunLangageHooks(LangageStep step) {
  // A hook may add or remove hooks (a window created by the switch registers
  // its own); work on a copy so that the running list stays valid.
  std::vector<LangageHook> toRun;
  for (const Registered& r : Hooks())
    if (r.step == step && r.hook) toRun.push_back(r.hook);
  for (const LangageHook& hook : toRun) hook();
}

}  // namespace ParlanBasic
