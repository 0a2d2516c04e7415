#pragma once
// The view the user sees, as the model reads it: its scale in use (with the
// user window and the angle), its scroll, the mouse position in the drawing,
// the sizes of its paper and backdrop, the drawing context of its backdrop
// and the paint context drawn into it. The lines of the constructions that
// follow the view, the pixel fields of an element evaluated from a layer
// alone, the paste under the mouse, the background pattern and what the
// tools paint at once read it.
//
// The canvas installs how it is found (`canvas/CanvasLiveView.h`), once, when
// the modules are set up; until then, and whenever there is no live canvas,
// there is no live view: whoever needs one gets the nil-object error, and
// what merely follows it (the clipped lines' window, the painting held back
// while the constructions run) goes without.
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"

#include <QSize>

class Graphics;
class TLayer;
struct PaintContext;

namespace LiveView {
class View {
public:
  virtual ~View() = default;
  // The scale in use; null while the view has none.
  virtual TEchelle* Scale() = 0;
  // Drawing pixel = backdrop pixel + Shift.
  virtual TPt Shift() const = 0;
  // The mouse, in drawing pixels.
  virtual TPt MousePosInDrawing() const = 0;
  // Where a copy `size` drawing pixels wide and high pasted at the mouse
  // takes its top-left corner, in drawing pixels: where the view shows it.
  virtual TPt PasteCorner(const TPt& size) const {
    (void)size;
    return MousePosInDrawing();
  }
  // The paper's size at zoom 1, in pixels.
  virtual QSize PaperSize() const = 0;
  // The size of the backdrop picture, once a painting behind it ended.
  virtual QSize BackdropSize() = 0;
  // The drawing context of the backdrop, once a painting behind it ended.
  virtual Graphics& BackdropGraphics() = 0;
  // The view's paint context with today's switches and colours, drawn into
  // its backdrop, for `layer` (which may be null: a step that draws no
  // element).
  virtual PaintContext Paint(const TLayer* layer) = 0;
};

// Where the live view is found: a function that gives it, or null when there
// is none at the time of asking. Null finds none.
using Finder = View* (*)();
void Install(Finder find);

// The live view, or null.
View* Find();
// The live view; the nil-object error when there is none.
View& Get();
// Its scale in use; the nil-object error without a live view or a scale.
TEchelle& Scale();

// Nothing is painted on the live backdrop while one exists.
class PaintingSuspended {
public:
  PaintingSuspended();
  ~PaintingSuspended();
  PaintingSuspended(const PaintingSuspended&) = delete;
  PaintingSuspended& operator=(const PaintingSuspended&) = delete;

private:
  Graphics* graphics_ = nullptr;
};
}  // namespace LiveView
