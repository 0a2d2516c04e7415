// The interface texts: their wording in both languages, the joined texts,
// the completeness of the tables, switching back and forth, the construction
// names and the joining of description lists.
#include <gtest/gtest.h>

#include <QSet>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "strings/TextTableMacros.h"

namespace {

// Pairs a text with its qualified name for the failure messages. The slot is called on each use
// and yields the property itself, not a copy, so one list stays valid across language switches.
struct NamedText {
  QString name;
  Strings::TextSlot slot;
};

// Every text of both modules, plain and joined, as their tables list them.
std::vector<NamedText> AllTexts() {
  std::vector<NamedText> all;
  // The module name goes in front of each row name, so two rows with the same name in the two
  // modules stay apart, both in messages and as keys in Snapshot.
  auto add = [&all](const char* module, std::span<const Strings::TextSection> table) {
    for (const Strings::TextSection& section : table) {
      // Plain and joined rows are separate types, but both carry a name and a slot. Two loops
      // bring them to the one shape that the tests walk.
      for (const Strings::TextRow& row : section.rows) all.push_back({module + QString::fromUtf8(row.name), row.slot});
      for (const Strings::JoinedRow& row : section.joined)
        all.push_back({module + QString::fromUtf8(row.name), row.slot});
    }
  };
  add("ParlanBasic::", ParlanBasic::TextTable());
  add("ParlanCanvasContainer::", ParlanCanvasContainer::TextTable());
  return all;
}

// Copies the present wording under the qualified names, so a later switch does not alter a
// snapshot already taken. A name listed twice would keep only its last text here;
// EveryRowNamesItsOwnProperty rules that out.
std::map<QString, QString> Snapshot() {
  std::map<QString, QString> texts;
  for (const NamedText& t : AllTexts()) texts[t.name] = t.slot();
  return texts;
}

// The texts are globals that outlive a test. SetUp therefore runs both InitTexts before each test,
// and the check for empty texts and language -1 depends on that reset.
class StringsTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ParlanBasic::InitTexts();
    ParlanCanvasContainer::InitTexts();
  }
  // Leaves English behind, whatever language the test ended in, and refills arrays that a test has
  // cut short.
  void TearDown() override { Switch(Strings::English); }
  // SetLangage takes no argument: the language reaches it through the global Langage, which must
  // be set first. The one call on ParlanBasic also refills the ParlanCanvasContainer texts, as the
  // tests on TextsLangage check.
  static void Switch(int32_t langage) {
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
  }
};

QString Utf8(const char* s) { return QString::fromUtf8(s); }

