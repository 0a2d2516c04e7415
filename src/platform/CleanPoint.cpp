/*
 * Tests the event loop's depth first, then the mouse buttons, which only a GUI application has.
 */
#include "platform/CleanPoint.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

bool Framework::AtACleanPoint() {
  if (QThread::currentThread()->loopLevel() > 1) return false;
  return !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
         QGuiApplication::mouseButtons() == Qt::NoButton;
}
