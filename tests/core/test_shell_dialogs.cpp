// The dialogs with fields, asked through the shell by the type of their
// fields: what answers when nothing is registered, what a handler gets and
// gives back, that Cancel leaves the caller's fields alone, and that two
// dialogs never answer for each other.
#include "platform/Shell.h"
#include "support/ScriptedShell.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace {
// Two dialogs' fields with the same members, so that only the type tells
// them apart.
struct SizeFields {
  QString title;
  int32_t size = 0;
  bool operator==(const SizeFields&) const = default;
};
struct ScaleFields {
  QString title;
  int32_t size = 0;
  bool operator==(const ScaleFields&) const = default;
};
}  // namespace

TEST(ShellDialogs, WithoutAHandlerEveryDialogIsCancelledUntouched) {
  HeadlessShell headless;
  SizeFields fields{"Size", 7};
  EXPECT_FALSE(headless.Ask(fields));
  EXPECT_EQ(fields, (SizeFields{"Size", 7}));

  // The shell in use when none is installed is the headless one.
  ShellModule::Install(nullptr);
  EXPECT_FALSE(ShellModule::Ask(fields));
  EXPECT_EQ(fields, (SizeFields{"Size", 7}));

  // A handler on another shell does not answer for the one in use.
  HeadlessShell other;
  other.Register<SizeFields>([](SizeFields& f) {
    f.size = 1;
    return true;
  });
  EXPECT_FALSE(ShellModule::Ask(fields));
  EXPECT_EQ(fields.size, 7);
}

TEST(ShellDialogs, TheHandlerGetsTheInputsAndOnlyOkGivesItsOutputsBack) {
  HeadlessShell shell;
  ShellModule::Install(&shell);
  SizeFields seen;
  bool ok = true;
  shell.Register<SizeFields>([&](SizeFields& f) {
    seen = f;
    f.size = 12;
    f.title = "changed";
    return ok;
  });
  EXPECT_TRUE(shell.Registered<SizeFields>());

  SizeFields fields{"Size", 3};
  EXPECT_TRUE(ShellModule::Ask(fields));
  EXPECT_EQ(seen, (SizeFields{"Size", 3}));
  EXPECT_EQ(fields, (SizeFields{"changed", 12}));

  // Cancel after the dialog wrote into the fields: the caller's stay.
  ok = false;
  fields = {"Size", 4};
  EXPECT_FALSE(ShellModule::Ask(fields));
  EXPECT_EQ(seen, (SizeFields{"Size", 4}));
  EXPECT_EQ(fields, (SizeFields{"Size", 4}));

  // A new registration replaces the old; an empty one removes it.
  shell.Register<SizeFields>([](SizeFields& f) {
    f.size = 99;
    return true;
  });
  EXPECT_TRUE(ShellModule::Ask(fields));
  EXPECT_EQ(fields.size, 99);
  shell.Register<SizeFields>(nullptr);
  EXPECT_FALSE(shell.Registered<SizeFields>());
  EXPECT_FALSE(ShellModule::Ask(fields));
  EXPECT_EQ(fields.size, 99);
  ShellModule::Install(nullptr);
}

TEST(ShellDialogs, EachTypeReachesOnlyItsOwnHandler) {
  HeadlessShell shell;
  int sizeCalls = 0, scaleCalls = 0;
  shell.Register<SizeFields>([&](SizeFields& f) {
    ++sizeCalls;
    f.size = 1;
    return true;
  });
  ScaleFields scale{"Scale", 5};
  EXPECT_FALSE(shell.Ask(scale));  // same members, another dialog
  EXPECT_EQ(scale.size, 5);
  EXPECT_EQ(sizeCalls, 0);

  shell.Register<ScaleFields>([&](ScaleFields& f) {
    ++scaleCalls;
    f.size = 2;
    return true;
  });
  SizeFields size{"Size", 0};
  EXPECT_TRUE(shell.Ask(scale));
  EXPECT_TRUE(shell.Ask(size));
  EXPECT_EQ(scale.size, 2);
  EXPECT_EQ(size.size, 1);
  EXPECT_EQ(sizeCalls, 1);
  EXPECT_EQ(scaleCalls, 1);
}

// The test shell: answers by type, records each dialog as the model asked
// it (before the answer filled it), and fails a test on a dialog nobody
// scripted.
TEST(ShellDialogs, TheTestShellScriptsAndRecordsByType) {
  ScriptedShell shell;
  shell.Answer<SizeFields>([](SizeFields& f) {
    f.size *= 10;
    return true;
  });
  shell.Answer<ScaleFields>([](ScaleFields&) { return false; });
  SizeFields a{"A", 1}, b{"B", 2};
  ScaleFields c{"C", 3};
  EXPECT_TRUE(ShellModule::Ask(a));
  EXPECT_FALSE(ShellModule::Ask(c));
  EXPECT_TRUE(ShellModule::Ask(b));
  EXPECT_EQ(a.size, 10);
  EXPECT_EQ(b.size, 20);
  EXPECT_EQ(c.size, 3);
  EXPECT_EQ(shell.Asked<SizeFields>(), (std::vector<SizeFields>{{"A", 1}, {"B", 2}}));
  EXPECT_EQ(shell.Asked<ScaleFields>(), (std::vector<ScaleFields>{{"C", 3}}));
  ASSERT_EQ(shell.asks.size(), 3u);  // in the order asked
  EXPECT_TRUE(std::any_cast<ScaleFields>(&shell.asks[1]));

  struct Unscripted {
    int32_t n = 4;
  } unscripted;
  bool answered = true;
  EXPECT_NONFATAL_FAILURE(answered = ShellModule::Ask(unscripted), "unscripted dialog");
  EXPECT_FALSE(answered);
  EXPECT_EQ(unscripted.n, 4);
}
