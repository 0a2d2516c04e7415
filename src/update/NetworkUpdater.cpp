/*
 * Checks whether a newer release is published and announces the answer. Check fetches the version
 * file through fetch_, Fetched turns the transfer's result into a CheckOutcome, and Finish raises
 * the events and then calls onFinished. With no source set, Check goes straight to Finish.
 */
#include "update/NetworkUpdater.h"

namespace {
QString Reason(CheckOutcome::Kind kind, const QString& detail) {
  using K = CheckOutcome::Kind;
  switch (kind) {
    case K::NoSource:
      return QStringLiteral("no update address");
    case K::Refused:
      return "address refused: " + detail;
    case K::NoNetwork:
      return "no network: " + detail;
    case K::TimedOut:
      return QStringLiteral("timed out");
    case K::TooLarge:
      return QStringLiteral("answer too large");
    case K::Malformed:
      return QStringLiteral("not a version file");
    // Failed ends here, with the transfer's own description as the reason.
    default:
      return detail;
  }
}
}  // namespace

bool NetworkUpdater::Check(bool interactive) {
  if (fetch_.Running()) return false;
  if (source.isEmpty()) {
    CheckOutcome outcome;
    outcome.kind = CheckOutcome::Kind::NoSource;
    outcome.interactive = interactive;
    Finish(outcome);
    return true;
  }
  // A refused address calls Fetched from within Start, so the events can come before Check
  // returns.
  return fetch_.Start(source, limits,
                      [this, interactive](const FetchResult& fetched) { Fetched(fetched, interactive); });
}

void NetworkUpdater::Fetched(const FetchResult& fetched, bool interactive) {
  CheckOutcome outcome;
  outcome.interactive = interactive;
  outcome.detail = fetched.detail;
  using O = FetchResult::Outcome;
  using K = CheckOutcome::Kind;
  switch (fetched.outcome) {
    case O::Refused:
      outcome.kind = K::Refused;
      break;
    case O::NoNetwork:
      outcome.kind = K::NoNetwork;
      break;
    case O::TimedOut:
      outcome.kind = K::TimedOut;
      break;
    case O::TooLarge:
      outcome.kind = K::TooLarge;
      break;
    case O::Failed:
      outcome.kind = K::Failed;
      break;
    case O::Ok: {
      outcome.file = VersionFile::Read(fetched.body);
      if (!outcome.file) {
        outcome.kind = K::Malformed;
        break;
      }
      // Read when the answer arrives, not when the check began.
      const std::optional<VersionNumber> mine = VersionNumber::Parse(currentVersion);
      // A program that does not know its own release takes every published
      // one as newer, rather than never offering any.
      outcome.kind = !mine || outcome.file->version.IsNewerThan(*mine) ? K::Newer : K::UpToDate;
      break;
    }
  }
  Finish(outcome);
}

void NetworkUpdater::Finish(CheckOutcome outcome) {
  using K = CheckOutcome::Kind;
  // These two kinds are set only after the version file was read, so `file` holds a value here;
  // any new kind added to this test must ensure the same.
  if (outcome.kind == K::UpToDate || outcome.kind == K::Newer) {
    Event_didFinishLoadingAppcast(*outcome.file);
    if (outcome.kind == K::Newer)
      Event_didFindValidUpdate(*outcome.file);
    else
      Event_updaterDidNotFindUpdate();
  } else {
    Event_didFailLoadingAppcast(Reason(outcome.kind, outcome.detail));
  }
  // Called last for every outcome, failures included, after the events.
  if (onFinished) onFinished(outcome);
}
