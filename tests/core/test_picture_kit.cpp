// The picture operations and the one chain of adjustments: the filters'
// worked values, the order of the chain, the adjustment dialog's session
// (sizes, limits, labels, preview) and the background's tiles and cover.
#include "model/pictures/AdjustPictSession.h"
#include "model/pictures/PictureAdjustments.h"
#include "model/pictures/PictureKit.h"
#include "model/pictures/TBkImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {
QImage Filled(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

int Red(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }
}  // namespace

TEST(PictureKit, BlurSpreadsOneWhitePixelWithItsWeights) {
  QImage img = Filled(3, 3, Qt::black);
  img.setPixelColor(1, 1, Qt::white);
  const QImage b = CGraphModule::Blurr(img);
  EXPECT_NEAR(Red(b, 1, 1), 64, 1);
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) EXPECT_NEAR(Red(b, x, y), 32, 1) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) EXPECT_NEAR(Red(b, x, y), 16, 1) << x << "," << y;
  EXPECT_EQ(qGreen(b.pixel(1, 1)), Red(b, 1, 1));
  EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));  // the input stays

  // Two blurs are one blur with the row (1, 4, 6, 4, 1) / 16 each way.
  QImage wide = Filled(7, 7, Qt::black);
  wide.setPixelColor(3, 3, Qt::white);
  const QImage twice = CGraphModule::Blurr(CGraphModule::Blurr(wide));
  const double row[5] = {1, 4, 6, 4, 1};
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      EXPECT_NEAR(Red(twice, 3 + dx, 3 + dy), 255.0 * row[dx + 2] * row[dy + 2] / 256.0, 1.0) << dx << "," << dy;
}

TEST(PictureKit, FlatColoursKeepTheirColourAndEdgesSharpen) {
  for (QColor c : {QColor(10, 200, 77), QColor(Qt::black), QColor(Qt::white), QColor(128, 128, 128, 90)}) {
    const QImage flat = Filled(5, 4, c);
    EXPECT_EQ(CGraphModule::Blurr(flat), flat) << c.name().toStdString();
    EXPECT_EQ(CGraphModule::Sharpen(flat), flat) << c.name().toStdString();
  }
  // Across an edge between two greys the sides are pushed apart.
  QImage edge = Filled(6, 3, QColor(60, 60, 60));
  for (int x = 3; x < 6; ++x)
    for (int y = 0; y < 3; ++y) edge.setPixelColor(x, y, QColor(200, 200, 200));
  const QImage s = CGraphModule::Sharpen(edge);
  EXPECT_LT(Red(s, 2, 1), 60);
  EXPECT_GT(Red(s, 3, 1), 200);
  EXPECT_EQ(Red(s, 0, 1), 60);
  EXPECT_EQ(Red(s, 5, 1), 200);
}

TEST(PictureKit, GreyUsesTheLuminanceWeights) {
  const struct {
    QColor in;
    int low, high;
  } cases[] = {{Qt::red, 76, 77}, {Qt::green, 150, 151}, {Qt::blue, 28, 29}, {Qt::black, 0, 0},
               {QColor(90, 90, 90), 89, 91}};
  for (const auto& c : cases) {
    const QImage g = CGraphModule::MakeGray(Filled(2, 2, c.in));
    const QRgb p = g.pixel(1, 1);
    EXPECT_GE(qRed(p), c.low) << c.in.name().toStdString();
    EXPECT_LE(qRed(p), c.high) << c.in.name().toStdString();
    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
  }
}

TEST(PictureKit, NeutralOperationsAndMirrors) {
  QImage img = Filled(3, 2, QColor(10, 20, 30));
  img.setPixelColor(0, 0, QColor(250, 1, 2));
  EXPECT_EQ(PictureKit::ChangeBrightnessLinear(img, 0), img);
  EXPECT_EQ(PictureKit::ChangeContrast(img, 0, 0, 0), img);
  EXPECT_EQ(PictureKit::HMirror(img).pixelColor(2, 0), QColor(250, 1, 2));
  EXPECT_EQ(PictureKit::VMirror(img).pixelColor(0, 1), QColor(250, 1, 2));
  EXPECT_EQ(PictureKit::InvertColours(img).pixelColor(1, 1), QColor(245, 235, 225));
  EXPECT_EQ(PictureKit::ChangeBrightnessLinear(img, 10).pixelColor(0, 0), QColor(255, 11, 12));
  // Contrast spreads the channels about the middle; -1 and less flatten them.
  EXPECT_EQ(PictureKit::ChangeContrast(img, 1, 1, 1).pixelColor(1, 1), QColor(0, 0, 0));
  EXPECT_EQ(PictureKit::ChangeContrast(img, -3, -3, -3).pixelColor(0, 0), QColor(128, 128, 128));
}

