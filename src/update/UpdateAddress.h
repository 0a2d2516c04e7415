#pragma once
// Which addresses the update check may fetch from: HTTPS only, so that what
// the version file says (and the checksum of the package it names) comes from
// the publisher. The tests serve their version files over plain HTTP on the
// loopback address, which they allow through the switch below; the program
// never sets it.
#include <QUrl>

namespace UpdateAddress {
// Test hook: plain HTTP is accepted too when the host is 127.0.0.1 (only).
inline bool LoopbackHttpForTests = false;

// True for an absolute https:// address with a host, and for
// http://127.0.0.1 while the test hook is on.
bool Allowed(const QUrl& url);
}  // namespace UpdateAddress
