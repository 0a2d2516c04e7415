#pragma once
// The general-parameter dialog: one row per display colour, its name, a
// swatch that shows the colour at its size (a click chooses the colour) and
// a one-digit size field; a button gives every row its factory values. It
// edits a copy of the rows, handed back only after OK. One hidden window,
// shown modally through ParamGeneFields.
#include <QDialog>
#include <array>
#include <vector>

#include "colours/DisplayColours.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Shell;

class DlgParamGene : public QDialog {
  Q_OBJECT
public:
  static DlgParamGene& Instance();
  static void RegisterDialog(Shell& shell);

  // ---- Fields ---------------------------------------------------------------
  bool IsOk = false;
  // The rows as edited.
  std::array<TColor, CGraphModule::kDisplayColourCount> Rows;
  // False while Init writes the size fields: only the user's changes count.
  bool CanChange = false;

  // ---- Controls -------------------------------------------------------------
  QLabel* ICanvas(int i) const { return xCanvas_.at(static_cast<size_t>(i)); }
  QLineEdit* iEF(int i) const { return xEF_.at(static_cast<size_t>(i)); }
  QLabel* iEFST(int i) const { return xST_.at(static_cast<size_t>(i)); }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QPushButton* PBReset() const { return pbReset_; }
  QLabel* ImageWell1() const { return imageWell1_; }

  // ---- Handlers -------------------------------------------------------------
  void PBOk_Action();
  void PBCancel_Action();
  void PBReset_Action();
  void Event_Activate();
  // The rows from Rows, and the window laid out around them.
  void Init();
  // The colour chooser for row i.
  void DrawThatLine(int i);
  // Row i's swatch drawn again from Rows.
  void RedrawLine(int i);
  // A size typed into row i's field.
  void SizeEdited(int i);

protected:
  void showEvent(QShowEvent* event) override;
  void reject() override { PBCancel_Action(); }

private:
  DlgParamGene();

  std::vector<QLabel*> xCanvas_;
  std::vector<QLineEdit*> xEF_;
  std::vector<QLabel*> xST_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QPushButton* pbReset_;
  QLabel* imageWell1_;
};
