/*
 * Lets the user edit the layer stack as rows of a table, each row tagged with its layer's index in
 * LayerModule::Layers. A name, a visibility, an added or a deleted layer reaches the layers at
 * once, while a moved row changes only the table until PBOk_Action writes the rows into
 * LayerOrder. Event_Activate notes the undo count, the stack and the order at each showing, and
 * PBCancel_Action goes back by them. DoMenuLayer shows the dialog and, when IsOk is set, makes the
 * selected row's layer current and redraws.
 */
#include "layers/ui/LayerList.h"

#include "document/CurrentLayerNote.h"
#include "document/FileCommands.h"
#include "canvas/ui/Hint.h"
#include "canvas/TCanvas.h"
#include "controls/ModalDialog.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/elements/ConicOrientation.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "model/layers/TLayer.h"
#include "platform/Assets.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

namespace {
// Kept on the check item alone, so column 0 is where a row's layer is looked up. The row number
// says nothing about the layer's index.
constexpr int kTagRole = Qt::UserRole;
}

// Built at the first call, so that call needs a running QApplication. One object serves every
// showing, and RowSelected keeps its value from one to the next.
LayerList& LayerList::Instance() {
  static LayerList* dialog = new LayerList();
  return *dialog;
}

LayerList::~LayerList() = default;

LayerList::LayerList() {
  setObjectName("LayerList");
  setFixedSize(404, 248);
  setModal(true);

  list_ = new QTableWidget(0, 2, this);
  list_->setGeometry(32, 14, 260, 140);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(20);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  // The heading and the widths of the columns: the check column 30 pixels,
  // the name column the rest.
  list_->setHorizontalHeaderLabels({QStringLiteral("Vis."), ParlanCanvasContainer::StrLayerName});
  list_->setColumnWidth(0, 30);
  list_->setColumnWidth(1, list_->width() - 30);
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) { ListBoxLayer_CellClick(row, column); });
  // itemChanged also fires for changes made by code. Code that fills or rearranges rows raises
  // filling_ first, so that only the user's typing is taken as a rename.
  connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) ListBoxLayer_CellTextChange(item->row(), item->column());
  });

  auto arrow = [this](const char* name, const char* asset, int top) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setGeometry(320, top, 64, 64);
    // A click on an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QPixmap::fromImage(Assets::Named(asset))));
    button->setIconSize(QSize(56, 56));
    return button;
  };
  bbUp_ = arrow("BBUp", "IconeUpArrow", 14);
  bbDown_ = arrow("BBDown", "IconeDownArrow", 90);
  auto push = [this](const char* name, int left, int top, int width) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setGeometry(left, top, width, 20);
    // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus would
    // take the Enter key from OK.
    button->setAutoDefault(false);
    return button;
  };
  pbAdd_ = push("PBAdd", 32, 166, 137);
  pbSuppress_ = push("PBSuppress", 247, 166, 137);
  pbOk_ = push("PBOk", 32, 208, 80);
  pbOk_->setDefault(true);
  pbSave_ = push("PBSave", 130, 208, 157);
  pbCancel_ = push("PBCancel", 304, 208, 80);
  connect(bbUp_, &QToolButton::clicked, this, &LayerList::BBUp_Action);
  connect(bbDown_, &QToolButton::clicked, this, &LayerList::BBDown_Action);
  connect(pbAdd_, &QPushButton::clicked, this, &LayerList::PBAdd_Action);
  connect(pbSuppress_, &QPushButton::clicked, this, &LayerList::PBSuppress_Action);
  connect(pbOk_, &QPushButton::clicked, this, &LayerList::PBOk_Action);
  connect(pbSave_, &QPushButton::clicked, this, &LayerList::PBSave_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &LayerList::PBCancel_Action);
  // Each call puts its second widget right after its first, so the calls must follow the chain
  // from the list to Save.
  setTabOrder(list_, pbCancel_);
  setTabOrder(pbCancel_, pbOk_);
  setTabOrder(pbOk_, pbAdd_);
  setTabOrder(pbAdd_, pbSuppress_);
  setTabOrder(pbSuppress_, pbSave_);
  SetTitles();
  SetButtonCaptions();
}

