#pragma once
// Arrow heads that strokes hold in common. A large drawing's strokes nearly
// all carry the same two heads that were never drawn (the heads of the style
// they were made with, or those their document gives them), and a head is
// a hundred and fifty bytes with its corners: one head for each set of equal values
// keeps a hundred thousand strokes from holding tens of megabytes of copies.
// A shared head is never changed: TStroke::ArrowToChange gives the stroke a
// copy of its own first.
#include <memory>

class TArrow;

namespace SharedArrows {
// A head equal to `head` in every field, held with every other stroke that
// asked for such a head and still holds it. A head with a figure (one a
// drawing placed) is not shared: it comes back as a copy of its own.
std::shared_ptr<const TArrow> Share(const TArrow& head);
// Whether `head` is one that Share handed out.
bool IsShared(const TArrow& head);
}  // namespace SharedArrows