TEST(PictureKit, CoverSourceCutsWhatExceedsThePapersProportions) {
  const QSize paper(800, 600);
  const struct {
    QSize picture;
    QRect source;
  } cases[] = {{{1600, 900}, {200, 0, 1200, 900}},
               {{600, 1200}, {0, 375, 600, 450}},
               {{1000, 750}, {0, 0, 1000, 750}}};
  for (const auto& c : cases) EXPECT_EQ(PictureKit::CoverSource(c.picture, paper), c.source) << c.picture.width();
}

TEST(PictureKit, PatternTilesKeepTheAdjustedProportions) {
  EXPECT_EQ(TBkImage::PatternTile(1000, 5, {400, 300}), QSize(200, 150));
  EXPECT_EQ(TBkImage::PatternTile(1000, 2, {400, 300}), QSize(256, 192));
  // A damaged count and a very wide picture still give a tile to lay.
  EXPECT_EQ(TBkImage::PatternTile(1000, 0, {400, 300}), QSize(256, 192));
  EXPECT_EQ(TBkImage::PatternTile(10, 99, {4000, 1}), QSize(1, 1));
}

// The dialog's preview and the placed picture come out of one chain: with
// brightness and contrast both set, what the preview shows is what is made.
TEST(PictureAdjustmentChain, ThePreviewIsWhatIsMade) {
  QImage pic = Filled(300, 255, QColor(40, 120, 220));
  for (int x = 0; x < 150; ++x)
    for (int y = 0; y < 255; ++y) pic.setPixelColor(x, y, QColor(230, 30, 90));
  AdjustPictFields f;
  f.OriginalPic = pic;
  f.Pic = pic;
  AdjustPictSession s(f);
  ASSERT_EQ(s.Preview(), QSize(300, 255));
  EXPECT_EQ(s.Shown(), pic);
  for (int i = 0; i < 6; ++i) s.ContrastUp();
  for (int i = 0; i < 4; ++i) s.BrightnessUp();
  s.ToggleFlipHor();
  s.ToggleGray();
  EXPECT_EQ(s.Shown(), s.Settings().Apply(pic));
  TBkImage bk;
  bk.SetSettings(s.Settings());
  EXPECT_EQ(bk.CreateBkTempoPict(pic), s.Shown());
  // A mirror pressed twice shows the former preview again.
  const QImage before = s.Shown();
  s.ToggleFlipVer();
  s.ToggleFlipVer();
  EXPECT_EQ(s.Shown(), before);
}

TEST(PictureAdjustmentChain, PassCountersGiveOnePassFewer) {
  const struct {
    int32_t counter, passes;
  } cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {1000, 10}};
  for (const auto& c : cases) EXPECT_EQ(PictureAdjustments::PassesOf(c.counter), c.passes) << c.counter;
  QImage img = Filled(5, 5, Qt::black);
  img.setPixelColor(2, 2, Qt::white);
  PictureAdjustments a;
  a.BlurrHits = 3;
  EXPECT_EQ(a.Apply(img), CGraphModule::Blurr(CGraphModule::Blurr(img)));
}

TEST(AdjustPictDialog, PreviewAndWindowSizes) {
  const struct {
    QSize picture, preview, window;
  } cases[] = {{{600, 300}, {510, 255}, {710, 319}},  {{2000, 500}, {1020, 255}, {1220, 319}},
               {{300, 600}, {175, 350}, {375, 414}},  {{400, 400}, {350, 350}, {550, 414}},
               {{600, 512}, {300, 256}, {500, 320}}};
  for (const auto& c : cases) {
    const QSize preview = AdjustPictSession::PreviewSize(c.picture);
    EXPECT_EQ(preview, c.preview) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(AdjustPictSession::WindowSize(preview, 20), c.window) << c.picture.width();
  }
}

TEST(AdjustPictDialog, LabelsShowTheSignAndTwoDecimals) {
  EXPECT_EQ(PictureAdjustments::ContrastLabel(0.25), "+0.25");
  EXPECT_EQ(PictureAdjustments::ContrastLabel(-0.1), "-0.10");
  EXPECT_EQ(PictureAdjustments::ContrastLabel(0.0), "+0.00");
  EXPECT_EQ(PictureAdjustments::BrightnessLabel(10), "+0.04");
  EXPECT_EQ(PictureAdjustments::BrightnessLabel(20), "+0.08");
  EXPECT_EQ(PictureAdjustments::BrightnessLabel(-255), "-1.00");
}

