#include "app/MW.h"

MW& MW::Instance() {
  static MW* window = new MW();
  return *window;
}

MW::MW() {
  setWindowTitle("Quillora");
  resize(1024, 768);
}
