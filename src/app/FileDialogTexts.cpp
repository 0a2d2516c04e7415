#include "app/FileDialogTexts.h"

#include "strings/ParlanBasic.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {
// The columns of Qt's file system model.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

class LanguageProxy : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == kTypeColumn || index.column() == kDateColumn)) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        const QModelIndex source = mapToSource(index);
        if (index.column() == kTypeColumn && files->isDir(source)) return ParlanBasic::StrFolderType;
        if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};
}  // namespace

void FileDialogTexts::Apply(QFileDialog& dialog) { dialog.setProxyModel(new LanguageProxy(&dialog)); }
