/*
 * Loads a document into the drawing and turns a framework exception raised on the way into a
 * message box and a false result.
 */
#include "document/ReadThisFile.h"

#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QFile>
#include <QFileInfo>

// Case-sensitive, and the match need not end the name: "a.qora.bak" passes with index 1, ".qora"
// fails with 0.
bool App::IsDocumentName(const QString& fileName) { return fileName.indexOf(".qora") >= 1; }

bool App::ReadThisFile(const QString& path) {
  QFile file(path);
  try {
    // A FIFO or a device would make the read wait for ever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) throw IOException("cannot open");
    DocumentFile::Read(file, false);
  } catch (const FrameworkException&) {
    ShellModule::Get().MsgBox(ParlanBasic::ReadFileError + "\n" + path, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon,
                              ParlanCanvasContainer::StrError);
    return false;
  }
  // Reached only after a successful read, so a failure keeps the previous name.
  CGraphModule::CurrentMetaFileName = QFileInfo(path).fileName();
  // With no canvas the redraw is skipped and the open still succeeds.
  if (!CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front()) CGraphModule::LiveCanvas().UpdateDrawing();
  return true;
}
