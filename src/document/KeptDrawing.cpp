#include "document/KeptDrawing.h"

#include "model/GraphModuleDefaults.h"
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/MissingPictures.h"
#include "model/pictures/PictureBudget.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/Paper.h"

#include <QBuffer>
#include <algorithm>

KeptDrawing::KeptDrawing()
    : folder_(CGraphModule::QoraPath),
      drawing_(DocumentFile::ToBytes()),
      pictureBytes_(DocumentFile::PictureBytesHeld()),
      name_(CGraphModule::CurrentMetaFileName),
      file_(CGraphModule::CurrentMetaFileFolderItem),
      modified_(App::SomeThingHasChanged),
      userRect_(CGraphModule::UserRect),
      hasCanvas_(!CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front()) {
  if (hasCanvas_) view_ = CGraphModule::LiveCanvas().SaveView();
}

bool KeptDrawing::PutBack() const {
  // Stored picture paths are relative to the folder they were written from.
  CGraphModule::QoraPath = folder_;
  App::DeleteAllWithoutAsk();
  QBuffer buffer;
  buffer.setData(drawing_);
  buffer.open(QIODevice::ReadOnly);
  bool whole = true;
  try {
    // Held by this program a moment ago: its own pictures never stop it.
    const PictureBudget::Reading budget(std::max(PictureBudget::kMaxBytes, pictureBytes_));
    const MissingPictures::Quiet quiet;
    DocumentFile::Read(buffer, false);
  } catch (const std::exception&) {
    whole = false;
  }
  CGraphModule::UserRect = userRect_;
  if (hasCanvas_) {
    CGraphModule::LiveCanvas().RestoreView(view_);
    CGraphModule::LiveCanvas().UpdateDrawing();
  }
  CGraphModule::CurrentMetaFileName = name_;
  CGraphModule::CurrentMetaFileFolderItem = file_;
  if (modified_)
    CGraphModule::ModifIndicatorMark();
  else
    CGraphModule::ModifIndicatorReset();
  App::RetitleMainWindow();
  if (!whole)
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrNotPutBack, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon,
                              ParlanCanvasContainer::StrError);
  return whole;
}
