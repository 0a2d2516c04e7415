#pragma once
// The graph module, all in one place. Its members are declared by the
// subsystem that owns them; this header includes every one of those topic
// headers, so that `#include "session/CGraphModule.h"` brings the whole
// module. When a header adds members to CGraphModule, list it here.
#include "geometry/KindWord.h"            // kind-word bits and IsOfKind, SetBit, ResetBit
#include "geometry/Angles.h"              // myAtan2, myAtan, Det, SegSegIntersection
#include "geometry/Clipping.h"            // Code, Ecrete, GetClippedSegment
#include "geometry/InterBuffers.h"        // intersection result buffers and their helpers
#include "geometry/TRectDbl.h"            // GetPixelRect of user rectangles
#include "model/ElementNames.h"        // GetElementKind, IsObjectOfKind, element names and infos
#include "platform/DocumentStream.h"      // stream, the document stream of every record
#include "model/GraphModuleDefaults.h"   // InitConstantes, ResetFactory, tool and selection settings
#include "canvas/TCanvas.h"               // CurCanvas, LiveCanvas, LiveScale
#include "model/ViewSwitches.h"          // ShowAll, ShowPoints, ... and TailleDePlume
#include "render/HoverState.h"            // partner point, hover switches, MoveSelection
#include "hover/HoverSearch.h"           // SearchSelectedElement and its measuring walks
#include "hover/HoverMarking.h"          // MarkSelectedAndShowData
#include "hover/HintTexts.h"             // what the tool and help window shows of the mouse
#include "hover/PositionLine.h"          // ShowStatistics, the position line
#include "hover/ElementDescriptions.h"   // ShowPtStatistics ... ShowGroupStatistics
#include "hover/SelectionBand.h"         // SelectionRect, OldSelectionRect, DrawASelectionRect
#include "hover/BandSearch.h"            // Selection, SearchSelectedObjects
#include "hover/KeyboardState.h"         // KeysHeld
#include "model/elements/ElementDrawing.h"      // arrow heads, element colour and size, tool lines
#include "model/elements/ConicOrientation.h"    // TrigoOrientation and ChangeOrientation
#include "model/elements/TCircle.h"             // circle set-up helpers
#include "model/elements/TEllipse.h"            // ellipse set-up helpers
#include "model/elements/TBezier.h"             // curve helpers
#include "model/style/CurrentStyle.h"           // the current style given to new elements
#include "colours/DisplayColours.h"   // the thirteen display colours
#include "model/pictures/Background.h"          // BackGroundPicture, MotifPicture, TheBkPict
#include "render/BackgroundPicture.h"           // ScalePictureToCanvas
#include "model/DocumentLocation.h"    // QoraPath, the folder of the document
#include "model/ModifiedIndicator.h"   // the unsaved-changes indicator
#include "canvas/Paper.h"                   // UserRect and ResetPaperSize
#include "model/animation/AnimationTable.h"     // stopping and removing animations
#include "model/layers/LayerModule.h"           // the members of CGraphModule that walk the layers
#include "commands/SwapElement.h"         // SwapElement, the swap of the context menu
