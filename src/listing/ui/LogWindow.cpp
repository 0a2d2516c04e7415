#include "listing/ui/LogWindow.h"

#include "model/GraphModuleDefaults.h"
#include "controls/ModalDialog.h"
#include "controls/WindowFrames.h"
#include "listing/ListingSearch.h"
#include "listing/ui/DlgSearch.h"
#include "platform/MemoryPolicy.h"
#include "platform/Shell.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>
#include <QTextBlock>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {
LogWindow* gWindow = nullptr;
std::optional<LogWindow::Hooks> gHooks;

// Hands the model's calls to the window, which is made when first needed.
class LazyView : public LogW::View {
public:
  void ShowListing() override {
    if (LogWindow* w = LogWindow::Instance()) w->ShowListing();
  }
  void ShowReport(const QString& text) override {
    if (LogWindow* w = LogWindow::Instance()) w->ShowReport(text);
  }
  bool BeginListing() override {
    LogWindow* w = LogWindow::Instance();
    return w && w->BeginListing();
  }
  void TakeLines(std::vector<ListingLine>& lines) override {
    if (LogWindow* w = LogWindow::Instance()) w->TakeLines(lines);
  }
};
LazyView gLazyView;

constexpr int kMargin = 20;
constexpr int kButtonHeight = 20;
constexpr int kCloseWidth = 80;
constexpr int kExamineWidth = 116;
}  // namespace

void LogWindow::Register(Hooks hooks) {
  gHooks = std::move(hooks);
  LogW::TheView = &gLazyView;
}

LogWindow* LogWindow::Instance() {
  if (!gWindow && gHooks) gWindow = new LogWindow(*gHooks);
  return gWindow;
}

LogWindow::LogWindow(Hooks hooks) : QMainWindow(nullptr), hooks_(std::move(hooks)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMinimumSize(64, 64);
  auto* central = new QWidget(this);
  central->setAutoFillBackground(true);
  QPalette ground = central->palette();
  ground.setColor(QPalette::Window, Qt::black);
  central->setPalette(ground);
  setCentralWidget(central);

  text_ = new QPlainTextEdit(central);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The listing is written whole each time: nothing to undo, and no copy of
  // every line kept for it.
  text_->setUndoRedoEnabled(false);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->viewport()->installEventFilter(this);
  QPalette p = text_->palette();
  p.setColor(QPalette::Base, QColor(63, 63, 63));
  p.setColor(QPalette::Text, Qt::white);
  text_->setPalette(p);
  close_ = new QPushButton(central);
  label_ = new QLabel(central);
  QPalette lp = label_->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  label_->setPalette(lp);
  examine_ = new QPushButton(central);
  examine_->setVisible(false);
  connect(text_, &QPlainTextEdit::selectionChanged, this, [this] { SelectionChanged(); });
  connect(close_, &QPushButton::clicked, this, [this] {
    LogW::CloseButton();
    ShowState();
    hide();
  });
  connect(examine_, &QPushButton::clicked, this, [this] {
    LogW::Examine(text_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    ShowState();
  });
  BuildMenus();
  ResetLangage();
  resize(489, 591 + menuBar()->sizeHint().height());
  ResizeWindow();
}

void LogWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(QString());
  save_ = fileMenu_->addAction(QString(), this, [] { LogW::SaveLog(); });
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  print_ = fileMenu_->addAction(QString(), this, [] { LogW::DoPrintText(); });
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  editMenu_ = bar->addMenu(QString());
  search_ = editMenu_->addAction(QString(), this, [this] { DoSearch(); });
  search_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  searchNext_ = editMenu_->addAction(QString(), this, [this] {
    FindNext();
    searchNext_->setVisible(!LogW::Get().searchText.isEmpty());
  });
  searchNext_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  helpMenu_ = bar->addMenu(QString());
  help_ = helpMenu_->addAction(QString(), this, [this] {
    if (hooks_.help) hooks_.help();
  });
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  prefs_ = helpMenu_->addAction(QString(), this, [this] {
    if (hooks_.preferences) hooks_.preferences();
  });
  about_ = helpMenu_->addAction(QString(), this, [this] {
    if (hooks_.about) hooks_.about();
  });
}

