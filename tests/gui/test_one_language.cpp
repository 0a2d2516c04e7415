// One language at a time: every window, dialog and menu of the program is
// opened offscreen in English and in French, and every text a user can see
// there (window titles, labels, buttons, check boxes, group titles, menu
// items, tool tips, pop-up items) is listed. A text that reads the same in
// both languages, or that is a text of the other language's table, is a
// fault unless it is on the short list of words that are the same in both
// (test_one_language_allowed.txt, beside this file).
#include "opened_program.h"

#include "app/AppDialogs.h"
#include "app/MainMenuBar.h"
#include "app/Tools.h"
#include "model/constructions/NbrPartsFields.h"
#include "listing/ui/LogWindow.h"
#include "strings/AnimationTexts.h"
#include "strings/CommandDialogTexts.h"
#include "strings/ConstructionTexts.h"
#include "strings/GraphModuleTexts.h"
#include "strings/InspectorTexts.h"
#include "strings/ListingTexts.h"
#include "strings/NumEditTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/PictureTexts.h"
#include "strings/PreferencesTexts.h"
#include "strings/StiffnessTexts.h"
#include "strings/StrokeStyleTexts.h"
#include "strings/ViewTexts.h"
#include "ui_inventory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <functional>
#include <map>

namespace {

// A text as the check compares it: without the mnemonic marker and the
// blanks around it.
QString Plain(QString text) {
  text.replace(QRegularExpression("&(?!&)"), QString());
  text.replace("&&", "&");
  return text.trimmed();
}

// Whether a user reads a word in it: texts of numbers, signs and units are
// the same everywhere.
bool HasWord(const QString& text) {
  static const QRegularExpression word("\\p{L}{2,}");
  return word.match(text).hasMatch();
}

// The texts that may read the same in both languages, from the list beside
// this file.
class Allowed {
public:
  Allowed() {
    QFile file(QDir(QStringLiteral(QUILLORA_GUI_TEST_SOURCES)).filePath("test_one_language_allowed.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      ADD_FAILURE() << "the list of texts the same in both languages is missing: " << file.fileName().toStdString();
      return;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
      const QString text = line.trimmed();
      if (text.isEmpty() || text.startsWith('#')) continue;
      if (text.startsWith("where:")) places_ << text.mid(6).trimmed();
      else if (text.endsWith('*')) starts_ << text.chopped(1);
      else texts_.insert(text);
    }
  }
  bool Contains(const QString& text, const QString& where) const {
    if (texts_.contains(text)) return true;
    for (const QString& start : starts_)
      if (text.startsWith(start)) return true;
    for (const QString& place : places_)
      if (where.contains(place)) return true;
    return false;
  }

private:
  QSet<QString> texts_;
  QStringList starts_, places_;
};

// Where a text is shown and what it says.
struct Shown {
  QString where;
  QString text;
};
// Keyed by where it is shown.
using ShownTexts = std::map<QString, Shown>;

// Where an object sits in its window: the names of its parents, an
// object without a name by its class and its rank among its siblings.
QString PathOf(const QObject* o) {
  QStringList parts;
  for (; o && !(o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()); o = o->parent()) {
    QString part = o->objectName();
    if (part.isEmpty()) {
      part = QString::fromLatin1(o->metaObject()->className());
      if (o->parent()) part += '#' + QString::number(o->parent()->children().indexOf(const_cast<QObject*>(o)));
    }
    parts.prepend(part);
  }
  return parts.join('/');
}

class Collector {
public:
  explicit Collector(ShownTexts& into) : texts_(into) {}

  // What `window` shows now, under the name of the occasion it was opened
  // on, so that the two languages' lists can be laid side by side.
  void Window(const QString& occasion, QWidget& window) {
    occasion_ = occasion;
    if (auto* menu = qobject_cast<QMenu*>(&window)) {
      Actions(*menu);
      return;
    }
    Add(window, "title", window.windowTitle());
    Widget(window);
    for (QWidget* w : window.findChildren<QWidget*>())
      if (w->isVisibleTo(&window) && !qobject_cast<QMenu*>(w)) Widget(*w);
  }

private:
  void Add(const QObject& o, const char* kind, const QString& text, const QString& item = {}) {
    const QString plain = Plain(text);
    if (plain.isEmpty()) return;
    const QString where = occasion_ + ": " + PathOf(&o) + (item.isEmpty() ? QString() : '[' + item + ']') + " (" + kind + ')';
    texts_[where] = Shown{where, plain};
  }
  void Actions(const QWidget& owner) {
    for (const QAction* a : owner.actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      Add(*a, "item", a->text());
      // Qt makes a tool tip of the text when none is set: only a tool tip
      // of its own is another text.
      if (Plain(a->toolTip()) != Plain(a->text()).remove("...").trimmed()) Add(*a, "tool tip", a->toolTip());
    }
  }
  void Widget(QWidget& w) {
    if (!w.toolTip().isEmpty()) Add(w, "tool tip", w.toolTip());
    if (auto* label = qobject_cast<QLabel*>(&w)) Add(w, "label", label->text());
    // The buttons Qt makes for its menus and tabs carry their item's text.
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
      if (!qobject_cast<QTabBar*>(w.parent()) && !qobject_cast<QMenuBar*>(w.parent())) Add(w, "button", button->text());
    if (auto* box = qobject_cast<QGroupBox*>(&w)) Add(w, "group", box->title());
    if (auto* combo = qobject_cast<QComboBox*>(&w))
      for (int i = 0; i < combo->count(); ++i) Add(w, "pop-up item", combo->itemText(i), QString::number(i));
    if (auto* tabs = qobject_cast<QTabBar*>(&w))
      for (int i = 0; i < tabs->count(); ++i) Add(w, "tab", tabs->tabText(i), QString::number(i));
    if (auto* bar = qobject_cast<QMenuBar*>(&w)) Actions(*bar);
  }

