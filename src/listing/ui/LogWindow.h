#pragma once
// The log window, "Log": the listing of the drawing on a dark ground, the
// selected line echoed under it with its layer, Close and Examine, and its
// own menus (save as RTF, page setup, print, search, help). What it does lives in
// listing/LogWindowState; this class shows it and passes the user's acts
// in. One window for the program, made on first use and kept when hidden.
// The lines sit in a ListingView, which holds them compactly and lays out
// only the lines in sight: a drawing of 100,000 elements lists at once, and
// closing the window lets go of them.
#include "listing/ListingText.h"
#include "listing/LogWindowState.h"

#include <QMainWindow>
#include <vector>
#include <functional>

class DlgSearch;
class QAction;
class QLabel;
class QPushButton;
class ListingView;
class Shell;

class LogWindow : public QMainWindow, public LogW::View {
  Q_OBJECT
public:
  // What the window asks of the application: its main window (whose
  // corner the window takes), the help message, the preferences and the
  // About box.
  struct Hooks {
    std::function<QWidget*()> mainWindow;
    std::function<void()> help, preferences, about;
  };
  // Makes the listing and the drawing-order report go to this window,
  // made when first needed.
  static void Register(Hooks hooks);
  // The window, made on first use; nullptr before Register.
  static LogWindow* Instance();
  ~LogWindow() override;

  void ShowListing() override;
  void ShowReport(const QString& text) override;
  // The lines are gathered compactly as they are made, while the rest is
  // made; the text is shown once whole.
  bool BeginListing() override;
  void TakeLines(std::vector<ListingLine>& lines) override;

  ListingView* EFLog() const { return text_; }
  QLabel* STSelection() const { return label_; }
  QPushButton* PBClose() const { return close_; }
  QPushButton* PBExamine() const { return examine_; }
  QAction* MenuSaveLog() const { return save_; }
  QAction* MenuPrint() const { return print_; }
  QAction* MenuPageSetup() const { return pageSetup_; }
  QAction* MenuSearchNext() const { return searchNext_; }
  // One search step, as Find next does.
  void FindNext();
  // The texts of the interface language.
  void ResetLangage();

protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  explicit LogWindow(Hooks hooks);
  void BuildMenus();
  void ResizeWindow();
  void SelectionChanged();
  void ShowState();
  void PlaceAndShow();
  // Widens the window to its longest line, within a reading width and the
  // screen.
  void FitTheLongestLine();
  void DoSearch();
  // The window closed: its lines go, and the memory they took goes back
  // to the system.
  void LetGoOfTheLines();

  Hooks hooks_;
  // The listing being gathered (see BeginListing).
  ListingText gathered_;
  bool gathering_ = false;
  ListingView* text_;
  QLabel* label_;
  QPushButton* close_;
  QPushButton* examine_;
  QAction* save_ = nullptr;
  QAction* print_ = nullptr;
  QAction* pageSetup_ = nullptr;
  QAction* search_ = nullptr;
  QAction* searchNext_ = nullptr;
  QAction* help_ = nullptr;
  QAction* prefs_ = nullptr;
  QAction* about_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  DlgSearch* search_dialog_ = nullptr;
  bool writing_ = false;  // the listing is being written: no selection events
};