void LogWindow::ResetLangage() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  setWindowTitle(ListingTexts::StrLogTitle);
  fileMenu_->setTitle(ListingTexts::StrFileMenu);
  save_->setText(ListingTexts::StrSaveLog);
  print_->setText(ListingTexts::StrPrintLog);
  editMenu_->setTitle(ListingTexts::StrEditMenu);
  search_->setText(ListingTexts::StrSearch);
  searchNext_->setText(ListingTexts::StrSearchNext);
  helpMenu_->setTitle(ListingTexts::StrHelpMenu);
  help_->setText(ListingTexts::StrLogHelp);
  prefs_->setText(ListingTexts::StrLogPreferences);
  about_->setText(ParlanBasic::AboutDlgTitle + "Quillora...");
  close_->setText(ListingTexts::StrClose);
  examine_->setText(ListingTexts::StrExamine);
  searchNext_->setVisible(!LogW::Get().searchText.isEmpty());
}

void LogWindow::ResizeWindow() {
  QWidget* c = centralWidget();
  const int W = c->width(), H = c->height();
  const int textHeight = std::max(0, H - 2 * kMargin - kButtonHeight - 5);
  text_->setGeometry(kMargin, kMargin, std::max(0, W - 2 * kMargin), textHeight);
  const int row = kMargin + textHeight + 5;
  const int closeLeft = (W - kCloseWidth) / 2;
  close_->setGeometry(closeLeft, row, kCloseWidth, kButtonHeight);
  label_->setGeometry(kMargin, row, std::max(0, closeLeft - 2 * kMargin), 22);
  examine_->setGeometry(W - kMargin - kExamineWidth, row, kExamineWidth, kButtonHeight);
}

void LogWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ResizeWindow();
}

bool LogWindow::eventFilter(QObject* watched, QEvent* e) {
  // The area lays its text out anew at each change of its width, after
  // this: what that leaves goes once it is done.
  if (e->type() == QEvent::Resize && watched == text_->viewport()) {
    const auto* r = static_cast<QResizeEvent*>(e);
    if (r->oldSize().width() != r->size().width()) ForgetLineLayoutsLater();
  }
  return QMainWindow::eventFilter(watched, e);
}

void LogWindow::ForgetLineLayoutsLater() {
  if (forgetting_) return;
  forgetting_ = true;
  QTimer::singleShot(0, this, [this] {
    forgetting_ = false;
    ForgetLineLayouts();
  });
}

// Qt's plain text layout, each time its width is set (when the text is
// shown, at each change of the area's width), gives every line a layout of
// its own and keeps it with the line, although it lays out only the lines
// shown: some 260 bytes a line, 160 MB for the 600,000 lines of a drawing
// of 100,000 elements. A layout set in its place lets go of them all; the
// lines shown are laid out again as they are painted, unwrapped as before
// (it takes the area's width at the area's next change of width, which
// wrapping alone would follow).
void LogWindow::ForgetLineLayouts() {
  QTextDocument* doc = text_->document();
  auto* was = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
  if (!was || doc->blockCount() < 2) return;
  auto* layout = new QPlainTextDocumentLayout(doc);
  layout->setPaintDevice(was->paintDevice());
  layout->setCursorWidth(was->cursorWidth());
  const bool writing = writing_;
  writing_ = true;
  doc->setDocumentLayout(layout);  // the one before goes, with what it gave
  writing_ = writing;
  // Freed between blocks that stay, which the heap does not hand back of
  // itself.
  MemoryPolicy::GiveBackFree();
}

void LogWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    LogW::Activated();
    ResetLangage();
  }
}

void LogWindow::closeEvent(QCloseEvent* e) {
  LogW::WindowClosed();
  ShowState();
  QMainWindow::closeEvent(e);
}

namespace {
// Writes the lines into a text with their colours: lines of one colour go
// in together, one insertion for a run of lines, not one for each.
class ListingLinesWriter {
public:
  explicit ListingLinesWriter(QTextDocument* doc) : cursor_(doc) {
    cursor_.beginEditBlock();
    plain_.setForeground(CGraphModule::VisuTextColor);
  }
  void Write(const std::vector<ListingLine>& lines) {
    for (const ListingLine& line : lines) {
      QTextCharFormat f = plain_;
      if (line.colour.isValid()) f.setForeground(line.colour);
      if (!first_ && f != runFormat_) {
        Flush();
        cursor_.insertBlock();
      } else if (!first_) {
        run_ += QLatin1Char('\n');
      }
      first_ = false;
      runFormat_ = f;
      run_ += line.text;
    }
  }
  void End() {
    Flush();
    cursor_.endEditBlock();
  }

private:
  void Flush() {
    if (!run_.isEmpty()) cursor_.insertText(run_, runFormat_);
    run_.resize(0);
  }
  QTextCursor cursor_;
  QTextCharFormat plain_, runFormat_;
  QString run_;
  bool first_ = true;
};
}  // namespace

