#pragma once
// An Undo while its step's file is still on its way to the disk: the copy
// of the program that writes the step (or the copy for crash recovery) is
// held still before its wait for the disk, a disk slow to take the file.
// Ctrl+Z is pressed while it is held, and what a crash would then leave is
// read as the recovery reads it.
#include "undo_on_screen.h"
#include "support/ProgramCopies.h"
#include "support/UndoCheck.h"

#include "document/DocumentFile.h"

#include <QBuffer>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <thread>

class UndoWithTheCopyHeld : public UndoOnScreen {
protected:
  void SetUp() override {
    UndoOnScreen::SetUp();
    DrawingAside::BeforeTheDisk = &StopBeforeTheDisk;
  }
  void TearDown() override {
    holdTheCopy = false;
    for (const pid_t copy : ProgramCopies::Running()) ::kill(copy, SIGCONT);
    DrawingAside::BeforeTheDisk = nullptr;
    UndoOnScreen::TearDown();
  }

public:
  // The drawing brought up to date first; and the watch then has no copy
  // to take before the command (its copy would be held before the disk
  // with the step's).
  static void Pause() {
    CGraphModule::LiveCanvas().UpdateDrawing();
    UndoOnScreen::Pause();
    RecoveryCopy::Forget();
  }

  // `command`, with the copy of the program its step starts (if it starts
  // one) held before the disk; with `byACopy`, the copy's pid once it is
  // held (0 when none was within 20 s), else 0.
  static pid_t RunHoldingTheCopy(const std::function<void()>& command, bool byACopy = true) {
    holdTheCopy = true;
    command();
    holdTheCopy = false;
    return byACopy ? ProgramCopies::HeldBeforeTheDisk() : 0;
  }

  // Ctrl+Z (as `press` gives it) with the copy `writer` held: should the
  // Undo wait for the disk, the copy is let go after a while, so that the
  // test fails rather than waits for the minute a copy is given. True when
  // the Undo ended with the copy still held (with no copy, 0: true).
  static bool CtrlZWhileTheCopyIsHeld(pid_t writer, void (*press)() = &UndoOnScreen::CtrlZ) {
    if (writer == 0) {
      press();
      return true;
    }
    std::mutex m;
    std::condition_variable done;
    bool undone = false, letGo = false;
    std::thread watch([&] {
      std::unique_lock<std::mutex> lock(m);
      if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return undone; })) {
        letGo = true;
        ::kill(writer, SIGCONT);
      }
    });
    press();
    {
      const std::lock_guard<std::mutex> lock(m);
      undone = true;
    }
    done.notify_all();
    watch.join();
    return !letGo && ProgramCopies::Stopped(writer);
  }

  // What a run killed now leaves for the next to recover: the newest file
  // that reads, read into the program as the recovery reads it and written
  // by `bytes`; then the drawing shown put back. With `watch`, once the
  // watch for the copy has had its ticks.
  static QByteArray WhatARecoveryReads(QByteArray (*bytes)() = &QuietlyWrittenDrawing, bool watch = false) {
    RecoveryCopy::Finish();
    if (watch) {
      QElapsedTimer clock;
      clock.start();
      while (!clock.hasExpired(1500)) {
        if (RecoveryCopy::Tick()) break;
        QApplication::processEvents();
        QThread::msleep(20);
      }
      RecoveryCopy::Finish();
    }
    const QStringList left = UndoModule::LeftFilesNewestFirst();
    if (left.isEmpty()) return {};
    QByteArray file = DocumentFile::LoadBytes(left.first());
    const QByteArray shown = DocumentFile::ToBytes();
    UndoModule::EraseAllForTempo();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    DocumentFile::Read(buffer, false);
    const QByteArray recovered = bytes();
    UndoModule::EraseAllForTempo();
    QBuffer back(const_cast<QByteArray*>(&shown));
    back.open(QIODevice::ReadOnly);
    DocumentFile::Read(back, false);
    CGraphModule::LiveCanvas().UpdateDrawing();
    return recovered;
  }

private:
  // Read by a copy of the program as it stood when the copy was made: set,
  // the copy stops itself between writing its file and having it on the
  // disk.
  static inline std::atomic<bool> holdTheCopy{false};
  static void StopBeforeTheDisk() {
    if (holdTheCopy) ::raise(SIGSTOP);
  }
};
