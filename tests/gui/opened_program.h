#pragma once
// The program as the user finds it after start: the open sequence run with a
// scripted shell, its undo snapshots in a folder of the test's own, and the
// splash screen clicked away.
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/SplashScreen.h"
#include "canvas/ui/Hint.h"
#include "controls/ModalDialog.h"
#include "document/UndoSnapshots.h"
#include "platform/Folders.h"
#include "support/ScriptedShell.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class OpenedProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(undoFolder.isValid());
    UndoModule::AppTempoFolder = undoFolder.path();
    // Every program opens as on its first start, whatever an earlier test
    // of the same run kept in the preferences.
    QFile::remove(Folders::PreferencesFile());
    BeforeOpen();
    App::Event_Open();
    SplashScreen::Instance().CacheSplashScreen();
    MW::Instance().resize(1024, 768);
    QApplication::processEvents();
  }
  void TearDown() override {
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    MW::Instance().hide();
    Hint::Instance().hide();
  }
  // What a test puts in place before the program opens.
  virtual void BeforeOpen() {}

  QTemporaryDir undoFolder;
  ScriptedShell shell;
};
