#pragma once
// The program itself, run on a script of commands (--script) in a home of
// the test's own: its configuration and data folders inside `home`,
// offscreen, the leak check off (the program's own exit is not the test's).
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// What the program is started with: its configuration and data folders
// inside `home`, offscreen, the leak check off.
inline QProcessEnvironment ProgramScriptEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  return env;
}

// Writes `lines` as the script and runs the program on it; false when it did
// not end within `ms` (it is killed then) or did not end well. With
// `english`, the system speaks English whatever the machine's language.
inline bool RunProgramScript(const QTemporaryDir& home, const QStringList& lines, int ms, bool english = false) {
  const QString script = home.filePath("script");
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  file.write(lines.join('\n').toUtf8() + "\n");
  file.close();
  QProcess process;
  QProcessEnvironment env = ProgramScriptEnvironment(home);
  if (english) {
    env.insert("LANGUAGE", "en");
    env.insert("LC_ALL", "en_US.UTF-8");
  }
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QUILLORA_PROGRAM, {"--script", script});
  if (!process.waitForFinished(ms)) {
    process.kill();
    process.waitForFinished(5000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
