#pragma once
// The element inspector window: the defining points of one point, segment,
// circle or arc, ellipse or elliptic arc, or curve of the current layer as
// up to four pairs of numeric entries stacked in one column, a pop-up for
// the display unit and one for the form (Cartesian or polar), the element's
// title, its lock box, and OK, Cancel and Style. Every edit moves the
// element at once (InspectorSession); Cancel puts back the positions noted
// when the window was last filled. One hidden window, shown modally by the
// inspector command through InspectorFields.
#include <QDialog>
#include <array>
#include <cstdint>

#include "inspector/InspectorSession.h"

class ContainerNumEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class Shell;

class DlgInspector : public QDialog {
  Q_OBJECT
 public:
  static DlgInspector& Instance();
  static void RegisterDialog(Shell& shell);
  ~DlgInspector() override;

  // ---- Properties ------------------------------------------------------------
  bool IsOk = false;
  InspectorSession Session;
  // The common width of the shown entries and the bottom of the lowest one.
  int32_t L = 0;
  int32_t LastTop = 0;
  // The width each entry took in its own layout at its last set-up.
  std::array<int32_t, 4> LargeurX{}, LargeurY{};

  // ---- Controls -------------------------------------------------------------
  QCheckBox* CBLocked() const { return cbLocked_; }
  // The X and Y entries of pair i (0 to 3).
  ContainerNumEdit* CNX(int32_t i) const { return cnx_.at(i); }
  ContainerNumEdit* CNY(int32_t i) const { return cny_.at(i); }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QPushButton* PBStyle() const { return pbStyle_; }
  QComboBox* PPMenuUnit() const { return ppMenuUnit_; }
  QComboBox* PPCoordonnees() const { return ppCoordonnees_; }
  QLabel* STElemID() const { return stElemID_; }
  QLabel* STLocked() const { return stLocked_; }

  // ---- Handlers -------------------------------------------------------------
  void PBOk_Action();
  void PBCancel_Action();
  void PPMenuUnit_Change();
  void PPCoordonnees_Change();
  void PBStyle_Action();
  void Event_Activate();
  void Init();
  void SetLangage();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* e) override;

 private:
  DlgInspector();
  // One entry loaded from the session, laid out around its texts and put
  // at the left of the column; its width is recorded.
  void SetAndResize(int32_t pair, bool y);
  // Shows and stacks the entries the element needs, with one width.
  void SetEditContainers();
  void SetHelpTag(int32_t pair);
  // The width of the column given again to the pop-ups, the title and the
  // window.
  void LayOutAcross();
  void ApplyColumnWidth();
  void EntryChanged(int32_t id);
  // Marks `edited` when the session refused its value, clears every other
  // mark, and lets OK act only when nothing is refused.
  void ShowRefusal(ContainerNumEdit* edited);

  QCheckBox* cbLocked_;
  std::array<ContainerNumEdit*, 4> cnx_{}, cny_{};
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QComboBox* ppMenuUnit_;
  QComboBox* ppCoordonnees_;
  QLabel* stElemID_;
  QLabel* stLocked_;
  QPushButton* pbStyle_;
};
