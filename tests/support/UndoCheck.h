#pragma once
// The drawing's layers as bytes, and the check that Undo gives them back
// byte for byte, naming the first byte that differs when it does not.
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

// Every layer of the drawing as the document writes it.
inline QByteArray LayerBytes() {
  return WriteRecordToBytes([](RecordWriter& w) { LayerModule::LayersWrite(w); });
}

// `after` holds `before` byte for byte; otherwise the first byte that
// differs and both sizes are told.
inline ::testing::AssertionResult SameBytes(const QByteArray& before, const QByteArray& after) {
  qsizetype k = 0;
  while (k < before.size() && k < after.size() && before[k] == after[k]) ++k;
  if (k == before.size() && before.size() == after.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the drawing differs from byte " << k << " of " << before.size()
                                       << " / " << after.size();
}

// Undoes the newest step and checks that the layers are `before` again.
inline void ExpectUndoGivesBackLayers(const QByteArray& before) {
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
}
