#pragma once
// Every window, dialog and menu of the program, opened one after the other
// offscreen as a user would meet them: each dialog asked through the
// program's own shell with the fields its commands give it (the inspector
// on every kind of element, the parts dialog for an angle and for an
// element), the windows that are not modal shown, and Qt's own dialogs
// (colour chooser, file dialog, message box) that the program opens. Each
// is handed to `seen` while it is shown, with the name of the occasion.
#include "model/animation/AnimationFields.h"
#include "app/AboutDlg.h"
#include "app/MW.h"
#include "app/QtShell.h"
#include "app/SplashScreen.h"
#include "app/Tools.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/Hint.h"
#include "commands/LockFields.h"
#include "commands/TextFields.h"
#include "model/constructions/NbrPartsFields.h"
#include "controls/ModalDialog.h"
#include "model/editing/StiffnessFields.h"
#include "geometry/KindWord.h"
#include "inspector/InspectorFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "layers/ui/LayerList.h"
#include "listing/ui/LogWindow.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForBkImageFields.h"
#include "model/pictures/AskForPictFields.h"
#include "model/pictures/BkColorFields.h"
#include "preferences/ParamGeneFields.h"
#include "preferences/PrefsFields.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/StrokeStyleFields.h"
#include "update/UpdateFields.h"
#include "update/ui/WEventLog.h"
#include "update/ui/WLoadUpdate.h"
#include "view/PaperSizeRequest.h"
#include "view/ScaleFields.h"
#include "view/TransformFields.h"
#include "view/ZoomFields.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace UiInventory {

using Seen = std::function<void(const QString& occasion, QWidget& window)>;

// Qt's dialogs as the program opens them: made afresh each time, with the
// standard buttons of the program's message boxes.
inline void QtDialogs(const Seen& seen) {
  auto shown = [&](const QString& occasion, QWidget& w) {
    w.show();
    QApplication::processEvents();
    seen(occasion, w);
    w.hide();
  };
  QColorDialog colours;
  colours.setOption(QColorDialog::DontUseNativeDialog);
  shown("colour chooser", colours);
  QFileDialog files(nullptr, QString(), QDir::tempPath());
  files.setOption(QFileDialog::DontUseNativeDialog);
  shown("file dialog", files);
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok |
                         QMessageBox::Retry | QMessageBox::Abort | QMessageBox::Ignore);
  shown("message box", box);
}

inline void Shown(const Seen& seen, const QString& occasion, QWidget& w) {
  const bool wasVisible = w.isVisible();
  w.show();
  QApplication::processEvents();
  seen(occasion, w);
  if (!wasVisible) w.hide();
}

// The elements the inspector and the other element dialogs are opened on,
// placed at pixels of the canvas: a point at kPointAt, a segment through
// kSegmentAt.
inline const QPoint kPointAt(100, 100);
inline const QPoint kSegmentAt(130, 110);
struct Elements {
  int32_t point = -1, segment = -1, circle = -1, ellipse = -1, bezier = -1;
};
inline Elements DrawSome() {
  TLayer& L = LayerModule::Current();
  auto at = [&L](double x, double y) {
    const TCanvas& c = CGraphModule::LiveCanvas();
    const TPtDbl user = TPt(static_cast<int32_t>(x + c.Shift.x), static_cast<int32_t>(y + c.Shift.y))
                            .InvScale(CGraphModule::LiveScale());
    return L.AddPoint(user, CGraphModule::Point | CGraphModule::Standard);
  };
  Elements e;
  e.point = at(100, 100);
  e.segment = L.AddSegment(e.point, at(160, 120), CGraphModule::Segment | CGraphModule::Standard);
  e.circle = L.AddCircle(at(300, 100), at(300, 60), at(260, 100), CGraphModule::Circle | CGraphModule::Standard);
  e.ellipse = L.AddEllipse(at(100, 300), at(180, 300), at(140, 340), at(120, 260),
                           CGraphModule::Ellipse | CGraphModule::Standard);
  e.bezier = L.AddBezier(at(300, 300), at(400, 300), at(320, 250), at(380, 250),
                         CGraphModule::Bezier | CGraphModule::Standard);
  CGraphModule::LiveCanvas().UpdateDrawing();
  return e;
}

