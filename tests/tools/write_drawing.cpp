// Writes a generated drawing to a file, as the program would save it: the
// benchmarks' drawing of every kind of element spread over several layers.
// For the scripts that run the program itself on a large drawing.
//
//   write_drawing FILE [ELEMENTS [LAYERS]]
#include "DrawingGenerator.h"

#include "document/DocumentFile.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: write_drawing FILE [ELEMENTS [LAYERS]]\n");
    return 2;
  }
  // Headless wherever it runs: nothing is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int elements = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30000;
  const int layers = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 4;
  if (elements <= 0 || layers <= 0) return 2;
  DrawingGenerator::SetUpCanvas(800, 600);
  DrawingGenerator::Build(elements, layers);
  return DocumentFile::SaveBytes(QString::fromLocal8Bit(argv[1]), DocumentFile::ToBytes()) ? 0 : 1;
}
