#include "listing/ui/DlgSearch.h"

#include "listing/LogWindowState.h"
#include "strings/ListingTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DlgSearch::DlgSearch(QWidget* parent, std::function<void()> findNext) : QDialog(parent) {
  setWindowTitle(ListingTexts::StrSearchTitle);
  setFixedSize(374, 124);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* label = new QLabel(ListingTexts::StrTextToFind, this);
  label->setGeometry(25, 14, 200, 20);
  field_ = new QLineEdit(this);
  field_->setGeometry(21, 46, 329, 22);
  field_->setText(LogW::Get().searchText);
  next_ = new QPushButton(ListingTexts::StrNext, this);
  next_->setGeometry(21, 80, 120, 24);
  next_->setDefault(true);
  cancel_ = new QPushButton(ListingTexts::StrCancel, this);
  cancel_->setGeometry(234, 80, 120, 24);
  connect(field_, &QLineEdit::textChanged, this, [](const QString& t) { LogW::Get().searchText = t; });
  connect(next_, &QPushButton::clicked, this, [findNext] { findNext(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    LogW::Get().searchPos = 1;
    hide();
  });
  setModal(true);
}
