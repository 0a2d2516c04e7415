// The canvas's context menu: the items it offers for each element and state,
// in their order and in both languages, and the state a contextual click
// reads (and changes) on a real drawing.
#include "canvas/TCanvas.h"
#include "commands/ContextMenu.h"
#include "editing/ClipboardCommands.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
namespace G = CGraphModule;
using CanvasCommands::MenuState;

// Gives the tests a drawing and its canvas from DrawingFixture, and undoes the language switch
// that most of them make.
class CanvasContextMenu : public DrawingFixture {
protected:
  void TearDown() override {
    // The language is global state that outlives a test. Without this reset, a test that ends in
    // French would hand French titles to whichever test runs next.
    SetLanguage(0);
    DrawingFixture::TearDown();
  }
};

// Builds the state for a pointer over one element. Everything else keeps MenuState's defaults, so
// a case spells out only the fields that matter to it.
MenuState Hovering(uint64_t type, int32_t index) {
  MenuState s;
  s.type = type;
  s.index = index;
  return s;
}

// Fills in how many elements of each kind the drawing holds, which decides the intersection and
// tangent items. The state comes in by value and goes back as a changed copy, so the call can wrap
// Hovering directly.
MenuState Counts(MenuState s, int32_t points, int32_t segments, int32_t circles, int32_t ellipses, int32_t beziers) {
  s.points = points;
  s.segments = segments;
  s.circles = circles;
  s.ellipses = ellipses;
  s.beziers = beziers;
  return s;
}

// The menu as shown, with the zoom submenus' items left out (they are the
// same in every menu, and checked once below).
QString Menu(const MenuState& s) {
  // Rebuilds the dump line by line. Dump ends its lines with a newline, and SkipEmptyParts keeps
  // the split from adding an empty last line.
  QString dump;
  bool inZoom = false;
  for (const QString& line : CanvasCommands::ContextMenuFor(s).Dump().split('\n', Qt::SkipEmptyParts)) {
    // Items of a submenu are indented by two spaces. The flag is tested before it is updated, so
    // the lines under the Zoom header are dropped until the next unindented line, while the items
    // under "Intersection >" stay because that header does not set the flag.
    if (inZoom && line.startsWith("  ")) continue;
    inZoom = line.endsWith("#Zoom >");
    dump += line + '\n';
  }
  return dump;
}

// One state to build a menu from. The name is both the key into kExpected and the label printed
// when a check fails, so the two spellings must match exactly.
struct Case {
  const char* what;
  MenuState state;
};

