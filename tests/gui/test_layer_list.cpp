// The layer list on the real dialog, driven as the user does, and the layer
// command around it.
#include "opened_program.h"

#include "app/MainMenuBar.h"
#include "document/UndoModule.h"
#include "layers/ui/LayerList.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanBasic.h"
#include "geometry/KindWord.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

using namespace CGraphModule;

namespace {
// Drives the layer list through its menu entry and compares what its rows show with what the layer
// module holds during and after the run. The fixture builds a known set of layers, hands each
// test's clicks to the hook that runs modal dialogs, and reads names from both sides. Tests then
// check the shared dialog instance and the static layer state, which keep the outcome once the
// command has returned.
class LayerListTest : public OpenedProgram {
protected:
  // Three drawing layers, drawn in the order Layer 1, Roof, Walls.
  void ThreeLayers() {
    LayerModule::AddLayer("Walls");
    LayerModule::AddLayer("Roof");
    // The entries index Layers, and slot 0 stays first. Walls is layer 2 and Roof layer 3, so {0,
    // 1, 3, 2} lists Roof above Walls.
    LayerModule::LayerOrder = {0, 1, 3, 2};
  }
  // Runs the layer command; `user` acts on the shown dialog.
  void Command(const std::function<void(LayerList&)>& user) {
    // The hook must be in place before the menu entry is triggered. The cast is unchecked, so the
    // command may only open a LayerList here.
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user(static_cast<LayerList&>(dialog));
    };
    MainMenuBar::Item("MenuLayerGestion")->trigger();
  }
  static QStringList Names(const LayerList& list) {
    QStringList names;
    for (int row = 0; row < list.ListBoxLayer()->rowCount(); ++row) names << list.ListBoxLayer()->item(row, 1)->text();
    return names;
  }
  static QStringList LayerNames() {
    QStringList names;
    // Starts at 1 because slot 0 is not a listed layer. The names come in slot order, which can
    // differ from the row order Names() gives.
    for (size_t i = 1; i < LayerModule::Layers.size(); ++i) names << LayerModule::Layers[i]->Name;
    return names;
  }
};
}  // namespace

TEST_F(LayerListTest, ShowsTheLayersInDrawingOrderAndOkWritesTheOrder) {
  ThreeLayers();
  Command([](LayerList& list) {
    EXPECT_EQ(Names(list), QStringList({"Layer 1", "Roof", "Walls"}));
    EXPECT_EQ(list.RowSelected, 0);  // the current layer's row
    EXPECT_TRUE(list.PBSuppress()->isEnabled());
    // Column 1 selects the row without touching visibility, which a click in column 0 toggles.
    list.ListBoxLayer_CellClick(1, 1);
    list.BBDown()->click();
    EXPECT_EQ(Names(list), QStringList({"Layer 1", "Walls", "Roof"}));
    EXPECT_EQ(list.RowSelected, 2);
    list.BBDown()->click();  // already the last row
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) list.grab().save(QDir::temp().filePath("quillora-layers.png"));
    list.PBOk()->click();
  });
  LayerList& list = LayerList::Instance();
  EXPECT_TRUE(list.IsOk);
  // This is a slot in Layers, not a row: Roof sits in row 2 but is layer 3.
  EXPECT_EQ(list.SelectedLayer, 3);
  EXPECT_EQ(list.UndoAction, 1);
  EXPECT_EQ(LayerModule::LayerOrder, std::vector<int32_t>({0, 1, 2, 3}));
  EXPECT_EQ(LayerModule::CurrentLayer->Name, QString("Roof"));
  EXPECT_EQ(CurrentLayerIndex, 3);
  EXPECT_EQ(LayerModule::LayerDrawingOrder, 4);
  EXPECT_EQ(Hint::Instance().STCurLayerName()->text(), QString("Roof"));
  // Layer 1 kept its place, yet OK marks it modified like the two that swapped.
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) EXPECT_TRUE(LayerModule::Layers[i]->Modified);
}