  ShownTexts& texts_;
  QString occasion_;
};

// The texts of every string module's table in one language.
QSet<QString> TableTexts(int32_t langage) {
  const std::span<const Strings::TextSection> tables[] = {
      ParlanBasic::TextTable(),      ParlanCanvasContainer::TextTable(), CGraphModule::GraphTextTable(),
      AnimationTexts::TextTable(),   CommandDialogTexts::TextTable(),    ConstructionTexts::TextTable(),
      InspectorTexts::TextTable(),   ListingTexts::TextTable(),          NumEditTexts::TextTable(),
      PictureTexts::TextTable(),     PreferencesTexts::TextTable(),      StiffnessTexts::TextTable(),
      StrokeStyleTexts::TextTable(), ViewTexts::TextTable(),
  };
  QSet<QString> texts;
  for (const auto& table : tables)
    for (const Strings::TextSection& section : table)
      for (const Strings::TextRow& row : section.rows) {
        const QString text = Plain(QString::fromUtf8(langage == Strings::French ? row.french : row.english));
        if (HasWord(text)) texts.insert(text);
      }
  return texts;
}

class OneLanguage : public OpenedProgram {
protected:
  void TearDown() override {
    UiInventory::CloseAll();
    Switch(Strings::English);
    OpenedProgram::TearDown();
  }
  static void Switch(int32_t langage) {
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
    QApplication::processEvents();
  }
  // Every window, dialog and menu opened in `langage`, and what they show.
  static ShownTexts OpenAllIn(int32_t langage) {
    Switch(langage);
    ShownTexts texts;
    Collector collect(texts);
    // With QUILLORA_SCREENSHOTS set, each window is grabbed into the
    // temporary folder as it shows, to be looked at.
    const bool grab = qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS");
    UiInventory::OpenEverything([&](const QString& occasion, QWidget& w) {
      collect.Window(occasion, w);
      if (grab && !qobject_cast<QMenu*>(&w)) {
        QString name = occasion;
        name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
        w.grab().save(QDir::temp().filePath(QString("quillora-%1-%2.png").arg(langage ? "fr" : "en", name)));
      }
    });
    // The canvas's context menus: of the paper, of a point, of a segment.
    const struct {
      const char* occasion;
      QPoint at;
    } menus[] = {{"paper menu", {600, 450}}, {"point menu", UiInventory::kPointAt}, {"segment menu", UiInventory::kSegmentAt}};
    for (const auto& m : menus) {
      Hover(m.at);
      WhileContextMenuShown(m.at, [&](QMenu& menu) {
        std::function<void(QMenu&, const QString&)> open = [&](QMenu& shown, const QString& at) {
          collect.Window(at, shown);
          const QList<QAction*> items = shown.actions();
          for (int i = 0; i < items.size(); ++i)
            if (items[i]->menu()) open(*items[i]->menu(), at + '/' + QString::number(i));
        };
        open(menu, m.occasion);
      });
    }
    UiInventory::CloseAll();
    return texts;
  }
};

}  // namespace

TEST_F(OneLanguage, EveryTextReadsInTheInterfaceLanguageOnly) {
  const Allowed allowed;
  const ShownTexts english = OpenAllIn(Strings::English);
  const ShownTexts french = OpenAllIn(Strings::French);
  ASSERT_GT(english.size(), 300u) << "the windows were not all opened";
  for (const char* occasion : {"paper menu", "point menu", "segment menu", "log search", "inspector curve 1"}) {
    const auto at = english.lower_bound(QString::fromUtf8(occasion));
    EXPECT_TRUE(at != english.end() && at->first.startsWith(QString::fromUtf8(occasion))) << occasion << " was not seen";
  }

  // Texts that only one language's table holds: seen in the other, they
  // are of the wrong language.
  const QSet<QString> englishTable = TableTexts(Strings::English);
  const QSet<QString> frenchTable = TableTexts(Strings::French);
  const QSet<QString> englishOnly = QSet<QString>(englishTable).subtract(frenchTable);
  const QSet<QString> frenchOnly = QSet<QString>(frenchTable).subtract(englishTable);

  QStringList faults;
  for (const auto& [key, shown] : english) {
    const auto other = french.find(key);
    if (other == french.end() || other->second.text != shown.text) continue;
    if (!HasWord(shown.text) || allowed.Contains(shown.text, shown.where)) continue;
    faults << "the same in both languages: \"" + shown.text + "\" at " + shown.where;
  }
  auto wrongLanguage = [&](const ShownTexts& texts, const QSet<QString>& other, const char* langage) {
    for (const auto& [key, shown] : texts)
      if (other.contains(shown.text) && !allowed.Contains(shown.text, shown.where))
        faults << QString("%1 shows a text of the other language: \"%2\" at %3").arg(langage, shown.text, shown.where);
  };
  wrongLanguage(english, frenchOnly, "English");
  wrongLanguage(french, englishOnly, "French");
  // English writes no accents: a text with one, shown in English, is French
  // that no table gave.
  static const QRegularExpression accent(QString::fromUtf8("[éèêëàâçîïôùûœÉÈÊÀÂÇÎÔÙÛ]"));
  for (const auto& [key, shown] : english)
    if (accent.match(shown.text).hasMatch() && !allowed.Contains(shown.text, shown.where))
      faults << "English shows a French text: \"" + shown.text + "\" at " + shown.where;
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join('\n').toStdString();
}
