#include "app/FileDialogTexts.h"

#include "strings/ParlanBasic.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {
// The columns of Qt's file system model.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

class LanguageProxy : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const int column = index.column();
    if (role == Qt::DisplayRole && column >= kSizeColumn && column <= kDateColumn) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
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

void FileDialogTexts::Apply(QFileDialog& dialog) { dialog.setProxyModel(new LanguageProxy(&dialog)); }
