/*
 * Decides from the form of an address alone whether it may be fetched; no connection is opened.
 */
#include "update/UpdateAddress.h"

bool UpdateAddress::Allowed(const QUrl& url) {
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return LoopbackHttpForTests && scheme == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}
