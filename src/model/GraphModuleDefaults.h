#pragma once
// The graph module's settings that a new document, an opened document and
// every undo bring back to their defaults.
#include "model/editing/TMultiSelection.h"  // AMultiSelection
#include "model/elements/TPoint.h"            // ZoomCenter
#include "geometry/TPt.h"
#include "model/layers/MetaFileVersion.h"     // ReadingMode
#include "geometry/TPtDbl.h"

#include <QColor>
#include <QString>
#include <memory>

namespace CGraphModule {
// Style of new segment texts.
inline QString CurrentTextFont = "Arial";
inline int32_t CurrentTextSize = 30;
inline bool CurrentTextBold = false;
inline bool CurrentTextUnderline = false;
inline bool CurrentItalic = false;
inline QColor CurrentColor = QColor(0, 0, 0);

inline QString CurrentMetaFileName;  // the open document's name
inline QString PictureName;          // proposed name of an exported picture
inline QString PictureFolder;        // the folder of the last picture saved, empty before it

inline QString UserFormat = "+#####.000";
inline bool ClipBoardStrokeExist = false;
inline int32_t Geometry = 1;
inline bool gRepeatElement = false;
// The number of parts last confirmed for a division, and for the n-sectors
// of an angle: each dialog starts from its own.
inline int32_t gNbrParts = 2;
inline int32_t gNbrSectors = 2;
inline double Stiffness = 0.3;
inline TPtDbl PPArg;
inline bool PPArgExist = false;
inline int32_t VisuTextSize = 12;
inline QColor VisuTextColor = QColor(255, 255, 255);
// Colour of the defining points that a selected element shows.
inline QColor PointColor = QColor(0, 0, 0);

inline bool InitGraphModuleExecuted = false;
inline int32_t NbrGraphs = 0;
inline TPt LastMouseDownPosInWindow;
inline TPt LastMouseDownPosInDrawing;

// Puts the graph module's settings back to their defaults: current style
// and text style, document and picture names, selection, tool and display
// settings; stops and deletes every animation.
void InitConstantes();
}  // namespace CGraphModule