void LayerList::SetTitles() {
  namespace P = ParlanCanvasContainer;
  setWindowTitle(P::StrLayersGestion);
  // The heading follows the language like the rest of the dialog.
  list_->horizontalHeaderItem(1)->setText(P::StrLayerName);
  pbAdd_->setText(P::StrAddLayer);
  pbSuppress_->setText(P::StrEraseLayer);
  pbSave_->setText(P::StrSaveLayer);
}

void LayerList::SetButtonCaptions() {
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void LayerList::showEvent(QShowEvent* event) {
  // Only a showing rebuilds the rows: coming back to the front while shown
  // keeps their order and the undo level.
  Event_Activate();
  QDialog::showEvent(event);
}

// Gives -1 for a row the table does not have, so callers that may hold a stale or unset row must
// test the result before indexing Layers.
int32_t LayerList::RowLayer(int row) const {
  const QTableWidgetItem* item = list_->item(row, 0);
  return item ? item->data(kTagRole).toInt() : -1;
}

// Call it with filling_ raised: putting the items in the table reports changes too.
void LayerList::AppendRow(bool visible, int32_t layer, const QString& name) {
  const int row = list_->rowCount();
  list_->insertRow(row);
  auto* check = new QTableWidgetItem(QStringLiteral(" "));
  // The check box answers the click handler, not the list's own toggling.
  check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  check->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
  check->setData(kTagRole, layer);
  list_->setItem(row, 0, check);
  auto* text = new QTableWidgetItem(name);
  text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  list_->setItem(row, 1, text);
}

// Moves only the highlight and ignores a row out of range. RowSelected is the handlers' own
// record, which they set themselves.
void LayerList::SelectRow(int row) {
  if (row >= 0 && row < list_->rowCount()) list_->selectRow(row);
}

void LayerList::Event_Activate() {
  // Holds the undo count at the showing until OK or Cancel turns it into the number of steps
  // recorded since.
  UndoAction = UndoModule::NbrTempoUndo;
  IsOk = false;
  // Both copies must be taken before any edit, since Cancel falls back on them.
  shownStack_ = std::make_unique<LayerModule::LayerStackCopy>();
  orderShown_ = LayerModule::LayerOrder;
  filling_ = true;
  list_->setRowCount(0);
  pbSave_->setToolTip(ParlanCanvasContainer::StrSaveLayerHelpTag);
  // Slot 0 of LayerOrder gets no row, so row r shows LayerOrder[r + 1]. With LayerOrder 0, 3, 1, 2
  // the rows carry the tags 3, 1, 2.
  for (int32_t k = 1; k <= LayerModule::LayersIndex && k < static_cast<int32_t>(LayerModule::LayerOrder.size()); ++k) {
    const int32_t L = LayerModule::LayerOrder[static_cast<size_t>(k)];
    const TLayer& layer = *LayerModule::Layers.at(static_cast<size_t>(L));
    AppendRow(layer.Visible, L, layer.Name);
    if (&layer == LayerModule::CurrentLayer) RowSelected = list_->rowCount() - 1;
    Framework::YieldToFramework();
  }
  filling_ = false;
  list_->clearSelection();
  SelectRow(RowSelected);
  // The last remaining layer cannot be deleted; PBSuppress_Action tests the same again.
  pbSuppress_->setEnabled(list_->rowCount() > 1);
  UpdatePBSave();
}

bool LayerList::ListBoxLayer_CellClick(int row, int column) {
  RowSelected = row;
  UpdatePBSave();
  if (column == 0) {
    QTableWidgetItem* check = list_->item(row, 0);
    // The item is not user-checkable, so the state read here is still the one before the click,
    // and its opposite is the new visibility.
    const bool visible = check->checkState() != Qt::Checked;
    filling_ = true;
    check->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    LayerModule::Layers.at(static_cast<size_t>(RowLayer(row)))->Visible = visible;
  }
  return false;
}

// Column 0 holds only the check and the tag, so just the name column is passed on to the layer.
void LayerList::ListBoxLayer_CellTextChange(int row, int column) {
  if (column != 1) return;
  LayerModule::Layers.at(static_cast<size_t>(RowLayer(row)))->Name = list_->item(row, 1)->text();
}

void LayerList::UpdatePBSave() {
  const int32_t L = RowLayer(RowSelected);
  // Past this test the row exists, so its name item can be read below. The row may be missing when
  // nothing has been selected.
  if (L < 0 || L >= static_cast<int32_t>(LayerModule::Layers.size())) return;
  if (LayerModule::Layers[static_cast<size_t>(L)]->IsLayerEmpty()) return;
  QString name = list_->item(RowSelected, 1)->text();
  if (name.isEmpty()) name = QStringLiteral("?");
  pbSave_->setEnabled(true);
  // The row is counted from 1 for the user: row 2 named Roof adds "3 (Roof)" to the tip.
  pbSave_->setToolTip(ParlanCanvasContainer::StrSaveLayerHelpTag + QString::number(RowSelected + 1) + " (" + name + ")");
}

// Called before the change it labels, so that the step stands for the state to return to. Cancel
// counts these steps.
void LayerList::RecordUndoStep(const QString& label) { UndoModule::StoreCommandForUndo(label); }

// Swaps check, tag and name while the items stay in place; the layers are not touched. The tag
// must travel with the name, or later edits would reach the wrong layer. filling_ is a plain flag
// lowered at the end, so a caller that needs it raised must raise it after this call.
void LayerList::ExchangeRows(int a, int b) {
  filling_ = true;
  QTableWidgetItem* ca = list_->item(a, 0);
  QTableWidgetItem* cb = list_->item(b, 0);
  const Qt::CheckState state = ca->checkState();
  ca->setCheckState(cb->checkState());
  cb->setCheckState(state);
  const QVariant tag = ca->data(kTagRole);
  ca->setData(kTagRole, cb->data(kTagRole));
  cb->setData(kTagRole, tag);
  const QString name = list_->item(a, 1)->text();
  list_->item(a, 1)->setText(list_->item(b, 1)->text());
  list_->item(b, 1)->setText(name);
  filling_ = false;
}

void LayerList::PBAdd_Action() {
  for (QPushButton* b : {pbOk_, pbCancel_, pbAdd_, pbSuppress_, pbSave_}) b->resize(b->width(), ParlanBasic::PBHeight);
  RecordUndoStep(pbAdd_->text());
  // Numbered from the row count: with three rows the new layer gets 4.
  const QString name = ParlanCanvasContainer::StrLayer + " " + QString::number(list_->rowCount() + 1);
  const int32_t index = LayerModule::AddLayer(name);
  // A layer that could not be made (the user was told) gets no row.
  if (index >= 0) {
    filling_ = true;
    AppendRow(true, index, LayerModule::Layers.at(static_cast<size_t>(index))->Name);
    filling_ = false;
  }
  pbSuppress_->setEnabled(list_->rowCount() > 1);
  UpdatePBSave();
}

// Moves the selected row to the bottom, removes it there and renumbers the tags. With tags 3, 1, 2
// and row 1 selected, the exchange gives 3, 2, 1, layer 1 is removed, the rows left are 3, 2, and
// renumbering makes them 2, 1.
void LayerList::PBSuppress_Action() {
  if (list_->rowCount() <= 1 || RowSelected < 0 || RowSelected >= list_->rowCount()) return;
  RecordUndoStep(pbSuppress_->text());
  // Read before the exchanges, which carry the tag away from this row.
  const int32_t d = RowLayer(RowSelected);
  // Neighbour by neighbour, so the other rows keep their order; one swap with the last row would
  // not.
  for (int i = RowSelected; i <= list_->rowCount() - 2; ++i) {
    ExchangeRows(i, i + 1);
    Framework::YieldToFramework();
  }
  LayerModule::RemoveLayer(d);
  list_->removeRow(list_->rowCount() - 1);
  filling_ = true;
  for (int row = 0; row < list_->rowCount(); ++row) {
    QTableWidgetItem* check = list_->item(row, 0);
    // Layers above the removed one are now one index lower, and their tags must follow before
    // RowLayer is used again.
    if (check->data(kTagRole).toInt() >= d) check->setData(kTagRole, check->data(kTagRole).toInt() - 1);
    Framework::YieldToFramework();
  }
  filling_ = false;
  list_->clearSelection();
  // Deleting the bottom row moves the selection to the new bottom one: of three rows, from 2 to 1.
  if (RowSelected > list_->rowCount() - 1) RowSelected = list_->rowCount() - 1;
  SelectRow(RowSelected);
  pbSuppress_->setEnabled(list_->rowCount() > 1);
  UpdatePBSave();
}

// Does nothing on the top row or without a selection. Only the table changes here.
void LayerList::BBUp_Action() {
  if (RowSelected <= 0) return;
  RecordUndoStep(ParlanCanvasContainer::StrLayerUp);
  ExchangeRows(RowSelected - 1, RowSelected);
  // The selection follows the layer, not the position, and must be updated before UpdatePBSave
  // reads it.
  --RowSelected;
  UpdatePBSave();
  SelectRow(RowSelected);
}

void LayerList::BBDown_Action() {
  if (RowSelected >= list_->rowCount() - 1) return;
  RecordUndoStep(ParlanCanvasContainer::StrLayerDown);
  ExchangeRows(RowSelected, RowSelected + 1);
  ++RowSelected;
  UpdatePBSave();
  SelectRow(RowSelected);
}

void LayerList::PBOk_Action() {
  IsOk = true;
  // A layer index, not a row: DoMenuLayer uses it directly on Layers.
  SelectedLayer = RowLayer(RowSelected);
  const int n = list_->rowCount();
  // One more than the rows, because slot 0 is not a row and keeps its value. Tags 2, 1 are stored
  // as LayerOrder[1] = 2 and LayerOrder[2] = 1.
  LayerModule::LayerOrder.resize(static_cast<size_t>(n) + 1);
  for (int k = 0; k < n; ++k) {
    LayerModule::LayerOrder[static_cast<size_t>(k) + 1] = RowLayer(k);
    Framework::YieldToFramework();
  }
  UndoAction = UndoModule::NbrTempoUndo - UndoAction;
  hide();
}

void LayerList::PBCancel_Action() {
  IsOk = false;
  // Taken before the loop, which needs it as its bound: 5 at the showing and 7 now means two steps
  // to take back.
  UndoAction = UndoModule::NbrTempoUndo - UndoAction;
  if (CGraphModule::RestoreUndoStep) {
    for (int32_t i = 0; i < UndoAction; ++i) {
      UndoModule::RestoreFromUndo();
      Framework::YieldToFramework();
    }
    // The noted order comes back only if something was undone and it still has one entry for each
    // slot of the present one.
    if (UndoAction > 0 && orderShown_.size() == LayerModule::LayerOrder.size()) LayerModule::LayerOrder = orderShown_;
  } else if (UndoAction > 0 && shownStack_) {
    // Without snapshots to read back, the stack as it was shown comes back:
    // the layers added go, the layers deleted return, in their order.
    shownStack_->Restore();
  }
  UndoAction = 0;
  hide();
}

void LayerList::PBSave_Action() {
  App::DoSaveAsLayerMetafile(RowLayer(RowSelected));
  // With IsOk false DoMenuLayer changes neither the current layer nor LayerDrawingOrder.
  IsOk = false;
  hide();
}

void CGraphModule::DoMenuLayer() {
  LayerList& list = LayerList::Instance();
  ModalDialog::Show(list);
  // IsOk is cleared at each showing, so true here means OK ended this one.
  if (list.IsOk) {
    // The pointer and the index name the same layer and must be changed together.
    LayerModule::CurrentLayer = LayerModule::Layers.at(static_cast<size_t>(list.SelectedLayer)).get();
    CurrentLayerIndex = list.SelectedLayer;
    CurrentLayerNote::Write();
    LiveCanvas().UpdateDrawing();
    int32_t highest = 0;
    for (size_t i = 0; i < LayerModule::Layers.size() && i < LayerModule::LayerOrder.size(); ++i)
      highest = std::max(highest, LayerModule::LayerOrder[i]);
    // One past the highest entry: an order of 0, 3, 1, 2 gives 4.
    LayerModule::LayerDrawingOrder = highest + 1;
    Hint::Instance().ShowLayerName();
    for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
      LayerModule::Layers[i]->AddModif();
      Framework::YieldToFramework();
    }
  }
  // Done however the dialog was closed, since layers can change without OK.
  ShellModule::Get().AdjustMenus();
}