TEST_F(StringsTexts, SampleOfExactTextsInBothLanguages) {
  // Joined texts such as AboutStr and StrNbrPattern hold line ends. Building the expected text
  // with the same EndOfLine keeps the comparison independent of which characters it gives.
  const QString eol = Strings::EndOfLine();
  struct Case {
    const char* what;
    Strings::TextSlot slot;
    QString english;
    QString french;
  };
  // The comparison is exact, so blanks at the ends count: "About " keeps its trailing blank and "
  // could not be found." its leading one. The same holds for the run of blanks before the colon in
  // AboutStr.
  const Case cases[] = {
      {"FichierMenu", STR_SLOT(ParlanBasic::FichierMenu), "&File", "&Fichier"},
      {"AideApropos", STR_SLOT(ParlanBasic::AideApropos), "About Quillora...", Utf8("À propos de Quillora...")},
      {"AboutDlgTitle", STR_SLOT(ParlanBasic::AboutDlgTitle), "About ", Utf8("À propos de ")},
      {"UnitL", STR_SLOT(ParlanBasic::UnitL), "AU", "UA"},
      {"AboutStr", STR_SLOT(ParlanBasic::AboutStr),
       "     Quillora is a vector drawing application." + eol + "     Type F1 to open the help file." + eol +
           "     Modification date: September 24 2013" + eol + "     Creation date     : October 18 2008",
       Utf8("     Quillora est un programme de dessin vectoriel.") + eol +
           Utf8("     Tapez F1 pour accéder au fichier d'aide.") + eol +
           "     Date de modification: 24 septembre 2013" + eol +
           Utf8("     Date de création       : 18 octobre 2008")},
      {"StrAccessDenied", STR_SLOT(ParlanBasic::StrAccessDenied), "Access denied. Adjust your access right in folder ",
       Utf8("Accès non autorisé. Ajustez vos droits d'accès dans le répertoire ")},
      {"UnKnownError", STR_SLOT(ParlanBasic::UnKnownError), "Unknown I/O error", "Erreur I/O inconnue"},
      {"StrCancel", STR_SLOT(ParlanBasic::StrCancel), "Cancel", "Annuler"},
      {"HelpSeg1", STR_SLOT(ParlanCanvasContainer::HelpSeg1), "Create or select a point to create the segment origin",
       Utf8("Créez ou sélectionnez un point pour créer l'origine du segment")},
      {"HelpEllipse1", STR_SLOT(ParlanCanvasContainer::HelpEllipse1),
       "Create or select a point to create the ellipse first focus",
       Utf8("Créez ou sélectionnez un point pour créer le premier foyer de l'ellipse")},
      {"HelpBezier3", STR_SLOT(ParlanCanvasContainer::HelpBezier3),
       "Create or select a point to create the curve first control point",
       Utf8("Créez ou sélectionnez un point pour créer le premier point tendeur de la courbe")},
      {"HelpStarEll3", STR_SLOT(ParlanCanvasContainer::HelpStarEll3),
       "Create or select a point to create the circumscribed star origin",
       Utf8("Créez ou sélectionnez un point pour créer l'origine du polygone étoilé circonscrit")},
      {"MenuPathBeziers", STR_SLOT(ParlanCanvasContainer::MenuPathBeziers), "Polycurve", "Polycourbe"},
      {"MenuSavePictPNG", STR_SLOT(ParlanCanvasContainer::MenuSavePictPNG), "as PNG...", "en format .PNG..."},
      {"HelpElementPolyBezierMaj", STR_SLOT(ParlanCanvasContainer::HelpElementPolyBezierMaj), "Polycurve",
       "Polycourbe"},
      {"EllipseF1Str", STR_SLOT(ParlanCanvasContainer::EllipseF1Str), "First focus of an ellipse",
       "Premier foyer d'une ellipse"},
      {"EllipseConnexionStr", STR_SLOT(ParlanCanvasContainer::EllipseConnexionStr), "Connection of an ellipse",
       "Connexion d'une ellipse"},
      {"StrNbrPattern", STR_SLOT(ParlanCanvasContainer::StrNbrPattern), "Number of horizontal" + eol + "patterns",
       "Nombre de motifs" + eol + "horizontaux"},
      {"ContextualMenuCutGroup", STR_SLOT(ParlanCanvasContainer::ContextualMenuCutGroup),
       "Cut selected group (Group #", Utf8("Couper le groupe sélectionné (Groupe n°")},
      {"ContextualMenuPasteElement", STR_SLOT(ParlanCanvasContainer::ContextualMenuPasteElement),
       "Paste clipboard element", Utf8("Coller l'élément du presse-papiers")},
      {"StrNumber", STR_SLOT(ParlanCanvasContainer::StrNumber), "#", QStringLiteral("n") + QChar(0x00B0)},
      {"StrDrawingOrder", STR_SLOT(ParlanCanvasContainer::StrDrawingOrder), ". Drawing order: ", ". Ordre d'affichage: "},
      {"SelectedStr", STR_SLOT(ParlanCanvasContainer::SelectedStr), ", Selected", Utf8(", Sélectionné")},
      {"StrCurrentFileName", STR_SLOT(ParlanCanvasContainer::StrCurrentFileName), "Untitled", "Sans titre"},
      {"StrPictureName", STR_SLOT(ParlanCanvasContainer::StrPictureName), "Untitled", "Sans titre"},
      {"StrLayerUp", STR_SLOT(ParlanCanvasContainer::StrLayerUp), "Layer Up", "Monter le calque"},
      {"StrWasNotFound", STR_SLOT(ParlanCanvasContainer::StrWasNotFound), " could not be found.",
       Utf8(" n'a pu être trouvée.")},
      {"FuncName(1)", STR_SLOT(ParlanCanvasContainer::FuncName[1]), "UnionOfTwoPoints", Utf8("RéunionDe2Pt")},
      {"FuncName(22)", STR_SLOT(ParlanCanvasContainer::FuncName[22]), "SegPerpendicularToSeg",
       "SegPerpendiculaireASeg"},
      {"StrParam(5)", STR_SLOT(ParlanCanvasContainer::StrParam[5]), "Point", "Point"},
      {"StrParam(12)", STR_SLOT(ParlanCanvasContainer::StrParam[12]), "Belong to a group",
       Utf8("Appartient à un groupe")},
  };
  // The table was built while the texts were still empty. That works because it holds slots, which
  // are read only in the loops below, after each switch.
  Switch(Strings::English);
  for (const Case& c : cases) EXPECT_EQ(c.slot(), c.english) << c.what;
  Switch(Strings::French);
  for (const Case& c : cases) EXPECT_EQ(c.slot(), c.french) << c.what;
}

