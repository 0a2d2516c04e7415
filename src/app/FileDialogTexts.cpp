/*
 * Puts a proxy over the file dialog's model that rewords size, type and date cells, then widens
 * the detail columns and the dialog to fit them. The proxy and the width measurement both format
 * through the default QLocale, so the samples measured are written like the cells shown. A locale
 * set after Apply would change the cells but not the widths.
 */
#include "app/FileDialogTexts.h"

#include "strings/ParlanBasic.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {
// The columns of Qt's file system model.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Rewords display text only: other roles, the name column, a folder's size and a file's type come
// from the base class unchanged, as does everything when the source is not a QFileSystemModel.
class LanguageProxy : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const int column = index.column();
    if (role == Qt::DisplayRole && column >= kSizeColumn && column <= kDateColumn) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        // The file system model understands only its own indexes, so the proxy's index is mapped
        // before isDir, size or lastModified is asked.
        const QModelIndex source = mapToSource(index);
        if (column == kSizeColumn && !files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
        if (column == kTypeColumn && files->isDir(source)) return ParlanBasic::StrFolderType;
        if (column == kDateColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};
}  // namespace

FileDialogTexts::ColumnWidths FileDialogTexts::NeededWidths(const QFont& font) {
  const QFontMetrics metrics(font);
  // A cell's margins and a little air.
  const int around = metrics.horizontalAdvance(QStringLiteral("MM"));
  const QLocale locale;
  int size = 0;
  // Samples of 999 KB, 999.9 MB and 999 GB in units of 1024; qint64 keeps the products from
  // overflowing an int, the last being about 1.07e12.
  for (const qint64 bytes : {qint64(999) * 1024, qint64(9999) * 1024 * 1024 / 10, qint64(999) * 1024 * 1024 * 1024})
    size = std::max(size, metrics.horizontalAdvance(locale.formattedDataSize(bytes)));
  // The widest date and time: a two-digit day and month, late in the day.
  const QDateTime late(QDate(2028, 12, 28), QTime(23, 58));
  const int date = metrics.horizontalAdvance(locale.toString(late, QLocale::ShortFormat));
  const int type = std::max(metrics.horizontalAdvance(ParlanBasic::StrFolderType),
                            metrics.horizontalAdvance(QStringLiteral("Document texte Markdown")));
  return {size + around, type + around, date + around};
}

namespace {
// The detail view's columns wide enough for what they show, and the dialog
// for them beside the places list, within the screen.
void Widen(QFileDialog& dialog) {
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  QHeaderView* header = tree->header();
  const FileDialogTexts::ColumnWidths needed = FileDialogTexts::NeededWidths(tree->font());
  const int name = QFontMetrics(tree->font()).horizontalAdvance(QString(28, QLatin1Char('n')));
  // Columns only grow here: one already wider than needed keeps its width.
  header->resizeSection(0, std::max(header->sectionSize(0), name));
  header->resizeSection(kSizeColumn, std::max(header->sectionSize(kSizeColumn), needed.size));
  header->resizeSection(kTypeColumn, std::max(header->sectionSize(kTypeColumn), needed.type));
  header->resizeSection(kDateColumn, std::max(header->sectionSize(kDateColumn), needed.date));
  int columns = 0;
  for (int k = 0; k <= kDateColumn; ++k) columns += header->sectionSize(k);
  const QWidget* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
  // The places list, the splitter, the frames and the scroll bar.
  const int wanted = columns + (places ? places->sizeHint().width() : 0) + 80;
  // The screen's bound is applied last and so wins: 1400 wanted where 1280 is available gives
  // 1216.
  QSize size = QSize(wanted, 440).expandedTo(dialog.sizeHint()).expandedTo(dialog.size());
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.95);
  dialog.resize(size);
}
}  // namespace

void FileDialogTexts::Apply(QFileDialog& dialog) {
  // setProxyModel does not take ownership; the dialog deletes the proxy as its parent.
  dialog.setProxyModel(new LanguageProxy(&dialog));
  Widen(dialog);
}
