/*
 * Builds the search dialog once and keeps its text in the log window's shared state: the field
 * starts from searchText, and each edit is written straight back for the search step to read.
 */
#include "listing/ui/DlgSearch.h"

#include "listing/LogWindowState.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DlgSearch::DlgSearch(QWidget* parent, std::function<void()> findNext) : QDialog(parent) {
  setFixedSize(374, 124);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  label_ = new QLabel(this);
  label_->setGeometry(25, 14, 200, 20);
  field_ = new QLineEdit(this);
  field_->setGeometry(21, 46, 329, 22);
  field_->setText(LogW::Get().searchText);
  next_ = new QPushButton(this);
  next_->setGeometry(21, 80, 120, 24);
  next_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setGeometry(234, 80, 120, 24);
  connect(field_, &QLineEdit::textChanged, this, [](const QString& t) { LogW::Get().searchText = t; });
  connect(next_, &QPushButton::clicked, this, [findNext] { findNext(); });
  // The dialog is hidden rather than destroyed, so it can be shown again. Positions are 1-based,
  // so 1 is the start of the text.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    LogW::Get().searchPos = 1;
    hide();
  });
  setModal(true);
  ResetLangage();
}

void DlgSearch::ResetLangage() {
  // The language has to be set before the captions below are read.
  ListingTexts::SetLangage(ParlanBasic::Langage);
  setWindowTitle(ListingTexts::StrSearchTitle);
  label_->setText(ListingTexts::StrTextToFind);
  next_->setText(ListingTexts::StrNext);
  cancel_->setText(ListingTexts::StrCancel);
}