// When tests share one process, an earlier TearDown has already filled the texts with English.
// This test then passes only because InitTexts empties them again and sets the language of both
// modules back to -1.
TEST_F(StringsTexts, EveryTextIsEmptyBeforeTheFirstSwitch) {
  EXPECT_EQ(ParlanBasic::TextsLangage(), -1);
  EXPECT_EQ(ParlanCanvasContainer::TextsLangage(), -1);
  // The arrays have their full size even while their entries are empty: construction names use
  // indices 0 to 25, parameter texts 0 to 12. Slots that point into them therefore have an element
  // to refer to before the first switch.
  EXPECT_EQ(ParlanCanvasContainer::FuncName.size(), 26u);
  EXPECT_EQ(ParlanCanvasContainer::StrParam.size(), 13u);
  for (const NamedText& t : AllTexts()) EXPECT_TRUE(t.slot().isEmpty()) << t.name.toStdString();
}

// Checks presence only, for each row of the tables, so a new row needs a non-empty text in both
// languages. Exact wording is compared in the sample test above.
TEST_F(StringsTexts, EveryTextHasBothLanguages) {
  for (int32_t langage : {Strings::English, Strings::French}) {
    Switch(langage);
    for (const NamedText& t : AllTexts())
      EXPECT_FALSE(t.slot().isEmpty()) << t.name.toStdString() << ", language " << langage;
  }
}

// Compares addresses as well as names, never the wording. Equal wording is allowed:
// StrCurrentFileName and StrPictureName both read "Untitled", yet they are two properties.
TEST_F(StringsTexts, EveryRowNamesItsOwnProperty) {
  // Two rows that write the same property would leave another one empty.
  std::set<QString> names;
  // Addresses of array elements are kept here, which holds as long as nothing switches the
  // language or resizes an array inside the loop.
  std::set<const QString*> properties;
  for (const NamedText& t : AllTexts()) {
    // insert reports false in second when the value is already in the set, so the message names
    // the later of the two rows.
    EXPECT_TRUE(names.insert(t.name).second) << "name listed twice: " << t.name.toStdString();
    EXPECT_TRUE(properties.insert(&t.slot()).second) << "property written twice: " << t.name.toStdString();
  }
  // The descriptions and listing texts number 62.
  const Strings::TextSection& listing = ParlanCanvasContainer::ListingTexts();
  // Both kinds of row are added up, so turning a plain text into a joined one keeps the sum at 62,
  // while adding or removing a listing text means changing this number.
  EXPECT_EQ(listing.rows.size() + listing.joined.size(), 62u);
}

TEST_F(StringsTexts, SwitchingBackAndForthRestoresEveryText) {
  Switch(Strings::English);
  const auto english = Snapshot();
  Switch(Strings::French);
  const auto french = Snapshot();
  // Without this line the comparisons below would also pass if switching did nothing at all.
  EXPECT_NE(english, french);
  EXPECT_EQ(ParlanBasic::TextsLangage(), Strings::French);
  EXPECT_EQ(ParlanCanvasContainer::TextsLangage(), Strings::French);

  Switch(Strings::English);
  EXPECT_EQ(Snapshot(), english);
  Switch(Strings::French);
  EXPECT_EQ(Snapshot(), french);
  Switch(Strings::French);  // a second switch to the same language changes nothing
  EXPECT_EQ(Snapshot(), french);
}

