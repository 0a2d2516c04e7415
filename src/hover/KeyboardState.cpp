/*
 * Polls the keyboard itself for its modifiers, independent of delivered events.
 */
#include "hover/KeyboardState.h"

#include <QGuiApplication>

Qt::KeyboardModifiers CGraphModule::KeysHeld() {
  if (!qGuiApp) return Qt::NoModifier;
  return QGuiApplication::queryKeyboardModifiers();
}
