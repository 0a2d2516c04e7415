// The Edit menu's clipboard items and Select All: a text field with the
// focus takes them as it would its own keys; otherwise they are the
// drawing's commands.
#include "app/App_Menus.h"

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "commands/EditMenuCommands.h"
#include "canvas/ToolState.h"
#include "hover/BandSearch.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace App {
namespace {
// The text field that has the focus (a spin box's own field included).
QWidget* FocusedTextField() {
  QWidget* focus = QApplication::focusWidget();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) return spin->findChild<QLineEdit*>();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
    return focus;
  return nullptr;
}

bool EditText(QWidget* field, const QString& name) {
  if (name == "EditEffacer") {
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->del();
    else if (auto* text = qobject_cast<QTextEdit*>(field)) text->textCursor().removeSelectedText();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) plain->textCursor().removeSelectedText();
    return true;
  }
  const char* slot = name == "EditCut" ? "cut" : name == "EditCopy" ? "copy" : "paste";
  return QMetaObject::invokeMethod(field, slot);
}
}  // namespace

bool EditItem(const QString& name) {
  using CanvasCommands::EditAction;
  if (name == "MenuSelectAll") {
    // A text field's own text, else every element the current layer shows
    // on the paper, as a band over it catches them.
    if (QWidget* field = FocusedTextField()) return QMetaObject::invokeMethod(field, "selectAll");
    if (CGraphModule::CurCanvas.empty() || !CGraphModule::CurCanvas.front()) return false;
    if (CGraphModule::QorCanvasMode != CGraphModule::ToolMode::None) return false;
    CGraphModule::SelectWholePaper(CGraphModule::LiveCanvas());
    return true;
  }
  EditAction action;
  if (name == "EditCut") action = EditAction::Cut;
  else if (name == "EditCopy") action = EditAction::Copy;
  else if (name == "EditPaste") action = EditAction::Paste;
  else if (name == "EditEffacer") action = EditAction::Clear;
  else return false;
  if (QWidget* field = FocusedTextField()) return EditText(field, name);
  if (CGraphModule::CurCanvas.empty() || !CGraphModule::CurCanvas.front()) return false;
  return CanvasCommands::EditDrawing(CGraphModule::LiveCanvas(), action);
}
}  // namespace App
