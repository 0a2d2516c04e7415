// The Undo of each kind of command, then a kill -9: the program runs as a
// process of its own on a script (the mouse and keys through its own
// events), takes a command back with Edit > Undo, and is killed once the
// copy it keeps for a crash has had the time to follow. Started again, it offers
// that drawing back, and the drawing it gives is what the killed run showed,
// byte for byte, which is also the drawing from before the command.
#include "program_script.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <string>

namespace {
QByteArray KilledUndoBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program on `lines`, in the test's own home; left running when the
// script has no end (a script without "quit" leaves the window open).
void KilledUndoStart(QProcess& process, const QTemporaryDir& home, const QString& name, const QStringList& lines) {
  const QString script = home.filePath(name);
  QFile file(script);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
  file.write(lines.join('\n').toUtf8() + "\n");
  file.close();
  process.setProcessEnvironment(ProgramScriptEnvironment(home));
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QUILLORA_PROGRAM, {"--script", script});
}

struct KilledUndoCase {
  const char* name;
  // Answers given to the questions the command asks, in turn (6 Yes, 7 No).
  QStringList answers;
  // What is drawn first, beside two segments and a circle.
  QStringList more;
  // What the command is.
  QStringList command;
};

const QStringList kKilledUndoDrawing = {
    "menu MenuSegment",   "click 100 100", "click 300 200", "menu MenuSegment", "click 120 260", "click 320 240",
    "menu MenuCirclePos", "click 420 200", "click 480 200", "click 420 140",
};

const KilledUndoCase kKilledUndoCases[] = {
    {"a segment deleted, its points kept", {"answer 7"}, {}, {"move 200 150", "key Delete"}},
    {"a circle deleted with its points", {"answer 6"}, {}, {"move 462 158", "key Delete"}},
    {"a point deleted, and what stands on it", {"answer 6"}, {}, {"move 300 200", "key Delete"}},
    {"a point dragged", {}, {}, {"drag 100 100 160 40"}},
    {"a segment drawn", {}, {}, {"menu MenuSegment", "click 200 320", "click 380 330"}},
    {"a triangle deleted, its corners kept",
     {"answer 7"},
     {"menu MenuPolygone", "click 100 400", "click 300 400", "click 200 480", "move 100 400", "click 100 400"},
     {"move 200 400", "key Delete"}},
};
}  // namespace

TEST(UndoThenKilled, EachKindOfCommandTakenBackComesBackAfterACrashAsItWasShown) {
  for (const KilledUndoCase& c : kKilledUndoCases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString before = home.filePath("before.qora"), commanded = home.filePath("commanded.qora"),
                  shown = home.filePath("shown.qora"), ready = home.filePath("ready");
    QStringList lines = c.answers;
    // The mouse taken off the drawing before each dump: what it hovers is
    // marked, and the mark follows the mouse, not the commands.
    const QString away = "move 560 30";
    // The kill comes once the copy kept for a crash has had the time to
    // follow the Undo: its watch looks every second.
    lines << kKilledUndoDrawing << c.more << away << "dump " + before << c.command << away << "dump " + commanded
          << "menu EditUndo" << away << "dump " + shown << "wait 2500" << "ready " + ready;
    QProcess run;
    KilledUndoStart(run, home, "first", lines);
    ASSERT_TRUE(run.waitForStarted(20000));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(ready) && clock.elapsed() < 120000 && run.state() == QProcess::Running) QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(ready)) << "the first run did not get through its script";
    // The command changed the drawing, and its Undo gave back every byte.
    EXPECT_NE(KilledUndoBytes(commanded), KilledUndoBytes(before));
    EXPECT_EQ(KilledUndoBytes(shown), KilledUndoBytes(before));
    ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
    ASSERT_TRUE(run.waitForFinished(20000));

    // Yes to "An old file was found. Do you wish to load it ?", then No to
    // saving the recovered drawing on closing.
    const QString recovered = home.filePath("recovered.qora");
    QProcess again;
    KilledUndoStart(again, home, "second", {"answer 6", "answer 7", "dump " + recovered, "close"});
    ASSERT_TRUE(again.waitForFinished(180000));
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    const QByteArray got = KilledUndoBytes(recovered);
    ASSERT_GT(got.size(), 5);
    EXPECT_EQ(got, KilledUndoBytes(shown));
  }
}