// Every menu of the windows shown, each item's submenu too.
inline void Menus(const Seen& seen, const QString& occasion, QMenuBar& bar) {
  std::function<void(QMenu&, const QString&)> open = [&](QMenu& menu, const QString& at) {
    seen(at, menu);
    for (QAction* a : menu.actions())
      if (a->menu()) open(*a->menu(), at + '/' + a->objectName());
  };
  for (QAction* a : bar.actions())
    if (a->menu()) open(*a->menu(), occasion + '/' + a->objectName());
}

inline void OpenEverything(const Seen& seen) {
  QtShell qt;
  QString occasion;
  ModalDialog::Run() = [&](QDialog& dialog) { Shown(seen, occasion, dialog); };
  auto ask = [&](const QString& name, auto fields) {
    occasion = name;
    qt.Ask(fields);
  };

  MW& window = MW::Instance();
  Shown(seen, "main window", window);
  Menus(seen, "menu bar", *window.menuBar());
  Shown(seen, "tool window", Hint::Instance());
  Shown(seen, "tool palette", Tools::Instance());
  Shown(seen, "splash screen", SplashScreen::Instance());
  Shown(seen, "layers", LayerList::Instance());
  Shown(seen, "update log", WEventLog::Instance());
  Shown(seen, "download", WLoadUpdate::Instance());
  occasion = "about";
  ModalDialog::Show(AboutDlg::Instance());
  if (LogWindow* log = LogWindow::Instance()) {
    Shown(seen, "log window", *log);
    Menus(seen, "log menus", *log->menuBar());
    // Its search dialog, from its Edit menu.
    occasion = "log search";
    log->menuBar()->actions().at(1)->menu()->actions().at(0)->trigger();
  }

  const Elements e = DrawSome();
  using namespace CGraphModule;
  const struct {
    const char* name;
    uint64_t type;
    int32_t index;
  } inspected[] = {{"point", Point, e.point},
                   {"segment", Segment, e.segment},
                   {"circle", Circle, e.circle},
                   {"ellipse", Ellipse, e.ellipse},
                   {"curve", Bezier, e.bezier}};
  for (const auto& i : inspected)
    for (int geometry : {0, 1})
      ask(QString("inspector %1 %2").arg(i.name).arg(geometry), InspectorFields{i.type, i.index, false, geometry, false});

  ask("parts of an angle", NbrPartsFields{ParlanCanvasContainer::StrAngleDiv, 5, 2});
  ask("parts of an element", NbrPartsFields{ParlanCanvasContainer::StrElemDiv, 10, 2});
  ask("lock", LockFields{});
  ask("text", TextFields{});
  ask("stiffness", StiffnessFields{});
  AnimationFields animation;
  animation.HasTraj = animation.HasZoom = animation.HasRotation = animation.HasVisu = true;
  ask("animation", animation);
  ask("zoom", ZoomFields{});
  ask("scale", ScaleFields{});
  ask("paper size", PaperSizeRequest{});
  for (uint64_t type : {Segment, Circle, Group})
    ask(QString("transformation %1").arg(type), TransformFields{type, 500, 500, 10, 10, 100, 80});
  StrokeStyleFields style;
  style.ElementType = Segment;
  style.ElementIndex = e.segment;
  ask("stroke style", style);
  ask("preferences", PrefsFields{});
  ask("display colours", ParamGeneFields{});
  ask("background colour", BkColorFields{QColor(Qt::white)});
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  ask("picture", AskForPictFields{QString(), 40, 30, true, 0, picture});
  ask("background picture", AskForBkImageFields{QString(), picture});
  for (bool pattern : {false, true}) {
    AdjustPictFields adjust;
    adjust.OriginalPic = adjust.Pic = picture;
    adjust.ForPattern = pattern;
    ask(pattern ? "pattern adjustment" : "picture adjustment", adjust);
  }
  UpdateFields update;
  update.offersPackage = true;
  ask("update", update);

  QtDialogs(seen);
  ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
}

// Every window the inventory showed hidden again.
inline void CloseAll() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &MW::Instance() && w != &Hint::Instance()) w->hide();
}

}  // namespace UiInventory
