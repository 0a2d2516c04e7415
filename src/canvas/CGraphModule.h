#pragma once
// The graph module, all in one place. Its members are declared by the
// subsystem that owns them; this header includes every one of those topic
// headers, so that `#include "canvas/CGraphModule.h"` brings the whole
// module. When a header adds members to CGraphModule, list it here.
#include "geometry/KindWord.h"            // kind-word bits and IsOfKind, SetBit, ResetBit
#include "geometry/Angles.h"              // myAtan2, myAtan, Det, SegSegIntersection
#include "geometry/Clipping.h"            // Code, Ecrete, GetClippedSegment
#include "geometry/InterBuffers.h"        // intersection result buffers and their helpers
#include "geometry/TRectDbl.h"            // GetPixelRect of user rectangles
#include "geometry/ElementNames.h"        // GetElementKind, IsObjectOfKind, element names and infos
#include "platform/DocumentStream.h"      // stream, the document stream of every record
#include "canvas/GraphModuleDefaults.h"   // InitConstantes, ResetFactory, tool and selection settings
#include "canvas/TCanvas.h"               // CurCanvas, LiveCanvas, LiveScale
#include "canvas/ViewSwitches.h"          // ShowAll, ShowPoints, ... and TailleDePlume
#include "hover/HoverState.h"            // partner point, hover switches, MoveSelection
#include "hover/HoverSearch.h"           // SearchSelectedElement and its measuring walks
#include "hover/HoverMarking.h"          // MarkSelectedAndShowData
#include "hover/HintTexts.h"             // what the tool and help window shows of the mouse
#include "canvas/PositionLine.h"          // ShowStatistics, the position line
#include "hover/ElementDescriptions.h"   // ShowPtStatistics ... ShowGroupStatistics
#include "hover/SelectionBand.h"         // SelectionRect, OldSelectionRect, DrawASelectionRect
#include "hover/BandSearch.h"            // Selection, SearchSelectedObjects
#include "canvas/KeyboardState.h"         // KeysHeld
#include "elements/ElementDrawing.h"      // arrow heads, element colour and size, tool lines
#include "elements/ConicOrientation.h"    // TrigoOrientation and ChangeOrientation
#include "elements/TCircle.h"             // circle set-up helpers
#include "elements/TEllipse.h"            // ellipse set-up helpers
#include "elements/TBezier.h"             // curve helpers
#include "style/CurrentStyle.h"           // the current style given to new elements
#include "preferences/DisplayColours.h"   // the thirteen display colours
#include "pictures/Background.h"          // ScalePictureToCanvas
#include "document/DocumentLocation.h"    // QoraPath, the folder of the document
#include "document/ModifiedIndicator.h"   // the unsaved-changes indicator
#include "view/Paper.h"                   // UserRect and ResetPaperSize
#include "animation/AnimationTable.h"     // stopping and removing animations
#include "layers/LayerModule.h"           // the members of CGraphModule that walk the layers
#include "commands/SwapElement.h"         // SwapElement, the swap of the context menu
