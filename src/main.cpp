#include "app/QuilloraApplication.h"

int main(int argc, char** argv) {
  QuilloraApplication app(argc, argv);
  app.Open();
  return app.exec();
}
