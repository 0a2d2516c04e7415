#pragma once
// The drawing's layers as bytes, and the check that Undo gives them back
// byte for byte, naming the first byte that differs when it does not.
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

// The whole drawing's bytes as an undo step or the copy for crash recovery
// writes them: quietly, the layers' journals left as they are.
inline QByteArray QuietlyWrittenDrawing() {
  const bool was = TLayer::QuietWrites;
  TLayer::QuietWrites = true;
  const QByteArray bytes = DocumentFile::ToBytes();
  TLayer::QuietWrites = was;
  return bytes;
}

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
