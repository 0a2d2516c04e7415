#pragma once
// The texts of the drawing: menu items, tool help, element nouns and roles,
// construction names, context-menu items, element descriptions, listing
// lines, messages and dialog texts. SetLangageGraph writes them all at every
// switch to English or French; the code that shows a text reads the property
// when it shows it. Most texts are fragments whose leading or trailing
// blanks, commas and brackets are the separators of the lines built from
// them. The wording of each text is in the module's table
// (ParlanCanvasContainer_*.cpp).
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/FrameworkErrors.h"  // At(), for reading StrParam by index
#include "strings/TextTable.h"

namespace ParlanCanvasContainer {

// ---- Menu items -------------------------------------------------------------

// Texts of the drawing's menu items, each named after the item it titles.
inline QString MenuNew;
inline QString MenuStopAnimation;
inline QString MenuStartAnimation;
inline QString MenuDeleteAnimations;
inline QString StrInfosTitle;  // the tool window's title
inline QString MenuSaveMetafile;
inline QString MenuSaveAsMetafile;
inline QString MenuOpenMetafile;
inline QString MenuChangeScale;
inline QString MenuVisu;
inline QString MenuCenter;
inline QString MenuCenterAllLayers;
inline QString MenuCenterCurLayer;
inline QString MenuSavePict;
inline QString MenuSavePictJPG;
inline QString MenuSavePictPNG;
inline QString MenuDeleteAll;
inline QString MenuSelectionMultiple;
inline QString MenuBackGroundChoice;
inline QString MenuBkColor;
inline QString MenuBkImage;
inline QString MenuBkPattern;
inline QString MenuLayerGestion;
inline QString MenuSelectAll;
inline QString VisuUnit;
inline QString VisuInfos;
inline QString VisuHide;
inline QString VisuUser;
inline QString VisuScreen;
inline QString VisuPaper;
inline QString MenuTools;
inline QString MenuPoint;
inline QString MenuSegment;
inline QString MenuPolygone;
inline QString MenuCircle;
inline QString MenuCircleNeg;
inline QString MenuCirclePos;
inline QString MenuBezier;
inline QString MenuPathBeziers;
inline QString MenuEllipse;
inline QString MenuEllipsePos;
inline QString MenuEllipseNeg;
inline QString MenuItemSuppress;
inline QString MenuVisuLog;
inline QString MenuCroppingItem;

// ---- Tool help -------------------------------------------------------------

// Whole help lines of the tools.
inline QString HelpChooseATool;
inline QString HelpToCreatePt;
inline QString HelpSelectionMultiple;
inline QString HelpAnimation;

// Prompts while the arguments of a construction are picked.
inline QString HelpUnionPt;
inline QString HelpAlign1;
inline QString HelpAlign2;
inline QString HelpInterSegSeg1;
inline QString HelpInterSegCir1;
inline QString HelpInterSegEll1;
inline QString HelpInterSegBez1;
inline QString HelpTgPtToCir;
inline QString HelpTgPtToEll;
inline QString HelpTgPtToBez;
inline QString HelpDoPerpendicularSeg;
inline QString HelpSecondSeg;
inline QString HelpDivide;
inline QString HelpSelectTrajectory;

// Pieces of the creation help lines: HelpToCreate ends with a blank, the role
// pieces begin with one.
inline QString HelpToCreate;
inline QString HelpOrigin;
inline QString HelpExtremity;
inline QString HelpCenter;
inline QString HelpTend1;
inline QString HelpTend2;
inline QString HelpFoyer1;
inline QString HelpFoyer2;

// Element nouns: ...Maj capitalised for headings, ...Min lower case for use
// inside a sentence or a count.
inline QString HelpElementPointMaj;
inline QString HelpElementSegmentMaj;
inline QString HelpElementSegmentMin;
inline QString HelpElementCircleMaj;
inline QString HelpElementCircleMin;
inline QString HelpElementEllipseMaj;
inline QString HelpElementEllipseMin;
inline QString HelpElementBezierMaj;
inline QString HelpElementBezierMin;
inline QString HelpElementPolygoneMaj;
inline QString HelpElementPolyBezierMaj;  // in French, the text of MenuPathBeziers
inline QString HelpElementRectangleMin;
inline QString HelpElementPolygoneCirMin;
inline QString HelpElementStarCirMin;
inline QString HelpElementsMin;
inline QString HelpGroupMaj;

// Creation help lines of the drawing tools, joined from the pieces and nouns
// above at every switch.
inline QString HelpSeg1;
inline QString HelpSeg2;
inline QString HelpCircle1;
inline QString HelpCircle2;
inline QString HelpCircle3;
inline QString HelpEllipse1;
inline QString HelpEllipse2;
inline QString HelpEllipse3;
inline QString HelpEllipse4;
inline QString HelpBezier1;
inline QString HelpBezier2;
inline QString HelpBezier3;
inline QString HelpBezier4;
inline QString HelpRectangle1;
inline QString HelpRectangle2;
inline QString HelpRectangle3;
inline QString HelpPolyEll1;
inline QString HelpPolyEll2;
inline QString HelpPolyEll3;
inline QString HelpStarEll1;
inline QString HelpStarEll2;
inline QString HelpStarEll3;

// Point-role names.
inline QString OrgName;
inline QString ExtName;
inline QString CenterName;
inline QString ConnexionName;
inline QString Tendeur1Name;
inline QString Tendeur2Name;
inline QString Foyer1Name;
inline QString Foyer2Name;

// Names of the construction tokens 0 to 25 (the animation, 26, has none).
// Read them through FuncNameOf, which also answers for tokens without an
// entry.
constexpr int32_t kFuncNameCount = 26;
inline std::vector<QString> FuncName(kFuncNameCount);

// ---- Context menu and element commands -------------------------------------

// After a rubber-band selection and in the multiple-selection tool.
inline QString StrCMCropUp;
inline QString StrCMCrop;
inline QString StrCreateAGroup;
inline QString StrAddMultiToGroup;  // group prefix: followed by the index and ")"

// Head of the menu of a hovered element.
inline QString StrDeleteElement;
inline QString StrDragElement;
inline QString CMAnimate;
inline QString CMEditAnimate;

// A point's menu.
inline QString StrPointsGeomProperties;
inline QString StrCMJoint;
inline QString StrCMenuAlign;
inline QString CMReleaseAlign;
inline QString CMDoSegPerpendicular;
inline QString CMDoPerpendicular;
inline QString CMDoParalell;
inline QString StrToSeg;
inline QString StrTgToCir;
inline QString StrTgToEll;
inline QString StrTgToBez;

// A group's menu; the first four are prefixes followed by the group's index
// and ")".
inline QString StrUngroup;
inline QString CMAddToGroup;
inline QString ContextualMenuCutGroup;
inline QString ContextualMenuCopyGroup;
inline QString ContextualMenuPasteGroup;
inline QString CMTransform;
inline QString CMLockUnlockGroup;

// The menus of the other elements.
inline QString StrSegmentsGeomProperties;
inline QString StrOpenSegment;
inline QString ContextualMenuCutElement;
inline QString ContextualMenuCopyElement;
inline QString CMElementStyle;
inline QString CMCopyStyle;
inline QString CMPasteStyle;
inline QString CMDivide;
inline QString CMLockUnlockPolygone;
inline QString CMLockUnlockPolycurve;
inline QString StrBeziersGeomProperties;
inline QString StrOpenBezier;
inline QString StrSegmentsGeomCircles;
inline QString StrCloseThisCircle;
inline QString StrOpenThisCircle;
inline QString StrSegmentsGeomEllipses;
inline QString StrCloseThisEllipse;
inline QString StrOpenThisEllipse;
inline QString CMChangeOrientation;
inline QString CMSwap;
inline QString StrCMPolyToCurve;
inline QString StrCMCurveToPoly;
inline QString StrChgStiffness;
inline QString CMText;
inline QString CMPict;
inline QString StrNsectrices;

// The intersection submenu.
inline QString StrCMIntersection;
inline QString StrWithSeg;
inline QString StrWithCir;
inline QString StrWithEll;
inline QString StrWithBez;

// Clipboard items.
inline QString CMHideClip;
inline QString CMShowClip;
inline QString ContextualMenuPasteElement;

// Show and hide texts of the View menu's toggles.
inline QString VisuShowAllText;
inline QString VisuHideAllText;
inline QString MenuShowPointstext;
inline QString MenuHidePointsText;
inline QString MenuShowExtremaText;
inline QString MenuHideExtremaText;
inline QString MenuShowDefToolsText;
inline QString MenuHideDefToolsText;
inline QString MenuShowDrawingToolsText;
inline QString MenuHideDrawingToolsText;
inline QString StrShowPartnerPoint;
inline QString StrHidePartnerPoint;

// Texts of the commands themselves.
inline QString StrAlsoThePoints;
inline QString StrAngleDiv;
inline QString StrElemDiv;
inline QString StrLayerUp;
inline QString StrLayerDown;

// ---- Element descriptions and listing --------------------------------------

// Point roles.
inline QString VirtualStr;
inline QString PtLockedStr;
inline QString StrFromASeg;
inline QString CircleCenterStr;
inline QString CircleOriginStr;
inline QString CircleExtremityStr;
inline QString PolygonOriginStr;
inline QString PolygonExtremityStr;
inline QString CircleConnexionStr;
inline QString EllipseF1Str;  // the ellipse roles are joined from a role name and HelpElementEllipseMin
inline QString EllipseF2Str;
inline QString EllipseOrgStr;
inline QString EllipseExtStr;
inline QString EllipseConnexionStr;
inline QString CurveOriginStr;
inline QString CurveExtremityStr;
inline QString CurveControl1;
inline QString CurveControl2;
inline QString StrFromPolyCurve;

// Phrases of the descriptions.
inline QString CalculatedStr;
inline QString SelectedStr;
inline QString StrHasText;
inline QString StrHasPicture;
inline QString StrBelongsToMas;
inline QString StrBelongsToFem;
inline QString StrNumber;
inline QString StrDrawingOrderInfos;
inline QString StrGroup;

// Animation descriptions.
inline QString StrFromPointNumber;
inline QString StrFromSegmentNumber;
inline QString StrFromCircleNumber;
inline QString StrFromEllipseNumber;
inline QString StrFromBezierNumber;
inline QString StrFromPolygonNumber;
inline QString StrFromPolyBezierNumber;
inline QString StrFromGroupNumber;
// The trajectory's caption in an animation's description.
inline QString StrTrajectory;
inline QString StrPeriode;

// Lines of the listing.
inline QString StrLayer;
inline QString StrVisible;
inline QString StrHidden;
inline QString StrFormedOf;
inline QString StrSeg2dots;
inline QString StrCurves2dots;
inline QString StrElems2dots;
inline QString StrOrderList;
inline QString StrFunction;
inline QString StrEnd;

// Information pane.
inline QString StrDrawingOrder;
inline QString StrNbrSeg;

// Messages, drawing-order report, help tag, kind names and layer names.
inline QString StrThisElement;
inline QString StrAlreadyInAGroup;
inline QString StrTheSegNumber;
inline QString StrThePolygoneNumber;
inline QString StrTheCircleNumber;
inline QString StrTheEllipseNumber;
inline QString StrTheCurveNumber;
inline QString StrThePolycurveNumber;
inline QString StrCalculatedPoint;
inline QString StrClipBoard;
inline QString StrGroupe;
inline QString StrUnknown;

// ---- Messages, prompts and dialog texts ------------------------------------

// Messages and questions.
inline QString StrOldWasFound;
// The same question for a drawing whose document is known: %1 its file's name.
inline QString StrOldOfDocumentWasFound;
// Asked before a recovered drawing is saved over its document: %1 the file's name.
inline QString StrRecoveredOverDocument;
inline QString StrAskForMerge;
// The merge question once the document is chosen: %1 is its name.
inline QString StrAskForMergeNamed;
// The undo text of a merge.
inline QString StrMergeUndo;
// A layer a merge brings: %1 is its own name, %2 the merged document's.
inline QString StrMergedLayerName;
inline QString NotEnoughMemoryToAddElement;
inline QString StrError;
inline QString StrWriteError;
inline QString StrThePicture;
inline QString StrWasNotFound;
inline QString StrIsTooLargeToShow;  // follows StrThePicture and the picture's path
// Heads the list of the pictures a document read found elsewhere than it
// names them, a line each ("named -> found").
inline QString StrPicturesFoundElsewhere;
inline QString StrPicturesTooLarge;  // a document or a merge whose pictures go over the budget
inline QString StrTooLargeToExport;
inline QString StrNotPutBack;  // the drawing kept during a replacing command did not read back
inline QString StrBadDrawingOrder;
// The progress of long work: a picture exported, a document opened.
inline QString StrDrawingThePicture;
inline QString StrWritingThePicture;
inline QString StrReadingTheDocument;
inline QString StrWorkingOutTheDrawing;
inline QString StrPaintingTheDrawing;

// Undo texts.
inline QString StrUndoNotWritten;  // a snapshot could not be written
inline QString StrCopyNotWritten;  // the safety copy for crash recovery could not be written
inline QString StrMemoryShort;     // memory an action or the painting needed was refused
inline QString StrUndoNotRead;     // the newest snapshot could not be read back
inline QString StrConstructionOnItself;  // a join or an alignment that would close a cycle
inline QString StrUndoStopsAtFailure;  // Undo would take back more than one change
inline QString StrUndoStepDropped;  // an unreadable snapshot was passed over
inline QString StrOldNotRecovered;  // leftovers of an earlier run, told once; the folder follows
inline QString StrUndoMess;  // ends with a blank: every undo message is this and the command's text
inline QString StrBeforeCopy;
inline QString EditUndoText;

// Default names.
inline QString StrCurrentFileName;
inline QString StrRecupered;
inline QString StrPictureName;

// Pieces of the graph pane's information line.
inline QString StrWorkSpace;
inline QString StrInGraphPane;
inline QString StrInWindow;
inline QString StrOnePixFor;
inline QString StrPrintableArea;

// Dialogs, windows and menus.
inline QString StrLayerName;
inline QString StrSaveLayerHelpTag;
// The layer list's title and its Add, Erase and Save buttons.
inline QString StrLayersGestion;
inline QString StrAddLayer;
inline QString StrEraseLayer;
inline QString StrSaveLayer;
inline QString StrReset;
inline QString StrContrast;
inline QString StrLuminosity;
inline QString StrNbrPattern;  // two lines
inline QString StrColorChoice;
inline QString StrAskText;
inline QString StrAskPict;
inline QString StrPicturesFilter;  // the picture chooser's filter
inline QString StrAskPictSize;

// Names of the thirteen display colours, by colour slot.
constexpr int32_t kStrParamCount = 13;
inline std::vector<QString> StrParam(kStrParamCount);

// ---- Operations ------------------------------------------------------------

// Writes every text of the module for ParlanBasic::Langage (English or
// French), then runs the DrawingTitles hooks; runs the DrawingTail hooks for
// every language number. ParlanBasic::SetLangage calls it.
void SetLangageGraph();

// Adds `item` to a description list: an empty list gives the item, a list
// that ends with a blank is followed straight by the item, any other list
// gets ", " before it. The item is taken as it is, even empty.
QString AjouteA(const QString& list, const QString& item);

// The name of construction token `token`; the empty text for a token without
// a name (the animation, 26, and every token outside the table, such as one
// read from a damaged document).
QString FuncNameOf(int64_t token);

// Puts every text of the module back to its state at program start: empty
// texts, FuncName and StrParam with their entries empty.
void InitTexts();

// The language of the texts the module holds: 0 or 1, or -1 before the first
// switch.
int32_t TextsLangage();

// The module's text table, one section per group of texts.
std::span<const Strings::TextSection> TextTable();

}  // namespace ParlanCanvasContainer
