#include "document/KeptDrawing.h"

#include "canvas/GraphModuleDefaults.h"
#include "document/DocumentFile.h"
#include "document/DocumentLocation.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "document/ModifiedIndicator.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "view/Paper.h"

#include <QBuffer>

KeptDrawing::KeptDrawing()
    : folder_(CGraphModule::QoraPath),
      drawing_(DocumentFile::ToBytes()),
      name_(CGraphModule::CurrentMetaFileName),
      file_(CGraphModule::CurrentMetaFileFolderItem),
      modified_(App::SomeThingHasChanged),
      userRect_(CGraphModule::UserRect),
      hasCanvas_(!CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front()) {
  if (hasCanvas_) view_ = CGraphModule::LiveCanvas().SaveView();
}

void KeptDrawing::PutBack() const {
  // Stored picture paths are relative to the folder they were written from.
  CGraphModule::QoraPath = folder_;
  App::DeleteAllWithoutAsk();
  QBuffer buffer;
  buffer.setData(drawing_);
  buffer.open(QIODevice::ReadOnly);
  try {
    DocumentFile::Read(buffer, false);
  } catch (const FrameworkException&) {
    // Written by this program a moment ago, it reads; should it not, the
    // cleared drawing is what is left.
  }
  CGraphModule::UserRect = userRect_;
  if (hasCanvas_) {
    CGraphModule::LiveCanvas().RestoreView(view_);
    CGraphModule::LiveCanvas().UpdateDrawing();
  }
  CGraphModule::CurrentMetaFileName = name_;
  CGraphModule::CurrentMetaFileFolderItem = file_;
  if (modified_)
    LayerModule::Current().AddModif();
  else
    CGraphModule::ModifIndicatorReset();
  App::RetitleMainWindow();
}
