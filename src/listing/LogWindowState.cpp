// Reading a selected line back, its marks, and the window's buttons.
#include "listing/LogWindowState.h"

#include "canvas/TCanvas.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "listing/ListingWriter.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanCanvasContainer.h"

#include <limits>

namespace LogW {
namespace {
namespace G = CGraphModule;
namespace P = ParlanCanvasContainer;

// The window's single state. Get hands out a reference to it, so the commands, Examine and the
// functions below all see the same listing, codes and label.
State gState;

// Clears the backdrop flag in both cases; with `now` false nothing is drawn here and the flag
// waits for the next draw. Does nothing while there is no first canvas.
void Redraw(bool now) {
  if (G::CurCanvas.empty() || !G::CurCanvas[0]) return;
  TCanvas& c = *G::CurCanvas[0];
  c.BackdropDrawed = false;
  if (now) c.Draw(true);
}

void Mark(SlotKind& kind) { kind = G::SetBit(kind, G::Selected); }

template <typename T>
bool Live(const std::vector<std::shared_ptr<T>>& table, int32_t i) {
  return LayerWalks::IsLive(table, i);
}

// Slot n of the table of code `cas` is there and live in L.
bool NamesALiveThing(TLayer& L, int32_t cas, int32_t n) {
  switch (cas) {
    case 0: return Live(L.Points, n);
    case 1: return Live(L.Segments, n);
    case 2: return Live(L.Circles, n);
    case 3: return Live(L.Ellipses, n);
    case 4: return Live(L.Beziers, n);
    case 5: return Live(L.Polygones, n);
    case 6: return Live(L.PolyBeziers, n);
    case 7: return Live(L.Groups, n);
    // An animation is tested by its own flag instead of its kind, as in the listing, so the slots
    // accepted here are those that get a line.
    case 8:
      return n >= 0 && n < static_cast<int32_t>(L.AnimatedObject.size()) && L.AnimatedObject[size_t(n)] &&
             !L.AnimatedObject[size_t(n)]->CanBeErased;
    default: return false;
  }
}

// Marks what code `cas` names; members named by a compound that are gone
// are passed over.
void MarkThing(TLayer& L, int32_t cas, int32_t n) {
  auto markIn = [](auto& table, int32_t i) {
    if (LayerWalks::IsLive(table, i)) Mark(table[size_t(i)]->Kind);
  };
  switch (cas) {
    case 0: markIn(L.Points, n); break;
    case 1: markIn(L.Segments, n); break;
    case 2: markIn(L.Circles, n); break;
    case 3: markIn(L.Ellipses, n); break;
    case 4: markIn(L.Beziers, n); break;
    case 5: {
      const TPolygone& p = *L.Polygones[size_t(n)];
      // Bounded by the stored count and by the list's real size, so a count larger than the list
      // reads nothing past its end.
      for (int32_t j = 0; j < p.NbrSegsInPolygone && j < static_cast<int32_t>(p.Segments.size()); ++j)
        markIn(L.Segments, p.Segments[size_t(j)]);
      break;
    }
    case 6: {
      const TPolyBezier& p = *L.PolyBeziers[size_t(n)];
      for (int32_t j = 0; j < p.NbrBeziersInPolygone && j < static_cast<int32_t>(p.Beziers.size()); ++j)
        markIn(L.Beziers, p.Beziers[size_t(j)]);
      break;
    }
    case 7: {
      Mark(L.Groups[size_t(n)]->Kind);
      // The members are marked in the current layer: the group's, for now.
      TLayer* const saved = LayerModule::CurrentLayer;
      LayerModule::CurrentLayer = &L;
      try {
        L.Groups[size_t(n)]->SetSelected(true);
      } catch (...) {
        LayerModule::CurrentLayer = saved;
        throw;
      }
      LayerModule::CurrentLayer = saved;
      break;
    }
    default: break;
  }
  // The types stand in the order of codes 0 to 7. Code 8, an animation, has no entry, so the test
  // also keeps the index in range.
  if (cas >= 0 && cas <= 7) {
    const uint64_t types[] = {G::Point, G::Segment, G::Circle, G::Ellipse, G::Bezier, G::Polygone, G::PolyBezier, G::Group};
    ChangeMarks::MarkMoved(L, types[cas], n);
  }
}
}  // namespace

State& Get() { return gState; }
// Replaces the contents of the same object, so references from Get stay valid but the listing and
// the page setup they showed are dropped.
void Reset() { gState = State(); }

QString Label() {
  return gState.notRecognised ? gState.selectionLabel + ListingTexts::StrNotRecognised : gState.selectionLabel;
}

// Reads the number before the first ")" and cuts `text` after that bracket, even when the number
// is bad; without a bracket `text` is left alone. "12) = (3,4)" gives 12 and leaves " = (3,4)".
// Gives -1 for no leading digit or a value beyond int32_t.
int32_t GetNextNumber(QString& text) {
  const qsizetype p = text.indexOf(QLatin1Char(')'));
  if (p < 0) return -1;
  const QString digits = text.left(p).trimmed();
  text = text.mid(p + 1);
  int64_t n = 0;
  qsizetype k = 0;
  // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
  // value; hence the ASCII test. Checking the limit at each digit keeps n from overflowing,
  // however long the number.
  for (; k < digits.size() && digits[k].isDigit() && digits[k].unicode() < 128; ++k) {
    n = n * 10 + (digits[k].unicode() - '0');
    if (n > std::numeric_limits<int32_t>::max()) return -1;
  }
  return k == 0 ? -1 : static_cast<int32_t>(n);
}

void ClearMarks() {
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (LayerModule::Layers[i]) LayerModule::Layers[i]->ResetTag(G::Selected);
}

// The state is reset first, so each early return leaves no dialog available. ObjectIndex is
// written only on success: read it only when examineVisible is set.
void TryToInterprete(int32_t layer, const QString& text) {
  State& s = gState;
  s.Cas = -1;
  s.examineVisible = false;
  s.notRecognised = false;
  s.IndexLayer = layer;
  ClearMarks();
  Redraw(true);

  // The words of the language in force, tested in this order.
  const QString words[] = {P::MenuPoint,   P::MenuSegment,  P::MenuCircle,      P::MenuEllipse,
                           P::MenuBezier,  P::MenuPolygone, P::MenuPathBeziers, P::StrGroup,
                           G::AnimationWord()};
  int32_t n = -1;
  // The position in `words` is the code that NamesALiveThing, MarkThing and Examine use, so their
  // orders must change together. The first word that fits wins.
  for (int32_t code = 0; code < 9; ++code) {
    const QString& w = words[code];
    if (w.isEmpty() || !text.startsWith(w)) continue;
    s.Cas = code;
    // The extra character skipped is the "(" after the word: with the word "Point", "Point(12) =
    // ..." leaves "12) = ...", read as 12.
    QString rest = text.mid(w.size() + 1);
    n = GetNextNumber(rest);
    break;
  }
  if (s.Cas < 0) {
    // Code 9 lies above the codes Examine accepts, so such a line opens no dialog and is not
    // reported as unrecognised.
    if (text.startsWith(QLatin1Char('['))) s.Cas = 9;
    return;
  }
  // A layer or a slot that is not there any more names nothing: the drawing
  // changed since the listing was made.
  const bool layerThere = layer >= 1 && layer < static_cast<int32_t>(LayerModule::Layers.size()) &&
                          LayerModule::Layers[size_t(layer)];
  if (n < 0 || !layerThere || !NamesALiveThing(*LayerModule::Layers[size_t(layer)], s.Cas, n)) {
    s.Cas = -1;
    s.notRecognised = true;
    return;
  }
  s.ObjectIndex = n;
  s.examineVisible = true;
  // An animation can be examined but has no mark of its own, so nothing is redrawn for it.
  if (s.Cas <= 7) {
    MarkThing(*LayerModule::Layers[size_t(layer)], s.Cas, n);
    s.SomeThingSelected = true;
    Redraw(true);
  }
}

void SelectionChanged(const QString& selected, int32_t line) {
  State& s = gState;
  // Text without a ")" can name no element; the redraw is spared unless an earlier selection left
  // marks.
  if (!selected.contains(QLatin1Char(')'))) {
    if (s.SomeThingSelected) {
      s.selectionLabel.clear();
      s.notRecognised = false;
      ClearMarks();
      Redraw(true);
    }
    s.SomeThingSelected = false;
    return;
  }
  const int32_t layer = s.listing.LayerOfLine(line);
  s.notRecognised = false;
  s.selectionLabel = ParlanCanvasContainer::StrLayer + "(" + (layer > 0 ? QString::number(layer) : QStringLiteral("?")) + ") " + selected;
  if (layer <= 0) return;
  // Lowered before the reading, which raises it again only when it has marked something.
  s.SomeThingSelected = false;
  TryToInterprete(layer, selected);
}

void CloseButton() {
  gState.selectionLabel.clear();
  gState.notRecognised = false;
  ClearMarks();
  Redraw(true);
}

void WindowClosed() {
  gState.selectionLabel.clear();
  gState.notRecognised = false;
  try {
    ClearMarks();
    // Only flags the backdrop, without drawing while the window closes.
    Redraw(false);
  } catch (...) {
    // Closing the window never fails; the next redraw shows what is left.
  }
}

// The marks stay, but with the flag down a following selection without a ")" leaves them and the
// label as they are.
void Activated() { gState.SomeThingSelected = false; }

}  // namespace LogW