// The properties are open to change by their users, so a switch has to write them anew even when
// the language is already the requested one. A shortcut that returned early on an unchanged
// language would fail here.
TEST_F(StringsTexts, SwitchPutsBackTheDefaultUnitNamesAndArraySizes) {
  Switch(Strings::English);
  ParlanBasic::UnitX = "km";
  ParlanCanvasContainer::FuncName.clear();
  ParlanCanvasContainer::StrParam.resize(2);
  Switch(Strings::English);
  EXPECT_EQ(ParlanBasic::UnitX, "AU");
  // These two are assertions because the lines below index entries 0 and 12. On a shorter array
  // the test must stop rather than read past the end.
  ASSERT_EQ(ParlanCanvasContainer::FuncName.size(), 26u);
  ASSERT_EQ(ParlanCanvasContainer::StrParam.size(), 13u);
  EXPECT_EQ(ParlanCanvasContainer::FuncName[0], "AlignPTWithToOther");
  EXPECT_EQ(ParlanCanvasContainer::StrParam[12], "Belong to a group");
}

// Tokens 0 to 25 have a name and other values give an empty text. The extreme values also guard
// against narrowing before the range check: the lowest 64-bit value cut to 32 bits is 0 and would
// wrongly give "AlignPTWithToOther".
TEST_F(StringsTexts, ConstructionNamesForEveryToken) {
  struct Case {
    int64_t token;
    QString english;
    QString french;
  };
  const Case cases[] = {
      {0, "AlignPTWithToOther", "AlignePtAvec2Autres"},
      {19, "ParallelToSegment", Utf8("ParallèleASegment")},
      {22, "SegPerpendicularToSeg", "SegPerpendiculaireASeg"},
      {23, "TangentsToCircle", "TangentesACercle"},
      {24, "TangentsToEllipse", "TangentesAEllipse"},
      {25, "TangentsToCurve", "TangentesACourbe"},
      {26, "", ""},  // the animation has no entry
      {-1, "", ""},  // tokens that only a damaged document can hold
      {27, "", ""},
      {std::numeric_limits<int64_t>::max(), "", ""},
      {std::numeric_limits<int64_t>::min(), "", ""},
  };
  Switch(Strings::English);
  for (const Case& c : cases) EXPECT_EQ(ParlanCanvasContainer::FuncNameOf(c.token), c.english) << c.token;
  Switch(Strings::French);
  for (const Case& c : cases) EXPECT_EQ(ParlanCanvasContainer::FuncNameOf(c.token), c.french) << c.token;

  // Even a table cut short by a caller is never read past its end.
  ParlanCanvasContainer::FuncName.resize(3);
  // Token 22 lies within the usual 0 to 25 but beyond the three entries left, so the bound has to
  // be the present size of the array and not a fixed 26. Token 2 is the last one that still has a
  // name.
  EXPECT_EQ(ParlanCanvasContainer::FuncNameOf(22), "");
  EXPECT_EQ(ParlanCanvasContainer::FuncNameOf(2), "IntersectionSegment-Segment");
}

// The rule has three cases: an empty list gives the item, a list ending in a blank gets the item
// appended directly, and other lists get a comma and a blank first. So "virtual" joined with an
// empty item gives "virtual, ", and joining "Locked" to that gives "virtual, Locked" without a
// second comma. No texts are involved, hence no fixture.
TEST(StringsJoin, AjouteA) {
  struct Case {
    QString list, item, joined;
  };
  const Case cases[] = {
      {"", "virtual", "virtual"},                            // an empty list gives the item
      {"", "", ""},                                          // ... even an empty one
      {"belongs to a ", "polygon", "belongs to a polygon"},  // a trailing blank is the separator
      {"virtual", "Locked", "virtual, Locked"},
      {"virtual", ", Selected", "virtual, , Selected"},  // the item is taken as it is
      {"virtual", "", "virtual, "},                      // an empty item still adds the separator
      {"virtual, ", "Locked", "virtual, Locked"},        // ... and the next item follows it straight
      {"virtual\t", "Locked", "virtual\t, Locked"},      // only a blank counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParlanCanvasContainer::AjouteA(c.list, c.item), c.joined) << c.list.toStdString();
}

}  // namespace
