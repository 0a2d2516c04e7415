#pragma once
// The layer list: the drawing layers one per row in drawing order, each with
// a visibility check box and an editable name, and the commands Add, Erase,
// Up, Down and Save on the selected row. Additions, deletions and moves take
// an undo step each and Cancel takes them all back; names and visibility
// change at once; OK writes the row order back as the drawing order and
// names the layer to make current.
#include <QDialog>
#include <cstdint>
#include <memory>

class QPushButton;
class QTableWidget;
class QToolButton;

namespace LayerModule {
class LayerStackCopy;
}

class LayerList : public QDialog {
  Q_OBJECT
public:
  // The one dialog, made hidden on first use.
  static LayerList& Instance();
  ~LayerList() override;

  bool IsOk = false;
  int32_t RowSelected = 0;
  int32_t SelectedLayer = 0;
  // The undo level when shown; after OK or Cancel, the undo steps taken
  // while the dialog was shown.
  int32_t UndoAction = 0;

  QTableWidget* ListBoxLayer() const { return list_; }
  QToolButton* BBUp() const { return bbUp_; }
  QToolButton* BBDown() const { return bbDown_; }
  QPushButton* PBAdd() const { return pbAdd_; }
  QPushButton* PBSuppress() const { return pbSuppress_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBSave() const { return pbSave_; }
  QPushButton* PBCancel() const { return pbCancel_; }

  // The language switch: the title, the heading of the name column and the
  // captions of Add, Erase and Save; then OK and Cancel.
  void SetTitles();
  void SetButtonCaptions();

  // Each showing: the rows afresh from the layers, the selection on the
  // current layer's row, the undo level noted.
  void Event_Activate();
  // A click in a cell selects its row; in the check column it shows or
  // hides the layer at once.
  bool ListBoxLayer_CellClick(int row, int column);
  // A name typed in the name column is the layer's name at once.
  void ListBoxLayer_CellTextChange(int row, int column);
  void PBOk_Action();
  void PBCancel_Action();
  void PBAdd_Action();
  void PBSuppress_Action();
  void BBUp_Action();
  void BBDown_Action();
  void PBSave_Action();
  // The Save button's help tag for the selected row, when its layer holds
  // elements.
  void UpdatePBSave();

  // The layer of a row, through its tag.
  int32_t RowLayer(int row) const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  LayerList();
  void AppendRow(bool visible, int32_t layer, const QString& name);
  void ExchangeRows(int a, int b);
  void SelectRow(int row);
  void RecordUndoStep(const QString& label);

  QTableWidget* list_;
  QToolButton* bbUp_;
  QToolButton* bbDown_;
  QPushButton* pbAdd_;
  QPushButton* pbSuppress_;
  QPushButton* pbOk_;
  QPushButton* pbSave_;
  QPushButton* pbCancel_;
  bool filling_ = false;
  // The stack as it was when shown, for a Cancel without undo snapshots.
  std::unique_ptr<LayerModule::LayerStackCopy> shownStack_;
  // The drawing order when shown: documents do not keep it, so the undo
  // steps that Cancel reads back do not bring it.
  std::vector<int32_t> orderShown_;
};

namespace CGraphModule {
// The Layers command: the layer list, then, after OK, the chosen layer made
// current, the drawing redrawn in the new order, the order counter brought
// up to date, the layer's name in the tool window and every drawing layer
// marked modified; the menus follow in any case.
void DoMenuLayer();
}  // namespace CGraphModule