TEST_F(LayerListTest, AddDeleteAndCancelTakesThemBack) {
  ThreeLayers();
  const QStringList before = LayerNames();
  Command([](LayerList& list) {
    list.PBAdd()->click();
    EXPECT_EQ(Names(list).last(), QString("Layer 4"));
    list.ListBoxLayer_CellClick(1, 1);  // Roof
    list.PBSuppress()->click();
    EXPECT_EQ(Names(list), QStringList({"Layer 1", "Walls", "Layer 4"}));
    EXPECT_EQ(list.RowSelected, 1);
    // Three layers plus slot 0. The deletion reaches the model while the dialog is still open, so
    // Cancel has real changes to take back.
    EXPECT_EQ(LayerModule::Layers.size(), 4u);
    // Removing a layer from the middle must leave each row pointing at its own layer; at() throws
    // if a row keeps an index past the end.
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(LayerModule::Layers.at(list.RowLayer(row))->Name, Names(list)[row]);
    list.PBCancel()->click();
  });
  EXPECT_FALSE(LayerList::Instance().IsOk);
  EXPECT_EQ(LayerNames(), before);
  EXPECT_EQ(LayerModule::LayerOrder, std::vector<int32_t>({0, 1, 3, 2}));
  EXPECT_EQ(LayerModule::CurrentLayer->Name, QString("Layer 1"));
  EXPECT_FALSE(LayerModule::Layers[1]->Modified);
}

// Unlike additions and deletions, a new name and a visibility toggle survive Cancel, and
// UndoAction stays 0.
TEST_F(LayerListTest, NamesAndVisibilityChangeAtOnce) {
  Command([](LayerList& list) {
    EXPECT_EQ(list.ListBoxLayer()->rowCount(), 1);
    // The only layer cannot be deleted.
    EXPECT_FALSE(list.PBSuppress()->isEnabled());
    list.ListBoxLayer()->item(0, 1)->setText("Ground");
    list.ListBoxLayer_CellClick(0, 0);
    EXPECT_EQ(list.ListBoxLayer()->item(0, 0)->checkState(), Qt::Unchecked);
    list.BBUp()->click();  // the first row: nothing
    list.PBCancel()->click();
  });
  EXPECT_EQ(LayerModule::Current().Name, QString("Ground"));
  EXPECT_FALSE(LayerModule::Current().Visible);
  EXPECT_EQ(LayerList::Instance().UndoAction, 0);
}

// Save writes the selected layer alone, as a one-layer document, and leaves
// the dialog without applying anything.
TEST_F(LayerListTest, SaveWritesTheSelectedLayerAlone) {
  LayerModule::Current().AddPoint(1, 1, Point | Standard);
  const QString path = undoFolder.filePath("Layer 1.qora");
  // Answers the file dialog that Save opens.
  shell.files = {path};
  Command([](LayerList& list) {
    EXPECT_EQ(list.PBSave()->toolTip(), QString("Save layer #1 (Layer 1)"));
    list.PBSave()->click();
  });
  EXPECT_FALSE(LayerList::Instance().IsOk);
  EXPECT_FALSE(LayerList::Instance().isVisible());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray header = file.read(5);
  // Stops the test on a short file, before bytes 0 and 4 are indexed.
  ASSERT_EQ(header.size(), 5);
  EXPECT_EQ(header[0], char(14));
  EXPECT_EQ(header[4], char(1));  // one layer
}

// The heading of the name column follows the language from the first switch
// on, like the title and the captions.
TEST_F(LayerListTest, TitlesFollowTheLanguage) {
  // The texts are checked on the instance directly, without running the command.
  LayerList& list = LayerList::Instance();
  EXPECT_EQ(list.windowTitle(), QString("Layers management"));
  EXPECT_EQ(list.ListBoxLayer()->horizontalHeaderItem(1)->text(), QString("Layer name"));
  EXPECT_EQ(list.ListBoxLayer()->horizontalHeaderItem(0)->text(), QString("Vis."));
  EXPECT_EQ(list.PBAdd()->text(), QString("Add a layer"));
  ParlanBasic::Langage = 1;
  // Assigning Langage only stores the choice; this call brings the dialog's texts in line with it.
  ParlanBasic::SetLangage();
  EXPECT_EQ(list.windowTitle(), QString("Gestion des calques"));
  EXPECT_EQ(list.ListBoxLayer()->horizontalHeaderItem(1)->text(), QString("Nom du calque"));
  EXPECT_EQ(list.PBSuppress()->text(), QString("Effacer un calque"));
  EXPECT_EQ(list.PBCancel()->text(), QString("Annuler"));
  // The language is static and outlives the test, so English is restored for the tests that
  // compare English texts. The checks above are EXPECTs, so a failed one still lets this run.
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}