// A listing written on a thread of its own into a text that nothing shows
// or reads meanwhile, the lines handed over as they are made.
struct LogWindow::Writing {
  QTextDocument* doc = nullptr;
  std::mutex mutex;
  std::condition_variable more, room;
  std::deque<std::vector<ListingLine>> parts;
  // The most parts waiting to be written: the lines are made faster than
  // they are written, and would otherwise wait nearly all at once.
  static constexpr size_t kMostWaiting = 4;
  bool last = false;
  bool failed = false;  // the writing stopped short
  std::thread thread;

  void Run() {
    try {
      ListingLinesWriter writer(doc);
      for (;;) {
        std::vector<ListingLine> part;
        {
          std::unique_lock<std::mutex> lock(mutex);
          more.wait(lock, [this] { return last || !parts.empty(); });
          if (parts.empty()) break;
          part = std::move(parts.front());
          parts.pop_front();
        }
        room.notify_one();
        writer.Write(part);
      }
      writer.End();
    } catch (...) {
      // What could be written is shown; the lines still handed over go.
      const std::lock_guard<std::mutex> lock(mutex);
      failed = true;
      parts.clear();
    }
    room.notify_all();
  }
  void Hand(std::vector<ListingLine>&& lines, bool end) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      room.wait(lock, [this] { return failed || parts.size() < kMostWaiting; });
      if (!lines.empty() && !failed) parts.push_back(std::move(lines));
      last = last || end;
    }
    more.notify_one();
  }
  // Waits for the text to be whole.
  void Finish() {
    Hand({}, true);
    if (thread.joinable()) thread.join();
  }
  ~Writing() { Finish(); }
};

LogWindow::~LogWindow() {
  if (writingLines_) {
    writingLines_->Finish();
    delete writingLines_->doc;
  }
}

bool LogWindow::BeginListing() {
  if (writingLines_) {
    writingLines_->Finish();
    delete writingLines_->doc;
    writingLines_.reset();
  }
  QFont font = text_->font();
  font.setPointSize(CGraphModule::VisuTextSize);
  text_->setFont(font);
  auto writing = std::make_unique<Writing>();
  // Made here, written on the thread, shown here once whole: as the text
  // area's own, with no undo, the area's font and no wrapping.
  writing->doc = new QTextDocument(text_);
  writing->doc->setUndoRedoEnabled(false);
  writing->doc->setDefaultFont(text_->font());
  QTextOption option = writing->doc->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  writing->doc->setDefaultTextOption(option);
  Writing* w = writing.get();
  try {
    writing->thread = std::thread([w] { w->Run(); });
  } catch (...) {
    delete writing->doc;
    return false;
  }
  writingLines_ = std::move(writing);
  return true;
}

void LogWindow::TakeLines(std::vector<ListingLine>& lines) {
  if (writingLines_) writingLines_->Hand(std::move(lines), false);
  lines.clear();
}

void LogWindow::ShowListing() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  DrawingListing& listing = LogW::Get().listing;
  writing_ = true;
  if (writingLines_) {
    // The last lines, then the text whole, laid out as the area lays out.
    writingLines_->Hand(std::move(listing.lines), true);
    writingLines_->Finish();
    QTextDocument* doc = writingLines_->doc;
    writingLines_.reset();
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    // A listing shown before goes (the area's own first text goes with the
    // area's change of text).
    QTextDocument* was = text_->document();
    const bool before = was && was != doc && was->parent() == text_;
    text_->setDocument(doc);
    if (before) delete was;
  } else {
    QFont font = text_->font();
    font.setPointSize(CGraphModule::VisuTextSize);
    text_->setFont(font);
    QTextDocument* doc = text_->document();
    doc->clear();
    ListingLinesWriter writer(doc);
    writer.Write(listing.lines);
    writer.End();
  }
  // The lines are the window's now: of the listing the state keeps the
  // bounds of the layers' blocks, which a selected line is read against, and
  // not a second copy of every line (a hundred megabytes at 100,000
  // elements).
  std::vector<ListingLine>().swap(LogW::Get().listing.lines);
  text_->moveCursor(QTextCursor::Start);
  writing_ = false;
  ResizeWindow();
  ShowState();
  PlaceAndShow();
  ForgetLineLayouts();
}