TEST(AdjustPictDialog, CommandsKeepTheirLimits) {
  AdjustPictFields f;
  f.OriginalPic = Filled(20, 10, QColor(100, 100, 100));
  f.Pic = f.OriginalPic;
  f.ForPattern = true;
  f.NbrPatterns = 5;
  AdjustPictSession s(f);
  for (int i = 0; i < 20; ++i) s.ContrastUp();
  EXPECT_EQ(s.Settings().Contrast, 1.0);
  EXPECT_EQ(s.ContrastLabel(), "+1.00");
  for (int i = 0; i < 25; ++i) s.BrightnessDown();
  EXPECT_EQ(s.Settings().Brigthness, -250);
  s.BrightnessDown();
  EXPECT_EQ(s.Settings().Brigthness, -255);
  EXPECT_EQ(s.BrightnessLabel(), "-1.00");

  s.Reset();
  const QImage neutral = s.Shown();
  s.Blur();  // level 1: no pass yet
  EXPECT_EQ(s.Settings().BlurrHits, 1);
  EXPECT_EQ(s.Settings().SharperHits, -1);
  EXPECT_EQ(s.Shown(), neutral);
  s.Sharp();
  s.Sharp();
  s.Sharp();
  EXPECT_EQ(s.Settings().SharperHits, 2);
  EXPECT_EQ(s.Settings().BlurrHits + s.Settings().SharperHits, 0);

  EXPECT_EQ(s.SetPatternText("0"), "1");
  EXPECT_EQ(s.Fields().NbrPatterns, 1);
  EXPECT_EQ(s.SetPatternText("12"), "12");
  EXPECT_EQ(s.Fields().NbrPatterns, 12);
  s.Reset();
  EXPECT_EQ(s.Fields().NbrPatterns, 12);
  EXPECT_EQ(s.Settings(), PictureAdjustments());
}

TEST(AdjustPictDialog, ARe_EditOpensOnThePictureAndSettingsGiven) {
  AdjustPictFields f;
  f.OriginalPic = Filled(30, 20, QColor(200, 10, 10));
  f.Settings.BlackAndWhite = true;
  f.Settings.Brigthness = 20;
  f.Pic = f.Settings.Apply(f.OriginalPic);
  f.WasModified = true;
  AdjustPictSession s(f);
  EXPECT_EQ(s.Settings(), f.Settings);
  EXPECT_EQ(s.BrightnessLabel(), "+0.08");
  EXPECT_EQ(s.Shown().pixelColor(0, 0), f.Pic.pixelColor(0, 0));
  // A fresh showing starts neutral whatever it is handed.
  f.WasModified = false;
  AdjustPictSession fresh(f);
  EXPECT_EQ(fresh.Settings(), PictureAdjustments());
  EXPECT_EQ(fresh.Shown().pixelColor(0, 0), QColor(200, 10, 10));
}

namespace {
// One pass of the filter straight from its definition: the 3 x 3 weights
// row x column, the pixels beyond an edge repeating the edge's, each sum
// rounded half up and kept within 0..255.
QImage ByDefinition(const QImage& in, const double (&k)[3]) {
  QImage out = in.copy();
  const int w = in.width(), h = in.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum[3] = {0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const QRgb p = in.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
          const double weight = k[dx + 1] * k[dy + 1];
          sum[0] += weight * qRed(p);
          sum[1] += weight * qGreen(p);
          sum[2] += weight * qBlue(p);
        }
      auto channel = [](double v) { return std::clamp(static_cast<int>(std::floor(v + 0.5)), 0, 255); };
      out.setPixel(x, y, qRgba(channel(sum[0]), channel(sum[1]), channel(sum[2]), qAlpha(in.pixel(x, y))));
    }
  return out;
}
}  // namespace

// The filters count in whole numbers, in bands of rows on several threads:
// every pixel is still the one the weights give, on any size of picture
// (one pixel, one row, one column, several bands), over passes that push
// channels past either end.
TEST(PictureKit, TheFiltersGiveThePixelsOfTheirWeights) {
  const double blur[3] = {0.25, 0.5, 0.25}, sharpen[3] = {-0.25, 1.5, -0.25};
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(9, 1), QSize(2, 2), QSize(37, 131), QSize(203, 300)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, next() | (x % 3 == 0 ? 0xFF000000u : 0u));
    QImage blurred = picture, sharpened = picture, expectedBlur = picture, expectedSharpen = picture;
    for (int pass = 0; pass < 3; ++pass) {
      blurred = CGraphModule::Blurr(blurred);
      expectedBlur = ByDefinition(expectedBlur, blur);
      sharpened = CGraphModule::Sharpen(sharpened);
      expectedSharpen = ByDefinition(expectedSharpen, sharpen);
      EXPECT_EQ(blurred, expectedBlur) << "blur pass " << pass;
      EXPECT_EQ(sharpened, expectedSharpen) << "sharpen pass " << pass;
    }
  }
}
