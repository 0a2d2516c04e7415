/*
 * Puts global drawing settings and the layer's animation state out of their defaults, calls
 * InitConstantes, then checks what it restores, what it keeps and what follows the language.
 */
#include "geometry/KindWord.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"

using namespace CGraphModule;

using GraphDefaults = DrawingFixture;

TEST_F(GraphDefaults, ResetBringsTheStyleBackButKeepsArrowOutlines) {
  CurrentStrokeSize = 5;
  CurrentStrokeColor = Qt::red;
  // Of these bits only WithOutlineLeft outlives the reset: both arrows and the fill opacity go,
  // and StrokeVisible comes in.
  CurrentStrokeKind = StrokeHasLeftArrow | StrokeHasRightArrow | StrokeFillOpacity | WithOutlineLeft;
  gNbrParts = 7;
  gNbrSectors = 4;
  AMultiSelection->NbrMultiSelected = 3;
  ZoomCenter.Set(4, 4);
  InitConstantes();
  EXPECT_EQ(CurrentStrokeSize, 1);
  EXPECT_EQ(CurrentStrokeColor, QColor(0, 0, 0));
  EXPECT_EQ(CurrentStrokeKind, StrokeVisible | WithOutlineLeft);
  EXPECT_EQ(CurrentFillColor, QColor(170, 170, 170));
  EXPECT_EQ(gNbrParts, 2);
  EXPECT_EQ(gNbrSectors, 2);
  EXPECT_EQ(AMultiSelection->NbrMultiSelected, 0);
  EXPECT_EQ(ZoomCenter, TPtDbl());
  EXPECT_EQ(CurrentTextFont, "Arial");
  EXPECT_EQ(CurrentTextSize, 30);
  EXPECT_EQ(UserFormat, "+#####.000");
}

TEST_F(GraphDefaults, NamesFollowTheLanguage) {
  EXPECT_EQ(CurrentMetaFileName, "Untitled");
  SetLanguage(1);
  InitConstantes();
  EXPECT_EQ(CurrentMetaFileName, "Sans titre");
  EXPECT_EQ(PictureName, "Sans titre");
  // InitConstantes keeps the language it finds, as the French names show, so 0 has to be set back
  // by hand.
  SetLanguage(0);
}

TEST_F(GraphDefaults, AnimationsAreDeleted) {
  auto anim = std::make_shared<TAnim>();
  layer().AnimatedObject = {anim};
  layer().AnimatedObjectIndex = 0;
  LayerModule::AnimationIsLaunched = true;
  InitConstantes();
  EXPECT_TRUE(layer().AnimatedObject.empty());
  // With the list emptied, index 0 would point at nothing, so -1 stands for no animation.
  EXPECT_EQ(layer().AnimatedObjectIndex, -1);
  EXPECT_FALSE(LayerModule::AnimationIsLaunched);
}
