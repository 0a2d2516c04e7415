#pragma once
// What the user is told of the pictures a document names but whose files
// cannot be shown (gone, or too large). A document is read whole before
// anything of it is told: a file that turns out damaged is reported as the
// read error alone, not as pictures it seemed to name. A drawing this
// program kept itself (an undo step, the drawing put back after a refused
// open) tells nothing: the user heard of its pictures when they went.
#include <QString>
#include <vector>

namespace MissingPictures {
// Shown at once outside a read; kept for the end of the read inside one;
// dropped while quiet.
void Tell(const QString& text);
// A picture the document names at `named` was taken from `found` instead
// (the document moved with its pictures). All those of one read are told
// together, in one message, once the read went through; outside a read at
// once; never while quiet.
void TellFound(const QString& named, const QString& found);

// While it lives, what is told waits. Release shows it (the read went
// through); going out of scope without Release drops it.
class Deferred {
public:
  Deferred();
  ~Deferred();
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;
  void Release();

private:
  bool released_ = false;
};

// While it lives, nothing told is shown.
class Quiet {
public:
  Quiet();
  ~Quiet();
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};
}  // namespace MissingPictures
