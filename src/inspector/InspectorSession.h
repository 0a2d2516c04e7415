#pragma once
// One showing of the element inspector, without its window: which element
// of the current layer it shows, in which form (Cartesian or polar) and
// display unit (user units, screen pixels of the live canvas, paper units),
// the titles, units, steps and formats of its entries, the numbers of its
// up to four coordinate pairs, and what an edited pair does to the
// element's defining points.
//
// Every edit moves the element at once, so that the drawing follows the
// entries while the window is open; the positions of the defining points
// are noted when the inspector is filled, and Cancel writes them back.
//
// Pair i is shown in an X entry and a Y entry. An absolute pair is a
// position (x, y); a relative pair, in the polar form only, is the vector
// from a reference point to a defining point, shown as its length and its
// direction in degrees (counter-clockwise from the x axis, 0 up to 360).
//
// The inspector keeps a number format of its own (`Format`): the format of
// user values chosen in the scale dialog (CGraphModule::UserFormat) is
// never written here.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"

class TEchelle;

class InspectorSession {
public:
  // ---- What the caller sets --------------------------------------------------
  // The element: its type constant (Point, Segment, Circle, Ellipse or
  // Bezier, compared as a whole word) and its slot in the current layer.
  uint64_t Type = 0;
  int32_t ElementIndex = -1;
  // 0 Cartesian, 1 polar.
  int32_t Geometry = 1;
  // 0 user units, 1 screen pixels, 2 paper units (App::Unit: mm or inches).
  int32_t UnitDisplay = 0;

  // ---- Units, steps and format (SetUnits) -------------------------------------
  QString StrUnitX, StrUnitY, StrUnitL, StrUnitDegre;
  // The step of the arrows of the entries that are not angles.
  double Pas = 0.0;
  // The mask of the entries that are not angles.
  QString Format = "+#####.000";

  // ---- Texts of the entries (SetStrings) --------------------------------------
  QString StrType;  // the kind's name, as its tool reads in the menu
  std::array<QString, 4> TitleX, TitleY, UnitX, UnitY;

  // ---- The pairs (SetValues) -------------------------------------------------
  // The element is an arc (circle, ellipse) or a curve: it has its last pair.
  bool Arc = false;
  bool ElementCalculated = false;
  bool StyleButtonShown = false;
  std::array<TPtDbl, 4> APtDbl{};
  std::array<TPt, 4> APt{};
  std::array<double, 4> X{}, Y{}, ValueX{}, ValueY{};
  std::array<bool, 4> DataEnabled{true, true, true, true};
  // The candidate positions that the validity test judges.
  std::array<TPtDbl, 4> Tempo{};

  // ---- What the entries hold -------------------------------------------------
  // The window writes the value of every entry here before it reports an
  // edit; the reading back of a pair takes its numbers from here.
  std::array<double, 4> EnteredX{}, EnteredY{};

  // ---- Filling ---------------------------------------------------------------
  // Everything a new showing (or a return to the front) does: the texts in
  // the interface language, user units, the entries' texts, the pairs from
  // the element, and the positions Cancel will put back.
  void Activate();
  // What a change of the unit or of the form does: the same but for the
  // noted positions, which stay those of the last activation.
  void Refill();
  void SetUnits();
  void SetStrings();
  void SetValues();
  // The window's title over the element: its kind, its number, and, for an
  // element a construction computes, the name of such elements.
  QString ElementTitle() const;

  // ---- Entries ---------------------------------------------------------------
  // How many pairs the element shows: 1 point; 2 segment, circle; 3 ellipse,
  // curve; one more for an arc and for every curve.
  int32_t PairsShown() const;
  struct Entry {
    double value = 0.0;
    double step = 0.0;
    QString format;
    QString title;
    QString unit;
    int32_t id = 0;  // 100 + pair for X, 104 + pair for Y
  };
  // What the X or the Y entry of pair i shows. An entry whose unit is the
  // angle's steps by half a degree and shows two decimals.
  Entry EntryOf(int32_t pair, bool y) const;

  // ---- Converting one pair ---------------------------------------------------
  void SetValuesXYC(int32_t k);
  void SetValuesXYP(int32_t k);
  void GetValuesXYC(int32_t k);
  void GetValuesXYP(int32_t k);

  // ---- Editing ----------------------------------------------------------------
  // An entry of pair k changed: the pairs are read back, checked for a
  // segment, circle or ellipse, written into the element's defining points
  // and the drawing is redrawn. Refused when the check fails: the element
  // stays as the last accepted values made it.
  void ValueHasChanged(int32_t k);
  // The last edit was refused: what the entries hold is not the element,
  // until an edit is accepted or the entries are filled from the element.
  bool Refused = false;
  // Whether the candidates in Tempo make a valid element: the points that
  // must stay apart are more than 1e-6 user units apart, and an ellipse's
  // origin lies off the segment between its foci. A refusal beeps once;
  // points and curves are never accepted here (they are not tested).
  bool PointsDontJoint();

  // ---- Cancel -----------------------------------------------------------------
  void NoteInitialsValues();
  void ResetToInitialValues();
  // Puts the noted positions back and redraws.
  void Cancel();

  // The point slots that define the element, in the order they are noted:
  // the point; a segment's origin and extremity; a circle's centre, origin
  // and extremity; an ellipse's foci, origin and extremity; a curve's
  // control points, origin and extremity. Empty for any other type.
  std::vector<int32_t> DefiningPoints() const;

private:
  static const TEchelle& Scale();
  // A Cartesian pair from the point of slot `p`.
  void FillAbsolute(int32_t k, int32_t p);
  // A polar pair: the vector from `from` to the point of slot `to`.
  void FillRelative(int32_t k, const TPtDbl& from, int32_t to);
  void Write(int32_t p, const TPtDbl& at);
  TPtDbl Vector(int32_t k, double extraAngle = 0.0) const;
  void ApplyCartesian(int32_t k);
  void ApplyPolar(int32_t k);

  std::vector<TPtDbl> noted_;
};