void LogWindow::ShowReport(const QString& text) {
  writing_ = true;
  text_->setPlainText(text);
  writing_ = false;
  PlaceAndShow();
}

void LogWindow::FitTheLongestLine() {
  const QTextDocument* doc = text_->document();
  // Only the lines longest in characters are measured: a listing has a line
  // per element, and measuring them all would cost more than writing them.
  constexpr size_t kMeasured = 64;
  auto longer = [](const QTextBlock& x, const QTextBlock& y) { return x.length() > y.length(); };
  std::vector<QTextBlock> candidates;  // a heap of the longest, shortest on top
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (candidates.size() < kMeasured) {
      candidates.push_back(b);
      std::push_heap(candidates.begin(), candidates.end(), longer);
    } else if (b.length() > candidates.front().length()) {
      std::pop_heap(candidates.begin(), candidates.end(), longer);
      candidates.back() = b;
      std::push_heap(candidates.begin(), candidates.end(), longer);
    }
  }
  const QFontMetrics metrics(doc->defaultFont());
  int longest = 0;
  for (const QTextBlock& b : candidates) longest = std::max(longest, metrics.horizontalAdvance(b.text()));
  const int around = 2 * kMargin + 2 * text_->frameWidth() +
                     text_->verticalScrollBar()->sizeHint().width() + 2 * qCeil(doc->documentMargin()) + 4;
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect available = shown->availableGeometry();
  const int frame = std::max(0, frameGeometry().width() - width());
  const int wanted = std::min(std::max(width(), longest + around), available.width() - frame);
  if (wanted != width()) resize(wanted, height());
  // Kept on the screen, widened or not.
  const int overRight = x() + width() + frame - (available.left() + available.width());
  if (overRight > 0) move(std::max(available.left(), x() - overRight), y());
}

void LogWindow::PlaceAndShow() {
  ResetLangage();
  // At the main window's corner, wholly on the screen, its title bar
  // included.
  if (hooks_.mainWindow)
    if (QWidget* mw = hooks_.mainWindow()) WindowFrames::PlaceFrame(*this, mw->frameGeometry().topLeft());
  FitTheLongestLine();
  show();
  // Its frame is known once shown.
  FitTheLongestLine();
  WindowFrames::KeepOnScreen(*this);
  raise();
  activateWindow();
}

void LogWindow::SelectionChanged() {
  if (writing_) return;
  const QTextCursor c = text_->textCursor();
  const QString selected = c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  const int line = text_->document()->findBlock(c.selectionStart() + 1).blockNumber();
  LogW::SelectionChanged(selected, line);
  ShowState();
}

void LogWindow::ShowState() {
  label_->setText(LogW::Label());
  // The label is narrow: the whole selection shows in its tip.
  label_->setToolTip(LogW::Label());
  examine_->setVisible(LogW::Get().examineVisible);
}

void LogWindow::FindNext() {
  LogW::State& s = LogW::Get();
  const QString needle = s.searchText;
  const int32_t found = ListingSearch::FindNext(text_->toPlainText(), needle, s.searchPos);
  if (found < 0) {
    ShellModule::Get().Beep();
    return;
  }
  QTextCursor c(text_->document());
  c.setPosition(found);
  c.setPosition(found + static_cast<int>(needle.size()), QTextCursor::KeepAnchor);
  text_->setTextCursor(c);
  text_->ensureCursorVisible();
  text_->setFocus();
}

void LogWindow::DoSearch() {
  if (!search_dialog_) search_dialog_ = new DlgSearch(this, [this] { FindNext(); });
  search_dialog_->ResetLangage();
  ModalDialog::Show(*search_dialog_);
  searchNext_->setVisible(!LogW::Get().searchText.isEmpty());
}