// The expected dumps by case name, English first and French second. Each line is a title, then #
// and the tag that names the command; a trailing > opens a submenu whose items follow indented by
// two spaces, and "--- #-" is a separator. Order counts, since the whole text is compared. In
// "(Group #3)" the first # belongs to the title, not to a tag.
const std::map<std::string, std::pair<const char*, const char*>> kExpected = {
    {"nothing",
     {R"(--- #-
Zoom #Zoom >
)",
      R"(--- #-
Zoom #Zoom >
)"}},
    {"full circle",
     {R"(Delete element #delete
Animate... #animate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Circle properties... #geopropCircle
Open this circle #opencircle
Orientation change #changeorientation
Intersection >
  with a segment #intercirseg
  with a circle #intercircir
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Propriétés du cercle... #geopropCircle
Ouvrir ce cercle #opencircle
Changement d'orientation #changeorientation
Intersection >
  avec un segment #intercirseg
  avec un cercle #intercircir
--- #-
Zoom #Zoom >
)"}},
    {"circle arc",
     {R"(Delete element #delete
Animate... #animate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Circle properties... #geopropCircle
Close the circle arc #closecircle
Orientation change #changeorientation
Swap selected element #swap
Intersection >
  with a segment #intercirseg
  with a circle #intercircir
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Propriétés du cercle... #geopropCircle
Fermer l'arc de cercle #closecircle
Changement d'orientation #changeorientation
Permuter l'élément sélectionné #swap
Intersection >
  avec un segment #intercirseg
  avec un cercle #intercircir
--- #-
Zoom #Zoom >
)"}},
    {"ellipse arc",
     {R"(Delete element #delete
Animate... #animate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Ellipse properties... #geopropEllipse
Close the ellipse arc #closeellipse
Orientation change #changeorientation
Swap selected element #swap
Intersection >
  with a circle #interellcir
  with a curve #interellbez
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Propriétés de l'ellipse... #geopropEllipse
Fermer l'arc d'ellipse #closeellipse
Changement d'orientation #changeorientation
Permuter l'élément sélectionné #swap
Intersection >
  avec un cercle #interellcir
  avec une courbe #interellbez
--- #-
Zoom #Zoom >
)"}},
    {"free point",
     {R"(Delete element #delete
Animate... #animate
Point properties... #geopropPoint
Join two points #twopointunion
Align selected point with two others #threepointsalign
Create a segment perpendicular to a segment #dosegperpendiculartoseg
Create a perpendicular #x >
  to a segment #doperpendiculartoseg
Create a tangent #x >
  to a segment #doparalleltoseg
  to a circle #dotgocir
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Propriétés du point... #geopropPoint
Joindre deux points #twopointunion
Aligner le point sélectionné avec deux autres #threepointsalign
Créer un segment perpendiculaire à un segment #dosegperpendiculartoseg
Créer une perpendiculaire #x >
  à un segment #doperpendiculartoseg
Créer une tangente #x >
  à un segment #doparalleltoseg
  à un cercle #dotgocir
--- #-
Zoom #Zoom >
)"}},
    {"aligned point",
     {R"(Delete element #delete
Animate... #animate
Point properties... #geopropPoint
Join two points #twopointunion
Release the alignment constraint #releasealign
Create a tangent #x >
  to an ellipse #dotgoell
  to a curve #dotgobez
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Propriétés du point... #geopropPoint
Joindre deux points #twopointunion
Supprimer la contrainte d'alignement #releasealign
Créer une tangente #x >
  à une ellipse #dotgoell
  à une courbe #dotgobez
--- #-
Zoom #Zoom >
)"}},
    {"segment among segments",
     {R"(Delete element #delete
Animate... #animate
Segment properties... #geopropSegment
Open this segment #openseg
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Swap selected element #swap
Add/Modify text... #addtext
Add/Modify picture #addimage
Intersection >
  with a segment #intersegseg
n-sector... #nsectrices
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Propriétés du segment... #geopropSegment
Ouvrir ce segment #openseg
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Permuter l'élément sélectionné #swap
Ajouter/Modifier un texte... #addtext
Ajouter/Modifier une image #addimage
Intersection >
  avec un segment #intersegseg
n-sectrices... #nsectrices
--- #-
Zoom #Zoom >
)"}},
    {"lone segment, style copied",
     {R"(Delete element #delete
Animate... #animate
Segment properties... #geopropSegment
Open this segment #openseg
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Paste style #pastestyle
Divide element #divide
Swap selected element #swap
Add/Modify text... #addtext
Add/Modify picture #addimage
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Propriétés du segment... #geopropSegment
Ouvrir ce segment #openseg
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Coller le style #pastestyle
Diviser l'élément #divide
Permuter l'élément sélectionné #swap
Ajouter/Modifier un texte... #addtext
Ajouter/Modifier une image #addimage
--- #-
Zoom #Zoom >
)"}},
    {"curve",
     {R"(Delete element #delete
Animate... #animate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Curve properties... #geopropBezier
Open this curve #openbez
Intersection >
  with a segment #interbezseg
Swap selected element #swap
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Propriétés de la courbe... #geopropBezier
Ouvrir cette courbe #openbez
Intersection >
  avec un segment #interbezseg
Permuter l'élément sélectionné #swap
--- #-
Zoom #Zoom >
)"}},
    {"polygon",
     {R"(Delete element #delete
Animate... #animate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Lock/Unlock the polygon #lockunlockpolygone
Transform to curves #tobezier
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Verrouiller/Déverrouiller le polygone #lockunlockpolygone
Transformer en courbes #tobezier
--- #-
Zoom #Zoom >
)"}},
    {"path of three curves",
     {R"(Delete element #delete
Animate... #animate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Lock/Unlock the Polycurve #lockunlockpolybezier
Transform to polygon #topolygon
Change stiffness #chgstiffness
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Verrouiller/Déverrouiller la polycourbe #lockunlockpolybezier
Transformer en polygone #topolygon
Changer la raideur #chgstiffness
--- #-
Zoom #Zoom >
)"}},
    {"group",
     {R"(Delete element #delete
Animate... #animate
Ungroup elements (Group #3) #ungroup
Add an element to group (Group #3) #addtogroup
Cut selected group (Group #3) #cutgroup
Copy selected group (Group #3) #copygroup
Transformation #transformationgroup
Lock/Unlock the group #lockunlockgroup
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Dégrouper les éléments (Groupe n°3) #ungroup
Ajouter un élément au groupe (Groupe n°3) #addtogroup
Couper le groupe sélectionné (Groupe n°3) #cutgroup
Copier le groupe sélectionné (Groupe n°3) #copygroup
Transformation #transformationgroup
Verrouiller/Déverrouiller le groupe #lockunlockgroup
--- #-
Zoom #Zoom >
)"}},
    {"animated circle",
     {R"(Delete element #delete
Edit animation parameters #editanimate
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Circle properties... #geopropCircle
Open this circle #opencircle
Orientation change #changeorientation
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Éditer les paramètres d'animation #editanimate
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Propriétés du cercle... #geopropCircle
Ouvrir ce cercle #opencircle
Changement d'orientation #changeorientation
--- #-
Zoom #Zoom >
)"}},
    {"band, no single choice",
     {R"(Increase the workspace #cropup
Trim the workspace #cropdown
Group elements #groupcreatemulti
Add selected elements to group (Group #2) #addtogroupmulti
--- #-
Zoom #Zoom >
)",
      R"(Augmenter l'espace de travail #cropup
Rogner l'espace de travail #cropdown
Grouper les éléments #groupcreatemulti
Ajouter les éléments sélectionnés au groupe (Groupe n°2) #addtogroupmulti
--- #-
Zoom #Zoom >
)"}},
    {"band, one segment",
     {R"(Increase the workspace #cropup
Trim the workspace #cropdown
Delete element #delete
Animate... #animate
Segment properties... #geopropSegment
Open this segment #openseg
Cut selected element #cut
Copy selected element #copy
Element style #elementstyle
Transformation #transformation
Copy style #copystyle
Divide element #divide
Swap selected element #swap
Add/Modify text... #addtext
Add/Modify picture #addimage
--- #-
Zoom #Zoom >
)",
      R"(Augmenter l'espace de travail #cropup
Rogner l'espace de travail #cropdown
Effacer l'élément #delete
Animer... #animate
Propriétés du segment... #geopropSegment
Ouvrir ce segment #openseg
Couper l'élément sélectionné #cut
Copier l'élément sélectionné #copy
Style de l'élément #elementstyle
Transformation #transformation
Copier le style #copystyle
Diviser l'élément #divide
Permuter l'élément sélectionné #swap
Ajouter/Modifier un texte... #addtext
Ajouter/Modifier une image #addimage
--- #-
Zoom #Zoom >
)"}},
    {"clipboard element",
     {R"(Hide clipboard #hidecliprect
Paste clipboard element #paste
--- #-
Zoom #Zoom >
)",
      R"(Cacher le presse-papiers #hidecliprect
Coller l'élément du presse-papiers #paste
--- #-
Zoom #Zoom >
)"}},
    {"group, clipboard group hidden",
     {R"(Delete element #delete
Animate... #animate
Ungroup elements (Group #3) #ungroup
Add an element to group (Group #3) #addtogroup
Cut selected group (Group #3) #cutgroup
Copy selected group (Group #3) #copygroup
Paste clipboard group #pastegroup
Transformation #transformationgroup
Lock/Unlock the group #lockunlockgroup
Show clipboard #showcliprect
Paste clipboard group #pastegroup
--- #-
Zoom #Zoom >
)",
      R"(Effacer l'élément #delete
Animer... #animate
Dégrouper les éléments (Groupe n°3) #ungroup
Ajouter un élément au groupe (Groupe n°3) #addtogroup
Couper le groupe sélectionné (Groupe n°3) #cutgroup
Copier le groupe sélectionné (Groupe n°3) #copygroup
Coller le groupe du presse-papiers #pastegroup
Transformation #transformationgroup
Verrouiller/Déverrouiller le groupe #lockunlockgroup
Montrer le presse-papiers #showcliprect
Coller le groupe du presse-papiers #pastegroup
--- #-
Zoom #Zoom >
)"}},
    {"multiple selection",
     {R"(Group elements #groupcreate
Zoom #Zoom >
)",
      R"(Grouper les éléments #groupcreate
Zoom #Zoom >
)"}},
};

// Builds the states that go with kExpected. Several start from an earlier one and change a field
// or two, so the difference between two expected menus shows what those fields do. A new state
// needs an entry of the same name in the table.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Takes the state by value: fullCircle and group are added first and then copied as the start of
  // another case.
  auto add = [&](const char* what, MenuState s) { cases.push_back({what, s}); };
  add("nothing", MenuState());
  // The counts include the hovered circle itself, so two circles mean there is another one to
  // intersect with. That and the one segment give both intersection items; the animated circle
  // further down, alone with no segment, gets no intersection submenu.
  MenuState fullCircle = Counts(Hovering(G::Circle, 2), 4, 1, 2, 0, 0);
  add("full circle", fullCircle);
  MenuState arc = fullCircle;
  // The one change from the full circle: the item to open the circle becomes the one to close the
  // arc, and a swap item appears.
  arc.arc = true;
  add("circle arc", arc);
  // Without any segment, the submenu lists the circle and the curve only. One ellipse, the hovered
  // one, adds no item for itself.
  MenuState ellipse = Counts(Hovering(G::Ellipse, 0), 4, 0, 1, 1, 1);
  ellipse.arc = true;
  add("ellipse arc", ellipse);
  // One segment and one circle in the drawing put the segment and the circle in the tangent
  // submenu, and the segment in the perpendicular one.
  MenuState point = Counts(Hovering(G::Point, 5), 3, 1, 1, 0, 0);
  add("free point", point);
  // The opposite counts of the free point: no segment or circle, but an ellipse and two curves, so
  // the tangent submenu changes to those two and the perpendicular items go.
  MenuState aligned = Counts(Hovering(G::Point, 5), 3, 0, 0, 1, 2);
  aligned.pointCalculated = true;
  // A calculated point with function token 0 stands for an aligned one: the menu offers to release
  // the alignment where the free point had the item to align it with two others.
  aligned.pointFunctionToken = 0;
  add("aligned point", aligned);
  // Two segments are enough for the intersection submenu and the n-sector item. The lone segment
  // that follows has neither.
  add("segment among segments", Counts(Hovering(G::Segment, 1), 4, 2, 0, 0, 0));
  MenuState lone = Counts(Hovering(G::Segment, 0), 2, 1, 0, 0, 0);
  // Adds the paste item straight after the copy item; the other cases leave the flag alone and
  // must not show it.
  lone.styleCopied = true;
  add("lone segment, style copied", lone);
  // The three segments give the only intersection item. The curve is the sole one of its kind, and
  // there is no circle or ellipse to offer.
  add("curve", Counts(Hovering(G::Bezier, 0), 4, 3, 0, 0, 1));
  add("polygon", Counts(Hovering(G::Polygone, 0), 3, 3, 0, 0, 0));
  // The drawing's curve count and the path's own are separate fields, and both are 3 here, as all
  // the curves belong to this path.
  MenuState path = Counts(Hovering(G::PolyBezier, 1), 9, 0, 0, 0, 3);
  path.pathCurves = 3;
  add("path of three curves", path);
  // For a group the index is also the number shown, hence "(Group #3)" in four of the titles. No
  // counts are needed, because the expected menu has no intersection or tangent item.
  MenuState group = Hovering(G::Group, 3);
  add("group", group);
  MenuState animated = Counts(Hovering(G::Circle, 0), 2, 0, 1, 0, 0);
  // Swaps the item to animate for the one that edits the animation's parameters. The animation
  // index 0 is a valid one, so it must not be taken for "none".
  animated.animated = true;
  animated.animation = 0;
  add("animated circle", animated);
  // A selection band with no element type set: the menu holds the two workspace items and the two
  // grouping items, but nothing that acts on a single element. The title's number comes from
  // bandGroup, not from index.
  MenuState band;
  band.band = true;
  band.bandSelections = 3;
  band.bandCanCreateGroup = true;
  band.bandCanCompleteGroup = true;
  band.bandGroup = 2;
  add("band, no single choice", band);
  MenuState bandOne = Counts(Hovering(G::Segment, 0), 2, 1, 0, 0, 0);
  bandOne.band = true;
  bandOne.bandSelections = 1;
  // With a single choice in the band, the workspace items come first and the segment's usual menu
  // follows. The two grouping flags are not set, so no grouping item appears although a band is
  // active.
  bandOne.bandHasOneChoice = true;
  add("band, one segment", bandOne);
  // Nothing is hovered here, so only the clipboard items show. The visible rectangle selects the
  // item that hides it, and a clipboard holding no group selects the element form of the paste
  // item.
  MenuState clip;
  clip.clipboardEmpty = false;
  clip.showClipboardRect = true;
  add("clipboard element", clip);
  // The paste item is expected twice under the same tag, once among the group's own items and once
  // after the item that shows the clipboard. showClipboardRect is not set, which is why that item
  // reads Show and not Hide.
  MenuState clipGroup = group;
  clipGroup.clipboardEmpty = false;
  clipGroup.clipboardHoldsGroup = true;
  add("group, clipboard group hidden", clipGroup);
  // A multiple selection overrides the rest: the hovered segment and the filled clipboard are set
  // on purpose, yet only the grouping item and the zooms are expected, without even the separator.
  MenuState multi = Hovering(G::Segment, 0);
  multi.multipleSelection = true;
  multi.multiSelected = 2;
  multi.clipboardEmpty = false;
  add("multiple selection", multi);
  return cases;
}
}  // namespace

TEST_F(CanvasContextMenu, OffersTheItemsOfEachElementAndStateInBothLanguages) {
  for (int langage : {0, 1}) {
    // The language is set before the menus are built and dumped, so both steps run in the language
    // being checked.
    SetLanguage(langage);
    for (const Case& c : Cases()) {
      // A case whose name is not in the table makes at() throw, which fails the test instead of
      // passing over the case.
      const auto& expected = kExpected.at(c.what);
      EXPECT_EQ(Menu(c.state), QString::fromUtf8(langage == 0 ? expected.first : expected.second))
          << c.what << " in language " << langage;
    }
  }
}

TEST_F(CanvasContextMenu, OffersTheZoomsInEitherLanguage) {
  // Holds the full dumps, zoom items included, since Menu() strips them from every other
  // comparison.
  const struct {
    int langage;
    const char* dump;
  } cases[] = {
      {0,
       "--- #-\n"
       "Zoom #Zoom >\n"
       "  Zoom + #ZoomPlus\n"
       "  Zoom = #ZoomEgal\n"
       "  Zoom - #ZoomMoins\n"
       "  Zoom fit to window #ZoomFit\n"
       "  Arbitrary zoom #ZoomArb\n"},
      {1,
       "--- #-\n"
       "Zoom #Zoom >\n"
       "  Zoom + #ZoomPlus\n"
       "  Zoom = #ZoomEgal\n"
       "  Zoom - #ZoomMoins\n"
       "  Ajuster à la fenêtre #ZoomFit\n"
       "  Zoom arbitraire #ZoomArb\n"},
  };
  for (const auto& c : cases) {
    SetLanguage(c.langage);
    // Goes through the canvas's own event, so the state is read from the fixture's drawing and not
    // filled in by hand. With no element under the click, the menu comes down to the separator and
    // the zooms.
    EXPECT_EQ(canvas().Event_ConstructContextualMenu(10, 20).Dump(), QString::fromUtf8(c.dump)) << c.langage;
  }
  // A menu built before a switch shows the language switched to, numbered
  // titles included.
  SetLanguage(0);
  // Built in English and kept across the switch. A title therefore has to hold what it needs for
  // either language, and its number, until Text() is called; a string composed at build time would
  // still read "Group #4".
  const MenuTree menu = CanvasCommands::ContextMenuFor(Hovering(G::Group, 4));
  SetLanguage(1);
  // Find takes the tag without its # and reaches into submenus, as ZoomFit sits under Zoom.
  EXPECT_EQ(menu.Find("ZoomFit")->title.Text(), QString::fromUtf8("Ajuster à la fenêtre"));
  EXPECT_EQ(menu.Find("ungroup")->title.Text(), QString::fromUtf8("Dégrouper les éléments (Groupe n°4)"));
}

// Ties the menus to the command table: an item whose tag has no command behind it would show up
// but do nothing when chosen.
TEST_F(CanvasContextMenu, EveryItemOfferedHasACommandFoundWhateverTheCase) {
  for (const Case& c : Cases()) {
    CanvasCommands::ContextMenuFor(c.state).ForEach([&](const MenuTree& node, int) {
      // Submenu headers are skipped because their tags, such as x and Zoom, name no command, as
      // the checks below confirm.
      if (node.IsItem()) EXPECT_TRUE(CanvasCommands::HasCommand(node.name)) << c.what << ": " << node.name.toStdString();
    });
  }
  EXPECT_TRUE(CanvasCommands::HasCommand("intersegbez"));  // listed as intersegBez
  // The item is listed as ZoomFit; the lookup has to ignore case in the name it is given as well
  // as in the one it has stored.
  EXPECT_TRUE(CanvasCommands::HasCommand("ZOOMFIT"));
  EXPECT_FALSE(CanvasCommands::HasCommand("x"));  // the submenus' tag
  EXPECT_FALSE(CanvasCommands::HasCommand("Zoom"));
  // An unknown tag is answered with false, not with an exception, so a caller can tell that
  // nothing was run.
  EXPECT_FALSE(canvas().Event_ContextualMenuAction("NoSuchTag"));
}
