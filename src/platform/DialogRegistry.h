#pragma once
// The dialogs a shell can show, by the type of their fields. A dialog's
// inputs and outputs are a plain struct in its subsystem's folder; the model
// asks with that struct and never names a window, and whoever runs the
// program (the application, a test) registers what answers each type. So a
// new dialog adds a fields struct and one registration, and no shell changes.
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

class DialogRegistry {
public:
  // Shows the dialog on `fields` (its inputs set, its outputs to fill):
  // true after OK, false after Cancel.
  template <class Fields>
  using Handler = std::function<bool(Fields&)>;

  // Makes `handler` answer the dialogs of type Fields, in place of any
  // earlier one; an empty handler removes it.
  template <class Fields>
  void Register(Handler<Fields> handler) {
    if (!handler) {
      handlers_.erase(typeid(Fields));
      return;
    }
    handlers_[typeid(Fields)] = [h = std::move(handler)](void* fields) { return h(*static_cast<Fields*>(fields)); };
  }

  template <class Fields>
  bool Registered() const {
    return handlers_.count(typeid(Fields)) != 0;
  }

  // Asks the dialog registered for Fields. The handler works on a copy,
  // taken back only after OK: after Cancel, or with no handler, `fields`
  // is left exactly as the caller set it, whatever the dialog typed into
  // its copy before being cancelled.
  template <class Fields>
  bool Ask(Fields& fields) const {
    const auto found = handlers_.find(typeid(Fields));
    if (found == handlers_.end()) return false;
    // A copy of the handler runs, so that a handler may register another
    // for its own type while it shows.
    const std::function<bool(void*)> handler = found->second;
    Fields answer = fields;
    if (!handler(&answer)) return false;
    fields = std::move(answer);
    return true;
  }

private:
  std::unordered_map<std::type_index, std::function<bool(void*)>> handlers_;
};
